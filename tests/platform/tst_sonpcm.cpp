/*
 * Follows a sound from WAV bytes to the bytes an audio output would read: decoding to float
 * samples, conversion to another rate and channel count, mixing, then the same path driven by
 * TLecteurSon from files on disk. The helpers build WAV files field by field, so that a single
 * field can be made wrong, and turn the mixer's output back into integers. The mixer is a
 * QIODevice, and the tests mostly read it directly in place of a device, which makes the result
 * depend on the frames read and not on time. The last slot plays through the real output instead.
 */
#include "platform/audio/LecteurSon.h"
#include "platform/audio/SonPcm.h"
#include "util/Erreurs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>

namespace {

QByteArray Le16(quint16 v)
{
    QByteArray o(2, '\0');
    qToLittleEndian(v, o.data());
    return o;
}

QByteArray Le32(quint32 v)
{
    QByteArray o(4, '\0');
    qToLittleEndian(v, o.data());
    return o;
}

// The declared size can be made to differ from the real one, to build damaged files. It is a
// qint64 so that 0xFFFFFFF0 arrives as a positive number; in an int it would turn negative and be
// taken for "use the real size".
QByteArray Chunk(const char *aId, const QByteArray &aContenu, qint64 aTailleDeclaree = -1)
{
    QByteArray o(aId, 4);
    o += Le32(static_cast<quint32>(aTailleDeclaree < 0 ? aContenu.size() : aTailleDeclaree));
    o += aContenu;
    // RIFF chunks start on even offsets, and the padding byte is not counted in the size. "abc"
    // gives 4 + 4 + 3 + 1 = 12 bytes with a declared size of 3. A chunk with a forced size gets no
    // padding.
    if (aContenu.size() % 2 && aTailleDeclaree < 0)
        o += '\0';
    return o;
}

QByteArray Fmt(quint16 aCodage, quint16 aCanaux, quint32 aFrequence, quint16 aBits)
{
    // Bits are rounded up to whole bytes: 24-bit stereo gives 2 * 3 = 6, and 4-bit mono gives 1.
    // Zero channels give a block of 0, which one of the rows below relies on.
    const quint16 iBloc = static_cast<quint16>(aCanaux * ((aBits + 7) / 8));
    return Le16(aCodage) + Le16(aCanaux) + Le32(aFrequence) + Le32(aFrequence * iBloc) +
        Le16(iBloc) + Le16(aBits);
}

QByteArray Riff(const QByteArray &aChunks)
{
    // The RIFF size leaves out its own 8-byte header but counts the "WAVE" tag, hence the 4. A
    // lone 24-byte fmt chunk gives 28.
    return QByteArray("RIFF", 4) + Le32(static_cast<quint32>(4 + aChunks.size())) +
        QByteArray("WAVE", 4) + aChunks;
}

QByteArray Wav(quint16 aCodage, quint16 aCanaux, quint32 aFrequence, quint16 aBits,
               const QByteArray &aDonnees)
{
    return Riff(Chunk("fmt ", Fmt(aCodage, aCanaux, aFrequence, aBits)) + Chunk("data", aDonnees));
}

QByteArray Int16s(const QList<int> &aValeurs)
{
    QByteArray o;
    for (int v : aValeurs)
        o += Le16(static_cast<quint16>(static_cast<qint16>(v)));
    return o;
}

QByteArray Flottants(const QList<float> &aValeurs)
{
    QByteArray o;
    for (float f : aValeurs) {
        quint32 u;
        // Copying the bytes reads the float's bit pattern without breaking the aliasing rules, as
        // a pointer cast would.
        std::memcpy(&u, &f, sizeof u);
        o += Le32(u);
    }
    return o;
}

QAudioFormat Format(int aFrequence, int aCanaux, QAudioFormat::SampleFormat aEchantillon)
{
    QAudioFormat o;
    o.setSampleRate(aFrequence);
    o.setChannelCount(aCanaux);
    o.setSampleFormat(aEchantillon);
    return o;
}

// The next aTrames frames of an Int16 stream.
QList<int> Lit16(QIODevice &aFlux, int aTrames, int aCanaux = 1)
{
    const QByteArray o = aFlux.read(qint64(aTrames) * aCanaux * 2);
    QList<int> lst;
    // A short read gives a shorter list, not zeros, so Proches then fails on the size. The bound
    // also leaves out a lone last byte.
    for (int i = 0; i + 1 < o.size(); i += 2)
        lst << qFromLittleEndian<qint16>(o.constData() + i);
    return lst;
}

// Samples are interleaved, one per channel for each frame, so the list should hold a multiple of
// aCanaux values.
std::shared_ptr<const TSonPcm> Son(const QList<float> &aValeurs, int aCanaux = 1,
                                   int aFrequence = 8000)
{
    auto p = std::make_shared<TSonPcm>();
    p->iCanaux = aCanaux;
    p->iFrequence = aFrequence;
    for (float f : aValeurs)
        p->vEchantillons << f;
    return p;
}

bool Proches(const QList<int> &aObtenu, const QList<int> &aAttendu)
{
    if (aObtenu.size() != aAttendu.size())
        return false;
    for (int i = 0; i < aObtenu.size(); ++i)
        if (qAbs(aObtenu[i] - aAttendu[i]) > 1)
            return false;
    return true;
}

} // namespace

