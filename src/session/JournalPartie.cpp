#include "session/JournalPartie.h"

#include "catalogues/Catalogue.h"
#include "session/Partie.h"

#include <QDir>
#include <array>

namespace {

const char *const kSignature = "CROKALTAMBA-PARTIE";

quint32 Crc32(const QByteArray &aOctets)
{
    // The table is built once, on the first call, by running each byte value through eight shift
    // steps; after that each input byte costs one lookup. Empty input gives 0.
    static const std::array<quint32, 256> oTable = [] {
        std::array<quint32, 256> o {};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            o[i] = c;
        }
        return o;
    }();
    quint32 iCrc = 0xFFFFFFFFU;
    for (const char c : aOctets)
        iCrc = oTable[(iCrc ^ quint8(c)) & 0xFFU] ^ (iCrc >> 8);
    return iCrc ^ 0xFFFFFFFFU;
}

QByteArray Echappe(const QString &aChamp)
{
    QByteArray o;
    const QByteArray oUtf8 = aChamp.toUtf8();
    o.reserve(oUtf8.size());
    // Working byte by byte is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
    // more, so none can equal one of these four. The result holds no raw tab or line feed, which
    // lets the reader split on both before undoing the escapes.
    for (const char c : oUtf8) {
        switch (c) {
        case '\\':
            o += "\\\\";
            break;
        case '\t':
            o += "\\t";
            break;
        case '\n':
            o += "\\n";
            break;
        case '\r':
            o += "\\r";
            break;
        default:
            o += c;
            break;
        }
    }
    return o;
}

// False when an escape is not one of ours.
bool Desechappe(const QByteArray &aChamp, QString &aResultat)
{
    QByteArray o;
    o.reserve(aChamp.size());
    for (qsizetype i = 0; i < aChamp.size(); ++i) {
        const char c = aChamp.at(i);
        if (c != '\\') {
            o += c;
            continue;
        }
        // A backslash that ends the field has nothing to escape. aResultat is written only on
        // success.
        if (++i >= aChamp.size())
            return false;
        switch (aChamp.at(i)) {
        case '\\':
            o += '\\';
            break;
        case 't':
            o += '\t';
            break;
        case 'n':
            o += '\n';
            break;
        case 'r':
            o += '\r';
            break;
        default:
            return false;
        }
    }
    aResultat = QString::fromUtf8(o);
    return true;
}

// The fields of one line after its number; false when the line is not sound.
bool DecoupeLigne(const QByteArray &aLigne, int aNumeroAttendu, QStringList &aChamps)
{
    // The last tab sets the checksum apart, and the checksum covers the number and the fields. In
    // "3, annule, checksum" the content is "3", tab, "annule", and aChamps receives just "annule".
    // A line ending in CR LF fails here, as the CR stays in the checksum text.
    const qsizetype iDernierTab = aLigne.lastIndexOf('\t');
    if (iDernierTab < 0)
        return false;
    const QByteArray oContenu = aLigne.left(iDernierTab);
    const QByteArray oControle = aLigne.mid(iDernierTab + 1);
    const QByteArray oAttendu = QByteArray::number(Crc32(oContenu), 16).rightJustified(8, '0');
    if (oControle != oAttendu)
        return false;
    const QList<QByteArray> lstBruts = oContenu.split('\t');
    // The number is compared as text, so "03" is not 3. It catches a line that is lost, repeated
    // or moved, whose own checksum would still be right.
    if (lstBruts.size() < 2 || lstBruts.at(0) != QByteArray::number(aNumeroAttendu))
        return false;
    aChamps.clear();
    for (qsizetype i = 1; i < lstBruts.size(); ++i) {
        QString sChamp;
        if (!Desechappe(lstBruts.at(i), sChamp))
            return false;
        aChamps << sChamp;
    }
    return true;
}

bool LitEntier(const QString &aTexte, int &aValeur)
{
    bool bOk = false;
    aValeur = aTexte.toInt(&bOk);
    // Converting back rejects other spellings of a number: "+5" and "007" both parse, but would be
    // written "5" and "7".
    return bOk && QString::number(aValeur) == aTexte;
}

bool LitEquipe(const QString &aNom, bool &aMayo)
{
    if (aNom == TPartie::NomEquipe(false))
        aMayo = false;
    else if (aNom == TPartie::NomEquipe(true))
        aMayo = true;
    else
        return false;
    return true;
}

bool LitScore(const QString &aTexte, int &aValeur)
{
    return LitEntier(aTexte, aValeur) && aValeur >= 0 && aValeur <= TPartie::kScoreMax;
}

