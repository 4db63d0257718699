/*
 * Turns the bytes of an .xlsx or .ods workbook into a TTableau of text cells. LitClasseur loads
 * the file and LitClasseurOctets picks LitXlsx or LitOds by looking inside the archive. Both
 * readers get their XML parts through LitEntreeZip, which unpacks deflated entries with TInflate,
 * then walk the XML forward once and hand each text to PoseCellule. Failures travel in sErreur,
 * and cells placed before an XML error stay in the table beside the message.
 */
#include "platform/Classeur.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

// Far above any card catalogue: a larger file or part is refused.
constexpr qint64 kTailleMaxFichier = 64 * 1024 * 1024;
// Applies to one entry at a time, not to the archive as a whole.
constexpr qint64 kTailleMaxPartie = 64 * 1024 * 1024;
constexpr int kMaxLignes = 100000;
constexpr int kMaxColonnes = 1000;
// Cells stored, the empty ones before a cell included.
constexpr qint64 kMaxCellules = 2000000;

// ------------------------------------------------------------- inflate

// Raw DEFLATE (RFC 1951), as zip archives store their entries: canonical
// Huffman codes decoded bit by bit, the output capped.
class TInflate
{
public:
    // The input is held by reference, so the array must outlive this object.
    TInflate(const QByteArray &aEntree, qint64 aMax)
        : oEntree(aEntree)
        , iMax(aMax)
    { }

    // False when the data is damaged or unpacks to more than the cap.
    bool Execute(QByteArray &aSortie)
    {
        // Output is appended and back-references are measured against its size, so aSortie must
        // arrive empty; LitEntreeZip clears it first.
        pSortie = &aSortie;
        int iDernier = 0;
        do {
            iDernier = Bits(1);
            const int iType = Bits(2);
            bool bOk = false;
            // Bits() gives 0 when the input runs out, which would pass for a stored block, so the
            // error is tested before the type is used. Type 3 matches no branch and leaves bOk
            // false.
            if (bErreur)
                return false;
            if (iType == 0)
                bOk = Stocke();
            else if (iType == 1)
                bOk = Codes(Fixe(true), Fixe(false));
            else if (iType == 2)
                bOk = Dynamique();
            if (!bOk || bErreur)
                return false;
        } while (!iDernier);
        return true;
    }
    // Tells the size cap apart from damaged data after Execute() fails; LitEntreeZip chooses its
    // message from it.
    bool bTropGros = false;

private:
    struct THuffman
    {
        // iNombre[l] is the number of symbols whose code has l bits; iSymbole lists the symbols by
        // code length, then by value. Decode() needs nothing else.
        short iNombre[16] = {};
        short iSymbole[288] = {};
    };

    // Takes aNombre bits, lowest first, loading bytes as needed. With a first byte of 5 (binary
    // 101), Bits(1) gives 1, then Bits(2) gives 2. Bits(0) reads nothing and gives 0, which the
    // tables of extra bits rely on. Fewer than 8 bits stay in the buffer after a successful call.
    int Bits(int aNombre)
    {
        quint64 iValeur = iTampon;
        while (iNbBits < aNombre) {
            if (iPos >= oEntree.size()) {
                bErreur = true;
                return 0;
            }
            iValeur |= quint64(static_cast<unsigned char>(oEntree.at(iPos++))) << iNbBits;
            iNbBits += 8;
        }
        iTampon = iValeur >> aNombre;
        iNbBits -= aNombre;
        return int(iValeur & ((quint64(1) << aNombre) - 1));
    }

    bool Ecrit(char c)
    {
        // Tested before each byte, so a small input that unpacks to a huge output stops at the
        // cap.
        if (pSortie->size() >= iMax) {
            bTropGros = true;
            return false;
        }
        pSortie->append(c);
        return true;
    }

    bool Stocke()
    {
        // A stored block starts on a byte boundary. The buffer never holds a whole unread byte
        // here, so emptying it drops just the padding bits.
        iTampon = 0;
        iNbBits = 0;
        if (iPos + 4 > oEntree.size())
            return false;
        const auto Octet = [&](qint64 i) {
            return int(static_cast<unsigned char>(oEntree.at(i)));
        };
        // Length and its complement, low byte first: 05 00 FA FF gives 5 and 0xFFFA, whose
        // inverted low 16 bits are 5 again, so the block is accepted.
        const int iLongueur = Octet(iPos) | Octet(iPos + 1) << 8;
        const int iComplement = Octet(iPos + 2) | Octet(iPos + 3) << 8;
        iPos += 4;
        if (iLongueur != (~iComplement & 0xffff) || iPos + iLongueur > oEntree.size())
            return false;
        for (int i = 0; i < iLongueur; ++i) {
            if (!Ecrit(oEntree.at(iPos++)))
                return false;
        }
        return true;
    }