// Qt Test runs the slots in the order declared and feeds each one from the _data slot of the same
// name. They share the directory, but each test uses file names of its own, so none depends on
// what another has written.
class TstSonPcm : public QObject
{
    Q_OBJECT

private slots:
    void decodeWav_data();
    void decodeWav();
    void convertitSon_data();
    void convertitSon();
    void mixeurSilenceAuRepos();
    void mixeurCentAppuisDeSuite();
    void mixeurRemplaceEtRecommence();
    void mixeurVolume_data();
    void mixeurVolume();
    void mixeurFormatsDeSortie_data();
    void mixeurFormatsDeSortie();
    void mixeurMelangeMultiCanal_data();
    void mixeurMelangeMultiCanal();
    void mixeurCompteLesTrames();
    void lecteurSuitLeFormatDeLaSortie();
    void mixeurBoucle();
    void lecteurBuzzerRepete();
    void lecteurFichierAbsent();
    void lecteurFichierModifie();
    void lecteurAutreFormat();
    void lecteurSurLaSortieAudio();

private:
    QTemporaryDir oDossier;
    QString Ecrit(const QString &aNom, const QByteArray &aContenu);
};

QString TstSonPcm::Ecrit(const QString &aNom, const QByteArray &aContenu)
{
    const QString sChemin = oDossier.filePath(aNom);
    QFile f(sChemin);
    // Truncating lets a test replace a file by a shorter one under the same name. The file closes
    // on return, so the content is complete before a player opens the path.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.write(aContenu);
    return sChemin;
}

