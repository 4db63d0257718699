// The media format check on small files made by GStreamer's encoders (a few
// frames at 64x48, tests/fixtures/medias) and on damaged copies of them.

#include "catalogues/FormatMedia.h"

#include <QFile>
#include <QTest>

// QCOMPARE finds this overload by the argument's type and prints its text when two verdicts
// differ. Qt Test frees the result with delete[], so it must come from qstrdup, which also copies
// the bytes before the temporary UTF-8 array is gone.
char *toString(const TVerdictMedia &aVerdict)
{
    return qstrdup(DecritVerdict(aVerdict).toUtf8().constData());
}

namespace {

QString Fixture(const QString &aNom)
{
    return QStringLiteral(CT_FIXTURES_DIR "/medias/") + aNom;
}

// Stops the whole run when a fixture is missing. An empty array would instead be judged as an
// empty file and hide the real cause.
QByteArray Contenu(const QString &aNom)
{
    QFile oFichier(Fixture(aNom));
    if (!oFichier.open(QIODevice::ReadOnly))
        qFatal("fixture absente : %s", qPrintable(aNom));
    return oFichier.readAll();
}

// The expected verdict; the message's way out (aIssue) follows its text.
TVerdictMedia Verdict(EVerdictMedia aVerdict, const char *aConteneur,
                      std::initializer_list<const char *> aCodecs, bool aVideo,
                      const char *aMessage = "", const QString &aIssue = QString())
{
    // Codecs are given in the order the check must report them, picture before sound in the rows
    // that have both.
    TVerdictMedia o;
    o.eVerdict = aVerdict;
    o.sConteneur = QString::fromUtf8(aConteneur);
    for (const char *sCodec : aCodecs)
        o.lstCodecs.append(QString::fromUtf8(sCodec));
    o.bVideo = aVideo;
    // The two parts are joined as they are, so aIssue must bring its own " : ". The Ogg rows give
    // "... le format Ogg" followed by " : enregistrez-le en WAV ou en MP3".
    o.sMessage = QString::fromUtf8(aMessage) + aIssue;
    return o;
}

// The ending for files with a picture; kSon is for sound alone. The HEVC and AV1 rows write theirs
// out because other words come before it.
const QString kVideo = QStringLiteral(" : enregistrez-la en MP4 H.264/AAC");
const QString kSon = QStringLiteral(" : enregistrez-le en WAV ou en MP3");

} // namespace

class TstFormatMedia : public QObject
{
    Q_OBJECT

private slots:
    // The fichiers rows are whole fixtures compared with a full verdict. The abimes rows are bytes
    // built in memory, for which the message is compared exactly and the verdict only loosely.
    void fichiers_data();
    void fichiers();
    void abimes_data();
    void abimes();
    void fichierAbsent();
};

