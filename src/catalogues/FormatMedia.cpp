/*
 * Works out from a media file's headers whether Windows can play it, and builds a message in
 * French that says why not and what to do. Analyse looks at the first bytes to choose a reader for
 * the container; the reader fills a TAnalyse with the container's name, its tracks and any damage
 * found. Verdict then reduces that to one result, led by the track with the worst verdict. The MP4
 * reader moves through the whole source by means of ISource, while the other readers work on the
 * first block held in memory. Nothing is decoded: codecs are judged by their descriptions alone.
 */
#include "catalogues/FormatMedia.h"

#include <QFile>
#include <algorithm>
#include <functional>

namespace {

// The start of a file read at once for the formats whose headers come first
// (WAV, MP3, FLAC, Ogg, WebM/Matroska): their track descriptions lie there.
constexpr qint64 kTailleDebut = 1024 * 1024;
// An MP4's index (moov) may lie anywhere: its boxes are read one by one, each
// description box (stsd, hdlr) at most this long, and at most this many boxes.
constexpr qint64 kTailleMaxDescription = 256 * 1024;
// The same limit bounds the elements that AnalyseMatroska walks through.
constexpr int kMaxBoites = 20000;

// Read access to the file or to bytes in memory.
class ISource
{
public:
    virtual ~ISource() = default;
    virtual qint64 Taille() const = 0;
    // Up to aTaille bytes from aPos, fewer at the end; empty when out of range.
    virtual QByteArray Lit(qint64 aPos, qint64 aTaille) = 0;
};

// Keeps a reference to the bytes, not a copy, so the array must outlive this object.
class TSourceOctets : public ISource
{
public:
    explicit TSourceOctets(const QByteArray &aDonnees)
        : oDonnees(aDonnees)
    { }
    qint64 Taille() const override { return oDonnees.size(); }
    QByteArray Lit(qint64 aPos, qint64 aTaille) override
    {
        if (aPos < 0 || aPos >= oDonnees.size() || aTaille <= 0)
            return {};
        // The length is compared with what remains after aPos, which avoids adding two large
        // numbers that could overflow.
        return oDonnees.mid(aPos, std::min(aTaille, oDonnees.size() - aPos));
    }

private:
    const QByteArray &oDonnees;
};

// Needs a file that is already open and that outlives this object. The size is taken once, at
// construction, and bounds the reads that follow.
class TSourceFichier : public ISource
{
public:
    explicit TSourceFichier(QFile &aFichier)
        : oFichier(aFichier)
        , iTaille(aFichier.size())
    { }
    qint64 Taille() const override { return iTaille; }
    QByteArray Lit(qint64 aPos, qint64 aTaille) override
    {
        if (aPos < 0 || aPos >= iTaille || aTaille <= 0 || !oFichier.seek(aPos))
            return {};
        return oFichier.read(std::min(aTaille, iTaille - aPos));
    }

private:
    QFile &oFichier;
    qint64 iTaille;
};

quint32 Octet(const QByteArray &a, qint64 i)
{
    // A char may be signed: without this cast 0xFF would become -1 and spoil the shifts and
    // comparisons built on it. Callers check the index first, as nothing is checked here.
    return static_cast<unsigned char>(a.at(i));
}

quint32 Be16(const QByteArray &a, qint64 i)
{
    return Octet(a, i) << 8 | Octet(a, i + 1);
}

quint32 Be32(const QByteArray &a, qint64 i)
{
    // Big-endian, as in MP4 boxes: 00 00 01 00 gives 256.
    return Be16(a, i) << 16 | Be16(a, i + 2);
}

quint32 Le16(const QByteArray &a, qint64 i)
{
    return Octet(a, i) | Octet(a, i + 1) << 8;
}

quint32 Le32(const QByteArray &a, qint64 i)
{
    // Little-endian, as in WAV chunks: 00 01 00 00 gives 256.
    return Le16(a, i) | Le16(a, i + 2) << 16;
}

bool Commence(const QByteArray &a, qint64 i, const char *aTexte)
{
    // The length comes from the terminating zero, so a signature passed here cannot itself contain
    // a zero byte. Too few bytes left counts as no match.
    const qint64 n = qint64(qstrlen(aTexte));
    return i >= 0 && i + n <= a.size() && a.mid(i, n) == QByteArray(aTexte, n);
}

// A four-character code as the report names it ("hvc1"), non-printable
// bytes as '?'.
QString Code4(const QByteArray &a)
{
    QString s;
    for (const char c : a)
        s += (c >= 0x20 && c < 0x7f) ? QLatin1Char(c) : QLatin1Char('?');
    return s;
}

// What one track tells: its codec's name, whether it is a picture, and how
// far Windows goes with it.
struct TPiste
{
    QString sCodec;
    bool bVideo = false;
    // Starts as playable, so PisteLue has no verdict to set; the other builders overwrite it.
    EVerdictMedia eVerdict = EVerdictMedia::JouePartout;
    QString sRaison; // why it does not play everywhere
    QString sExtension; // the Windows extension that plays it
};

// What a reader found in the file: its container and tracks, or why it
// could not be read.
struct TAnalyse
{
    QString sConteneur;
    QList<TPiste> lstPistes;
    // Takes priority over sIllisible in Verdict: a refused container is reported as refused even
    // when it is also damaged.
    bool bConteneurRefuse = false; // Windows has no reader for this container
    QString sIllisible; // not empty when the file cannot be read
    bool bVideoSansPiste = false; // a video container whose tracks were not found
};

// ------------------------------------------------------------------ H.264

// Reads the bits of an H.264 parameter set (emulation bytes removed).
class TBits
{
public:
    explicit TBits(const QByteArray &aNal)
    {
        int iZeros = 0;
        for (const char c : aNal) {
            // The encoder puts a 3 after two zero bytes so that the data cannot look like a start
            // code. 00 00 03 01 is therefore stored as 00 00 01; keeping the 3 would shift the
            // bits that follow it.
            if (iZeros >= 2 && c == 3) { // emulation prevention byte
                iZeros = 0;
                continue;
            }
            iZeros = c == 0 ? iZeros + 1 : 0;
            oOctets.append(c);
        }
    }
    bool Fin() const { return iPos >= oOctets.size() * 8; }
    quint32 Bit()
    {
        // Reading past the end yields 0 and raises bErreur, so a caller can read several fields in
        // a row and test the flag once.
        if (Fin()) {
            bErreur = true;
            return 0;
        }
        // Bits are taken from the most significant one down: position 0 is the 0x80 bit of the
        // first byte.
        const quint32 b = (Octet(oOctets, iPos / 8) >> (7 - iPos % 8)) & 1;
        ++iPos;
        return b;
    }
    // Unsigned Exp-Golomb code.
    quint32 Ue()
    {
        // Counts the zeros before the first 1, then reads as many bits after it. For 00101 there
        // are two zeros and the next bits are 01, so the result is 4 - 1 + 1 = 4. The loop also
        // stops at the end of the data, because Bit raises bErreur there.
        int iZeros = 0;
        while (!bErreur && Bit() == 0) {
            if (++iZeros > 31) {
                bErreur = true;
                return 0;
            }
        }
        quint64 v = 0;
        for (int i = 0; i < iZeros; ++i)
            v = v << 1 | Bit();
        return quint32((quint64(1) << iZeros) - 1 + v);
    }
    bool bErreur = false;

private:
    QByteArray oOctets;
    qint64 iPos = 0;
};

QString NomProfilH264(quint32 aProfil)
{
    switch (aProfil) {
    case 66:
        return QStringLiteral("Baseline");
    case 77:
        return QStringLiteral("Main");
    case 88:
        return QStringLiteral("Extended");
    case 100:
        return QStringLiteral("High");
    case 110:
        return QStringLiteral("High 10");
    case 122:
        return QStringLiteral("High 4:2:2");
    case 244:
        return QStringLiteral("High 4:4:4");
    case 44:
        return QStringLiteral("CAVLC 4:4:4");
    default:
        return QStringLiteral("profil ") + QString::number(aProfil);
    }
}

// An H.264 track from its decoder configuration (avcC): profile and level,
// and the bit depth and chroma format from its sequence parameter set.
TPiste PisteH264(const QByteArray &aAvcC)
{
    TPiste oPiste;
    oPiste.bVideo = true;
    oPiste.sCodec = QStringLiteral("H.264");
    // Seven bytes are needed to reach the fields read below, and the first byte is the
    // configuration's version, which must be 1. An empty array, as given when the avcC box is not
    // found, ends up here too.
    if (aAvcC.size() < 7 || Octet(aAvcC, 0) != 1) {
        oPiste.eVerdict = EVerdictMedia::Illisible;
        oPiste.sRaison = QStringLiteral("description H.264 (avcC) absente ou abîmée");
        return oPiste;
    }
    const quint32 iProfil = Octet(aAvcC, 1);
    const quint32 iNiveau = Octet(aAvcC, 3);
    // Values assumed when the parameter set is missing, too short or of a profile that does not
    // state them: 8 bits and 4:2:0 chroma.
    int iBits = 8;
    quint32 iChroma = 1;
    // The low five bits of byte 5 count the sequence parameter sets. The first one follows its
    // two-byte length at offset 6, so its data starts at offset 8.
    if ((Octet(aAvcC, 5) & 0x1f) > 0 && aAvcC.size() >= 8) {
        const qint64 iLongueur = Be16(aAvcC, 6);
        if (8 + iLongueur <= aAvcC.size() && iLongueur >= 4) {
            TBits oBits(aAvcC.mid(9, iLongueur - 1)); // after the NAL header byte
            for (int i = 0; i < 24; ++i) // profile, constraints, level
                oBits.Bit();
            // The value is not used, but the code has a variable length and must be read to reach
            // the next field.
            oBits.Ue(); // seq_parameter_set_id
            // In these profiles the chroma format and bit depths come right after the identifier.
            // In the others, different fields stand there, and reading them as depths would give
            // false results.
            static const QList<quint32> lstProfilsEtendus = {100, 110, 122, 244, 44,  83, 86,
                                                             118, 128, 138, 139, 134, 135};
            if (lstProfilsEtendus.contains(iProfil)) {
                iChroma = oBits.Ue();
                // Format 3 (4:4:4) is followed by one more flag, which has to be skipped before
                // the depths.
                if (iChroma == 3)
                    oBits.Bit();
                const quint32 iLuma = oBits.Ue();
                const quint32 iChromaBits = oBits.Ue();
                // Depths are stored less 8, so 2 stands for 10 bits. A value above 6 or a read
                // error keeps the assumed 8 bits.
                if (!oBits.bErreur && iLuma <= 6 && iChromaBits <= 6)
                    iBits = 8 + int(std::max(iLuma, iChromaBits));
            }
        }
    }
    // The level is stored times ten: 41 is shown as "4.1".
    oPiste.sCodec += QLatin1Char(' ') + NomProfilH264(iProfil) + QLatin1Char(' ') +
        QString::number(iNiveau / 10) + QLatin1Char('.') + QString::number(iNiveau % 10);
    if (iBits > 8)
        oPiste.sCodec += QStringLiteral(", ") + QString::number(iBits) + QStringLiteral(" bits");
    const bool bProfilLu = iProfil == 66 || iProfil == 77 || iProfil == 100;
    // Depth is tested before the profile, so a 10-bit High 10 track is refused for its bits, while
    // a High 10 track in 8 bits falls through to the profile message.
    if (iBits > 8) {
        oPiste.eVerdict = EVerdictMedia::Refuse;
        oPiste.sRaison = QStringLiteral("Windows ne lit pas la vidéo H.264 en ") +
            QString::number(iBits) + QStringLiteral(" bits");
    } else if (!bProfilLu || iChroma > 1) {
        oPiste.eVerdict = EVerdictMedia::Refuse;
        oPiste.sRaison = QStringLiteral("Windows ne lit pas le profil H.264 « ") +
            NomProfilH264(iProfil) + QStringLiteral(" » (seulement Baseline, Main et High)");
    } else if (iNiveau > 51) {
        // 51 stands for level 5.1, which is still accepted; 52 is the first common level refused.
        oPiste.eVerdict = EVerdictMedia::Refuse;
        oPiste.sRaison =
            QStringLiteral("Windows ne lit pas la vidéo H.264 au-delà du niveau 5.1 (image "
                           "trop grande ou débit trop fort)");
    }
    return oPiste;
}

TPiste PisteExtension(const QString &aCodec, const QString &aExtension)
{
    TPiste oPiste;
    oPiste.bVideo = true;
    oPiste.sCodec = aCodec;
    oPiste.eVerdict = EVerdictMedia::ExtensionWindows;
    oPiste.sExtension = aExtension;
    return oPiste;
}

TPiste PisteRefusee(const QString &aCodec, bool aVideo)
{
    TPiste oPiste;
    oPiste.bVideo = aVideo;
    oPiste.sCodec = aCodec;
    oPiste.eVerdict = EVerdictMedia::Refuse;
    // Verdict puts this reason in the middle of its sentence, hence no capital or full stop.
    // Callers with a better reason, such as copy protection, replace it afterwards.
    oPiste.sRaison = QStringLiteral("Windows ne lit pas le codage ") + aCodec;
    return oPiste;
}

// Leaves the default verdict of TPiste, JouePartout. AnalyseOgg uses it as well, although there
// the container decides the outcome.
TPiste PisteLue(const QString &aCodec, bool aVideo)
{
    TPiste oPiste;
    oPiste.bVideo = aVideo;
    oPiste.sCodec = aCodec;
    return oPiste;
}

// ------------------------------------------------------------ MP4 and MOV

struct TBoite
{
    QByteArray sType;
    qint64 iContenu = 0; // where its content starts
    // The first position after the box, so its content is [iContenu, iFin).
    qint64 iFin = 0; // where it ends
};

// Good for one analysis: the box count and the result build up in its members as the walks go on.
// Analyse walks the top level and then moov, and hands each trak to AnalysePiste, which adds to
// oAnalyse.
class TLecteurMp4
{
public:
    explicit TLecteurMp4(ISource &aSource)
        : oSource(aSource)
    { }