void TstSonPcm::decodeWav_data()
{
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<int>("resultat");
    QTest::addColumn<int>("canaux");
    QTest::addColumn<QList<float>>("echantillons");

    const int Ok = int(EDecodageWav::Ok), PasWav = int(EDecodageWav::PasWav),
              NonSupporte = int(EDecodageWav::NonSupporte), Corrompu = int(EDecodageWav::Corrompu);
    const QByteArray oFmt16 = Chunk("fmt ", Fmt(1, 1, 8000, 16));

    // 8-bit WAV samples are unsigned around 0x80: 0xC0 is (192 - 128) / 128 = 0.5 and 0x00 is -1.
    // The length 3 is given because the data holds a zero byte, and being odd it also adds
    // padding.
    QTest::addRow("8 bits mono") << Wav(1, 1, 8000, 8, QByteArray("\x80\xc0\x00", 3)) << Ok << 1
                                 << QList<float> {0.0f, 0.5f, -1.0f};
    QTest::addRow("16 bits stéréo") << Wav(1, 2, 44100, 16, Int16s({-32768, 16384, 0, -16384}))
                                    << Ok << 2 << QList<float> {-1.0f, 0.5f, 0.0f, -0.5f};
    // Little-endian with the sign in the third byte: 00 00 40 is 0x400000, or 4194304 / 8388608 =
    // 0.5, and 00 00 80 must be sign-extended to reach -1.
    QTest::addRow("24 bits") << Wav(1, 1, 48000, 24, QByteArray("\x00\x00\x40\x00\x00\x80", 6))
                             << Ok << 1 << QList<float> {0.5f, -1.0f};
    QTest::addRow("32 bits entiers") << Wav(1, 1, 48000, 32, Le32(0x40000000u) + Le32(0xC0000000u))
                                     << Ok << 1 << QList<float> {0.5f, -0.5f};
    QTest::addRow("flottants 32 bits, hors bornes ramenés")
        << Wav(3, 1, 48000, 32, Flottants({0.25f, -2.0f})) << Ok << 1
        << QList<float> {0.25f, -1.0f};
    // The extensible form puts 0xFFFE in the codec field and the real codec, here 1 for PCM, in
    // the first two bytes of the sub-format. The 22 counts what follows it: 2 + 4 + 16 bytes. The
    // last 14 bytes are filler, so decoding must not depend on them.
    QByteArray oExtensible =
        Fmt(0xFFFE, 1, 8000, 16) + Le16(22) + Le16(16) + Le32(4) + Le16(1) + QByteArray(14, '\x11');
    QTest::addRow("extensible PCM")
        << Riff(Chunk("fmt ", oExtensible) + Chunk("data", Int16s({16384}))) << Ok << 1
        << QList<float> {0.5f};
    // LIST holds 3 bytes plus padding. A decoder that skipped 3 instead of 4 would look for the
    // fmt header one byte too early and find no format.
    QTest::addRow("chunks inconnus, de taille impaire, sautés")
        << Riff(Chunk("LIST", QByteArray("abc")) + oFmt16 + Chunk("fact", Le32(1)) +
                Chunk("data", Int16s({16384})))
        << Ok << 1 << QList<float> {0.5f};
    // The header promises 1000 bytes and 4 are there. The two complete frames are kept, and the
    // file is not refused.
    QTest::addRow("données plus courtes que déclaré : trames présentes")
        << Riff(oFmt16 + Chunk("data", Int16s({16384, -16384}), 1000)) << Ok << 1
        << QList<float> {0.5f, -0.5f};
    // Three samples in stereo make a frame and a half, so the lone 5 is dropped.
    QTest::addRow("trame incomplète ignorée")
        << Wav(1, 2, 8000, 16, Int16s({16384, 16384, 5})) << Ok << 2 << QList<float> {0.5f, 0.5f};
    // An empty data chunk is a valid sound of no frames, unlike a file without a data chunk, which
    // is Corrompu below.
    QTest::addRow("données vides")
        << Wav(1, 1, 8000, 16, QByteArray()) << Ok << 1 << QList<float> {};

    QTest::addRow("vide") << QByteArray() << PasWav << 0 << QList<float> {};
    QTest::addRow("texte quelconque")
        << QByteArray("ID3\x03 ceci n'est pas un WAV du tout") << PasWav << 0 << QList<float> {};
    // The literal is cut in two because a hexadecimal escape takes every hex digit that follows:
    // joined to it, the A of AVI would become part of \x00.
    QTest::addRow("RIFF sans WAVE") << QByteArray("RIFF\x10\x00\x00\x00"
                                                  "AVI LIST",
                                                  16)
                                    << PasWav << 0 << QList<float> {};
    QTest::addRow("ADPCM") << Wav(2, 1, 8000, 4, QByteArray(8, '\0')) << NonSupporte << 0
                           << QList<float> {};
    // Codec 3 is accepted at 32 bits above, so the refusal has to look at the codec and the width
    // together.
    QTest::addRow("flottants 16 bits")
        << Wav(3, 1, 8000, 16, QByteArray(8, '\0')) << NonSupporte << 0 << QList<float> {};
    // Cut after the 12-byte RIFF header, the 8-byte chunk header and 10 of the 16 format bytes.
    QTest::addRow("coupé dans fmt")
        << Riff(oFmt16).left(12 + 8 + 10) << Corrompu << 0 << QList<float> {};
    // The chunk's content starts at offset 20, and 20 + 0xFFFFFFF0 wraps to 4 in 32 bits. A bounds
    // check done on such a sum would let this size through.
    QTest::addRow("fmt déclaré énorme")
        << Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16), 0xFFFFFFF0)) << Corrompu << 0 << QList<float> {};
    QTest::addRow("sans données") << Riff(oFmt16) << Corrompu << 0 << QList<float> {};
    QTest::addRow("données avant fmt")
        << Riff(Chunk("data", Int16s({1})) + oFmt16) << Corrompu << 0 << QList<float> {};
    // The block size is 0 here as well, so this has to be refused before any division by it to
    // count frames.
    QTest::addRow("zéro canal") << Wav(1, 0, 8000, 16, Int16s({1})) << Corrompu << 0
                                << QList<float> {};
    QTest::addRow("fréquence nulle")
        << Wav(1, 1, 0, 16, Int16s({1})) << Corrompu << 0 << QList<float> {};
    QByteArray oBlocFaux = Fmt(1, 2, 8000, 16);
    // Offset 12 is the low byte of the block size, after 2 + 2 + 4 + 4 bytes of other fields. The
    // right value is 4 and its high byte is already 0.
    oBlocFaux[12] = 1; // block align 1 for two 16-bit channels
    QTest::addRow("alignement trop petit")
        << Riff(Chunk("fmt ", oBlocFaux) + Chunk("data", Int16s({1, 2}))) << Corrompu << 0
        << QList<float> {};
}