void TstFormatMedia::fichiers_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<TVerdictMedia>("attendu");
    using E = EVerdictMedia;

    QTest::addRow("MP4 H.264 AAC")
        << QStringLiteral("h264-aac.mp4")
        << Verdict(E::JouePartout, "MP4", {"H.264 High 2.0", "AAC"}, true);
    QTest::addRow("MOV H.264 MP3")
        << "h264-mp3.mov" << Verdict(E::JouePartout, "MOV", {"H.264 High 2.0", "MP3"}, true);
    // The same container name as a video file, but no picture: bVideo must follow the tracks found
    // and not the container.
    QTest::addRow("M4A AAC") << "aac.m4a" << Verdict(E::JouePartout, "MP4", {"AAC"}, false);
    QTest::addRow("WAV PCM") << "pcm16.wav"
                             << Verdict(E::JouePartout, "WAV", {"PCM 16 bits"}, false);
    QTest::addRow("WAV flottant") << "float.wav"
                                  << Verdict(E::JouePartout, "WAV", {"flottant 32 bits"}, false);
    QTest::addRow("MP3 avec ID3") << "id3.mp3" << Verdict(E::JouePartout, "MP3", {"MP3"}, false);
    QTest::addRow("MP3 nu") << "nu.mp3" << Verdict(E::JouePartout, "MP3", {"MP3"}, false);

    QTest::addRow("HEVC")
        << "hevc.mp4"
        << Verdict(E::ExtensionWindows, "MP4", {"HEVC (H.265)"}, true,
                   "MP4 (HEVC (H.265)) : un Windows de base ne la lit qu'avec l'extension "
                   "« Extensions vidéo HEVC » du Microsoft Store : pour qu'elle joue partout, "
                   "enregistrez-la en MP4 H.264/AAC");
    QTest::addRow("AV1")
        << "av1.mp4"
        << Verdict(E::ExtensionWindows, "MP4", {"AV1"}, true,
                   "MP4 (AV1) : un Windows de base ne la lit qu'avec l'extension « Extension "
                   "vidéo AV1 » du Microsoft Store : pour qu'elle joue partout, enregistrez-la "
                   "en MP4 H.264/AAC");

    // H.264 is not enough to be accepted: the bit depth counts here, and the profile in the next
    // row.
    QTest::addRow("H.264 10 bits")
        << "h264-10bits.mp4"
        << Verdict(E::Refuse, "MP4", {"H.264 High 10 1.3, 10 bits"}, true,
                   "MP4 (H.264 High 10 1.3, 10 bits) : Windows ne lit pas la vidéo H.264 en 10 "
                   "bits",
                   kVideo);
    QTest::addRow("H.264 4:4:4")
        << "h264-444.mp4"
        << Verdict(E::Refuse, "MP4", {"H.264 High 4:4:4 1.3"}, true,
                   "MP4 (H.264 High 4:4:4 1.3) : Windows ne lit pas le profil H.264 « High "
                   "4:4:4 » (seulement Baseline, Main et High)",
                   kVideo);
    // Refused for the container, yet the codecs are still listed in the verdict and the message.
    QTest::addRow("WebM VP8 Vorbis")
        << "vp8-vorbis.webm"
        << Verdict(E::Refuse, "WebM", {"VP8", "Vorbis"}, true,
                   "WebM (VP8, Vorbis) : un Windows de base ne lit pas le format WebM", kVideo);
    QTest::addRow("WebM son seul")
        << "vorbis.webm"
        << Verdict(E::Refuse, "WebM", {"Vorbis"}, false,
                   "WebM (Vorbis) : un Windows de base ne lit pas le format WebM", kSon);
    // H.264 plays from the MP4 above but not from here, since the container decides. The codec is
    // reported without the profile and level that the MP4 rows show.
    QTest::addRow("Matroska H.264")
        << "h264.mkv"
        << Verdict(E::Refuse, "Matroska", {"H.264"}, true,
                   "Matroska (H.264) : un Windows de base ne lit pas le format Matroska", kVideo);
    QTest::addRow("Ogg Vorbis") << "vorbis.ogg"
                                << Verdict(
                                       E::Refuse, "Ogg", {"Vorbis"}, false,
                                       "Ogg (Vorbis) : un Windows de base ne lit pas le format Ogg",
                                       kSon);
    QTest::addRow("Ogg Opus") << "opus.ogg"
                              << Verdict(E::Refuse, "Ogg", {"Opus"}, false,
                                         "Ogg (Opus) : un Windows de base ne lit pas le format Ogg",
                                         kSon);
    // The container is the same as in the accepted WAV rows, so this refusal comes from the sound
    // coding alone.
    QTest::addRow("WAV µ-law") << "mulaw.wav"
                               << Verdict(E::Refuse, "WAV", {"µ-law"}, false,
                                          "WAV (µ-law) : Windows ne lit pas le codage µ-law", kSon);
}

void TstFormatMedia::fichiers()
{
    QFETCH(QString, fichier);
    QFETCH(TVerdictMedia, attendu);
    const TVerdictMedia oVerdict = VerifieFormatMedia(Fixture(fichier));
    // A JouePartout row keeps its empty message, so a file that plays everywhere must come back
    // with no message at all.
    if (attendu.sMessage.isEmpty() && attendu.eVerdict != EVerdictMedia::JouePartout)
        attendu.sMessage = oVerdict.sMessage; // only the verdict matters here
    QCOMPARE(oVerdict, attendu);
    // The same bytes in memory give the same verdict.
    QCOMPARE(VerifieFormatMediaOctets(Contenu(fichier)), oVerdict);
    // Floating-point samples count as PCM here, while the µ-law WAV does not.
    QCOMPARE(EstWavPcm(oVerdict),
             fichier == QStringLiteral("pcm16.wav") || fichier == QStringLiteral("float.wav"));
}