    TAnalyse Analyse();

private:
    // Calls aVisite for each box in [aDebut, aFin); false when a box
    // overruns its parent or the file (aFinFichier tells which).
    bool Parcourt(qint64 aDebut, qint64 aFin, const std::function<bool(const TBoite &)> &aVisite,
                  bool *aCoupe = nullptr);
    // Finds the first direct child of the given type; aBoite is left as it was when there is none.
    bool Enfant(qint64 aDebut, qint64 aFin, const char *aType, TBoite &aBoite);
    void AnalysePiste(const TBoite &aTrak);
    TPiste PisteVideo(const QByteArray &aEntree);
    TPiste PisteSon(const QByteArray &aEntree);

    ISource &oSource;
    TAnalyse oAnalyse;
    // Shared by all walks, nested ones included, so that kMaxBoites limits the whole analysis and
    // not a single level.
    int iBoites = 0;
    bool bTropDeBoites = false;
};

// Walks sibling boxes from header to header without reading their content. A visitor that returns
// false ends the walk early, and the result is then still true; false means that the structure was
// broken or the box limit was reached.
bool TLecteurMp4::Parcourt(qint64 aDebut, qint64 aFin,
                           const std::function<bool(const TBoite &)> &aVisite, bool *aCoupe)
{
    qint64 iPos = aDebut;
    // Fewer than 8 bytes cannot hold a header; such a remainder is ignored and not taken for
    // damage.
    while (aFin - iPos >= 8) {
        if (++iBoites > kMaxBoites) {
            bTropDeBoites = true;
            return false;
        }
        // Sixteen bytes cover both forms of header: size and type, or these followed by a 64-bit
        // size. Near the end of the file 8 are enough for the short form.
        const QByteArray oEntete = oSource.Lit(iPos, 16);
        if (oEntete.size() < 8)
            return false;
        qint64 iTaille = Be32(oEntete, 0);
        qint64 iEntete = 8;
        // A size of 1 announces that the real size is in the 8 bytes after the type.
        if (iTaille == 1) {
            if (oEntete.size() < 16)
                return false;
            const quint64 iGrande = quint64(Be32(oEntete, 8)) << 32 | Be32(oEntete, 12);
            // A huge size is cut to one byte more than what is left. With 100 bytes left it
            // becomes 101, so the box still counts as overrunning below, but the additions cannot
            // overflow.
            iTaille = iGrande > quint64(aFin - iPos) + 1 ? aFin - iPos + 1 : qint64(iGrande);
            iEntete = 16;
        } else if (iTaille == 0) {
            iTaille = aFin - iPos; // to the end of its parent
        }
        // A box smaller than its own header would leave the walk in place or send it backwards.
        if (iTaille < iEntete)
            return false;
        TBoite oBoite {oEntete.mid(4, 4), iPos + iEntete, iPos + iTaille};
        if (oBoite.iFin > aFin) {
            if (aCoupe)
                *aCoupe = true;
            // The box is clipped and still visited, so that the tracks of a cut moov can be listed
            // before the walk reports the damage.
            oBoite.iFin = aFin;
            aVisite(oBoite);
            return false;
        }
        if (!aVisite(oBoite))
            return true;
        iPos = oBoite.iFin;
    }
    return true;
}

bool TLecteurMp4::Enfant(qint64 aDebut, qint64 aFin, const char *aType, TBoite &aBoite)
{
    bool bTrouve = false;
    Parcourt(aDebut, aFin, [&](const TBoite &b) {
        if (b.sType == aType) {
            aBoite = b;
            bTrouve = true;
            // Stops at the first match; a later box of the same type is not looked at.
            return false;
        }
        return true;
    });
    return bTrouve;
}

// The boxes inside a sample entry held in memory, from aDebut: type -> content.
QByteArray ContenuEnfant(const QByteArray &aEntree, qint64 aDebut, const char *aType,
                         int aProfondeur = 0)
{
    // Same walk as Parcourt, but on bytes already read. An empty result means that the box is
    // absent, empty or preceded by a broken one.
    qint64 iPos = aDebut;
    while (aEntree.size() - iPos >= 8) {
        const qint64 iTaille = Be32(aEntree, iPos);
        // The special sizes 0 and 1 are not handled here: like other sizes below 8, they end the
        // search.
        if (iTaille < 8 || iTaille > aEntree.size() - iPos)
            return {};
        const QByteArray sType = aEntree.mid(iPos + 4, 4);
        if (sType == aType)
            return aEntree.mid(iPos + 8, iTaille - 8);
        // QuickTime keeps the sound's codec boxes in a 'wave' box.
        if (sType == "wave" && aProfondeur < 2) {
            // The box is passed with its own header, hence the start at 8. The depth limit stops a
            // chain of nested 'wave' boxes from recursing further; when nothing is found inside,
            // the search goes on with the next sibling.
            const QByteArray oTrouve =
                ContenuEnfant(aEntree.mid(iPos, iTaille), 8, aType, aProfondeur + 1);
            if (!oTrouve.isEmpty())
                return oTrouve;
        }
        iPos += iTaille;
    }
    return {};
}

// aEntree begins with the entry's size, so its type is at offset 4 and its child boxes start at
// 86. Codecs not listed here are refused under their four-character code.
TPiste TLecteurMp4::PisteVideo(const QByteArray &aEntree)
{
    const QByteArray sType = aEntree.mid(4, 4);
    constexpr qint64 kEnfants = 8 + 78; // after the visual sample entry's fields
    if (sType == "avc1" || sType == "avc3")
        return PisteH264(ContenuEnfant(aEntree, kEnfants, "avcC"));
    if (sType == "hvc1" || sType == "hev1")
        return PisteExtension(QStringLiteral("HEVC (H.265)"),
                              QStringLiteral("Extensions vidéo HEVC"));
    if (sType == "av01")
        return PisteExtension(QStringLiteral("AV1"), QStringLiteral("Extension vidéo AV1"));
    if (sType == "vp09")
        return PisteExtension(QStringLiteral("VP9"), QStringLiteral("Extensions vidéo VP9"));
    if (sType == "mp4v")
        return PisteLue(QStringLiteral("MPEG-4 vidéo"), true);
    if (sType == "encv") {
        // The reason made from the codec name would read badly for a protected track, so it is
        // replaced.
        TPiste oPiste = PisteRefusee(QStringLiteral("protégé (DRM)"), true);
        oPiste.sRaison = QStringLiteral("la vidéo est protégée contre la copie");
        return oPiste;
    }
    return PisteRefusee(QStringLiteral("« ") + Code4(sType) + QStringLiteral(" »"), true);
}

// Finds the codec of a sound entry from its type and, for mp4a, from the descriptor inside its
// esds box, because that one type covers AAC, MP3 and others.
TPiste TLecteurMp4::PisteSon(const QByteArray &aEntree)
{
    const QByteArray sType = aEntree.mid(4, 4);
    // Fields of the sound sample entry; QuickTime's versions 1 and 2 add some.
    qint64 iEnfants = 8 + 28;
    // The version sits at offset 16, after the 8-byte header and 8 bytes common to all entries.
    // Child boxes then start at 36, 52 for version 1 or 72 for version 2.
    if (aEntree.size() >= 18) {
        const quint32 iVersion = Be16(aEntree, 16);
        iEnfants += iVersion == 1 ? 16 : iVersion == 2 ? 36 : 0;
    }
    if (sType == "mp4a") {
        // The elementary stream descriptor's object type: AAC or MPEG audio.
        const QByteArray oEsds = ContenuEnfant(aEntree, iEnfants, "esds");
        qint64 i = 4; // version and flags
        // Defaults that lead to plain AAC: with no esds box, or one without these descriptors, the
        // track is reported as AAC and as playable.
        quint32 iObjet = 0x40;
        int iTypeAac = 0;
        // Descriptors are a tag, a length and a content. For tags 3 and 4 the code steps over
        // their own fields and not their length, since the descriptor wanted next is nested inside
        // them; unknown tags are jumped over whole.
        while (i + 2 <= oEsds.size()) {
            const quint32 iEtiquette = Octet(oEsds, i++);
            qint64 iLongueur = 0;
            // The length takes up to four bytes of 7 bits each, the top bit meaning that another
            // follows: 80 80 80 22 gives 34.
            for (int n = 0; n < 4 && i < oEsds.size(); ++n) {
                const quint32 b = Octet(oEsds, i++);
                iLongueur = iLongueur << 7 | (b & 0x7f);
                if (!(b & 0x80))
                    break;
            }
            if (iEtiquette == 3) { // ES descriptor: id, flags, then optional fields
                if (i + 3 > oEsds.size())
                    break;
                const quint32 iDrapeaux = Octet(oEsds, i + 2);
                i += 3;
                // The flags tell which optional fields are there: two bytes for 0x80, a length
                // byte with its text for 0x40, two bytes for 0x20. Skipping too few would make the
                // loop take field data for a tag.
                if (iDrapeaux & 0x80)
                    i += 2;
                if ((iDrapeaux & 0x40) && i < oEsds.size())
                    i += 1 + Octet(oEsds, i);
                if (iDrapeaux & 0x20)
                    i += 2;
            } else if (iEtiquette == 4) { // decoder configuration
                if (i < oEsds.size())
                    iObjet = Octet(oEsds, i);
                // Thirteen bytes of fixed fields, the object type included; the AAC configuration
                // comes after them.
                i += 13;
            } else if (iEtiquette == 5) { // AAC's own configuration
                // The top five bits are the AAC type: a first byte of 0x12 gives 2, which is
                // AAC-LC. When this descriptor is missing the type stays 0 and is accepted below.
                if (i < oEsds.size())
                    iTypeAac = int(Octet(oEsds, i) >> 3);
                break;
            } else {
                i += iLongueur;
            }
        }
        if (iObjet == 0x69 || iObjet == 0x6b)
            return PisteLue(QStringLiteral("MP3"), false);
        if (iObjet != 0x40 && iObjet != 0x66 && iObjet != 0x67 && iObjet != 0x68)
            return PisteRefusee(QStringLiteral("audio MPEG-4 de type ") + QString::number(iObjet),
                                false);
        // Media Foundation decodes AAC-LC and HE-AAC (v1 and v2).
        if (iTypeAac != 0 && iTypeAac != 2 && iTypeAac != 5 && iTypeAac != 29)
            return PisteRefusee(QStringLiteral("AAC de type ") + QString::number(iTypeAac), false);
        return PisteLue(QStringLiteral("AAC"), false);
    }
    if (sType == ".mp3")
        return PisteLue(QStringLiteral("MP3"), false);
    if (sType == "ac-3" || sType == "ec-3")
        return PisteLue(sType == "ac-3" ? QStringLiteral("AC-3") : QStringLiteral("E-AC-3"), false);
    if (sType == "alac")
        return PisteLue(QStringLiteral("ALAC"), false);
    if (sType == "fLaC")
        return PisteLue(QStringLiteral("FLAC"), false);
    // Types are compared on their four characters, so the space in "raw " counts.
    for (const char *sPcm : {"lpcm", "sowt", "twos", "raw ", "in24", "in32", "fl32", "fl64"}) {
        if (sType == sPcm)
            return PisteLue(QStringLiteral("PCM"), false);
    }
    if (sType == "Opus")
        return PisteRefusee(QStringLiteral("Opus"), false);
    if (sType == "enca") {
        TPiste oPiste = PisteRefusee(QStringLiteral("protégé (DRM)"), false);
        oPiste.sRaison = QStringLiteral("le son est protégé contre la copie");
        return oPiste;
    }
    return PisteRefusee(QStringLiteral("« ") + Code4(sType) + QStringLiteral(" »"), false);
}

// Follows mdia to hdlr for the kind of track, then minf, stbl and stsd for its codec. Without a
// readable kind the track is left out, since it cannot be told from a text track.
void TLecteurMp4::AnalysePiste(const TBoite &aTrak)
{
    TBoite oMdia, oHdlr, oMinf, oStbl, oStsd;
    if (!Enfant(aTrak.iContenu, aTrak.iFin, "mdia", oMdia) ||
        !Enfant(oMdia.iContenu, oMdia.iFin, "hdlr", oHdlr))
        return;
    const QByteArray oHandler = oSource.Lit(oHdlr.iContenu, 12);
    if (oHandler.size() < 12)
        return;
    // The kind comes after four bytes of version and flags and a four-byte field.
    const QByteArray sGenre = oHandler.mid(8, 4);
    if (sGenre != "vide" && sGenre != "soun")
        return; // text, chapters, time codes: nothing to decode
    const bool bVideo = sGenre == "vide";
    // Prepared as unreadable before the description is looked for: whichever check below fails,
    // the picture or sound track is still listed, with this reason.
    TPiste oPiste;
    oPiste.bVideo = bVideo;
    oPiste.eVerdict = EVerdictMedia::Illisible;
    oPiste.sCodec = bVideo ? QStringLiteral("vidéo") : QStringLiteral("son");
    oPiste.sRaison = QStringLiteral("description de la piste absente ou abîmée");
    if (Enfant(oMdia.iContenu, oMdia.iFin, "minf", oMinf) &&
        Enfant(oMinf.iContenu, oMinf.iFin, "stbl", oStbl) &&
        Enfant(oStbl.iContenu, oStbl.iFin, "stsd", oStsd) &&
        oStsd.iFin - oStsd.iContenu <= kTailleMaxDescription) {
        // Read into memory only after its size was checked against kTailleMaxDescription.
        const QByteArray oStsdOctets = oSource.Lit(oStsd.iContenu, oStsd.iFin - oStsd.iContenu);
        // version and flags, entry count, then the first sample entry
        if (oStsdOctets.size() >= 16 && Be32(oStsdOctets, 4) >= 1) {
            // Only the first entry is examined. It starts at offset 8 and must hold at least 16
            // bytes, within the box, before the codec methods get it.
            const qint64 iTaille = Be32(oStsdOctets, 8);
            if (iTaille >= 16 && iTaille <= oStsdOctets.size() - 8) {
                const QByteArray oEntree = oStsdOctets.mid(8, iTaille);
                oPiste = bVideo ? PisteVideo(oEntree) : PisteSon(oEntree);
            }
        }
    }
    oAnalyse.lstPistes.append(oPiste);
}

TAnalyse TLecteurMp4::Analyse()
{
    // The default name; the brand in the first ftyp box may change it to MOV or M4A.
    oAnalyse.sConteneur = QStringLiteral("MP4");
    bool bMoov = false, bCoupe = false, bFtyp = false;
    const bool bEntier = Parcourt(
        0, oSource.Taille(),
        [&](const TBoite &b) {
            if (b.sType == "ftyp" && !bFtyp) {
                bFtyp = true;
                const QByteArray sMarque = oSource.Lit(b.iContenu, 4);
                if (sMarque == "qt  ")
                    oAnalyse.sConteneur = QStringLiteral("MOV");
                else if (sMarque == "M4A " || sMarque == "M4B ")
                    oAnalyse.sConteneur = QStringLiteral("M4A");
            } else if (b.sType == "moov" && !bMoov) {
                bMoov = true;
                // Run inside the visit of moov, so AnalysePiste is done with the tracks before the
                // top-level walk moves on. Its reads do not disturb that walk, which keeps its own
                // position.
                Parcourt(b.iContenu, b.iFin, [&](const TBoite &t) {
                    if (t.sType == "trak")
                        AnalysePiste(t);
                    return true;
                });
            }
            // The walk goes on after moov: a file whose index comes first can still be cut in the
            // media data behind it, and this is how bCoupe gets set.
            return true;
        },
        &bCoupe);
    if (!bFtyp && oAnalyse.sConteneur == QStringLiteral("MP4"))
        oAnalyse.sConteneur = QStringLiteral("MOV"); // QuickTime files may have no ftyp
    // The box limit is tested first, because reaching it also ends the walk early and could
    // otherwise pass for a missing index. A missing moov comes next, as nothing can be listed
    // without it, then damage found elsewhere.
    if (bTropDeBoites)
        oAnalyse.sIllisible = QStringLiteral("fichier abîmé (trop de boîtes)");
    else if (!bMoov)
        oAnalyse.sIllisible = bCoupe || !bEntier
            ? QStringLiteral("fichier coupé ou abîmé : son index (moov) manque")
            : QStringLiteral("fichier sans index (moov) : rien à lire");
    else if (bCoupe)
        oAnalyse.sIllisible = QStringLiteral("fichier coupé : il s'arrête avant sa fin annoncée");
    else if (!bEntier)
        oAnalyse.sIllisible = QStringLiteral("fichier abîmé : une boîte déborde");
    return oAnalyse;
}

// ------------------------------------------------------ WebM and Matroska

// An EBML variable-length integer at aPos: its length, or 0 when invalid.
// An element ID keeps its marker bit; a size loses it (all ones: unknown).
int LitVint(const QByteArray &a, qint64 aPos, bool aGardeMarque, quint64 &aValeur,
            bool *aInconnu = nullptr)
{
    if (aPos >= a.size())
        return 0;
    // The position of the first 1 bit gives the length: 0x81 is a one-byte number, 0x40 starts a
    // two-byte one. A first byte of 0 has no marker within 8 bits and is refused.
    const quint32 iPremier = Octet(a, aPos);
    int iLongueur = 1;
    while (iLongueur <= 8 && !(iPremier & (0x80u >> (iLongueur - 1))))
        ++iLongueur;
    if (iLongueur > 8 || aPos + iLongueur > a.size())
        return 0;
    // As a size, 40 02 loses its marker and gives 2. As an ID, 1A 45 DF A3 keeps it and gives
    // 0x1A45DFA3, the form in which IDs are compared below.
    quint64 v = aGardeMarque ? iPremier : (iPremier & (0xffu >> iLongueur));
    bool bUns = (v == (0xffu >> iLongueur));
    for (int i = 1; i < iLongueur; ++i) {
        const quint32 b = Octet(a, aPos + i);
        bUns = bUns && b == 0xff;
        v = v << 8 | b;
    }
    aValeur = v;
    // An ID cannot be "unknown", so the all-ones test counts for sizes alone.
    if (aInconnu)
        *aInconnu = !aGardeMarque && bUns;
    return iLongueur;
}

// An element as found in the bytes at hand: its ID and the range [iContenu, iFin) of its content.
struct TElement
{
    quint64 iId = 0;
    qint64 iContenu = 0;
    qint64 iFin = 0; // clipped to the bytes read
    bool bTailleInconnue = false;
};

// Reads the ID and size at aPos and works out the content's range; the caller moves on by setting
// its position to iFin.
bool LitElement(const QByteArray &a, qint64 aPos, qint64 aFin, TElement &e)
{
    quint64 iTaille = 0;
    const int nId = LitVint(a, aPos, true, e.iId);
    if (nId == 0)
        return false;
    const int nTaille = LitVint(a, aPos + nId, false, iTaille, &e.bTailleInconnue);
    if (nTaille == 0)
        return false;
    e.iContenu = aPos + nId + nTaille;
    // LitVint checks against the whole array and not against the parent, so a header that crosses
    // the parent's end is caught here.
    if (e.iContenu > aFin)
        return false;
    // An unknown size, or one past the parent's end, is clipped to that end. Files larger than the
    // block read rely on this, because their segment goes on beyond it. The comparison comes
    // before the addition, which therefore cannot overflow.
    e.iFin = (e.bTailleInconnue || iTaille > quint64(aFin - e.iContenu))
        ? aFin
        : e.iContenu + qint64(iTaille);
    return true;
}

// Gives a track a readable name; the verdict is left at its default because AnalyseMatroska
// refuses the container as a whole.
TPiste PisteMatroska(const QString &aCodec, quint64 aGenre)
{
    static const QList<QPair<const char *, const char *>> lstNoms = {{"V_VP8", "VP8"},
                                                                     {"V_VP9", "VP9"},
                                                                     {"V_AV1", "AV1"},
                                                                     {"V_MPEG4/ISO/AVC", "H.264"},
                                                                     {"V_MPEGH/ISO/HEVC", "HEVC"},
                                                                     {"V_THEORA", "Theora"},
                                                                     {"A_VORBIS", "Vorbis"},
                                                                     {"A_OPUS", "Opus"},
                                                                     {"A_AAC", "AAC"},
                                                                     {"A_MPEG/L3", "MP3"},
                                                                     {"A_FLAC", "FLAC"},
                                                                     {"A_PCM/INT/LIT", "PCM"}};
    TPiste oPiste;
    oPiste.bVideo = aGenre == 1 || aCodec.startsWith(QStringLiteral("V_"));
    oPiste.sCodec = aCodec;
    for (const auto &oNom : lstNoms) {
        // Matched by prefix, since an identifier may carry a suffix: "A_AAC/MPEG4/LC" becomes
        // "AAC". An identifier not in the list is shown as it stands.
        if (aCodec.startsWith(QLatin1String(oNom.first))) {
            oPiste.sCodec = QLatin1String(oNom.second);
            break;
        }
    }
    return oPiste;
}

TAnalyse AnalyseMatroska(const QByteArray &a)
{
    TAnalyse oAnalyse;
    oAnalyse.sConteneur = QStringLiteral("Matroska");
    oAnalyse.bConteneurRefuse = true;
    oAnalyse.bVideoSansPiste = true; // until its tracks are read
    TElement oEbml;
    if (!LitElement(a, 0, a.size(), oEbml)) {
        oAnalyse.sIllisible = QStringLiteral("fichier coupé ou abîmé");
        return oAnalyse;
    }
    // Goes through the EBML header's children to find the DocType, the one thing that tells WebM
    // from Matroska here.
    for (qint64 i = oEbml.iContenu; i < oEbml.iFin;) {
        TElement e;
        if (!LitElement(a, i, oEbml.iFin, e))
            break;
        // DocType, sometimes with trailing zeros
        if (e.iId == 0x4282 && a.mid(e.iContenu, e.iFin - e.iContenu).replace('\0', "") == "webm")
            oAnalyse.sConteneur = QStringLiteral("WebM");
        i = e.iFin;
    }
    // The segment must follow the header directly; its children hold the track list.
    TElement oSegment;
    if (!LitElement(a, oEbml.iFin, a.size(), oSegment) || oSegment.iId != 0x18538067) {
        oAnalyse.sIllisible = QStringLiteral("fichier coupé ou abîmé");
        return oAnalyse;
    }
    // One counter for the three nested loops, so that many tiny elements cannot make the walk
    // longer than kMaxBoites in all.
    int iElements = 0;
    for (qint64 i = oSegment.iContenu; i < oSegment.iFin && ++iElements < kMaxBoites;) {
        TElement e;
        // The search ends at the first cluster: the track list is expected before the media data.
        if (!LitElement(a, i, oSegment.iFin, e) || e.iId == 0x1F43B675) // a cluster: pictures
            break;
        if (e.iId == 0x1654AE6B) { // Tracks
            for (qint64 j = e.iContenu; j < e.iFin && ++iElements < kMaxBoites;) {
                TElement t;
                if (!LitElement(a, j, e.iFin, t))
                    break;
                if (t.iId == 0xAE) { // TrackEntry
                    QString sCodec;
                    quint64 iGenre = 0;
                    for (qint64 k = t.iContenu; k < t.iFin && ++iElements < kMaxBoites;) {
                        TElement c;
                        if (!LitElement(a, k, t.iFin, c))
                            break;
                        // The content is a text for the codec identifier and a big-endian integer
                        // for the track type. The type's last byte is enough, as its values are
                        // small; 1 is video.
                        const QByteArray oValeur = a.mid(c.iContenu, c.iFin - c.iContenu);
                        if (c.iId == 0x86)
                            sCodec = QString::fromLatin1(oValeur.left(64)).remove(QChar(0));
                        else if (c.iId == 0x83 && !oValeur.isEmpty())
                            iGenre = Octet(oValeur, oValeur.size() - 1);
                        k = c.iFin;
                    }
                    // An entry without a codec identifier has nothing to show and is dropped.
                    if (!sCodec.isEmpty())
                        oAnalyse.lstPistes.append(PisteMatroska(sCodec, iGenre));
                }
                j = t.iFin;
            }
            break;
        }
        // Such an element was clipped to the segment's end, so no sibling can be found after it.
        if (e.bTailleInconnue)
            break;
        i = e.iFin;
    }
    // With no track found, the file still counts as a video when Verdict words its advice.
    oAnalyse.bVideoSansPiste = oAnalyse.lstPistes.isEmpty();
    return oAnalyse;
}

// ------------------------------------------------------------------- Ogg

TAnalyse AnalyseOgg(const QByteArray &a)
{
    TAnalyse oAnalyse;
    oAnalyse.sConteneur = QStringLiteral("Ogg");
    oAnalyse.bConteneurRefuse = true;
    qint64 iPos = 0;
    // The first page of each stream (flagged "beginning of stream") opens
    // with the codec's identification packet.
    for (int iPage = 0; iPage < 16 && Commence(a, iPos, "OggS") && iPos + 27 <= a.size(); ++iPage) {
        // In the 27-byte page header, byte 5 holds the flags and byte 26 the number of segments,
        // whose one-byte lengths follow.
        const quint32 iDrapeaux = Octet(a, iPos + 5);
        const qint64 nSegments = Octet(a, iPos + 26);
        if (iPos + 27 + nSegments > a.size())
            break;
        // A page does not store its length: it is the sum of the segment lengths. One segment of
        // 30 bytes makes a page of 27 + 1 + 30 = 58 bytes.
        qint64 iDonnees = 0;
        for (qint64 s = 0; s < nSegments; ++s)
            iDonnees += Octet(a, iPos + 27 + s);
        const qint64 iPaquet = iPos + 27 + nSegments;
        // Opening pages of all streams come before any other page, so the first one without this
        // flag ends the search.
        if (!(iDrapeaux & 0x02))
            break;
        // A stream with another signature is passed over. The FLAC signature below is written as
        // two literals because the F would otherwise be read as part of the hexadecimal escape.
        if (Commence(a, iPaquet, "\x01vorbis"))
            oAnalyse.lstPistes.append(PisteLue(QStringLiteral("Vorbis"), false));
        else if (Commence(a, iPaquet, "OpusHead"))
            oAnalyse.lstPistes.append(PisteLue(QStringLiteral("Opus"), false));
        else if (Commence(a, iPaquet, "\x80theora"))
            oAnalyse.lstPistes.append(PisteLue(QStringLiteral("Theora"), true));
        else if (Commence(a, iPaquet,
                          "\x7f"
                          "FLAC"))
            oAnalyse.lstPistes.append(PisteLue(QStringLiteral("FLAC"), false));
        else if (Commence(a, iPaquet, "Speex   "))
            oAnalyse.lstPistes.append(PisteLue(QStringLiteral("Speex"), false));
        iPos = iPaquet + iDonnees;
    }
    if (oAnalyse.lstPistes.isEmpty())
        oAnalyse.sIllisible = QStringLiteral("fichier coupé ou abîmé");
    return oAnalyse;
}

// ------------------------------------------------------------------- WAV

QString NomCodageWav(quint32 aCodage, quint32 aBits)
{
    // The sample size is shown for PCM and floating point alone. An unlisted code is written with
    // at least four hexadecimal digits, such as 0x0161.
    switch (aCodage) {
    case 1:
        return QStringLiteral("PCM ") + QString::number(aBits) + QStringLiteral(" bits");
    case 3:
        return QStringLiteral("flottant ") + QString::number(aBits) + QStringLiteral(" bits");
    case 2:
    case 0x11:
        return QStringLiteral("ADPCM");
    case 6:
        return QStringLiteral("A-law");
    case 7:
        return QStringLiteral("µ-law");
    case 0x55:
        return QStringLiteral("MP3");
    default:
        return QStringLiteral("codage 0x") +
            QString::number(aCodage, 16).rightJustified(4, QLatin1Char('0'));
    }
}

// Reads the chunks up to "data" and judges the sound by its "fmt " chunk. That chunk must come
// first, as the walk stops at "data".
TAnalyse AnalyseWav(const QByteArray &a)
{
    TAnalyse oAnalyse;
    oAnalyse.sConteneur = QStringLiteral("WAV");
    bool bFmt = false, bDonnees = false;
    quint32 iCodage = 0, iBits = 0;
    // The first chunk comes after "RIFF", a four-byte size and "WAVE". A chunk header is a
    // four-byte name and a four-byte size, so the content starts at iPos + 8.
    for (qint64 iPos = 12; a.size() - iPos >= 8;) {
        const qint64 iTaille = Le32(a, iPos + 4);
        const qint64 iReste = a.size() - iPos - 8;
        if (Commence(a, iPos, "fmt ")) {
            if (iTaille < 16 || iTaille > iReste)
                break;
            iCodage = Le16(a, iPos + 8);
            // The sample size is at offset 14 of the content, hence 8 + 14 = 22.
            iBits = Le16(a, iPos + 22);
            if (iCodage == 0xFFFE) { // extensible: the sub-format's first two bytes
                // The extended form is 40 bytes long, with the sub-format at offset 24.
                if (iTaille < 40)
                    break;
                iCodage = Le16(a, iPos + 8 + 24);
            }
            bFmt = true;
        } else if (Commence(a, iPos, "data")) {
            // Finding the chunk is enough. Its size is not compared with iReste, because a long
            // recording goes well beyond the block that was read.
            bDonnees = true;
            break;
        }
        if (iTaille > iReste)
            break;
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        iPos += 8 + iTaille + (iTaille & 1);
    }
    if (!bFmt || !bDonnees) {
        oAnalyse.sIllisible =
            QStringLiteral("WAV coupé ou abîmé (description ou données absentes)");
        return oAnalyse;
    }
    const QString sCodec = NomCodageWav(iCodage, iBits);
    // Plain PCM up to 32 bits and floating point in 32 or 64 bits are accepted; other codings, MP3
    // inside a WAV included, are refused.
    const bool bLu = (iCodage == 1 && iBits >= 1 && iBits <= 32) ||
        (iCodage == 3 && (iBits == 32 || iBits == 64));
    if (bLu)
        oAnalyse.lstPistes.append(PisteLue(sCodec, false));
    else
        oAnalyse.lstPistes.append(PisteRefusee(sCodec, false));
    return oAnalyse;
}

// --------------------------------------------------------- MPEG audio, AAC

// The length of the MPEG audio frame whose header is at aPos, 0 when no
// valid header is there; aCouche gets the layer (1 to 3).
qint64 TrameMpeg(const QByteArray &a, qint64 aPos, int &aCouche)
{
    // A header starts with eleven bits set, spread over the first two bytes.
    if (aPos + 4 > a.size() || Octet(a, aPos) != 0xff || (Octet(a, aPos + 1) & 0xe0) != 0xe0)
        return 0;
    const quint32 b1 = Octet(a, aPos + 1), b2 = Octet(a, aPos + 2);
    const quint32 iVersion = (b1 >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const quint32 iCoucheBits = (b1 >> 1) & 3; // 1: III, 2: II, 3: I
    const quint32 iDebit = b2 >> 4, iFrequence = (b2 >> 2) & 3, iRemplissage = (b2 >> 1) & 1;
    // Reserved values mean that this is no header. Bit rate index 0 (free format) is turned down
    // too, since no length can be computed from it.
    if (iVersion == 1 || iCoucheBits == 0 || iDebit == 0 || iDebit == 15 || iFrequence == 3)
        return 0;
    aCouche = int(4 - iCoucheBits);
    static const int kDebits[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // 1, I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384}, // 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}, // 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}, // 2, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}; // 2, II and III
    static const int kFrequences[3] = {44100, 48000, 32000};
    const bool bMpeg1 = iVersion == 3;
    const int iTable = bMpeg1 ? aCouche - 1 : (aCouche == 1 ? 3 : 4);
    const qint64 iKbits = kDebits[iTable][iDebit];
    // MPEG-2 halves the MPEG-1 sampling rates and 2.5 quarters them: 44100 becomes 22050 or 11025.
    const qint64 iHz = kFrequences[iFrequence] / (bMpeg1 ? 1 : iVersion == 2 ? 2 : 4);
    if (aCouche == 1)
        return (12 * iKbits * 1000 / iHz + iRemplissage) * 4;
    const qint64 iFacteur = (aCouche == 3 && !bMpeg1) ? 72 : 144;
    // FF FB 90 is MPEG-1 layer III at 128 kbit/s and 44100 Hz without padding: 144 * 128000 /
    // 44100 gives 417 bytes, rounded down.
    return iFacteur * iKbits * 1000 / iHz + iRemplissage;
}

// The length of the ADTS (raw AAC) frame at aPos, 0 when none is there.
qint64 TrameAdts(const QByteArray &a, qint64 aPos)
{
    // Besides the twelve sync bits, the mask requires the two layer bits to be 0. TrameMpeg
    // refuses that same value, so a header cannot pass as both.
    if (aPos + 7 > a.size() || Octet(a, aPos) != 0xff || (Octet(a, aPos + 1) & 0xf6) != 0xf0)
        return 0;
    // The length has 13 bits over three bytes: the low 2 of the first, 8 of the second and the top
    // 3 of the third. 80 2E 7F gives 368 + 3 = 371. It includes the header, so less than 7 is
    // impossible.
    const qint64 iLongueur =
        (Octet(a, aPos + 3) & 3) << 11 | Octet(a, aPos + 4) << 3 | Octet(a, aPos + 5) >> 5;
    return iLongueur >= 7 ? iLongueur : 0;
}

// MPEG audio or ADTS: two frames in a row (or one that ends the file) after
// any ID3 tags; false when the bytes are not one of these.
bool AnalyseMpegAudio(const QByteArray &a, TAnalyse &aAnalyse)
{
    qint64 iPos = 0;
    bool bId3 = false;
    for (int n = 0; n < 8 && Commence(a, iPos, "ID3") && iPos + 10 <= a.size(); ++n) {
        bId3 = true;
        // Tag sizes use 7 bits per byte: 00 00 02 01 gives 2 * 128 + 1 = 257. The ten-byte header
        // is not included, nor is the ten-byte footer that flag 0x10 announces.
        const qint64 iTaille = qint64(Octet(a, iPos + 6) & 0x7f) << 21 |
            (Octet(a, iPos + 7) & 0x7f) << 14 | (Octet(a, iPos + 8) & 0x7f) << 7 |
            (Octet(a, iPos + 9) & 0x7f);
        iPos += 10 + iTaille + ((Octet(a, iPos + 5) & 0x10) ? 10 : 0);
    }
    // Analyse recognises FLAC at offset 0; this catches a FLAC file that has an ID3 tag in front.
    if (bId3 && Commence(a, iPos, "fLaC")) {
        aAnalyse.sConteneur = QStringLiteral("FLAC");
        aAnalyse.lstPistes.append(PisteLue(QStringLiteral("FLAC"), false));
        return true;
    }
    // Some encoders pad with zeros before the first frame.
    const qint64 iDebut = iPos;
    while (iPos < a.size() && iPos - iDebut < 4096 && a.at(iPos) == 0)
        ++iPos;
    int iCouche = 0;
    qint64 iTrame = TrameMpeg(a, iPos, iCouche);
    bool bAdts = false;
    if (iTrame == 0) {
        iTrame = TrameAdts(a, iPos);
        bAdts = iTrame > 0;
    }
    // With no frame, an ID3 tag is still enough to call the file a damaged MP3. Without a tag the
    // bytes are left to the caller, and aAnalyse is untouched.
    if (iTrame == 0) {
        if (!bId3)
            return false;
        aAnalyse.sConteneur = QStringLiteral("MP3");
        aAnalyse.sIllisible = QStringLiteral("aucun son après l'étiquette ID3 (fichier coupé ou "
                                             "abîmé)");
        return true;
    }
    // One header can turn up by chance in unrelated bytes, so another frame must start exactly
    // where this one ends. The end of the bytes or a closing "TAG" block is accepted in its place.
    const qint64 iSuivante = iPos + iTrame;
    int iCoucheSuivante = 0;
    const bool bSuite = iSuivante >= a.size() ||
        (bAdts ? TrameAdts(a, iSuivante) > 0 : TrameMpeg(a, iSuivante, iCoucheSuivante) > 0) ||
        Commence(a, iSuivante, "TAG");
    if (!bSuite && !bId3)
        return false;
    if (bAdts) {
        aAnalyse.sConteneur = QStringLiteral("AAC");
        aAnalyse.lstPistes.append(PisteLue(QStringLiteral("AAC"), false));
    } else {
        aAnalyse.sConteneur = QStringLiteral("MP3");
        aAnalyse.lstPistes.append(
            PisteLue(iCouche == 3 ? QStringLiteral("MP3")
                                  : QStringLiteral("MPEG audio couche ") +
                             (iCouche == 2 ? QStringLiteral("II") : QStringLiteral("I")),
                     false));
    }
    // Reached only with an ID3 tag in front: the track stays listed, but the file is reported as
    // damaged.
    if (!bSuite)
        aAnalyse.sIllisible =
            QStringLiteral("fichier abîmé : les images sonores ne se suivent pas");
    return true;
}

// ------------------------------------------------------------- verdict

bool EstIsoBmff(const QByteArray &aDebut)
{
    // The type follows the four-byte size, hence offset 4. QuickTime files may open with a box
    // other than ftyp, so several types are accepted.
    for (const char *sType : {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot"}) {
        if (Commence(aDebut, 4, sType))
            return true;
    }
    return false;
}

// Chooses the reader. Clear signatures are tested first and MPEG audio last, because its frame
// header is the weakest evidence.
TAnalyse Analyse(ISource &aSource)
{
    const QByteArray oDebut = aSource.Lit(0, kTailleDebut);
    TAnalyse oAnalyse;
    if (oDebut.isEmpty()) {
        oAnalyse.sIllisible = QStringLiteral("fichier vide");
        return oAnalyse;
    }
    // This reader gets the source and not the first block, since the moov box may be at the very
    // end of the file.
    if (EstIsoBmff(oDebut))
        return TLecteurMp4(aSource).Analyse();
    if (Commence(oDebut, 0, "\x1a\x45\xdf\xa3"))
        return AnalyseMatroska(oDebut);
    if (Commence(oDebut, 0, "OggS"))
        return AnalyseOgg(oDebut);
    if (Commence(oDebut, 0, "RIFF") && Commence(oDebut, 8, "WAVE"))
        return AnalyseWav(oDebut);
    if (Commence(oDebut, 0, "fLaC")) {
        oAnalyse.sConteneur = QStringLiteral("FLAC");
        oAnalyse.lstPistes.append(PisteLue(QStringLiteral("FLAC"), false));
        return oAnalyse;
    }
    if (AnalyseMpegAudio(oDebut, oAnalyse))
        return oAnalyse;
    oAnalyse.sIllisible = QStringLiteral("format non reconnu : ni vidéo ni son que le programme "
                                         "sache lire");
    return oAnalyse;
}

// The order of the enumerators is used as a scale from best to worst, and as an index in
// DecritVerdict; reordering them would change both.
int Rang(EVerdictMedia aVerdict)
{
    return static_cast<int>(aVerdict);
}

// Settles the outcome in a fixed order: an unreadable file, then a refused container, then a file
// without tracks, and last the worst track.
TVerdictMedia Verdict(const TAnalyse &aAnalyse)
{
    TVerdictMedia oVerdict;
    oVerdict.sConteneur = aAnalyse.sConteneur;
    oVerdict.bVideo = aAnalyse.bVideoSansPiste;
    const TPiste *pPire = nullptr;
    for (const TPiste &oPiste : aAnalyse.lstPistes) {
        oVerdict.lstCodecs.append(oPiste.sCodec);
        oVerdict.bVideo = oVerdict.bVideo || oPiste.bVideo;
        // Strictly greater, so that the first of several equally bad tracks supplies the reason.
        if (!pPire || Rang(oPiste.eVerdict) > Rang(pPire->eVerdict))
            pPire = &oPiste;
    }
    // The opening of the message, such as "MP4 (H.264 High 4.0, AAC) : ". It is empty when the
    // container was not recognised.
    const QString sFormat = aAnalyse.sConteneur.isEmpty() ? QString()
                                                          : aAnalyse.sConteneur +
            (oVerdict.lstCodecs.isEmpty() ? QString()
                                          : QStringLiteral(" (") +
                     oVerdict.lstCodecs.join(QStringLiteral(", ")) + QLatin1Char(')')) +
            QStringLiteral(" : ");
    // The French pronoun agrees with "la vidéo" or "le son", so bVideo must be settled before this
    // line.
    const QString sIssue = oVerdict.bVideo ? QStringLiteral("enregistrez-la en MP4 H.264/AAC")
                                           : QStringLiteral("enregistrez-le en WAV ou en MP3");

    if (!aAnalyse.sIllisible.isEmpty() && !aAnalyse.bConteneurRefuse) {
        oVerdict.eVerdict = EVerdictMedia::Illisible;
        oVerdict.sMessage = sFormat + aAnalyse.sIllisible;
        return oVerdict;
    }
    if (aAnalyse.bConteneurRefuse) {
        oVerdict.eVerdict = EVerdictMedia::Refuse;
        oVerdict.sMessage = sFormat + QStringLiteral("un Windows de base ne lit pas le format ") +
            aAnalyse.sConteneur + QStringLiteral(" : ") + sIssue;
        return oVerdict;
    }
    // A readable container can still hold nothing to play, for example an MP4 with text tracks
    // only.
    if (!pPire) {
        oVerdict.eVerdict = EVerdictMedia::Illisible;
        oVerdict.sMessage = sFormat + QStringLiteral("ni image ni son dans le fichier");
        return oVerdict;
    }
    oVerdict.eVerdict = pPire->eVerdict;
    switch (pPire->eVerdict) {
    // The message stays empty: there is nothing to tell the user.
    case EVerdictMedia::JouePartout:
        break;
    case EVerdictMedia::ExtensionWindows:
        oVerdict.sMessage = sFormat + QStringLiteral("un Windows de base ne ") +
            (oVerdict.bVideo ? QStringLiteral("la") : QStringLiteral("le")) +
            QStringLiteral(" lit qu'avec l'extension « ") + pPire->sExtension +
            QStringLiteral(" » du Microsoft Store : pour qu'") +
            (oVerdict.bVideo ? QStringLiteral("elle") : QStringLiteral("il")) +
            QStringLiteral(" joue partout, ") + sIssue;
        break;
    case EVerdictMedia::Refuse:
        oVerdict.sMessage = sFormat + pPire->sRaison + QStringLiteral(" : ") + sIssue;
        break;
    case EVerdictMedia::Illisible:
        // No advice to save in another format here, as the track could not be read.
        oVerdict.sMessage = sFormat + pPire->sRaison;
        break;
    }
    return oVerdict;
}

} // namespace

// Puts the verdict on one line, its fields separated by bars: "JouePartout | WAV | PCM 16 bits |
// son | ", the last field being the message.
QString DecritVerdict(const TVerdictMedia &aVerdict)
{
    // Indexed by Rang, so the names must follow the order of the enumerators.
    static const char *const kNoms[] = {"JouePartout", "ExtensionWindows", "Refuse", "Illisible"};
    return QLatin1String(kNoms[Rang(aVerdict.eVerdict)]) + QStringLiteral(" | ") +
        aVerdict.sConteneur + QStringLiteral(" | ") +
        aVerdict.lstCodecs.join(QStringLiteral(", ")) + QStringLiteral(" | ") +
        (aVerdict.bVideo ? QStringLiteral("vidéo") : QStringLiteral("son")) +
        QStringLiteral(" | ") + aVerdict.sMessage;
}

TVerdictMedia VerifieFormatMedia(const QString &aChemin)
{
    QFile oFichier(aChemin);
    if (!oFichier.open(QIODevice::ReadOnly)) {
        // The verdict and the other fields keep their default values; only the message is filled,
        // with the reason given by Qt.
        TVerdictMedia oVerdict;
        oVerdict.sMessage = QStringLiteral("fichier introuvable ou illisible (") +
            oFichier.errorString() + QLatin1Char(')');
        return oVerdict;
    }
    // The source refers to oFichier, which stays open until the analysis on the next line is done.
    TSourceFichier oSource(oFichier);
    return Verdict(Analyse(oSource));
}

TVerdictMedia VerifieFormatMediaOctets(const QByteArray &aDonnees)
{
    // Same analysis on bytes in memory. They are not copied, and the source does not outlive this
    // call.
    TSourceOctets oSource(aDonnees);
    return Verdict(Analyse(oSource));
}

bool EstWavPcm(const TVerdictMedia &aVerdict)
{
    // By the rules of AnalyseWav, this holds for PCM of 1 to 32 bits and also for floating point
    // in 32 or 64 bits.
    return aVerdict.sConteneur == QStringLiteral("WAV") &&
        aVerdict.eVerdict == EVerdictMedia::JouePartout;
}