void TstSonPcm::decodeWav()
{
    QFETCH(QByteArray, fichier);
    QFETCH(int, resultat);
    QFETCH(int, canaux);
    QFETCH(QList<float>, echantillons);

    TSonPcm oSon;
    QCOMPARE(int(DecodeWav(fichier, oSon)), resultat);
    if (resultat != int(EDecodageWav::Ok)) {
        // A refused file must leave no samples behind. The channel count is not compared in this
        // case, so the zeros in those rows carry no meaning.
        QVERIFY(oSon.vEchantillons.isEmpty());
        return;
    }
    QCOMPARE(oSon.iCanaux, canaux);
    QCOMPARE(oSon.vEchantillons.size(), echantillons.size());
    for (int i = 0; i < echantillons.size(); ++i)
        QVERIFY2(qAbs(oSon.vEchantillons[i] - echantillons[i]) < 1e-4f,
                 qPrintable(QString::number(i)));
}

void TstSonPcm::convertitSon_data()
{
    QTest::addColumn<QList<float>>("source");
    QTest::addColumn<int>("canauxSource");
    QTest::addColumn<int>("frequenceSource");
    QTest::addColumn<int>("canaux");
    QTest::addColumn<int>("frequence");
    QTest::addColumn<QList<float>>("attendu");

    QTest::addRow("identique") << QList<float> {0.1f, 0.2f} << 1 << 8000 << 1 << 8000
                               << QList<float> {0.1f, 0.2f};
    QTest::addRow("mono vers stéréo") << QList<float> {0.1f, -0.2f} << 1 << 8000 << 2 << 8000
                                      << QList<float> {0.1f, 0.1f, -0.2f, -0.2f};
    // Each mono sample is the mean of its pair: (0.2 + 0.4) / 2 = 0.3 and (-1 + 0) / 2 = -0.5.
    QTest::addRow("stéréo vers mono") << QList<float> {0.2f, 0.4f, -1.0f, 0.0f} << 2 << 8000 << 1
                                      << 8000 << QList<float> {0.3f, -0.5f};
    QTest::addRow("stéréo vers 4 canaux") << QList<float> {0.2f, 0.4f} << 2 << 8000 << 4 << 8000
                                          << QList<float> {0.2f, 0.4f, 0.0f, 0.0f};
    // Output frame n is read at source position n / 2: 0, 0.5, 1 and 1.5. The last lies past the
    // final source frame, whose value is held instead of fading to zero.
    QTest::addRow("fréquence doublée, interpolée")
        << QList<float> {0.0f, 1.0f} << 1 << 24000 << 1 << 48000
        << QList<float> {0.0f, 0.5f, 1.0f, 1.0f};
    // Output frames fall on source positions 0 and 2. The frames between are passed over, not
    // averaged in, or the first value would not be 0.
    QTest::addRow("fréquence divisée") << QList<float> {0.0f, 0.1f, 0.2f, 0.3f} << 1 << 16000 << 1
                                       << 8000 << QList<float> {0.0f, 0.2f};
    // 441 frames at 44100 Hz last 10 ms, which is 480 frames at 48000 Hz. The constant value
    // leaves the length as the point being tested.
    QTest::addRow("44,1 kHz vers 48 kHz : durée gardée")
        << QList<float>(441, 0.5f) << 1 << 44100 << 1 << 48000 << QList<float>(480, 0.5f);
    QTest::addRow("son vide") << QList<float> {} << 2 << 44100 << 2 << 48000 << QList<float> {};
    // Surround outputs (HDMI to an amplifier, "7.1" headsets): the buzzers
    // go to front left and right only.
    QTest::addRow("mono vers 6 canaux : avant gauche et droite")
        << QList<float> {0.1f, -0.2f} << 1 << 8000 << 6 << 8000
        << QList<float> {0.1f, 0.1f, 0, 0, 0, 0, -0.2f, -0.2f, 0, 0, 0, 0};
    QTest::addRow("stéréo vers 8 canaux") << QList<float> {0.2f, 0.4f} << 2 << 8000 << 8 << 8000
                                          << QList<float> {0.2f, 0.4f, 0, 0, 0, 0, 0, 0};
    // Unlike stereo to mono, nothing is mixed here: channels 3 to 6 are dropped.
    QTest::addRow("6 canaux vers stéréo : avant gauche et droite")
        << QList<float> {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f} << 6 << 8000 << 2 << 8000
        << QList<float> {0.1f, 0.2f};
}

void TstSonPcm::convertitSon()
{
    QFETCH(QList<float>, source);
    QFETCH(int, canauxSource);
    QFETCH(int, frequenceSource);
    QFETCH(int, canaux);
    QFETCH(int, frequence);
    QFETCH(QList<float>, attendu);

    const TSonPcm oSortie =
        ConvertitSon(*Son(source, canauxSource, frequenceSource), frequence, canaux);
    QCOMPARE(oSortie.iCanaux, canaux);
    QCOMPARE(oSortie.iFrequence, frequence);
    // QCOMPARE leaves the slot on a mismatch, so the loop below cannot index past the end of the
    // shorter list.
    QCOMPARE(oSortie.vEchantillons.size(), attendu.size());
    for (int i = 0; i < attendu.size(); ++i)
        QVERIFY2(qAbs(oSortie.vEchantillons[i] - attendu[i]) < 1e-5f,
                 qPrintable(QString::number(i)));
}