// Applies one event; false when it cannot be trusted.
bool Applique(const QStringList &e, TPartie &aPartie,
              const std::function<bool(const QString &)> &aCarteConnue)
{
    // The caller must pass at least one field; Rejoue checks this. In most branches the field
    // count and the values are tested before aPartie is touched.
    const QString &sType = e.at(0);
    const qsizetype n = e.size();
    bool bMayo = false;
    int iValeur = 0;
    if (sType == QLatin1String("score")) {
        int iResultat = 0;
        if (n != 4 || !LitEquipe(e.at(1), bMayo) || !LitEntier(e.at(2), iValeur) ||
            !LitScore(e.at(3), iResultat))
            return false;
        // The journal holds both the change and the score it led to. If the replayed change leads
        // to another score, the event is refused, though the change has by then been made.
        return aPartie.ChangeScore(bMayo, iValeur) == iResultat;
    }
    if (sType == QLatin1String("fixe") || sType == QLatin1String("texte") ||
        sType == QLatin1String("console")) {
        if (n != 3 || !LitEquipe(e.at(1), bMayo) || !LitScore(e.at(2), iValeur))
            return false;
        if (sType == QLatin1String("fixe"))
            aPartie.FixeScore(bMayo, iValeur);
        else if (sType == QLatin1String("texte"))
            aPartie.AfficheTexte(bMayo, iValeur);
        else
            aPartie.AfficheConsole(bMayo, iValeur);
        return true;
    }
    if (sType == QLatin1String("annule"))
        return n == 1 && aPartie.AnnuleDernierScore();
    if (sType == QLatin1String("equipe")) {
        if (n != 3)
            return false;
        // No team goes only with "aucune". The comma expression makes the call and then yields
        // true; with another word the && stops before the call.
        if (e.at(1).isEmpty())
            return e.at(2) == QLatin1String("aucune") &&
                (aPartie.SetEquipeRepondante(QString(), TEtatReponse::Aucune), true);
        if (!LitEquipe(e.at(1), bMayo))
            return false;
        if (e.at(2) == QLatin1String("question"))
            aPartie.SetEquipeRepondante(e.at(1), TEtatReponse::Question);
        else if (e.at(2) == QLatin1String("attente"))
            aPartie.SetEquipeRepondante(e.at(1), TEtatReponse::Attente);
        else
            return false;
        return true;
    }
    if (sType == QLatin1String("epreuve")) {
        if (n != 2 || !EstNomEpreuve(e.at(1)))
            return false;
        aPartie.ChoisitEpreuve(e.at(1));
        return true;
    }
    if (sType == QLatin1String("carte")) {
        // An empty aCarteConnue refuses the card, where calling it would throw.
        if (n != 2 || e.at(1).isEmpty() || !aCarteConnue || !aCarteConnue(e.at(1)))
            return false;
        aPartie.AjouteCarte(e.at(1));
        return true;
    }
    if (sType == QLatin1String("cordon")) {
        if (n != 2 || (e.at(1) != QLatin1String("bleu") && e.at(1) != QLatin1String("rouge")))
            return false;
        aPartie.ChoisitCordon(e.at(1) == QLatin1String("rouge"));
        return true;
    }
    if (sType == QLatin1String("memo")) {
        if (n != 2)
            return false;
        aPartie.CorrigeMemo(e.at(1));
        return true;
    }
    if (sType == QLatin1String("page")) {
        if (n != 2 || !LitEntier(e.at(1), iValeur) || iValeur < 0 || iValeur > TPartie::kPageMax)
            return false;
        aPartie.AffichePage(iValeur);
        return true;
    }
    if (sType == QLatin1String("sauve")) {
        // The event carries the number of cards at the time of saving: a 3 is accepted only if the
        // replay also holds 3 cards at this point.
        if (n != 2 || !LitEntier(e.at(1), iValeur) || iValeur != aPartie.Etat().lstCartes.size())
            return false;
        aPartie.MemoSauve();
        return true;
    }
    // The types left carry no field beyond their name.
    if (n != 1)
        return false;
    if (sType == QLatin1String("inversion"))
        aPartie.InverseEquipes();
    else if (sType == QLatin1String("dos"))
        aPartie.InverseAffichage();
    else if (sType == QLatin1String("disposition"))
        aPartie.DisposeAffichage();
    else
        return false;
    return true;
}

} // namespace

