/*
 * Loads a text file as lines that hold their text, bytes and line end, and joins them back into a
 * file. DepuisOctets picks the encoding from the byte-order mark and fills the list, the editing
 * methods change that list, and Octets puts mark, lines and ends together again. In a UTF-8 file a
 * line's own bytes are what gets written, so an edit must update them along with the text. In a
 * UTF-16 file those bytes stay empty and the text is encoded anew when the file is written.
 */
#include "catalogues/DocumentTexte.h"

#include "util/FichiersTexte.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Calls aLigne(content, end) for each line of aTexte, split as DecoupeLignes
// splits text; works on bytes and on text alike.
template<typename T, typename F> void DecoupeAvecFins(const T &aTexte, F aLigne)
{
    const qsizetype n = aTexte.size();
    qsizetype iDebut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = aTexte.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        // CR LF counts as a single end: "a\r\nb" gives ("a", "\r\n") and ("b", ""), with no empty
        // line between them.
        const qsizetype iFin =
            (c == u'\r' && i + 1 < n && aTexte.at(i + 1) == u'\n') ? i + 2 : i + 1;
        aLigne(aTexte.mid(iDebut, i - iDebut), aTexte.mid(i, iFin - i));
        iDebut = iFin;
        i = iFin - 1;
    }
    // Text after the last end forms a line whose end is empty; a file that finishes with a line
    // end gets no extra empty line.
    if (iDebut < n)
        aLigne(aTexte.mid(iDebut), T());
}

} // namespace

TDocumentTexte TDocumentTexte::DepuisOctets(const QByteArray &aOctets)
{
    TDocumentTexte oDoc;
    if (aOctets.startsWith("\xFF\xFE") || aOctets.startsWith("\xFE\xFF")) {
        oDoc.eCodage = aOctets.startsWith("\xFF\xFE") ? ECodage::Utf16LE : ECodage::Utf16BE;
        oDoc.oBom = aOctets.left(2);
        QStringDecoder oDecodeur(oDoc.eCodage == ECodage::Utf16LE ? QStringConverter::Utf16LE
                                                                  : QStringConverter::Utf16BE);
        const QString sTexte = oDecodeur.decode(aOctets.mid(2));
        DecoupeAvecFins(sTexte, [&](const QString &aLigne, const QString &aFin) {
            oDoc.lstLignes.append(TLigne {aLigne, QByteArray(), oDoc.Encode(aFin), false});
        });
        return oDoc;
    }
    const bool bBom = aOctets.startsWith("\xEF\xBB\xBF");
    if (bBom)
        oDoc.oBom = aOctets.left(3);
    const QByteArray oCorps = aOctets.mid(oDoc.oBom.size());
    DecoupeAvecFins(oCorps, [&](const QByteArray &aLigne, const QByteArray &aFin) {
        oDoc.lstLignes.append(TLigne {QString(), aLigne, aFin, false});
    });
    // The texts as the program reads them.
    const TLignesTexte oTextes = DecodeLignes(aOctets);
    for (int i = 0; i < oDoc.Count() && i < oTextes.lstLignes.size(); ++i)
        oDoc.lstLignes[i].sTexte = oTextes.lstLignes.at(i);
    // These numbers start at 1, whereas lstLignes is indexed from 0.
    for (const int iNumero : oTextes.lstLignesWindows1252) {
        if (iNumero >= 1 && iNumero <= oDoc.Count())
            oDoc.lstLignes[iNumero - 1].bWindows1252 = true;
    }
    return oDoc;
}

QByteArray TDocumentTexte::Encode(const QString &aTexte) const
{
    switch (eCodage) {
    case ECodage::Utf16LE:
        return QStringEncoder(QStringConverter::Utf16LE).encode(aTexte);
    case ECodage::Utf16BE:
        return QStringEncoder(QStringConverter::Utf16BE).encode(aTexte);
    case ECodage::Utf8:
        break;
    }
    return aTexte.toUtf8();
}

QByteArray TDocumentTexte::Octets() const
{
    QByteArray oOctets = oBom;
    for (const TLigne &oLigne : lstLignes) {
        oOctets += eCodage == ECodage::Utf8 ? oLigne.oOctets : Encode(oLigne.sTexte);
        oOctets += oLigne.oFin;
    }
    return oOctets;
}

QList<int> TDocumentTexte::LignesWindows1252() const
{
    QList<int> lstNumeros;
    for (int i = 0; i < Count(); ++i) {
        if (lstLignes.at(i).bWindows1252)
            lstNumeros.append(i);
    }
    return lstNumeros;
}

QByteArray TDocumentTexte::FinParDefaut() const
{
    for (qsizetype i = lstLignes.size() - 1; i >= 0; --i) {
        if (!lstLignes.at(i).oFin.isEmpty())
            return lstLignes.at(i).oFin;
    }
    // Encoded like the rest of the file: in UTF-16 LE the end is the four bytes 0D 00 0A 00.
    return Encode(QStringLiteral("\r\n"));
}

void TDocumentTexte::RemplaceLigne(int aIndex, const QString &aTexte)
{
    TLigne &oLigne = lstLignes[aIndex];
    // Encoding an unchanged text again could alter the loaded bytes, so they are left alone.
    if (oLigne.sTexte == aTexte)
        return;
    oLigne.sTexte = aTexte;
    if (eCodage != ECodage::Utf8)
        return;
    // A UTF-8 line skips the Windows-1252 attempt. When the attempt fails, the line falls back to
    // UTF-8 and its flag is cleared, so that flag and bytes stay in step.
    if (!oLigne.bWindows1252 || !EncodeWindows1252(aTexte, oLigne.oOctets)) {
        oLigne.oOctets = aTexte.toUtf8();
        oLigne.bWindows1252 = false;
    }
}

void TDocumentTexte::InsereLigne(int aIndex, const QString &aTexte)
{
    // Appending "c" to "a\nb" gives "a\nb\nc": the old last line receives the LF and the new one
    // stays without an end.
    const QByteArray oFin = FinParDefaut();
    TLigne oNouvelle {aTexte, eCodage == ECodage::Utf8 ? aTexte.toUtf8() : QByteArray(), oFin,
                      false};
    if (aIndex >= Count()) {
        if (!lstLignes.isEmpty() && lstLignes.last().oFin.isEmpty()) {
            lstLignes.last().oFin = oFin;
            oNouvelle.oFin.clear();
        }
        lstLignes.append(oNouvelle);
        return;
    }
    // A negative index inserts at the top.
    lstLignes.insert(qMax(0, aIndex), oNouvelle);
}

void TDocumentTexte::SupprimeLigne(int aIndex)
{
    // The last line's missing end stays missing.
    if (aIndex == Count() - 1 && aIndex > 0 && lstLignes.at(aIndex).oFin.isEmpty())
        lstLignes[aIndex - 1].oFin.clear();
    // The index must exist: removeAt does not accept one out of range.
    lstLignes.removeAt(aIndex);
}

int TDocumentTexte::ReparAccents()
{
    int n = 0;
    for (TLigne &oLigne : lstLignes) {
        if (!oLigne.bWindows1252)
            continue;
        // The text was already decoded on loading, so the bytes and the flag are all that change.
        oLigne.oOctets = oLigne.sTexte.toUtf8();
        oLigne.bWindows1252 = false;
        ++n;
    }
    return n;
}