void TstSonPcm::mixeurSilenceAuRepos()
{
    TMixeurSon oMixeur(Format(8000, 2, QAudioFormat::Int16));
    QVERIFY(!oMixeur.EnLecture());
    // 4000 bytes are 1000 frames of two 16-bit channels. At rest the whole request is still
    // filled, with zeros, and not cut short.
    const QByteArray o = oMixeur.read(4000);
    QCOMPARE(o.size(), 4000);
    QCOMPARE(o, QByteArray(4000, '\0'));
    QVERIFY(oMixeur.bytesAvailable() > 0); // an endless stream for the sink
}

void TstSonPcm::mixeurCentAppuisDeSuite()
{
    TMixeurSon oMixeur(Format(8000, 1, QAudioFormat::Int16));
    oMixeur.FixeVolume(100);
    const auto pBuzzer = Son({0.5f, -0.5f, 0.25f});
    for (int i = 0; i < 100; ++i) {
        oMixeur.Joue(pBuzzer);
        // Five frames are read for a sound of three, so each press runs past the end and the next
        // one starts from a finished sound. The two zeros show that nothing is left over or
        // repeated.
        QVERIFY2(Proches(Lit16(oMixeur, 5), {16384, -16384, 8192, 0, 0}),
                 qPrintable(QStringLiteral("appui %1").arg(i + 1)));
        QVERIFY(!oMixeur.EnLecture());
    }
}

void TstSonPcm::mixeurRemplaceEtRecommence()
{
    TMixeurSon oMixeur(Format(8000, 1, QAudioFormat::Int16));
    oMixeur.FixeVolume(100);
    const auto pA = Son({0.25f, 0.5f, 0.75f, 1.0f});
    const auto pB = Son({-0.25f, -0.5f});

    oMixeur.Joue(pA);
    QVERIFY(Proches(Lit16(oMixeur, 2), {8192, 16384}));
    QVERIFY(oMixeur.EnLecture());
    oMixeur.Joue(pA); // the same sound again: from its beginning
    // Two of the four frames were already read. Carrying on would give 24576, so 8192 proves the
    // restart.
    QVERIFY(Proches(Lit16(oMixeur, 1), {8192}));
    oMixeur.Joue(pB); // another sound cuts it
    // The new sound starts at its own first frame, and the one it cut does not come back once its
    // two frames are over.
    QVERIFY(Proches(Lit16(oMixeur, 4), {-8192, -16384, 0, 0}));
    oMixeur.Joue(pA);
    oMixeur.Arrete();
    QVERIFY(!oMixeur.EnLecture());
    QVERIFY(Proches(Lit16(oMixeur, 2), {0, 0}));
}

void TstSonPcm::mixeurVolume_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("attendu");
    // The gain is linear on a sample of 0.5: 0.5 * 50 / 100 * 32768 = 8192.
    QTest::addRow("muet") << 0 << 0;
    QTest::addRow("moitié") << 50 << 8192;
    QTest::addRow("plein") << 100 << 16384;
    QTest::addRow("au-delà ramené à 100") << 150 << 16384;
    QTest::addRow("négatif ramené à 0") << -5 << 0;
}

void TstSonPcm::mixeurVolume()
{
    QFETCH(int, volume);
    QFETCH(int, attendu);
    TMixeurSon oMixeur(Format(8000, 1, QAudioFormat::Int16));
    oMixeur.FixeVolume(volume);
    // Two equal samples, read one at a time, so that a difference between the two reads can come
    // from the volume alone.
    oMixeur.Joue(Son({0.5f, 0.5f}));
    QVERIFY(Proches(Lit16(oMixeur, 1), {attendu}));
    // A change applies to the samples that follow.
    oMixeur.FixeVolume(100);
    QVERIFY(Proches(Lit16(oMixeur, 1), {16384}));
}

void TstSonPcm::mixeurFormatsDeSortie_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("attendu");
    const float fDemi = 0.5f;
    // Unsigned 8-bit output is centred on 0x80: half scale is 128 + 64 = 0xC0, and silence is
    // 0x80, not 0.
    QTest::addRow("8 bits") << int(QAudioFormat::UInt8) << QByteArray("\xc0\x80", 2);
    // 0.5 * 2^31 = 1073741824. The value 0.5 is exact in each format of this table, which allows a
    // comparison byte for byte.
    QTest::addRow("32 bits") << int(QAudioFormat::Int32)
                             << Le32(static_cast<quint32>(1073741824)) + Le32(0);
    QByteArray oFlottant(reinterpret_cast<const char *>(&fDemi), 4);
    QTest::addRow("flottant") << int(QAudioFormat::Float) << oFlottant + QByteArray(4, '\0');
}