void TstFormatMedia::abimes_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("message");

    const QByteArray oMp4 = Contenu(QStringLiteral("h264-aac.mp4"));
    // An MP4 box starts with a four-byte size, then its four-letter type. The search finds the
    // type, so the box itself begins four bytes earlier.
    const qsizetype iMoov = oMp4.indexOf("moov") - 4;
    QTest::addRow("vide") << QByteArray() << QStringLiteral("fichier vide");
    QTest::addRow("texte") << QByteArray("Bonjour, ceci n'est pas une vidéo.\n")
                           << QStringLiteral("format non reconnu : ni vidéo ni son que le "
                                             "programme sache lire");
    // Keeps the 8-byte header of the index and 12 bytes of its content, so the announced size runs
    // past the end.
    QTest::addRow("MP4 coupé dans son index")
        << oMp4.left(iMoov + 20)
        << QStringLiteral("MP4 : fichier coupé : il s'arrête avant sa fin annoncée");
    // Everything from the index onwards is gone, so the message speaks of a missing index rather
    // than of an early end.
    QTest::addRow("MP4 coupé dans les images")
        << oMp4.left(iMoov).left(iMoov / 2)
        << QStringLiteral("MP4 : fichier coupé ou abîmé : son index (moov) manque");
    QByteArray oTaille = oMp4;
    // Sizes are big-endian, so this is the top byte: the box now claims at least 0x7F000000 bytes,
    // about 2.1 GB. Its content is untouched, which is why the message can still name the codecs.
    oTaille[iMoov] = char(0x7f); // the index claims more than the file holds
    QTest::addRow("MP4 index trop long")
        << oTaille
        << QStringLiteral("MP4 (H.264 High 2.0, AAC) : fichier coupé : il s'arrête avant sa fin "
                          "annoncée");
    QByteArray oZero = oMp4;
    oZero.replace(iMoov, 4, QByteArray(4, '\0'));
    // The size now reads 00 00 00 04, or 4, while size and type alone take 8. It must not stay at
    // 0, which in MP4 means a box that runs to the end of the file.
    oZero[iMoov + 3] = 4; // a box shorter than its own header
    QTest::addRow("MP4 boîte trop courte")
        << oZero << QStringLiteral("MP4 : fichier coupé ou abîmé : son index (moov) manque");
    QByteArray oAvcC = oMp4;
    // The replacement has the same length, so all box sizes stay right and only the H.264
    // description is lost. The message then names H.264 without a profile.
    oAvcC.replace("avcC", "xxxx");
    QTest::addRow("MP4 sans description H.264")
        << oAvcC << QStringLiteral("MP4 (H.264, AAC) : description H.264 (avcC) absente ou abîmée");
    // Twenty bytes are enough to name the container but not the codecs, so the message has no list
    // in brackets.
    QTest::addRow("WebM coupé") << Contenu(QStringLiteral("vp8-vorbis.webm")).left(20)
                                << QStringLiteral(
                                       "WebM : un Windows de base ne lit pas le format WebM") +
            kVideo;
    // An Ogg page header takes 27 bytes plus at least one for its segment table. At most two bytes
    // of the first packet are left, too few to name the codec.
    QTest::addRow("Ogg coupé") << Contenu(QStringLiteral("opus.ogg")).left(30)
                               << QStringLiteral("Ogg : un Windows de base ne lit pas le format "
                                                 "Ogg : enregistrez-le en WAV ou en MP3");
    // The smallest PCM WAV header takes 12 + 24 + 8 = 44 bytes, so a cut at 40 leaves no room for
    // the sound data.
    QTest::addRow("WAV sans données")
        << Contenu(QStringLiteral("pcm16.wav")).left(40)
        << QStringLiteral("WAV : WAV coupé ou abîmé (description ou données absentes)");
    const QByteArray oMp3 = Contenu(QStringLiteral("id3.mp3"));
    // An ID3v2 tag has a 10-byte header whose size field holds 7 bits per byte. Only the two low
    // bytes are read, which holds for tags under 16384 bytes. With 1 and 16 in them the size is
    // 128 + 16 = 144 and the tag ends at 154.
    const qsizetype iTag = 10 + (qsizetype(oMp3.at(8)) << 7 | oMp3.at(9));
    QTest::addRow("MP3 réduit à son étiquette")
        << oMp3.left(iTag)
        << QStringLiteral("MP3 : aucun son après l'étiquette ID3 (fichier coupé ou abîmé)");
}

void TstFormatMedia::abimes()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, message);
    const TVerdictMedia oVerdict = VerifieFormatMediaOctets(octets);
    QCOMPARE(oVerdict.sMessage, message);
    // The rows do not say which of the two verdicts applies. What matters is that damaged bytes
    // are not reported as playable.
    QVERIFY2(oVerdict.eVerdict == EVerdictMedia::Illisible ||
                 oVerdict.eVerdict == EVerdictMedia::Refuse,
             qPrintable(DecritVerdict(oVerdict)));
}

void TstFormatMedia::fichierAbsent()
{
    const TVerdictMedia oVerdict = VerifieFormatMedia(Fixture(QStringLiteral("absent.mp4")));
    QCOMPARE(oVerdict.eVerdict, EVerdictMedia::Illisible);
    // Only the start is compared, so the rest of the message is free to vary.
    QVERIFY2(oVerdict.sMessage.startsWith(QStringLiteral("fichier introuvable ou illisible")),
             qPrintable(oVerdict.sMessage));
}

QTEST_APPLESS_MAIN(TstFormatMedia)
#include "tst_formatmedia.moc"
