/*
 * Turns a table of cards into a row-by-row preview of an import, and writes cards back out as CSV.
 * AnalyseImport finds the header row, then reads each later row, checks its round, number and
 * competence, and compares valid rows with the existing cards; it changes neither the table nor
 * the cards. Names are matched on the folded form made by Replie, so accents, case and punctuation
 * do not matter in titles and rounds. A competence that is merely close stays an error with a
 * suggestion, which AppliqueSuggestions can write into a copy of the table for a new analysis.
 */
#include "catalogues/ImportCartes.h"

#include "util/Erreurs.h"

#include <QHash>
#include <algorithm>

namespace {

constexpr int kLignesEnteteCherchees = 10;
constexpr int kNumeroMax = 9999;

// Text reduced for comparing names: accents and letter case dropped, only
// letters and digits kept ("N°" gives "no", "Sel ou Poivre" "seloupoivre").
QString Replie(const QString &aTexte)
{
    // Compatibility decomposition splits an accented letter into its base letter and a combining
    // mark. The mark is neither letter nor number, so the loop below drops it: "Épreuve" becomes
    // "epreuve".
    const QString sDecompose = aTexte.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString sResultat;
    for (const QChar c : sDecompose) {
        if (c.isLetterOrNumber())
            sResultat += c;
    }
    return sResultat;
}

// The values index the column arrays of AnalyseImport. The first three are the required columns,
// Titre is optional, and Aucune must stay last because those arrays have four slots and none for
// it.
enum class EColonne { Epreuve, Numero, Competence, Titre, Aucune };

EColonne ColonneDeTitre(const QString &aEntete)
{
    // Built once, on the first call. The keys must be written already folded, since the lookup
    // folds the cell: an entry with a capital, accent or space would never match.
    static const QHash<QString, EColonne> oNoms = [] {
        QHash<QString, EColonne> o;
        for (const char *s : {"epreuve", "epreuves", "manche", "round"})
            o.insert(QLatin1String(s), EColonne::Epreuve);
        // "n" and "no" are both needed: the degree sign is dropped by the folding, while the
        // ordinal sign º decomposes to the letter o.
        for (const char *s : {"n", "no", "num", "numero", "numeros", "nr", "nb", "numerodecarte",
                              "numerocarte", "ncarte", "nocarte", "carte", "numcarte"})
            o.insert(QLatin1String(s), EColonne::Numero);
        for (const char *s : {"competence", "competences", "competencevisee"})
            o.insert(QLatin1String(s), EColonne::Competence);
        for (const char *s : {"titre", "titres", "titredumenu", "titremenu", "menu"})
            o.insert(QLatin1String(s), EColonne::Titre);
        return o;
    }();
    return oNoms.value(Replie(aEntete), EColonne::Aucune);
}

struct TEpreuveConnue
{
    QString sCle; // as the catalogue writes it
    QString sNom; // as the program shows it
};

const QList<TEpreuveConnue> &EpreuvesConnues()
{
    // The two menu keys must keep their "Menus" prefix, by which the analysis and the export
    // decide whether a card has a title.
    static const QList<TEpreuveConnue> lst = {
        {QStringLiteral("Toss"), QStringLiteral("Toss")},
        {QStringLiteral("Nuggets"), QStringLiteral("Nuggets")},
        {QStringLiteral("SelouPoivre"), QStringLiteral("Sel ou Poivre")},
        {QStringLiteral("MenusB"), QStringLiteral("Menus bleu")},
        {QStringLiteral("MenusR"), QStringLiteral("Menus rouge")},
        {QStringLiteral("Addition"), QStringLiteral("Addition")},
        {QStringLiteral("CrokaldelaMort"), QStringLiteral("Crokal de la Mort")},
    };
    return lst;
}

// The round key for a cell, empty when the cell names no round.
QString CleEpreuve(const QString &aCellule)
{
    static const QHash<QString, QString> oNoms = [] {
        QHash<QString, QString> o;
        // Key and displayed name both lead to the key, so a file exported with displayed names can
        // be read back: "Sel ou Poivre" and "SelouPoivre" both give SelouPoivre.
        for (const TEpreuveConnue &e : EpreuvesConnues()) {
            o.insert(Replie(e.sCle), e.sCle);
            o.insert(Replie(e.sNom), e.sCle);
        }
        o.insert(QStringLiteral("nugget"), QStringLiteral("Nuggets"));
        o.insert(QStringLiteral("crokal"), QStringLiteral("CrokaldelaMort"));
        for (const char *s :
             {"menub", "menubleu", "menusbleus", "menuscordonbleu", "menucordonbleu", "cordonbleu"})
            o.insert(QLatin1String(s), QStringLiteral("MenusB"));
        for (const char *s : {"menur", "menurouge", "menusrouges", "menuscordonrouge",
                              "menucordonrouge", "cordonrouge"})
            o.insert(QLatin1String(s), QStringLiteral("MenusR"));
        return o;
    }();
    return oNoms.value(Replie(aCellule));
}

QString NomEpreuve(const QString &aCle)
{
    // A key outside the list is returned unchanged.
    for (const TEpreuveConnue &e : EpreuvesConnues()) {
        if (e.sCle == aCle)
            return e.sNom;
    }
    return aCle;
}

// Edit distance: the fewest insertions, deletions and replacements of one character that turn a
// into b. Just two rows of the table are kept, since a row depends on the one before it. "sel" to
// "sol" gives 1.
int Distance(const QString &a, const QString &b)
{
    QVector<int> vPrecedente(b.size() + 1), vCourante(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        vPrecedente[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        vCourante[0] = i;
        for (int j = 1; j <= b.size(); ++j)
            vCourante[j] = std::min({vPrecedente[j] + 1, vCourante[j - 1] + 1,
                                     vPrecedente[j - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1)});
        std::swap(vPrecedente, vCourante);
    }
    // The swap leaves the last finished row in vPrecedente. When a is empty the loop never runs
    // and the first row gives the length of b.
    return vPrecedente[b.size()];
}

// The program's competence that a cell surely means though it is not written
// so: the same letters but for accents, spaces and punctuation; one or two
// letters off; or the start of one competence's name only.
QString CompetenceProche(const QString &aCellule, const QStringList &aCompetences)
{
    const QString sLue = Replie(aCellule);
    // The cap on length bounds the cost of the distance, which grows with the product of both
    // lengths.
    if (sLue.isEmpty() || sLue.size() > 200)
        return {};
    QString sTrouvee;
    int iMeilleure = 1000;
    bool bUnique = false;
    for (const QString &sCompetence : aCompetences) {
        const QString sRepliee = Replie(sCompetence);
        int iDistance = Distance(sLue, sRepliee);
        const bool bDebut = (sLue.size() >= 5 && sRepliee.startsWith(sLue)) ||
            (sRepliee.size() >= 6 && sLue.startsWith(sRepliee));
        // A shared beginning counts as at most two edits, however much text is left over: "calcu"
        // against "calculmental" is 7 edits away but scores 2. A name closer than that still wins.
        if (bDebut)
            iDistance = std::min(iDistance, 2);
        // Short names tolerate one edit instead of two, because two changes in a few letters could
        // easily make another word.
        const int iPermise = sRepliee.size() >= 6 ? 2 : 1;
        if (iDistance > iPermise && !bDebut)
            continue;
        // A strictly better score makes the candidate unique again; an equal one spoils it. Two
        // names that both start with the cell tie at 2, so nothing is suggested unless a third
        // scores lower.
        if (iDistance < iMeilleure) {
            iMeilleure = iDistance;
            sTrouvee = sCompetence;
            bUnique = true;
        } else if (iDistance == iMeilleure) {
            bUnique = false;
        }
    }
    return bUnique ? sTrouvee : QString();
}

QString Cite(const QString &aTexte)
{
    return QStringLiteral("« ") + aTexte + QStringLiteral(" »");
}

// Adds a reason to a row's message; a row with an error says only its errors.
void AjouteErreur(TLigneImport &aLigne, const QString &aRaison)
{
    // The first error wipes any earlier remark; the following ones are joined with " ; ", so a row
    // lists all the reasons passed here.
    if (aLigne.eStatut != EStatutImport::Erreur)
        aLigne.sMessage.clear();
    aLigne.eStatut = EStatutImport::Erreur;
    aLigne.sMessage += (aLigne.sMessage.isEmpty() ? QString() : QStringLiteral(" ; ")) + aRaison;
}

} // namespace

TApercuImport AnalyseImport(const TTableau &aTableau, const TListeNomValeur &aCartes,
                            const TListeNomValeur &aMenus, const QStringList &aCompetences)
{
    TApercuImport oApercu;
    // The header row and its columns.
    int iColonnes[4] = {-1, -1, -1, -1};
    for (int l = 0; l < aTableau.vLignes.size() && l < kLignesEnteteCherchees; ++l) {
        // Starts afresh on each row, so titles spread over two rows do not add up to a header.
        // When a title occurs twice in a row, the leftmost column is kept.
        int iTrouvees[4] = {-1, -1, -1, -1};
        const QStringList &lstLigne = aTableau.vLignes.at(l);
        for (int c = 0; c < lstLigne.size(); ++c) {
            const EColonne eColonne = ColonneDeTitre(lstLigne.at(c));
            if (eColonne != EColonne::Aucune && iTrouvees[int(eColonne)] < 0)
                iTrouvees[int(eColonne)] = c;
        }
        if (iTrouvees[0] >= 0 && iTrouvees[1] >= 0 && iTrouvees[2] >= 0) {
            std::copy(std::begin(iTrouvees), std::end(iTrouvees), std::begin(iColonnes));
            // Counted from 1, so 0 can mean not found. The same value is also the zero-based index
            // of the first row after the header, where the reading loop starts.
            oApercu.iLigneEntete = l + 1;
            break;
        }
    }
    if (oApercu.iLigneEntete == 0) {
        oApercu.sErreur = aTableau.vLignes.isEmpty()
            ? QStringLiteral("le tableau est vide")
            : QStringLiteral("ligne des titres introuvable : une des premières lignes doit "
                             "nommer les colonnes Épreuve, N° et Compétence (et Titre pour les "
                             "menus), comme le modèle");
        return oApercu;
    }
    oApercu.iColonneCompetence = iColonnes[int(EColonne::Competence)];

    QHash<QString, int> oClesVues; // card key (case folded) -> row
    for (int l = oApercu.iLigneEntete; l < aTableau.vLignes.size(); ++l) {
        const QStringList &lstLigne = aTableau.vLignes.at(l);
        // Gives an empty string for a column the header lacks and for a row too short to reach it,
        // so uneven rows need no other check.
        const auto Cellule = [&](EColonne e) {
            const int c = iColonnes[int(e)];
            return c >= 0 && c < lstLigne.size() ? lstLigne.at(c).trimmed() : QString();
        };
        const QString sEpreuve = Cellule(EColonne::Epreuve);
        const QString sNumero = Cellule(EColonne::Numero);
        const QString sCompetence = Cellule(EColonne::Competence);
        const QString sTitre = Cellule(EColonne::Titre).simplified();
        // Blank rows leave no entry in the preview, so an index in lstLignes is not a table row;
        // iLigne keeps the link.
        if (sEpreuve.isEmpty() && sNumero.isEmpty() && sCompetence.isEmpty() && sTitre.isEmpty())
            continue;

        TLigneImport oLigne;
        oLigne.iLigne = l + 1;
        oLigne.eStatut = EStatutImport::Nouvelle;
        // Stays empty for an unknown round, and the later tests on sEpreuve depend on that.
        oLigne.sEpreuve = CleEpreuve(sEpreuve);
        if (sEpreuve.isEmpty()) {
            AjouteErreur(oLigne, QStringLiteral("épreuve vide"));
        } else if (oLigne.sEpreuve.isEmpty()) {
            // "Menus" alone could be either of two rounds, so it is refused with its own advice
            // instead of the general list.
            const QString sRepliee = Replie(sEpreuve);
            if (sRepliee == QStringLiteral("menus") || sRepliee == QStringLiteral("menu"))
                AjouteErreur(oLigne,
                             QStringLiteral("épreuve ") + Cite(sEpreuve) +
                                 QStringLiteral(" : écrivez Menus bleu ou Menus rouge"));
            else
                AjouteErreur(oLigne,
                             QStringLiteral("épreuve inconnue ") + Cite(sEpreuve) +
                                 QStringLiteral(" (épreuves : Toss, Nuggets, Sel ou Poivre, "
                                                "Menus bleu, Menus rouge, Addition, Crokal de "
                                                "la Mort)"));
        }
        int iNumero = 0;
        // The number is stored only when it lies in 1 to 9999, so a later test for a positive
        // number is enough to know it was accepted.
        if (TryStrToInt(sNumero, iNumero) && iNumero >= 1 && iNumero <= kNumeroMax)
            oLigne.iNumero = iNumero;
        else
            AjouteErreur(oLigne,
                         (sNumero.isEmpty() ? QStringLiteral("numéro vide")
                                            : QString(QStringLiteral("numéro ") + Cite(sNumero))) +
                             QStringLiteral(" : un nombre entier de 1 à ") +
                             QString::number(kNumeroMax) + QStringLiteral(" est attendu"));

        if (sCompetence.isEmpty()) {
            AjouteErreur(oLigne, QStringLiteral("compétence vide"));
        } else {
            // Letter case is the one difference accepted here, and the program's own spelling is
            // stored. A missing accent falls through to the suggestion below and keeps the row in
            // error.
            for (const QString &sConnue : aCompetences) {
                if (QString::compare(sConnue, sCompetence, Qt::CaseInsensitive) == 0) {
                    oLigne.sCompetence = sConnue;
                    break;
                }
            }
            if (oLigne.sCompetence.isEmpty()) {
                oLigne.sCompetenceLue = sCompetence;
                oLigne.sSuggestion = CompetenceProche(sCompetence, aCompetences);
                AjouteErreur(
                    oLigne,
                    QStringLiteral("compétence inconnue ") + Cite(sCompetence) +
                        (oLigne.sSuggestion.isEmpty()
                             ? QString(QStringLiteral(" (compétences : ") +
                                       aCompetences.join(QStringLiteral(", ")) + QLatin1Char(')'))
                             : QString(QStringLiteral(" : vouliez-vous dire ") +
                                       Cite(oLigne.sSuggestion) + QStringLiteral(" ?"))));
            }
        }

        const bool bMenu = oLigne.sEpreuve.startsWith(QStringLiteral("Menus"));
        if (bMenu)
            oLigne.sTitre = sTitre;

        // A row whose round and number are good takes part even if its competence is wrong. If row
        // 3 gives a card with an unknown competence and row 5 gives the same card, row 5 is
        // reported as already given on row 3.
        if (oLigne.eStatut != EStatutImport::Erreur ||
            (!oLigne.sEpreuve.isEmpty() && oLigne.iNumero > 0)) {
            const QString sCle = oLigne.Cle().toCaseFolded();
            if (const auto it = oClesVues.constFind(sCle); it != oClesVues.cend())
                AjouteErreur(oLigne,
                             QStringLiteral("la carte ") + oLigne.Cle() +
                                 QStringLiteral(" est déjà donnée ligne ") + QString::number(*it));
            else if (!oLigne.sEpreuve.isEmpty() && oLigne.iNumero > 0)
                oClesVues.insert(sCle, oLigne.iLigne);
        }

        // Rows in error, duplicates included, are not compared with the existing cards. A valid
        // row whose card does not exist keeps the status Nouvelle.
        if (oLigne.eStatut != EStatutImport::Erreur) {
            const int iExistante = aCartes.IndexOfName(oLigne.Cle());
            if (iExistante >= 0) {
                const QString sAncienne = aCartes.ValueFromIndex(iExistante).trimmed();
                const QString sAncienTitre = bMenu ? aMenus.Value(oLigne.Cle()) : QString();
                // Must come before the comparison below, otherwise an empty title cell would be
                // reported as a change of title.
                if (bMenu && oLigne.sTitre.isEmpty())
                    oLigne.sTitre = sAncienTitre; // an empty cell keeps the title
                QStringList lstChangements;
                // This comparison is exact, so an existing card that differs just in letter case
                // from the program's spelling counts as replaced.
                if (sAncienne != oLigne.sCompetence)
                    lstChangements.append(sAncienne + QStringLiteral(" → ") + oLigne.sCompetence);
                if (bMenu && sAncienTitre != oLigne.sTitre)
                    lstChangements.append(QStringLiteral("titre ") + Cite(sAncienTitre) +
                                          QStringLiteral(" → ") + Cite(oLigne.sTitre));
                oLigne.eStatut =
                    lstChangements.isEmpty() ? EStatutImport::Inchangee : EStatutImport::Remplace;
                oLigne.sMessage = lstChangements.isEmpty()
                    ? QString(QStringLiteral("carte ") + oLigne.Cle() +
                              QStringLiteral(" déjà ainsi"))
                    : QString(QStringLiteral("remplace la carte ") + oLigne.Cle() +
                              QStringLiteral(" (") + lstChangements.join(QStringLiteral(", ")) +
                              QLatin1Char(')'));
            }
            // A remark, not an error: the status is kept and the text is added after any message
            // already there.
            if (!bMenu && !sTitre.isEmpty())
                oLigne.sMessage += (oLigne.sMessage.isEmpty() ? QString() : QStringLiteral(" ; ")) +
                    QStringLiteral("titre ignoré : seules les cartes Menus ont un titre");
        }
        oApercu.lstLignes.append(oLigne);
    }
    return oApercu;
}

TTableau AppliqueSuggestions(const TTableau &aTableau, const TApercuImport &aApercu,
                             const QList<int> &aIndices)
{
    // The edits go into a copy, and the preview keeps its old statuses, so the returned table has
    // to go through AnalyseImport again. aTableau must be the table the preview was made from,
    // because rows and column are found by position.
    TTableau oTableau = aTableau;
    const int c = aApercu.iColonneCompetence;
    for (int i = 0; i < aApercu.lstLignes.size(); ++i) {
        // An empty list of indices means every row; otherwise the indices are positions in
        // lstLignes, not table rows.
        if (!aIndices.isEmpty() && !aIndices.contains(i))
            continue;
        const TLigneImport &oLigne = aApercu.lstLignes.at(i);
        const int l = oLigne.iLigne - 1;
        // Skips rows with nothing to suggest and positions that fall outside the table.
        if (oLigne.sSuggestion.isEmpty() || c < 0 || l < 0 || l >= oTableau.vLignes.size() ||
            c >= oTableau.vLignes.at(l).size())
            continue;
        oTableau.vLignes[l][c] = oLigne.sSuggestion;
    }
    return oTableau;
}

QStringList EnteteModeleImport()
{
    // ColonneDeTitre recognises each of these titles, so the template and the exported file pass
    // the header search.
    return {QStringLiteral("Épreuve"), QStringLiteral("N°"), QStringLiteral("Compétence"),
            QStringLiteral("Titre")};
}

QByteArray ModeleImportCsv()
{
    return EcritCsv({EnteteModeleImport()});
}

QByteArray ExporteCartesCsv(const TListeNomValeur &aCartes, const TListeNomValeur &aMenus)
{
    QVector<QStringList> vLignes = {EnteteModeleImport()};
    for (int i = 0; i < aCartes.Count(); ++i) {
        const QString sNom = aCartes.Name(i);
        // The name is split at its first underscore into round and number; names that do not fit
        // this form are left out of the export.
        const qsizetype iSouligne = sNom.indexOf(QLatin1Char('_'));
        int iNumero = 0;
        if (iSouligne < 0 || !TryStrToInt(sNom.mid(iSouligne + 1), iNumero))
            continue; // not a card line
        const QString sCle = CleEpreuve(sNom.left(iSouligne));
        if (sCle.isEmpty())
            continue;
        // The key is rebuilt from the recognised round and the parsed number, so the title is
        // looked up under the standard spelling: a card named "menusb_7" looks for "MenusB_7".
        const QString sCarte = sCle + QLatin1Char('_') + QString::number(iNumero);
        vLignes.append(
            {NomEpreuve(sCle), QString::number(iNumero), aCartes.ValueFromIndex(i).trimmed(),
             sCle.startsWith(QStringLiteral("Menus")) ? aMenus.Value(sCarte) : QString()});
    }
    return EcritCsv(vLignes);
}