void TstSonPcm::mixeurFormatsDeSortie()
{
    QFETCH(int, format);
    QFETCH(QByteArray, attendu);
    TMixeurSon oMixeur(Format(8000, 1, QAudioFormat::SampleFormat(format)));
    oMixeur.FixeVolume(100);
    oMixeur.Joue(Son({0.5f}));
    // Half a full scale, then silence, in the output's own encoding.
    QCOMPARE(oMixeur.read(attendu.size()), attendu);
}

void TstSonPcm::mixeurMelangeMultiCanal_data()
{
    QTest::addColumn<int>("canaux");
    QTest::addColumn<int>("frequence");
    QTest::addColumn<int>("format");
    // Mix formats Windows gives surround and high-rate devices.
    QTest::addRow("5.1, 48 kHz, flottant") << 6 << 48000 << int(QAudioFormat::Float);
    QTest::addRow("7.1, 48 kHz, flottant") << 8 << 48000 << int(QAudioFormat::Float);
    QTest::addRow("7.1, 192 kHz, 32 bits") << 8 << 192000 << int(QAudioFormat::Int32);
    QTest::addRow("5.1, 44,1 kHz, 16 bits") << 6 << 44100 << int(QAudioFormat::Int16);
}

void TstSonPcm::mixeurMelangeMultiCanal()
{
    QFETCH(int, canaux);
    QFETCH(int, frequence);
    QFETCH(int, format);
    const auto eFormat = QAudioFormat::SampleFormat(format);
    // A mono 8 kHz buzzer of 80 frames at half scale, decoded and converted
    // once by the player, then read by the output as the device takes it.
    const QString sChemin =
        Ecrit(QStringLiteral("multi.wav"), Wav(1, 1, 8000, 16, Int16s(QList<int>(80, 16384))));
    TLecteurSon oLecteur(Format(frequence, canaux, eFormat));
    oLecteur.setVolume(100);
    // Volume and autoStart are set first because setUrl itself starts the sound. Nothing calls
    // play here, and the default volume of 50 would halve the values.
    oLecteur.setAutoStart(true);
    oLecteur.setUrl(sChemin);
    // The duration is kept: 80 frames at 8000 Hz become 480 at 48 kHz, 1920 at 192 kHz and 441 at
    // 44.1 kHz, each without remainder.
    const qint64 iTrames = 80LL * frequence / 8000;
    const int iOctets = OctetsParTrame(Format(frequence, canaux, eFormat)) / canaux;
    // Four frames more than the sound holds, to see it end in silence at exactly the right frame.
    const QByteArray o = oLecteur.Mixeur().read((iTrames + 4) * canaux * iOctets);
    QCOMPARE(qint64(o.size()), (iTrames + 4) * canaux * iOctets);
    // Brings any of the table's formats back to the -1 to 1 scale. Frames are interleaved: with 6
    // float channels, frame 2, channel 1 starts at byte (2 * 6 + 1) * 4 = 52.
    const auto Valeur = [&](qint64 t, int c) -> double {
        const char *p = o.constData() + (t * canaux + c) * iOctets;
        switch (eFormat) {
        case QAudioFormat::Int16:
            return qFromLittleEndian<qint16>(p) / 32768.0;
        case QAudioFormat::Int32:
            return qFromLittleEndian<qint32>(p) / 2147483648.0;
        default: {
            float f;
            std::memcpy(&f, p, sizeof f);
            return f;
        }
        }
    };
    for (qint64 t = 0; t < iTrames + 4; ++t) {
        // The source is constant, so interpolation and the held last frame both leave 0.5
        // everywhere. The channels after the first two must be silent throughout.
        const double dAttendu = t < iTrames ? 0.5 : 0.0;
        for (int c = 0; c < canaux; ++c)
            QVERIFY2(qAbs(Valeur(t, c) - (c < 2 ? dAttendu : 0.0)) < 1e-3,
                     qPrintable(QStringLiteral("trame %1, canal %2").arg(t).arg(c)));
    }
}

void TstSonPcm::mixeurCompteLesTrames()
{
    TMixeurSon oMixeur(Format(8000, 1, QAudioFormat::Int16));
    QCOMPARE(oMixeur.DernierDebut().iNumero, quint64(0));
    // Ten silent frames of 2 bytes. They count as frames read, which is why the sound queued next
    // starts at frame 10 and not at 0.
    oMixeur.read(10 * 2);
    const quint64 iNumero = oMixeur.Joue(Son({0.5f, 0.5f}));
    // Known once its first frame is read: the frame the output waits for.
    QCOMPARE(oMixeur.DernierDebut().iNumero, quint64(0));
    oMixeur.read(5 * 2);
    QCOMPARE(oMixeur.DernierDebut().iNumero, iNumero);
    QCOMPARE(oMixeur.DernierDebut().iTrame, qint64(10));
    QCOMPARE(oMixeur.TramesLues(), qint64(15));
    // Numbers grow with each Joue, and 0 is kept for "nothing has started yet", as checked at the
    // top.
    QVERIFY(oMixeur.Joue(Son({0.5f})) > iNumero);
}