    // Reads one code, highest bit first, and returns its symbol or -1. At each length iPremier is
    // the first code and iIndex the place of its symbol in iSymbole. With code lengths 1, 2, 2 for
    // symbols 0, 1, 2, the bits 1 then 0 fail at length 1 (1 - 1 is not below 0), then iPremier is
    // 2, iIndex 1 and iCode 2, which gives iSymbole[1], symbol 1.
    int Decode(const THuffman &h)
    {
        int iCode = 0, iPremier = 0, iIndex = 0;
        for (int iLongueur = 1; iLongueur <= 15; ++iLongueur) {
            iCode |= Bits(1);
            if (bErreur)
                return -1;
            const int iNombre = h.iNombre[iLongueur];
            if (iCode - iNombre < iPremier)
                return h.iSymbole[iIndex + (iCode - iPremier)];
            iIndex += iNombre;
            iPremier = (iPremier + iNombre) << 1;
            iCode <<= 1;
        }
        // Fifteen bits matched no code, which happens with an incomplete or empty table.
        return -1;
    }

    // Builds a code from its lengths: 0 when complete, < 0 when
    // over-subscribed, > 0 when incomplete.
    static int Construit(THuffman &h, const short *aLongueurs, int n)
    {
        std::fill(std::begin(h.iNombre), std::end(h.iNombre), short(0));
        for (int s = 0; s < n; ++s)
            h.iNombre[aLongueurs[s]]++;
        // No symbol has a code. It counts as complete, so a block without back-references may have
        // an empty distance table; Decode() on such a table returns -1.
        if (h.iNombre[0] == n)
            return 0;
        // Codes still free: doubled at each extra bit, less those used. Lengths 1, 2, 2 give 2 - 1
        // = 1, then 2 - 2 = 0, complete; lengths 1, 1, 1 give 2 - 3 = -1, over-subscribed.
        int iReste = 1;
        for (int l = 1; l <= 15; ++l) {
            iReste = (iReste << 1) - h.iNombre[l];
            if (iReste < 0)
                return iReste;
        }
        // iDebuts[l] is where the symbols of length l begin in iSymbole, after the shorter ones.
        // For lengths 2, 1, 2 the starts are 0 and 1, and the stored order is 1, 0, 2.
        short iDebuts[16] = {};
        for (int l = 1; l < 15; ++l)
            iDebuts[l + 1] = short(iDebuts[l] + h.iNombre[l]);
        for (int s = 0; s < n; ++s) {
            if (aLongueurs[s] != 0)
                h.iSymbole[iDebuts[aLongueurs[s]]++] = short(s);
        }
        return iReste;
    }