namespace JournalPartie {

QByteArray Ligne(int aNumero, const QStringList &aChamps)
{
    QByteArray oContenu = QByteArray::number(aNumero);
    for (const QString &sChamp : aChamps)
        oContenu += '\t' + Echappe(sChamp);
    // The checksum is padded to 8 digits, so 0x1a2b is written "00001a2b"; DecoupeLigne compares
    // it in this very form.
    return oContenu + '\t' + QByteArray::number(Crc32(oContenu), 16).rightJustified(8, '0') + '\n';
}

QStringList Entete(const QString &aVersionProgramme, const QString &aDossierSpectacle,
                   const QString &aMoment, const QString &aIdentiteSpectacle)
{
    QStringList lstEntete {QString::fromLatin1(kSignature), QString::number(kVersionFormat),
                           aVersionProgramme, aDossierSpectacle, aMoment};
    // The identity is optional, so a header has 5 or 6 fields, and Lit reads a missing sixth as
    // empty. Lit relies on these positions.
    if (!aIdentiteSpectacle.isEmpty())
        lstEntete << aIdentiteSpectacle;
    return lstEntete;
}

QStringList Fin()
{
    return {QStringLiteral("fin")};
}

TLecture Lit(const QByteArray &aOctets, const QString &aDossierSpectacle,
             const QString &aIdentiteSpectacle, Qt::CaseSensitivity aCasse)
{
    TLecture oLecture;
    // Blank or NUL bytes only: a journal that never held a line.
    QByteArray oSansNul = aOctets;
    // The NULs are removed from a copy; aOctets is still needed whole below.
    if (oSansNul.replace('\0', QByteArray()).trimmed().isEmpty())
        return oLecture;
    // The split gives at least one element, so removeLast has something to remove. When the text
    // ends in LF that element is empty and nothing is lost. The loop that follows also drops empty
    // lines at the end, whose 0 NULs equal their size 0.
    QList<QByteArray> lstLignes = aOctets.split('\n');
    // What follows the last LF was being written when the program stopped.
    lstLignes.removeLast();
    // Lines of NUL bytes only: the end of a file that a power cut left.
    while (!lstLignes.isEmpty() && lstLignes.last().count('\0') == lstLignes.last().size())
        lstLignes.removeLast();
    if (lstLignes.isEmpty()) {
        // A line cut short before any whole one: a journal that held nothing
        // yet, unless its bytes are not ours at all.
        if (!aOctets.trimmed().isEmpty() && !aOctets.startsWith("1\t"))
            oLecture.eStatut = TLecture::AutreVersion;
        return oLecture;
    }

    QStringList lstEntete;
    if (!DecoupeLigne(lstLignes.at(0), 1, lstEntete) ||
        (lstEntete.size() != 5 && lstEntete.size() != 6) ||
        lstEntete.at(0) != QLatin1String(kSignature)) {
        // No header of ours: a journal of an older version (picks only), or
        // not a journal at all.
        oLecture.eStatut = lstLignes.at(0).startsWith(QByteArray(QByteArray("1\t") + kSignature))
            ? TLecture::Abime
            : TLecture::AutreVersion;
        oLecture.iLigneFautive = 1;
        return oLecture;
    }
    // Filled in before the version and show checks, so that a refused journal still tells which
    // show and moment it belongs to.
    oLecture.sDossierSpectacle = lstEntete.at(3);
    oLecture.sMoment = lstEntete.at(4);
    oLecture.sIdentiteSpectacle = lstEntete.value(5);
    if (lstEntete.at(1) != QString::number(kVersionFormat)) {
        oLecture.eStatut = TLecture::AutreVersion;
        return oLecture;
    }
    // Either match is enough: the identity recognises a show whose folder has moved, and the
    // folder serves when an identity is absent or differs. cleanPath makes "C:/A/../Jeu/" and
    // "C:/Jeu" equal.
    const bool bMemeSpectacle = (!oLecture.sIdentiteSpectacle.isEmpty() &&
                                 oLecture.sIdentiteSpectacle == aIdentiteSpectacle) ||
        QDir::cleanPath(lstEntete.at(3)).compare(QDir::cleanPath(aDossierSpectacle), aCasse) == 0;
    if (!bMemeSpectacle) {
        oLecture.eStatut = TLecture::AutreSpectacle;
        return oLecture;
    }
    for (int i = 1; i < lstLignes.size(); ++i) {
        QStringList lstChamps;
        // Index i holds line i + 1, the number it must carry. A line after the closing one is
        // damage too. One bad line discards the events already gathered, so the caller does not
        // get part of a game.
        if (oLecture.bFinNormale || !DecoupeLigne(lstLignes.at(i), i + 1, lstChamps) ||
            lstChamps.isEmpty()) {
            oLecture.eStatut = TLecture::Abime;
            oLecture.iLigneFautive = i + 1;
            oLecture.lstEvenements.clear();
            oLecture.bFinNormale = false;
            return oLecture;
        }
        if (lstChamps == Fin())
            oLecture.bFinNormale = true;
        else
            oLecture.lstEvenements.append(lstChamps);
    }
    // Reached without a closing line as well: bFinNormale stays false then, and the events are
    // still valid.
    oLecture.eStatut = TLecture::Valide;
    return oLecture;
}

int Rejoue(const QList<QStringList> &aEvenements, TPartie &aPartie,
           const std::function<bool(const QString &)> &aCarteConnue)
{
    for (int i = 0; i < aEvenements.size(); ++i) {
        if (aEvenements.at(i).isEmpty() || !Applique(aEvenements.at(i), aPartie, aCarteConnue))
            return i + 1;
    }
    return 0;
}

} // namespace JournalPartie