void TstSonPcm::lecteurSuitLeFormatDeLaSortie()
{
    // The output reopened on a device of another format: the sound playing
    // stops, sounds of the old format are refused, and the player converts
    // its sounds again.
    const QString sChemin =
        Ecrit(QStringLiteral("suit.wav"), Wav(1, 1, 8000, 16, Int16s({16384, 16384})));
    TLecteurSon oLecteur(Format(8000, 1, QAudioFormat::Int16));
    oLecteur.setVolume(100);
    oLecteur.setAutoStart(true);
    oLecteur.setUrl(sChemin);
    QVERIFY(oLecteur.Mixeur().EnLecture());
    oLecteur.Mixeur().FixeFormat(Format(16000, 2, QAudioFormat::Int16));
    QVERIFY(!oLecteur.Mixeur().EnLecture());
    // The player still holds the sound converted for 8 kHz mono. The mixer refuses it without an
    // exception, and the output stays silent.
    oLecteur.play();
    QVERIFY(Proches(Lit16(oLecteur.Mixeur(), 1, 2), {0, 0}));
    oLecteur.SuitFormatMixeur();
    // The file has to be loaded again for the new format. Its 2 frames at 8 kHz become 4 at 16
    // kHz, each written to two channels: 8 equal samples, then a silent frame.
    oLecteur.setUrl(sChemin);
    QVERIFY(Proches(Lit16(oLecteur.Mixeur(), 5, 2),
                    {16384, 16384, 16384, 16384, 16384, 16384, 16384, 16384, 0, 0}));
}

void TstSonPcm::mixeurBoucle()
{
    TMixeurSon oMixeur(Format(8000, 1, QAudioFormat::Int16));
    oMixeur.FixeVolume(100);
    oMixeur.FixeBoucle(true);
    oMixeur.Joue(Son({0.5f, 0.25f}));
    // A single read goes round the two-frame sound two and a half times, so the loop must wrap
    // inside a read and leave no gap.
    QVERIFY(Proches(Lit16(oMixeur, 5), {16384, 8192, 16384, 8192, 16384}));
    QVERIFY(oMixeur.EnLecture());
}

void TstSonPcm::lecteurBuzzerRepete()
{
    const QString sChemin =
        Ecrit(QStringLiteral("buzzer.wav"), Wav(1, 1, 8000, 16, Int16s({16384, -16384, 16384})));
    TLecteurSon oLecteur(Format(8000, 1, QAudioFormat::Int16));
    // Half volume is the default, which is why tests that compare full-scale samples set 100
    // first.
    QCOMPARE(oLecteur.volume(), 50);
    oLecteur.setVolume(100);
    oLecteur.precharge(sChemin);
    // Preloading prepares the file without making it the current sound.
    QVERIFY(oLecteur.SonCourant() == nullptr);
    // What the console does for each press of a buzzer key.
    for (int i = 0; i < 100; ++i) {
        oLecteur.setAutoStart(true);
        oLecteur.setUrl(sChemin);
        // setUrl has already started the sound because of autoStart. This second start must not be
        // heard: the four frames read next hold the sound once, from its beginning, then silence.
        oLecteur.play();
        QVERIFY2(Proches(Lit16(oLecteur.Mixeur(), 4), {16384, -16384, 16384, 0}),
                 qPrintable(QStringLiteral("appui %1").arg(i + 1)));
    }
    QCOMPARE(oLecteur.url(), sChemin);
    QVERIFY(!oLecteur.ParLecteurSecours());

    // A press while the sound plays restarts it; stop silences it.
    oLecteur.setUrl(sChemin);
    Lit16(oLecteur.Mixeur(), 2);
    oLecteur.setUrl(sChemin);
    oLecteur.play();
    QVERIFY(Proches(Lit16(oLecteur.Mixeur(), 1), {16384}));
    oLecteur.stop();
    QVERIFY(Proches(Lit16(oLecteur.Mixeur(), 2), {0, 0}));

    // Without autoStart, setUrl only loads and play starts.
    oLecteur.setAutoStart(false);
    oLecteur.setUrl(sChemin);
    QVERIFY(!oLecteur.Mixeur().EnLecture());
    oLecteur.play();
    QVERIFY(Proches(Lit16(oLecteur.Mixeur(), 1), {16384}));
}