    // Decodes the body of a compressed block until symbol 256: symbols below it are literal bytes,
    // those above start a copy of earlier output, given as a length and a distance.
    bool Codes(const THuffman &aLongueurs, const THuffman &aDistances)
    {
        // Smallest length for each symbol from 257, to which kExtras adds that many bits read from
        // the input. Symbol 266 is index 9: base 13 and one extra bit, so 13 or 14.
        static const short kBases[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const short kExtras[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        // Same scheme for distances: code 4 has base 5 and one extra bit, so 5 or 6.
        static const short kDistances[30] = {
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static const short kExtrasDistances[30] = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                   4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                   9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int iSymbole = Decode(aLongueurs);
            if (iSymbole < 0)
                return false;
            if (iSymbole < 256) {
                if (!Ecrit(char(iSymbole)))
                    return false;
                continue;
            }
            if (iSymbole == 256)
                return true;
            iSymbole -= 257;
            // The fixed table has codes for 286 and 287, which stand for no length; without this
            // test they would index past the tables.
            if (iSymbole >= 29)
                return false;
            const int iLongueur = kBases[iSymbole] + Bits(kExtras[iSymbole]);
            const int iCodeDistance = Decode(aDistances);
            if (iCodeDistance < 0 || iCodeDistance >= 30)
                return false;
            const qint64 iDistance =
                kDistances[iCodeDistance] + Bits(kExtrasDistances[iCodeDistance]);
            // This one test of bErreur covers both reads of extra bits. A distance longer than the
            // output so far would point before its start.
            if (bErreur || iDistance > pSortie->size())
                return false;
            // Copied byte by byte because the source may overlap what is being written: after
            // "ab", distance 2 and length 5 append "ababa", the last three bytes coming from the
            // copy itself.
            for (int i = 0; i < iLongueur; ++i) {
                if (!Ecrit(pSortie->at(pSortie->size() - iDistance)))
                    return false;
            }
        }
    }

    static const THuffman &Fixe(bool aLongueurs)
    {
        // Built once, at the first call, then shared by each later block and object; callers get
        // const references into it.
        static const auto oCodes = [] {
            std::pair<THuffman, THuffman> o;
            short iLongueurs[288];
            for (int s = 0; s < 288; ++s)
                iLongueurs[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
            Construit(o.first, iLongueurs, 288);
            // Construit() has already taken what it needs from the first lengths, so the array is
            // reused. Thirty codes of five bits leave two unused, so its result is positive and
            // not tested here; Decode() fails on those two.
            std::fill(std::begin(iLongueurs), std::begin(iLongueurs) + 30, short(5));
            Construit(o.second, iLongueurs, 30);
            return o;
        }();
        return aLongueurs ? oCodes.first : oCodes.second;
    }

    // Reads a block that carries its own tables: first a small code for code lengths, then,
    // written with it, the lengths of the literal and distance codes.
    bool Dynamique()
    {
        // The order in which the 3-bit lengths arrive; the symbols not sent keep length 0.
        static const short kOrdre[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                         11, 4,  12, 3, 13, 2, 14, 1, 15};
        const int nLongueurs = Bits(5) + 257;
        const int nDistances = Bits(5) + 1;
        const int nCodes = Bits(4) + 4;
        // The bit fields could announce up to 288 and 32. With these limits at most 316 lengths
        // are written, within the 320 of iLongueurs.
        if (bErreur || nLongueurs > 286 || nDistances > 30)
            return false;
        short iLongueurs[320] = {};
        for (int i = 0; i < nCodes; ++i)
            iLongueurs[kOrdre[i]] = short(Bits(3));
        THuffman oCodesLongueurs, oLongueurs, oDistances;
        // Construit() copies what it needs, so the loop below may overwrite iLongueurs from the
        // start. It writes at least 258 entries, and nothing of the first 19 remains.
        if (bErreur || Construit(oCodesLongueurs, iLongueurs, 19) != 0)
            return false;
        // Both lists are filled as one run, since a repeat may start in the literal lengths and
        // end in the distances. Symbols 0 to 15 are lengths; 16 repeats the previous one 3 to 6
        // times, 17 writes 3 to 10 zeros, 18 writes 11 to 138.
        for (int i = 0; i < nLongueurs + nDistances;) {
            int iSymbole = Decode(oCodesLongueurs);
            if (iSymbole < 0)
                return false;
            if (iSymbole < 16) {
                iLongueurs[i++] = short(iSymbole);
                continue;
            }
            short iValeur = 0;
            int iRepete = 0;
            if (iSymbole == 16) {
                // Nothing precedes the first length, so there is nothing to repeat.
                if (i == 0)
                    return false;
                iValeur = iLongueurs[i - 1];
                iRepete = 3 + Bits(2);
            } else if (iSymbole == 17) {
                iRepete = 3 + Bits(3);
            } else {
                iRepete = 11 + Bits(7);
            }
            // Checked before writing, so a repeat can't run past the announced lengths.
            if (bErreur || i + iRepete > nLongueurs + nDistances)
                return false;
            while (iRepete--)
                iLongueurs[i++] = iValeur;
        }
        // Without a code for 256 the block could never end properly.
        if (iLongueurs[256] == 0)
            return false;
        int iReste = Construit(oLongueurs, iLongueurs, nLongueurs);
        // An incomplete code is accepted just when a single symbol is in use: nLongueurs less the
        // count of zero lengths is the number of symbols that have a code.
        if (iReste < 0 || (iReste > 0 && nLongueurs - oLongueurs.iNombre[0] != 1))
            return false;
        // The distance lengths start right after the nLongueurs literal ones.
        iReste = Construit(oDistances, iLongueurs + nLongueurs, nDistances);
        if (iReste < 0 || (iReste > 0 && nDistances - oDistances.iNombre[0] != 1))
            return false;
        return Codes(oLongueurs, oDistances);
    }

    const QByteArray &oEntree;
    qint64 iMax;
    QByteArray *pSortie = nullptr;
    // Next input byte to load. The bits loaded but not yet used are the low iNbBits of iTampon.
    qint64 iPos = 0;
    quint64 iTampon = 0;
    int iNbBits = 0;
    // Set when the input runs out and never cleared, so callers may test it once after several
    // reads, and an object serves for a single Execute().
    bool bErreur = false;
};

// ----------------------------------------------------------------- zip

quint32 Le16(const QByteArray &a, qint64 i)
{
    // Low byte first: 34 12 gives 0x1234. The unsigned cast keeps bytes above 0x7F from turning
    // negative. The caller checks the bounds beforehand.
    return quint32(static_cast<unsigned char>(a.at(i))) |
        quint32(static_cast<unsigned char>(a.at(i + 1))) << 8;
}

quint32 Le32(const QByteArray &a, qint64 i)
{
    return Le16(a, i) | Le16(a, i + 2) << 16;
}

bool EstZip(const QByteArray &a)
{
    return a.startsWith("PK\x03\x04");
}

// ----------------------------------------------------------------- cells

// A whole number as the sheet shows it ("12" for "12" or "12.0"), other
// values as written.
QString Nombre(const QString &aValeur)
{
    // "12.0" equals its whole part and becomes "12"; "12.5" does not and is returned untouched, as
    // is text that is no number.
    bool bOk = false;
    const double d = aValeur.toDouble(&bOk);
    if (bOk && d == double(qint64(d)) && d > -1e15 && d < 1e15)
        return QString::number(qint64(d));
    return aValeur;
}

void SignaleTropGrande(TTableau &aTableau)
{
    // The first message is kept, so the many cells that may follow past the caps don't replace an
    // earlier error.
    if (aTableau.sErreur.isEmpty())
        aTableau.sErreur = QStringLiteral("feuille trop grande (plus de ") +
            QString::number(kMaxLignes) + QStringLiteral(" lignes ou de ") +
            QString::number(kMaxColonnes) + QStringLiteral(" colonnes) : la suite est ignorée");
}

// Puts a cell at its place, empty cells before it, within the caps;
// aCellules counts the cells stored.
void PoseCellule(TTableau &aTableau, int aLigne, int aColonne, const QString &aTexte,
                 qint64 &aCellules)
{
    // Empty text stores nothing, so rows end at their last filled cell and may differ in length.
    if (aLigne < 0 || aColonne < 0 || aTexte.isEmpty())
        return;
    if (aLigne >= kMaxLignes || aColonne >= kMaxColonnes || aCellules > kMaxCellules) {
        SignaleTropGrande(aTableau);
        return;
    }
    // Rows skipped in the file are added empty, which keeps the index in vLignes equal to the row
    // number in the sheet.
    while (aTableau.vLignes.size() <= aLigne)
        aTableau.vLignes.append(QStringList());
    QStringList &lstLigne = aTableau.vLignes[aLigne];
    // Counts just the growth of the row: with 2 cells present, column 4 adds 5 - 2 = 3, the cell
    // and two empty ones. A second write to the same place adds 0 and replaces the text.
    aCellules += std::max<qint64>(0, aColonne + 1 - lstLigne.size());
    while (lstLigne.size() <= aColonne)
        lstLigne.append(QString());
    lstLigne[aColonne] = aTexte;
}

// "C12" -> column 2 (from 0), row 11 (from 0); false when not a reference.
bool LitReference(const QString &aReference, int &aLigne, int &aColonne)
{
    // Letters are digits in base 26 with A worth 1: "AB12" gives 1 * 26 + 2 = 28, so column 27,
    // and row 11. The loop stops after four letters, which bounds the column; a fifth is left to
    // toInt(), which refuses it.
    int iColonne = 0, i = 0;
    while (i < aReference.size() && aReference.at(i).isLetter() && i < 4) {
        const QChar c = aReference.at(i).toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
        iColonne = iColonne * 26 + (c.unicode() - 'A' + 1);
        ++i;
    }
    bool bOk = false;
    const int iLigne = aReference.mid(i).toInt(&bOk);
    if (i == 0 || !bOk || iLigne < 1)
        return false;
    // Written on success alone; a refused reference leaves both outputs as they were.
    aLigne = iLigne - 1;
    aColonne = iColonne - 1;
    return true;
}

QString ErreurXml(const QXmlStreamReader &aXml, const QString &aPartie)
{
    return QStringLiteral("fichier abîmé (") + aPartie + QStringLiteral(" : ") +
        aXml.errorString() + QLatin1Char(')');
}

// ---------------------------------------------------------------- xlsx

// The workbook's first sheet: its part name from the workbook and its links.
QString PremiereFeuilleXlsx(const QByteArray &aArchive)
{
    // Goes in two steps: the workbook gives the first sheet's link id, and the links turn that id
    // into a part name. When a step finds nothing, the usual name of the first sheet is tried.
    QByteArray oClasseur, oLiens;
    const QString sDefaut = QStringLiteral("xl/worksheets/sheet1.xml");
    if (!LitEntreeZip(aArchive, QStringLiteral("xl/workbook.xml"), kTailleMaxPartie, oClasseur) ||
        !LitEntreeZip(aArchive, QStringLiteral("xl/_rels/workbook.xml.rels"), kTailleMaxPartie,
                      oLiens))
        return sDefaut;
    QString sId;
    QXmlStreamReader oXml(oClasseur);
    while (!oXml.atEnd() && sId.isEmpty()) {
        oXml.readNext();
        if (oXml.isStartElement() && oXml.name() == QLatin1String("sheet")) {
            // Compared by local name, so "r:id" matches under whatever prefix, and "sheetId" does
            // not.
            for (const QXmlStreamAttribute &a : oXml.attributes()) {
                if (a.name() == QLatin1String("id"))
                    sId = a.value().toString();
            }
            // The first sheet has no link: fall back rather than go on to the second sheet.
            if (sId.isEmpty())
                return sDefaut;
        }
    }
    if (sId.isEmpty())
        return sDefaut;
    QXmlStreamReader oRels(oLiens);
    while (!oRels.atEnd()) {
        oRels.readNext();
        if (oRels.isStartElement() && oRels.name() == QLatin1String("Relationship") &&
            oRels.attributes().value(QLatin1String("Id")) == sId) {
            QString sCible = oRels.attributes().value(QLatin1String("Target")).toString();
            // A target with a leading slash counts from the archive's root, and entry names have
            // no such slash. Others are relative to xl/: "worksheets/sheet2.xml" gives
            // "xl/worksheets/sheet2.xml".
            if (sCible.startsWith(QLatin1Char('/')))
                return sCible.mid(1);
            return QStringLiteral("xl/") + sCible;
        }
    }
    return sDefaut;
}

// The text of a <si> or <is> element: its <t> runs, phonetic hints left out.
QString TexteRiche(QXmlStreamReader &aXml)
{
    // Enters on the element's start tag and leaves on its end tag, so the caller's loop carries on
    // after it. Runs are joined with nothing between them. On broken XML it stops early and the
    // caller finds the error in the reader.
    QString sTexte;
    const QString sFin = aXml.name().toString();
    int iProfondeurPhonetique = 0;
    while (!aXml.atEnd()) {
        aXml.readNext();
        if (aXml.isStartElement()) {
            if (aXml.name() == QLatin1String("rPh"))
                ++iProfondeurPhonetique;
            else if (aXml.name() == QLatin1String("t") && iProfondeurPhonetique == 0)
                sTexte += aXml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (aXml.isEndElement()) {
            if (aXml.name() == QLatin1String("rPh"))
                --iProfondeurPhonetique;
            else if (aXml.name() == sFin)
                break;
        }
    }
    return sTexte;
}

// Shared strings are loaded before the sheet because its cells refer to them by index. A workbook
// without that part is accepted; a damaged one ends the read.
TTableau LitXlsx(const QByteArray &aArchive)
{
    TTableau oTableau;
    QStringList lstPartagees;
    QByteArray oPartie;
    QString sErreur;
    if (LitEntreeZip(aArchive, QStringLiteral("xl/sharedStrings.xml"), kTailleMaxPartie, oPartie,
                     &sErreur)) {
        QXmlStreamReader oXml(oPartie);
        while (!oXml.atEnd()) {
            oXml.readNext();
            if (oXml.isStartElement() && oXml.name() == QLatin1String("si")) {
                // At most 1,000,000 strings are kept; a cell that points beyond them comes out
                // empty.
                if (lstPartagees.size() >= kMaxLignes * 10)
                    break;
                // Empty strings are appended too, since dropping one would shift each index after
                // it.
                lstPartagees.append(TexteRiche(oXml));
            }
        }
        if (oXml.hasError()) {
            oTableau.sErreur = ErreurXml(oXml, QStringLiteral("textes du classeur"));
            return oTableau;
        }
    } else if (!sErreur.isEmpty()) {
        oTableau.sErreur = sErreur;
        return oTableau;
    }

    const QString sFeuille = PremiereFeuilleXlsx(aArchive);
    if (!LitEntreeZip(aArchive, sFeuille, kTailleMaxPartie, oPartie, &sErreur)) {
        oTableau.sErreur = sErreur.isEmpty() ? QStringLiteral("classeur sans feuille") : sErreur;
        return oTableau;
    }
    QXmlStreamReader oXml(oPartie);
    // Starting at -1 makes a first row without a number row 0.
    int iLigne = -1, iColonneSuivante = 0;
    qint64 iCellules = 0;
    while (!oXml.atEnd()) {
        oXml.readNext();
        if (!oXml.isStartElement())
            continue;
        if (oXml.name() == QLatin1String("row")) {
            bool bOk = false;
            const int iNumero = oXml.attributes().value(QLatin1String("r")).toInt(&bOk);
            // Numbers in the file start at 1: "5" gives row 4. A row without a usable number
            // follows the previous one.
            iLigne = bOk && iNumero >= 1 ? iNumero - 1 : iLigne + 1;
            iColonneSuivante = 0;
        } else if (oXml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes oAttributs = oXml.attributes();
            int l = iLigne, c = iColonneSuivante;
            // The cell's own reference decides its place; without one it follows the previous cell
            // of the row.
            if (!LitReference(oAttributs.value(QLatin1String("r")).toString(), l, c)) {
                l = std::max(iLigne, 0);
                c = iColonneSuivante;
            }
            iColonneSuivante = c + 1;
            const QString sType = oAttributs.value(QLatin1String("t")).toString();
            QString sValeur;
            // Reads up to the cell's end tag. A formula's text is passed over, and the value
            // stored beside it is what counts.
            while (!oXml.atEnd()) {
                oXml.readNext();
                if (oXml.isEndElement() && oXml.name() == QLatin1String("c"))
                    break;
                if (!oXml.isStartElement())
                    continue;
                if (oXml.name() == QLatin1String("v"))
                    sValeur = oXml.readElementText(QXmlStreamReader::IncludeChildElements);
                else if (oXml.name() == QLatin1String("is"))
                    sValeur = TexteRiche(oXml);
            }
            QString sTexte;
            if (sType == QLatin1String("s")) {
                bool bOk = false;
                const int i = sValeur.toInt(&bOk);
                // The value is an index from 0: "3" is the fourth string. An index out of range
                // gives empty text, which PoseCellule does not store.
                sTexte = bOk && i >= 0 && i < lstPartagees.size() ? lstPartagees.at(i) : QString();
            } else if (sType == QLatin1String("inlineStr") || sType == QLatin1String("str") ||
                       sType == QLatin1String("e")) {
                sTexte = sValeur;
            } else if (sType == QLatin1String("b")) {
                sTexte =
                    sValeur == QLatin1String("1") ? QStringLiteral("VRAI") : QStringLiteral("FAUX");
            } else {
                // Cells of other types, or of none, are taken as numbers. The cell's style is not
                // consulted, so a date stored as a number comes out as that number.
                sTexte = Nombre(sValeur);
            }
            PoseCellule(oTableau, l, c, sTexte, iCellules);
        }
    }
    if (oXml.hasError())
        oTableau.sErreur = ErreurXml(oXml, sFeuille);
    return oTableau;
}

// ----------------------------------------------------------------- ods

// An attribute by its local name, whatever its namespace prefix.
QString Attribut(const QXmlStreamAttributes &aAttributs, const char *aNom)
{
    for (const QXmlStreamAttribute &a : aAttributs) {
        if (a.name() == QLatin1String(aNom))
            return a.value().toString();
    }
    return {};
}

// A cell's text: its paragraphs joined by line ends, spaces and tabs as the
// sheet shows them.
QString TexteCelluleOds(QXmlStreamReader &aXml)
{
    QString sTexte;
    int iParagraphes = 0;
    // Counts the open elements, the cell itself included, so the loop ends just after the cell's
    // end tag has been read.
    int iProfondeur = 1;
    while (!aXml.atEnd() && iProfondeur > 0) {
        aXml.readNext();
        if (aXml.isStartElement()) {
            ++iProfondeur;
            const auto sNom = aXml.name();
            if (sNom == QLatin1String("p") || sNom == QLatin1String("h")) {
                if (iParagraphes++ > 0)
                    sTexte += QLatin1Char('\n');
            } else if (sNom == QLatin1String("s")) {
                bool bOk = false;
                const int n = Attribut(aXml.attributes(), "c").toInt(&bOk);
                // A run of spaces is written as an element with a count; no count means one space.
                // The clamp keeps a huge count from filling memory.
                sTexte += QString(bOk ? std::clamp(n, 1, 1000) : 1, QLatin1Char(' '));
            } else if (sNom == QLatin1String("tab")) {
                sTexte += QLatin1Char('\t');
            } else if (sNom == QLatin1String("line-break")) {
                sTexte += QLatin1Char('\n');
            } else if (sNom == QLatin1String("annotation")) {
                aXml.skipCurrentElement(); // a comment, not the cell's text
                // skipCurrentElement() consumed the end tag, so the depth is brought back here.
                --iProfondeur;
            }
        } else if (aXml.isEndElement()) {
            --iProfondeur;
        } else if (aXml.isCharacters()) {
            sTexte += aXml.text();
        }
    }
    return sTexte;
}

int Repetition(const QXmlStreamAttributes &aAttributs, const char *aNom)
{
    bool bOk = false;
    const int n = Attribut(aAttributs, aNom).toInt(&bOk);
    // A missing, unreadable, zero or negative count means one.
    return bOk && n > 1 ? n : 1;
}

TTableau LitOds(const QByteArray &aArchive)
{
    TTableau oTableau;
    QByteArray oContenu;
    QString sErreur;
    if (!LitEntreeZip(aArchive, QStringLiteral("content.xml"), kTailleMaxPartie, oContenu,
                      &sErreur)) {
        oTableau.sErreur = sErreur.isEmpty() ? QStringLiteral("classeur sans contenu") : sErreur;
        return oTableau;
    }
    QXmlStreamReader oXml(oContenu);
    // Only the first table; rows and cells repeated (LibreOffice writes the
    // empty rest of a sheet as one cell repeated a thousand times) count as
    // positions, and only cells with text are stored.
    bool bDansTable = false;
    int iLigne = 0, iColonne = 0, iRepetitionLigne = 1;
    qint64 iCellules = 0;
    while (!oXml.atEnd()) {
        oXml.readNext();
        if (oXml.isStartElement()) {
            const auto sNom = oXml.name();
            if (sNom == QLatin1String("table")) {
                // Skipping the whole inner table keeps its rows from moving the outer position and
                // its end tag from ending the read.
                if (bDansTable)
                    oXml.skipCurrentElement(); // a table inside a cell
                bDansTable = true;
            } else if (!bDansTable) {
                continue;
            } else if (sNom == QLatin1String("table-row")) {
                iRepetitionLigne = Repetition(oXml.attributes(), "number-rows-repeated");
                iColonne = 0;
            } else if (sNom == QLatin1String("table-cell") ||
                       sNom == QLatin1String("covered-table-cell")) {
                // Taken before TexteCelluleOds moves the reader to the cell's end, because the
                // value is still needed after it.
                const QXmlStreamAttributes oAttributs = oXml.attributes();
                const int iRepetition = Repetition(oAttributs, "number-columns-repeated");
                const QString sType = Attribut(oAttributs, "value-type");
                QString sTexte = TexteCelluleOds(oXml);
                // A plain number is taken from its stored value, not its formatted text: a value
                // of "12" shown as "12,00" gives "12". Other types, such as dates, keep the
                // displayed text.
                if (sType == QLatin1String("float") && !Attribut(oAttributs, "value").isEmpty())
                    sTexte = Nombre(Attribut(oAttributs, "value"));
                if (!sTexte.isEmpty()) {
                    // A repeated cell with text is really copied: repeated 3 times in a row
                    // repeated twice, it fills 6 places. The counts are cut to the caps first, so
                    // the loops stay bounded.
                    const int nLignes = std::min(iRepetitionLigne, kMaxLignes);
                    const int nColonnes = std::min(iRepetition, kMaxColonnes);
                    if (iRepetitionLigne > kMaxLignes || iRepetition > kMaxColonnes)
                        SignaleTropGrande(oTableau);
                    for (int l = 0; l < nLignes && iCellules <= kMaxCellules; ++l) {
                        for (int c = 0; c < nColonnes; ++c)
                            PoseCellule(oTableau, iLigne + l, iColonne + c, sTexte, iCellules);
                    }
                }
                // Added in 64 bits so a huge repeat can't overflow. The limit is twice the column
                // cap, so a later cell with text still lands past the cap and PoseCellule reports
                // it.
                iColonne = int(std::min<qint64>(qint64(iColonne) + iRepetition, kMaxColonnes * 2));
            }
        } else if (oXml.isEndElement() && bDansTable) {
            // The row moves on at its end tag, once its cells are placed, by as many rows as it
            // stands for. The end of the first table stops the read.
            if (oXml.name() == QLatin1String("table-row"))
                iLigne = int(std::min<qint64>(qint64(iLigne) + iRepetitionLigne, kMaxLignes * 2));
            else if (oXml.name() == QLatin1String("table"))
                break;
        }
    }
    if (oXml.hasError())
        oTableau.sErreur = ErreurXml(oXml, QStringLiteral("content.xml"));
    return oTableau;
}

} // namespace

bool LitEntreeZip(const QByteArray &aArchive, const QString &aNom, qint64 aTailleMax,
                  QByteArray &aContenu, QString *aErreur)
{
    // Both outputs are cleared first. A false result with aErreur still empty then means the entry
    // is absent, and the callers rely on that difference.
    aContenu.clear();
    const auto Echec = [&](const QString &aRaison) {
        if (aErreur)
            *aErreur = aRaison;
        return false;
    };
    if (aErreur)
        aErreur->clear();
    // The end of central directory record, within the last 64 KiB + 22 bytes.
    const qint64 iTaille = aArchive.size();
    qint64 iFin = -1;
    // Searched backwards because an archive comment of up to 65535 bytes may follow the record.
    // Starting 22 bytes before the end keeps the fixed fields read below inside the array.
    for (qint64 i = iTaille - 22; i >= 0 && i >= iTaille - 22 - 65535; --i) {
        if (aArchive.at(i) == 'P' && aArchive.mid(i, 4) == "PK\x05\x06") {
            iFin = i;
            break;
        }
    }
    const QString sAbime = QStringLiteral("fichier abîmé (archive zip illisible)");
    if (iFin < 0)
        return Echec(sAbime);
    const qint64 nEntrees = Le16(aArchive, iFin + 10);
    qint64 iPos = Le32(aArchive, iFin + 16);
    const QByteArray oNom = aNom.toUtf8();
    for (qint64 n = 0; n < nEntrees; ++n) {
        // The fixed 46 bytes of a directory record must fit before its fields are read. iPos comes
        // from the file, so this is tested again for each record.
        if (iPos < 0 || iPos + 46 > iTaille || aArchive.mid(iPos, 4) != "PK\x01\x02")
            return Echec(sAbime);
        const quint32 iMethode = Le16(aArchive, iPos + 10);
        // Kept in 64 bits so that adding offsets and sizes of up to 32 bits can't wrap around. The
        // sizes come from the directory, since a local header may leave its own at zero.
        const qint64 iCompresse = Le32(aArchive, iPos + 20);
        const qint64 iDecompresse = Le32(aArchive, iPos + 24);
        const qint64 nNom = Le16(aArchive, iPos + 28);
        const qint64 nExtra = Le16(aArchive, iPos + 30);
        const qint64 nCommentaire = Le16(aArchive, iPos + 32);
        const qint64 iLocal = Le32(aArchive, iPos + 42);
        if (iPos + 46 + nNom > iTaille)
            return Echec(sAbime);
        const bool bTrouve = aArchive.mid(iPos + 46, nNom) == oNom;
        iPos += 46 + nNom + nExtra + nCommentaire;
        if (!bTrouve)
            continue;
        // An early refusal on the announced size; for deflated data TInflate enforces the cap
        // again on what is really written.
        if (iDecompresse > aTailleMax)
            return Echec(QStringLiteral("fichier trop gros une fois décompressé"));
        if (iLocal + 30 > iTaille || aArchive.mid(iLocal, 4) != "PK\x03\x04")
            return Echec(sAbime);
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the directory's. With a name of 8 bytes and no extra field, the data starts at iLocal +
        // 38.
        const qint64 iDonnees =
            iLocal + 30 + Le16(aArchive, iLocal + 26) + Le16(aArchive, iLocal + 28);
        if (iDonnees + iCompresse > iTaille)
            return Echec(sAbime);
        const QByteArray oDonnees = aArchive.mid(iDonnees, iCompresse);
        if (iMethode == 0) {
            aContenu = oDonnees;
            return true;
        }
        if (iMethode != 8)
            return Echec(QStringLiteral("archive compressée d'une façon non prise en charge"));
        aContenu.reserve(qsizetype(std::min(iDecompresse, aTailleMax)));
        TInflate oInflate(oDonnees, aTailleMax);
        // On failure aContenu may hold the part already unpacked, so callers must go by the
        // result.
        if (!oInflate.Execute(aContenu))
            return Echec(oInflate.bTropGros
                             ? QStringLiteral("fichier trop gros une fois décompressé")
                             : sAbime);
        return true;
    }
    return false; // no such entry
}

TTableau LitClasseurOctets(const QByteArray &aDonnees)
{
    TTableau oTableau;
    if (aDonnees.startsWith("\xD0\xCF\x11\xE0")) {
        oTableau.sErreur = QStringLiteral("ancien format Excel (.xls) : enregistrez le classeur "
                                          "en .xlsx ou en .ods");
        return oTableau;
    }
    if (!EstZip(aDonnees)) {
        oTableau.sErreur = QStringLiteral("ce n'est ni un classeur .xlsx ni un classeur .ods");
        return oTableau;
    }
    QByteArray oType;
    QString sErreur;
    // No error is asked for: without this entry the archive may still be an .xlsx. The prefix test
    // also accepts the template type, whose name goes on after it.
    if (LitEntreeZip(aDonnees, QStringLiteral("mimetype"), 1024, oType) &&
        oType.startsWith("application/vnd.oasis.opendocument.spreadsheet"))
        return LitOds(aDonnees);
    // Unpacked to learn whether the archive is an .xlsx; the content is dropped, and
    // PremiereFeuilleXlsx reads the entry again.
    if (LitEntreeZip(aDonnees, QStringLiteral("xl/workbook.xml"), kTailleMaxPartie, oType,
                     &sErreur))
        return LitXlsx(aDonnees);
    // An empty message means a readable zip archive that has no workbook part.
    oTableau.sErreur = sErreur.isEmpty()
        ? QStringLiteral("ce n'est ni un classeur .xlsx ni un classeur .ods")
        : sErreur;
    return oTableau;
}

TTableau LitClasseur(const QString &aChemin)
{
    TTableau oTableau;
    QFile oFichier(aChemin);
    if (!oFichier.open(QIODevice::ReadOnly)) {
        oTableau.sErreur =
            QStringLiteral("fichier illisible (") + oFichier.errorString() + QLatin1Char(')');
        return oTableau;
    }
    // Tested before readAll(), so an oversized file is never loaded.
    if (oFichier.size() > kTailleMaxFichier) {
        oTableau.sErreur = QStringLiteral("fichier trop gros pour un classeur de cartes");
        return oTableau;
    }
    return LitClasseurOctets(oFichier.readAll());
}