void TstSonPcm::lecteurFichierAbsent()
{
    const QString sChemin =
        Ecrit(QStringLiteral("long.wav"), Wav(1, 1, 8000, 16, Int16s(QList<int>(100, 8192))));
    TLecteurSon oLecteur(Format(8000, 1, QAudioFormat::Int16));
    oLecteur.setAutoStart(true);
    oLecteur.setUrl(sChemin);
    // None of the 100 frames has been read, so the silence checked below can only come from the
    // failed setUrl.
    QVERIFY(oLecteur.Mixeur().EnLecture());
    // A missing file: the old sound stops, nothing plays, play reports it.
    oLecteur.setUrl(oDossier.filePath(QStringLiteral("absent.wav")));
    QVERIFY(!oLecteur.Mixeur().EnLecture());
    // setUrl does not throw on a file it cannot load; the error is raised by play. A directory,
    // tried next, behaves the same way.
    QVERIFY_THROWS_EXCEPTION(EErreur, oLecteur.play());
    oLecteur.setUrl(oDossier.path());
    QVERIFY_THROWS_EXCEPTION(EErreur, oLecteur.play());
}

void TstSonPcm::lecteurFichierModifie()
{
    const QString sChemin =
        Ecrit(QStringLiteral("change.wav"), Wav(1, 1, 8000, 16, Int16s({16384})));
    TLecteurSon oLecteur(Format(8000, 1, QAudioFormat::Int16));
    oLecteur.setVolume(100);
    oLecteur.setAutoStart(true);
    oLecteur.setUrl(sChemin);
    QVERIFY(Proches(Lit16(oLecteur.Mixeur(), 1), {16384}));
    // Replaced on disk during the show: the new content plays.
    Ecrit(QStringLiteral("change.wav"), Wav(1, 1, 8000, 16, Int16s({-8192, -8192})));
    // The path is the same as before, so a player that kept decoded sounds by path alone would
    // play 16384 here. The new file is also one sample longer.
    oLecteur.setUrl(sChemin);
    QVERIFY(Proches(Lit16(oLecteur.Mixeur(), 2), {-8192, -8192}));
}

void TstSonPcm::lecteurAutreFormat()
{
    // Not a WAV: handed to the media player; a file it cannot decode must
    // neither crash nor block.
    const QString sChemin = Ecrit(QStringLiteral("jingle.mp3"), QByteArray(2048, '\x5a'));
    TLecteurSon oLecteur(Format(8000, 1, QAudioFormat::Int16));
    oLecteur.setAutoStart(true);
    oLecteur.setUrl(sChemin);
    QVERIFY(oLecteur.ParLecteurSecours());
    QVERIFY(!oLecteur.Mixeur().EnLecture());
    // Both outcomes are accepted, an EErreur or a quiet return, since they depend on the media
    // player.
    try {
        oLecteur.play();
    } catch (const EErreur &) { }
    // Runs the event loop while the player is still alive, so that late notifications from the
    // media player arrive before stop.
    QTest::qWait(200);
    oLecteur.stop();
    // Back to a WAV: the mixer takes over again.
    const QString sWav = Ecrit(QStringLiteral("ok.wav"), Wav(1, 1, 8000, 16, Int16s({100})));
    oLecteur.setUrl(sWav);
    QVERIFY(!oLecteur.ParLecteurSecours());
    // autoStart is still on from above, so setUrl alone starts the WAV.
    QVERIFY(oLecteur.Mixeur().EnLecture());
}

void TstSonPcm::lecteurSurLaSortieAudio()
{
    // The real output, whether or not this machine has an audio device:
    // requests return at once, and without a device the player is silent.
    const QString sChemin =
        Ecrit(QStringLiteral("reel.wav"), Wav(1, 1, 44100, 16, Int16s(QList<int>(4410, 8000))));
    // The second pass builds a new player after the first is destroyed, so closing and reopening
    // the output is covered too. The sound lasts 100 ms and each wait 20 ms, so every new press
    // cuts a sound that has not ended.
    for (int i = 0; i < 2; ++i) {
        TLecteurSon oLecteur;
        oLecteur.precharge(sChemin);
        for (int j = 0; j < 5; ++j) {
            oLecteur.setAutoStart(true);
            oLecteur.setUrl(sChemin);
            oLecteur.play();
            // The current sound is set whether or not a device plays it.
            QVERIFY(oLecteur.SonCourant());
            QTest::qWait(20);
        }
        oLecteur.setVolume(0);
        oLecteur.stop();
    }
}

// No window is used, so a QCoreApplication is enough; qWait still has its event loop.
QTEST_GUILESS_MAIN(TstSonPcm)
#include "tst_sonpcm.moc"
