/*
 * Holds the editable state of a show, three text documents and a table of anecdote files, and
 * changes it by steps that can be undone. An edit works on a copy that replaces the current state
 * only on success; each change also rewrites a recovery file and calls the listener. Ouvre must
 * come first, since it loads the state and the fingerprints that later reveal outside changes.
 * Enregistre writes its plan to a file and has TermineOperationInterrompue carry it out, which
 * Ouvre also calls for a plan left behind. Dropped media move at once, while anecdotes reach ppt/
 * at saving.
 */
#include "catalogues/AtelierSpectacle.h"

#include "catalogues/Anecdotes.h"
#include "util/Erreurs.h"
#include "util/FichierMemo.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const int kNbVersionsGardees = 20;

QString DossierSessions(const QString &aDossier)
{
    return aDossier + QStringLiteral("sessions/");
}

// The plan of a saving under way: Enregistre writes it, TermineOperationInterrompue carries it out
// and removes it. Finding it in Ouvre means that a saving did not reach its end.
QString CheminIntention(const QString &aDossier)
{
    return DossierSessions(aDossier) + QStringLiteral("atelier-operation.json");
}

QString DossierVersions(const QString &aDossier)
{
    return DossierSessions(aDossier) + QStringLiteral("versions/");
}

// Fields run from year to second with fixed widths, so sorting these names as text sorts them by
// date, which Versions relies on. The h and m stand where a colon would be refused by Windows file
// names and by CheminRelatifSur.
QString Horodatage()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH'h'mm'm'ss"));
}

QByteArray Empreinte(const QByteArray &aOctets)
{
    return QCryptographicHash::hash(aOctets, QCryptographicHash::Sha256);
}

// A relative path of the show folder that stays inside it.
bool CheminRelatifSur(const QString &aChemin)
{
    // The path is cleaned before the search for "..", so "ppt/../a" becomes "a" and passes, while
    // "ppt/../../a" becomes "../a" and is refused. Refusing ':' also rules out Windows drive
    // letters. An empty path is refused too, which catches a malformed entry of the plan file.
    return !aChemin.isEmpty() && !QDir::isAbsolutePath(aChemin) && !aChemin.contains(QChar(0)) &&
        !aChemin.startsWith(QLatin1Char('/')) && !aChemin.startsWith(QLatin1Char('\\')) &&
        !aChemin.contains(QLatin1Char(':')) &&
        !QDir::cleanPath(aChemin).split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// The name part of a catalogue line (before the first ';', none when the
// line has no ';' or begins with it).
QString NomLigne(const QString &aLigne)
{
    // "Toss_3;x" gives "Toss_3"; ";x" and "x" give an empty name, which matches no round and no
    // card key.
    const qsizetype iSep = aLigne.indexOf(QLatin1Char(';'));
    return iSep <= 0 ? QString() : aLigne.left(iSep);
}

QString ValeurLigne(const QString &aLigne)
{
    const qsizetype iSep = aLigne.indexOf(QLatin1Char(';'));
    return iSep < 0 ? QString() : aLigne.mid(iSep + 1);
}

// The round key and the number of a card line, matched as the console's card
// lists match them (round part without spaces, ignoring case).
bool AnalyseCarte(const QString &aLigne, QString &aCleEpreuve, int &aNumero)
{
    const QString sNom = NomLigne(aLigne);
    const qsizetype iSouligne = sNom.indexOf(QLatin1Char('_'));
    if (iSouligne < 0)
        return false;
    // "menus b_4;x" splits at the first '_' into "menus b" and "4"; without its space the round
    // part matches MenusB whatever the case, and aCleEpreuve receives the spelling of
    // ClesEpreuves.
    const QString sEpreuve = sNom.left(iSouligne).remove(QLatin1Char(' '));
    for (const QString &sCle : TAtelierSpectacle::ClesEpreuves()) {
        if (QString::compare(sEpreuve, sCle, Qt::CaseInsensitive) == 0) {
            aCleEpreuve = sCle;
            // A number that can't be read still makes a card line, with number -1: it counts when
            // a new line is placed and is listed by Cartes, but LigneCarte never finds it.
            if (!TryStrToInt(sNom.mid(iSouligne + 1), aNumero))
                aNumero = -1;
            return true;
        }
    }
    return false;
}

QString CleCarte(const QString &aCleEpreuve, int aNumero)
{
    return aCleEpreuve + QLatin1Char('_') + QString::number(aNumero);
}

QString MessageCarteAbsente(const QString &aCleEpreuve, int aNumero)
{
    return QStringLiteral("La carte ") + CleCarte(aCleEpreuve, aNumero) +
        QStringLiteral(" n'existe pas.");
}

// The line of a name/value line with its value replaced, its name as written.
void RemplaceValeurLigne(TDocumentTexte &aDoc, int aLigne, const QString &aValeur)
{
    // The line must contain ';', or its whole text would be replaced. Lines found by LigneCarte or
    // LigneTitre do, since NomLigne gives them a name only when a ';' follows it.
    const QString &sLigne = aDoc.Ligne(aLigne);
    aDoc.RemplaceLigne(aLigne, sLigne.left(sLigne.indexOf(QLatin1Char(';')) + 1) + aValeur);
}

// Index of the first line of that round and number, -1 when there is none. Indexes shift as lines
// are inserted or removed, so they must be looked up again after such a change. The last test
// keeps a request for -1 from matching a line whose number can't be read.
int LigneCarte(const TDocumentTexte &aDoc, const QString &aCleEpreuve, int aNumero)
{
    for (int i = 0; i < aDoc.Count(); ++i) {
        QString sEpreuve;
        int iNumero = -1;
        if (AnalyseCarte(aDoc.Ligne(i), sEpreuve, iNumero) && sEpreuve == aCleEpreuve &&
            iNumero == aNumero && iNumero >= 0)
            return i;
    }
    return -1;
}

// The menu title line of a card: the first line whose name is the card key
// ignoring case, as the console looks it up.
int LigneTitre(const TDocumentTexte &aDoc, const QString &aCleCarte)
{
    // Unlike LigneCarte, this compares the whole name: "menusb_4" matches "MenusB_4", but "Menus
    // B_4" does not.
    for (int i = 0; i < aDoc.Count(); ++i) {
        if (QString::compare(NomLigne(aDoc.Ligne(i)), aCleCarte, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Where a new line of a round goes: after the last line of the round, else
// after the last line of an earlier round, else before the first line of a
// later one, else at the end.
int PositionNouvelleLigne(const TDocumentTexte &aDoc, const QString &aCleEpreuve)
{
    // The index in ClesEpreuves is the rank of a round. With the lines Toss_1, Toss_2, MenusB_1, a
    // first Nuggets card has rank 1: the Toss lines bring iApresAvant to 2, MenusB_1 sets
    // iAvantApres to 2, and the result is 2, between Toss_2 and MenusB_1.
    const QStringList lstCles = TAtelierSpectacle::ClesEpreuves();
    const int iRang = int(lstCles.indexOf(aCleEpreuve));
    int iApresMeme = -1, iApresAvant = -1, iAvantApres = -1;
    for (int i = 0; i < aDoc.Count(); ++i) {
        QString sEpreuve;
        int iNumero = -1;
        if (!AnalyseCarte(aDoc.Ligne(i), sEpreuve, iNumero))
            continue;
        const int iRangLigne = int(lstCles.indexOf(sEpreuve));
        if (iRangLigne == iRang)
            iApresMeme = i + 1;
        else if (iRangLigne < iRang)
            iApresAvant = i + 1;
        else if (iAvantApres < 0)
            iAvantApres = i;
    }
    if (iApresMeme >= 0)
        return iApresMeme;
    if (iApresAvant >= 0)
        return iApresAvant;
    if (iAvantApres >= 0)
        return iAvantApres;
    return aDoc.Count();
}

// The key part of an anecdote file name: the name itself or the part before
// its last dot.
QString CleFichierAnecdote(const QString &aNom)
{
    // "Toss_3.v2.pps" gives "Toss_3.v2", so it is not an anecdote of Toss_3. A name whose only dot
    // comes first, such as ".pps", is kept whole.
    const qsizetype iPoint = aNom.lastIndexOf(QLatin1Char('.'));
    return iPoint <= 0 ? aNom : aNom.left(iPoint);
}

bool EstAnecdoteDe(const QString &aNom, const QString &aCleCarte)
{
    return QString::compare(CleFichierAnecdote(aNom), aCleCarte, Qt::CaseInsensitive) == 0;
}

QString RenommeAnecdote(const QString &aNom, const QString &aNouvelleCle)
{
    // Keeps the old extension, dot included: "Toss_3.pps" with the key Nuggets_5 becomes
    // "Nuggets_5.pps"; a name without extension becomes the key alone.
    return aNouvelleCle + aNom.mid(CleFichierAnecdote(aNom).size());
}

// Anecdotes of a card follow it to a new key; files already named after the
// new key and belonging to no card go to the bin.
void DeplaceAnecdotes(TAtelierSpectacle::TEtat &aEtat, const QString &aAncienneCle,
                      const QString &aNouvelleCle)
{
    // mapAnecdotes links a file's lasting key to the name wanted for it in ppt/; an empty name
    // means the bin. Only names change here, the files move in Enregistre. The new key is cleared
    // first: done after the renaming, this loop would also throw away the files just renamed.
    for (auto it = aEtat.mapAnecdotes.begin(); it != aEtat.mapAnecdotes.end(); ++it) {
        if (EstAnecdoteDe(it.value(), aNouvelleCle))
            it.value().clear();
    }
    for (auto it = aEtat.mapAnecdotes.begin(); it != aEtat.mapAnecdotes.end(); ++it) {
        if (!it.value().isEmpty() && EstAnecdoteDe(it.value(), aAncienneCle) &&
            it.key() != QString())
            it.value() = RenommeAnecdote(it.value(), aNouvelleCle);
    }
}

// Emptying the name marks the file for the bin; Enregistre moves it there, and undoing the step
// before a saving leaves it where it was.
void JetteAnecdotes(TAtelierSpectacle::TEtat &aEtat, const QString &aCle)
{
    for (auto it = aEtat.mapAnecdotes.begin(); it != aEtat.mapAnecdotes.end(); ++it) {
        if (EstAnecdoteDe(it.value(), aCle))
            it.value().clear();
    }
}

// --- Settings file -------------------------------------------------------

// The section name of a header line, or false; matched as the settings
// reader matches it (trimmed, up to the first ']').
bool EnteteSection(const QString &aLigne, QString &aNom)
{
    // "[Toss] x" and the unclosed "[Toss" both give Toss. aNom is set only when the line is a
    // header.
    const QString sLigne = aLigne.trimmed();
    if (!sLigne.startsWith(QLatin1Char('[')))
        return false;
    qsizetype iFin = sLigne.indexOf(QLatin1Char(']'), 1);
    if (iFin < 0)
        iFin = sLigne.size();
    aNom = sLigne.mid(1, iFin - 1).trimmed();
    return true;
}

bool EstLigneCle(const QString &aLigne, QString &aCle)
{
    const QString sLigne = aLigne.trimmed();
    if (sLigne.isEmpty() || sLigne.startsWith(QLatin1Char(';')) ||
        sLigne.startsWith(QLatin1Char('#')))
        return false;
    const qsizetype iEgal = sLigne.indexOf(QLatin1Char('='));
    if (iEgal < 0)
        return false;
    aCle = sLigne.left(iEgal).trimmed();
    return !aCle.isEmpty();
}

// Header line of the first section named aSection ignoring case, and the end
// of that section (the next header or the end of the file).
int SectionReglages(const TDocumentTexte &aDoc, const QString &aSection, int &aFin)
{
    // For the lines "[A]", "x=1", "[B]" and section A, the result is 0 and aFin is 2. When the
    // section is missing the result is -1 and aFin is the line count; a later section of the same
    // name is not looked at.
    int iDebut = -1;
    for (int i = 0; i < aDoc.Count(); ++i) {
        QString sNom;
        if (!EnteteSection(aDoc.Ligne(i), sNom))
            continue;
        if (iDebut >= 0) {
            aFin = i;
            return iDebut;
        }
        if (QString::compare(sNom, aSection, Qt::CaseInsensitive) == 0)
            iDebut = i;
    }
    aFin = aDoc.Count();
    return iDebut;
}

int LigneReglage(const TDocumentTexte &aDoc, int aDebut, int aFin, const QString &aCle)
{
    for (int i = aDebut + 1; i < aFin; ++i) {
        QString sCle;
        if (EstLigneCle(aDoc.Ligne(i), sCle) &&
            QString::compare(sCle, aCle, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The line with its value replaced; the key, the spaces and quotes around the
// value stay as written.
QString RemplaceValeur(const QString &aLigne, const QString &aValeur)
{
    // With b.mp4, the line Video = "a.mp4" becomes Video = "b.mp4": iDebut stops at the opening
    // quote, iFin just after the closing one. For a key with nothing but spaces after '=', iDebut
    // reaches the end of the line and the value is appended.
    const qsizetype iEgal = aLigne.indexOf(QLatin1Char('='));
    qsizetype iDebut = iEgal + 1;
    while (iDebut < aLigne.size() && aLigne.at(iDebut).isSpace())
        ++iDebut;
    qsizetype iFin = aLigne.size();
    while (iFin > iDebut && aLigne.at(iFin - 1).isSpace())
        --iFin;
    const QString sAncienne = aLigne.mid(iDebut, iFin - iDebut);
    const bool bGuillemets = sAncienne.size() >= 2 && sAncienne.startsWith(QLatin1Char('"')) &&
        sAncienne.endsWith(QLatin1Char('"'));
    const QString sNouvelle = bGuillemets ? QLatin1Char('"') + aValeur + QLatin1Char('"') : aValeur;
    return aLigne.left(iDebut) + sNouvelle + aLigne.mid(iFin);
}

bool ChangeReglage(TDocumentTexte &aDoc, const QString &aSection, const QString &aCle,
                   const QString &aValeur)
{
    // A missing section or key is created, so this returns true on each path and callers can use
    // it directly as the result of their change.
    int iFin = 0;
    const int iDebut = SectionReglages(aDoc, aSection, iFin);
    if (iDebut < 0) {
        // A blank line separates the new section from the text before it, unless the file is empty
        // or already ends with one.
        if (aDoc.Count() > 0 && !aDoc.Ligne(aDoc.Count() - 1).trimmed().isEmpty())
            aDoc.InsereLigne(aDoc.Count(), QString());
        aDoc.InsereLigne(aDoc.Count(), QLatin1Char('[') + aSection + QLatin1Char(']'));
        aDoc.InsereLigne(aDoc.Count(), aCle + QLatin1Char('=') + aValeur);
        return true;
    }
    const int iLigne = LigneReglage(aDoc, iDebut, iFin, aCle);
    if (iLigne >= 0) {
        aDoc.RemplaceLigne(iLigne, RemplaceValeur(aDoc.Ligne(iLigne), aValeur));
        return true;
    }
    // After the section's last key, else right after its header.
    int iPosition = iDebut + 1;
    // Stopping at the last key rather than at iFin keeps the blank lines and comments before the
    // next header below the new key.
    for (int i = iDebut + 1; i < iFin; ++i) {
        QString sCle;
        if (EstLigneCle(aDoc.Ligne(i), sCle))
            iPosition = i + 1;
    }
    aDoc.InsereLigne(iPosition, aCle + QLatin1Char('=') + aValeur);
    return true;
}

// --- Files ---------------------------------------------------------------

QByteArray LitOctets(const QString &aChemin, bool *aExiste = nullptr)
{
    QFile oFichier(aChemin);
    if (aExiste)
        *aExiste = QFileInfo(aChemin).isFile();
    // A missing file reads as empty, so a show without its menus file still opens; a file that
    // exists but can't be opened throws.
    if (!QFileInfo(aChemin).isFile())
        return QByteArray();
    if (!oFichier.open(QIODevice::ReadOnly))
        throw EErreur(MessageOuvertureFichier(aChemin, QStringLiteral("Accès refusé.")));
    return oFichier.readAll();
}

const QStringList &FichiersTexte()
{
    // The order is shared with Documents and with lstDocs in Ouvre: loops pair a file with its
    // document by index, so a change here must be made in all three.
    static const QStringList lst = {TAtelierSpectacle::FichierCartes(),
                                    TAtelierSpectacle::FichierMenus(),
                                    TAtelierSpectacle::FichierReglages()};
    return lst;
}

QList<const TDocumentTexte *> Documents(const TAtelierSpectacle::TEtat &aEtat)
{
    return {&aEtat.docCartes, &aEtat.docMenus, &aEtat.docReglages};
}

bool EtatsEgaux(const TAtelierSpectacle::TEtat &a, const TAtelierSpectacle::TEtat &b)
{
    return a.mapAnecdotes == b.mapAnecdotes && a.docCartes == b.docCartes &&
        a.docMenus == b.docMenus && a.docReglages == b.docReglages;
}

} // namespace

QString TAtelierSpectacle::FichierCartes()
{
    return QStringLiteral("Typologie pédagogique.txt");
}
QString TAtelierSpectacle::FichierMenus()
{
    return QStringLiteral("Titre des menus.txt");
}
QString TAtelierSpectacle::FichierReglages()
{
    return QStringLiteral("crokaltamba.ini");
}
QString TAtelierSpectacle::DossierCorbeille()
{
    return QStringLiteral("corbeille/");
}

QStringList TAtelierSpectacle::ClesEpreuves()
{
    // The order matters, since PositionNouvelleLigne uses the index as the rank of a round. Keys
    // passed as aCleEpreuve are compared exactly with these spellings, whereas lines of the files
    // are matched loosely by AnalyseCarte.
    static const QStringList lst = {QStringLiteral("Toss"),          QStringLiteral("Nuggets"),
                                    QStringLiteral("SelouPoivre"),   QStringLiteral("MenusB"),
                                    QStringLiteral("MenusR"),        QStringLiteral("Addition"),
                                    QStringLiteral("CrokaldelaMort")};
    return lst;
}

QString TexteCadeau(bool aALAdversaire)
{
    return aALAdversaire ? QStringLiteral("Oui") : QStringLiteral("Non");
}

void TAtelierSpectacle::Ouvre(const QString &aDossier)
{
    sDossier = aDossier;
    // A plan left by an interrupted saving is carried out before anything is read, so that the
    // documents and the ppt/ listing show its result. A failure there does not stop the opening:
    // the reason is kept and ends in sErreur.
    QString sRaisonOperation;
    TermineOperationInterrompue(sDossier, &sRaisonOperation);
    TEtat oNouvel;
    mapEmpreintes.clear();
    QList<TDocumentTexte *> lstDocs = {&oNouvel.docCartes, &oNouvel.docMenus, &oNouvel.docReglages};
    for (int i = 0; i < FichiersTexte().size(); ++i) {
        const QByteArray oOctets = LitOctets(sDossier + FichiersTexte().at(i));
        *lstDocs[i] = TDocumentTexte::DepuisOctets(oOctets);
        mapEmpreintes.insert(FichiersTexte().at(i), Empreinte(oOctets));
    }
    mapEmplacements.clear();
    // Each file gets its name at opening as key in both maps: mapAnecdotes holds the name wanted
    // for it, mapEmplacements the path where it now lies. The key stays the same through renamings
    // and savings, which keeps the states of older undo steps usable.
    const QDir oPpt(sDossier + QStringLiteral("ppt"));
    for (const QString &sNom : oPpt.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        oNouvel.mapAnecdotes.insert(sNom, sNom);
        mapEmplacements.insert(sNom, QStringLiteral("ppt/") + sNom);
    }
    // Equal copies make EstModifie false. The undo lists belong to the state just replaced, and
    // clearing bCopieFaite makes the next saving keep a dated copy again.
    oEtat = oNouvel;
    oEtatEnregistre = oNouvel;
    lstAnnulation.clear();
    lstRetablissement.clear();
    bCopieFaite = false;
    sErreur = sRaisonOperation;
}

void TAtelierSpectacle::Recharge()
{
    Ouvre(sDossier);
    if (surChangement)
        surChangement();
}

QList<TAtelierSpectacle::TCarte> TAtelierSpectacle::Cartes(const QString &aCleEpreuve) const
{
    QList<TCarte> lstCartes;
    // Two lines with the same number give two entries that share the title and the anecdotes. A
    // line whose number can't be read is listed with neither.
    for (int i = 0; i < oEtat.docCartes.Count(); ++i) {
        TCarte oCarte;
        const QString &sLigne = oEtat.docCartes.Ligne(i);
        if (!AnalyseCarte(sLigne, oCarte.sCleEpreuve, oCarte.iNumero) ||
            oCarte.sCleEpreuve != aCleEpreuve)
            continue;
        oCarte.sCompetence = ValeurLigne(sLigne);
        oCarte.iLigne = i;
        if (oCarte.iNumero >= 0) {
            const QString sCle = CleCarte(aCleEpreuve, oCarte.iNumero);
            const int iTitre = LigneTitre(oEtat.docMenus, sCle);
            if (iTitre >= 0)
                oCarte.sTitreMenu = ValeurLigne(oEtat.docMenus.Ligne(iTitre));
            for (const QString &sNom : oEtat.mapAnecdotes) {
                if (!sNom.isEmpty() && EstAnecdoteDe(sNom, sCle))
                    oCarte.lstAnecdotes.append(sNom);
            }
        }
        lstCartes.append(oCarte);
    }
    return lstCartes;
}

bool TAtelierSpectacle::CarteExiste(const QString &aCleEpreuve, int aNumero) const
{
    return LigneCarte(oEtat.docCartes, aCleEpreuve, aNumero) >= 0;
}

int TAtelierSpectacle::ProchainNumero(const QString &aCleEpreuve) const
{
    // Gaps are not filled: cards 1, 2 and 5 give 6. An empty round gives 1, and unreadable
    // numbers, held as -1, do not count.
    int iMax = 0;
    for (const TCarte &oCarte : Cartes(aCleEpreuve))
        iMax = qMax(iMax, oCarte.iNumero);
    return iMax + 1;
}

// The path by which edits that move no file into place at once reach the state. aChangement works
// on a copy: when it returns false the copy is dropped, so a failure halfway leaves nothing
// changed, and sErreur holds the reason it set. A change without effect succeeds without an undo
// step or a call to the listener. Otherwise the step stores the state before and after, and the
// redo list is cleared, since its steps no longer follow from the new state.
bool TAtelierSpectacle::Modifie(const QString &aLibelle,
                                const std::function<bool(TEtat &)> &aChangement)
{
    sErreur.clear();
    TEtat oNouvel = oEtat;
    if (!aChangement(oNouvel))
        return false;
    if (EtatsEgaux(oNouvel, oEtat))
        return true;
    lstAnnulation.append(TPas {aLibelle, oEtat, oNouvel, {}});
    lstRetablissement.clear();
    oEtat = oNouvel;
    Change();
    return true;
}

void TAtelierSpectacle::Change()
{
    EcritReprise();
    if (surChangement)
        surChangement();
}

int TAtelierSpectacle::AjouteCarte(const QString &aCleEpreuve, const QString &aCompetence)
{
    if (!ClesEpreuves().contains(aCleEpreuve)) {
        sErreur = QStringLiteral("Épreuve inconnue : ") + aCleEpreuve;
        return -1;
    }
    // Both the label and the line need the number, so it is worked out before Modifie; the change
    // runs at once on a copy of the same state, so the number is still free there.
    const int iNumero = ProchainNumero(aCleEpreuve);
    Modifie(QStringLiteral("Ajouter la carte ") + CleCarte(aCleEpreuve, iNumero), [&](TEtat &e) {
        e.docCartes.InsereLigne(PositionNouvelleLigne(e.docCartes, aCleEpreuve),
                                CleCarte(aCleEpreuve, iNumero) + QLatin1Char(';') + aCompetence);
        return true;
    });
    return iNumero;
}

int TAtelierSpectacle::DupliqueCarte(const QString &aCleEpreuve, int aNumero)
{
    // The new card takes the competence and the menu title, under a number after the round's
    // highest; the anecdotes stay with the first card.
    const int iLigne = LigneCarte(oEtat.docCartes, aCleEpreuve, aNumero);
    if (iLigne < 0) {
        sErreur = MessageCarteAbsente(aCleEpreuve, aNumero);
        return -1;
    }
    const int iNumero = ProchainNumero(aCleEpreuve);
    const QString sCompetence = ValeurLigne(oEtat.docCartes.Ligne(iLigne));
    Modifie(QStringLiteral("Dupliquer la carte ") + CleCarte(aCleEpreuve, aNumero), [&](TEtat &e) {
        const QString sNouvelle = CleCarte(aCleEpreuve, iNumero);
        e.docCartes.InsereLigne(PositionNouvelleLigne(e.docCartes, aCleEpreuve),
                                sNouvelle + QLatin1Char(';') + sCompetence);
        const int iTitre = LigneTitre(e.docMenus, CleCarte(aCleEpreuve, aNumero));
        if (iTitre >= 0)
            e.docMenus.InsereLigne(PositionNouvelleLigne(e.docMenus, aCleEpreuve),
                                   sNouvelle + QLatin1Char(';') +
                                       ValeurLigne(e.docMenus.Ligne(iTitre)));
        return true;
    });
    return iNumero;
}

bool TAtelierSpectacle::SupprimeCartes(const QString &aCleEpreuve, const QList<int> &aNumeros)
{
    return Modifie(QStringLiteral("Supprimer %n carte(s)")
                       .replace(QStringLiteral("%n"), QString::number(aNumeros.size())),
                   [&](TEtat &e) {
                       // If one number is missing, none of the cards is removed: returning false
                       // makes Modifie drop the copy. The line is looked up again for each number
                       // because each removal shifts the lines below.
                       for (const int iNumero : aNumeros) {
                           const int iLigne = LigneCarte(e.docCartes, aCleEpreuve, iNumero);
                           if (iLigne < 0) {
                               sErreur = MessageCarteAbsente(aCleEpreuve, iNumero);
                               return false;
                           }
                           e.docCartes.SupprimeLigne(iLigne);
                           // A second line of the same card keeps its title and anecdote.
                           if (LigneCarte(e.docCartes, aCleEpreuve, iNumero) >= 0)
                               continue;
                           const QString sCle = CleCarte(aCleEpreuve, iNumero);
                           const int iTitre = LigneTitre(e.docMenus, sCle);
                           if (iTitre >= 0)
                               e.docMenus.SupprimeLigne(iTitre);
                           JetteAnecdotes(e, sCle);
                       }
                       return true;
                   });
}

bool TAtelierSpectacle::ChangeCompetence(const QString &aCleEpreuve, const QList<int> &aNumeros,
                                         const QString &aCompetence)
{
    return Modifie(QStringLiteral("Changer la compétence"), [&](TEtat &e) {
        for (const int iNumero : aNumeros) {
            const int iLigne = LigneCarte(e.docCartes, aCleEpreuve, iNumero);
            if (iLigne < 0) {
                sErreur = MessageCarteAbsente(aCleEpreuve, iNumero);
                return false;
            }
            RemplaceValeurLigne(e.docCartes, iLigne, aCompetence);
        }
        return true;
    });
}

int TAtelierSpectacle::DeplaceCarte(const QString &aCleEpreuve, int aNumero,
                                    const QString &aCleDestination)
{
    if (!ClesEpreuves().contains(aCleDestination) || aCleDestination == aCleEpreuve) {
        sErreur = QStringLiteral("Épreuve de destination invalide.");
        return -1;
    }
    // The card does not keep its number: it goes after the highest of the destination, so Toss_3
    // moved to a round ending at 7 becomes number 8 there.
    const int iNouveau = ProchainNumero(aCleDestination);
    const bool bFait = Modifie(
        QStringLiteral("Déplacer la carte ") + CleCarte(aCleEpreuve, aNumero), [&](TEtat &e) {
            const int iLigne = LigneCarte(e.docCartes, aCleEpreuve, aNumero);
            if (iLigne < 0) {
                sErreur = MessageCarteAbsente(aCleEpreuve, aNumero);
                return false;
            }
            const QString sAncienne = CleCarte(aCleEpreuve, aNumero);
            const QString sNouvelle = CleCarte(aCleDestination, iNouveau);
            const QString sCompetence = ValeurLigne(e.docCartes.Ligne(iLigne));
            e.docCartes.SupprimeLigne(iLigne);
            e.docCartes.InsereLigne(PositionNouvelleLigne(e.docCartes, aCleDestination),
                                    sNouvelle + QLatin1Char(';') + sCompetence);
            // A menu title follows between the two menus' tables only.
            const int iTitre = LigneTitre(e.docMenus, sAncienne);
            if (iTitre >= 0) {
                const QString sTitre = ValeurLigne(e.docMenus.Ligne(iTitre));
                e.docMenus.SupprimeLigne(iTitre);
                if (aCleDestination.startsWith(QStringLiteral("Menus")))
                    e.docMenus.InsereLigne(PositionNouvelleLigne(e.docMenus, aCleDestination),
                                           sNouvelle + QLatin1Char(';') + sTitre);
            }
            DeplaceAnecdotes(e, sAncienne, sNouvelle);
            return true;
        });
    return bFait ? iNouveau : -1;
}

bool TAtelierSpectacle::RenumeroteCarte(const QString &aCleEpreuve, int aNumero, int aNouveau)
{
    if (aNouveau < 0) {
        sErreur = QStringLiteral("Le numéro doit être un nombre entier positif.");
        return false;
    }
    if (aNouveau == aNumero)
        return true;
    // A taken number is refused, not swapped. To exchange cards 1 and 2, go through a free number:
    // 1 to 9, 2 to 1, then 9 to 2; Enregistre sees only the final names.
    if (CarteExiste(aCleEpreuve, aNouveau)) {
        sErreur = QStringLiteral("Le numéro ") + QString::number(aNouveau) +
            QStringLiteral(" est déjà pris dans cette épreuve.");
        return false;
    }
    return Modifie(
        QStringLiteral("Renuméroter la carte ") + CleCarte(aCleEpreuve, aNumero), [&](TEtat &e) {
            const int iLigne = LigneCarte(e.docCartes, aCleEpreuve, aNumero);
            if (iLigne < 0) {
                sErreur = MessageCarteAbsente(aCleEpreuve, aNumero);
                return false;
            }
            // The round part stays as written; the number is written plainly.
            const QString &sLigne = e.docCartes.Ligne(iLigne);
            // "Menus B_4;x" with 7 becomes "Menus B_7;x". AnalyseCarte accepted the line, so '_'
            // and ';' are both there, in that order.
            const qsizetype iSouligne = sLigne.indexOf(QLatin1Char('_'));
            const qsizetype iSep = sLigne.indexOf(QLatin1Char(';'));
            e.docCartes.RemplaceLigne(
                iLigne, sLigne.left(iSouligne + 1) + QString::number(aNouveau) + sLigne.mid(iSep));
            const QString sAncienne = CleCarte(aCleEpreuve, aNumero);
            const QString sNouvelle = CleCarte(aCleEpreuve, aNouveau);
            // The number is free among the cards, so a title already under it belongs to none and
            // would end up beside the moved one with the same key. It goes first, and the card's
            // own title is looked up afterwards because the removal shifts the lines.
            const int iTitreOccupe = LigneTitre(e.docMenus, sNouvelle);
            if (iTitreOccupe >= 0)
                e.docMenus.SupprimeLigne(iTitreOccupe);
            const int iTitre = LigneTitre(e.docMenus, sAncienne);
            if (iTitre >= 0) {
                const QString &sTitre = e.docMenus.Ligne(iTitre);
                e.docMenus.RemplaceLigne(iTitre,
                                         sTitre.left(sTitre.indexOf(QLatin1Char('_')) + 1) +
                                             QString::number(aNouveau) +
                                             sTitre.mid(sTitre.indexOf(QLatin1Char(';'))));
            }
            DeplaceAnecdotes(e, sAncienne, sNouvelle);
            return true;
        });
}

bool TAtelierSpectacle::ChangeTitreMenu(const QString &aCleEpreuve, int aNumero,
                                        const QString &aTitre)
{
    // A line break would split the title into a second line of the menus file. Only rounds whose
    // key starts with Menus take a title here.
    if (!aCleEpreuve.startsWith(QStringLiteral("Menus")) || aTitre.contains(QLatin1Char('\n')) ||
        aTitre.contains(QLatin1Char('\r'))) {
        sErreur = QStringLiteral("Titre de menu invalide.");
        return false;
    }
    return Modifie(QStringLiteral("Changer le titre du menu"), [&](TEtat &e) {
        const QString sCle = CleCarte(aCleEpreuve, aNumero);
        const int iTitre = LigneTitre(e.docMenus, sCle);
        if (iTitre >= 0) {
            RemplaceValeurLigne(e.docMenus, iTitre, aTitre);
        } else {
            e.docMenus.InsereLigne(PositionNouvelleLigne(e.docMenus, aCleEpreuve),
                                   sCle + QLatin1Char(';') + aTitre);
        }
        return true;
    });
}

QString TAtelierSpectacle::ValeurReglage(const QString &aSection, const QString &aCle) const
{
    // A missing section, a missing key and an empty value all come back as an empty string. One
    // pair of surrounding quotes is taken off, so Video = "a.mp4" gives a.mp4; RemplaceValeur
    // keeps that pair when the value is changed.
    int iFin = 0;
    const int iDebut = SectionReglages(oEtat.docReglages, aSection, iFin);
    if (iDebut < 0)
        return QString();
    const int iLigne = LigneReglage(oEtat.docReglages, iDebut, iFin, aCle);
    if (iLigne < 0)
        return QString();
    const QString sLigne = oEtat.docReglages.Ligne(iLigne).trimmed();
    QString sValeur = sLigne.mid(sLigne.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (sValeur.size() >= 2 && sValeur.startsWith(QLatin1Char('"')) &&
        sValeur.endsWith(QLatin1Char('"')))
        sValeur = sValeur.mid(1, sValeur.size() - 2);
    return sValeur;
}

bool TAtelierSpectacle::ChangeNbMiams(const QString &aSection, int aNbMiams)
{
    if (aNbMiams < 0) {
        sErreur = QStringLiteral("Le nombre de Miams doit être un nombre entier positif.");
        return false;
    }
    return Modifie(QStringLiteral("Miams de ") + aSection, [&](TEtat &e) {
        return ChangeReglage(e.docReglages, aSection, QStringLiteral("NbMiams"),
                             QString::number(aNbMiams));
    });
}

bool TAtelierSpectacle::ChangeCadeau(const QString &aSection, bool aALAdversaire)
{
    return Modifie(QStringLiteral("À l'adversaire pour ") + aSection, [&](TEtat &e) {
        return ChangeReglage(e.docReglages, aSection, QStringLiteral("Cadeau"),
                             TexteCadeau(aALAdversaire));
    });
}

bool TAtelierSpectacle::ChangeVideo(const QString &aSection, const QString &aFichier)
{
    if (aFichier.contains(QLatin1Char('\n')) || aFichier.contains(QLatin1Char('\r'))) {
        sErreur = QStringLiteral("Nom de fichier invalide.");
        return false;
    }
    return Modifie(QStringLiteral("Média de ") + aSection, [&](TEtat &e) {
        return ChangeReglage(e.docReglages, aSection, QStringLiteral("Video"), aFichier);
    });
}

int TAtelierSpectacle::NbLignesWindows1252() const
{
    int n = 0;
    for (const TDocumentTexte *pDoc : Documents(oEtat))
        n += int(pDoc->LignesWindows1252().size());
    return n;
}

bool TAtelierSpectacle::ReparAccents()
{
    return Modifie(QStringLiteral("Réparer les accents"), [](TEtat &e) {
        e.docCartes.ReparAccents();
        e.docMenus.ReparAccents();
        e.docReglages.ReparAccents();
        return true;
    });
}

void TAtelierSpectacle::AppliqueEtat(const TEtat &aEtat, const QString &aLibelle)
{
    // Takes the three texts whole but merges the anecdotes entry by entry: entries known here and
    // absent from aEtat keep their current name. Since it goes through Modifie, coming back to a
    // version or a recovery file can be undone.
    Modifie(aLibelle, [&](TEtat &e) {
        e.docCartes = aEtat.docCartes;
        e.docMenus = aEtat.docMenus;
        e.docReglages = aEtat.docReglages;
        // Only the anecdotes known here can be placed: those of ppt/ and
        // those dropped, waiting in the bin.
        for (auto it = aEtat.mapAnecdotes.cbegin(); it != aEtat.mapAnecdotes.cend(); ++it) {
            // After a restart mapEmplacements knows only ppt/, so a dropped anecdote named by the
            // recovery file is registered again here, provided its file is still in the bin. Keys
            // that stay unknown are skipped, as Enregistre would have no place to move them from.
            if (!e.mapAnecdotes.contains(it.key()) && it.key().startsWith(DossierCorbeille()) &&
                CheminRelatifSur(it.key()) && QFileInfo(sDossier + it.key()).isFile())
                mapEmplacements.insert(it.key(), it.key());
            if (e.mapAnecdotes.contains(it.key()) || mapEmplacements.contains(it.key()))
                e.mapAnecdotes[it.key()] = it.value();
        }
        return true;
    });
}

QList<TConstat> TAtelierSpectacle::Verifie(const IControleMedias *aMedias) const
{
    // The check receives the texts from memory under their paths on disk, so edits not yet saved
    // are examined too.
    QMap<QString, QByteArray> mapTextes;
    const QList<const TDocumentTexte *> lstDocs = Documents(oEtat);
    for (int i = 0; i < FichiersTexte().size(); ++i) {
        // A missing file that was not edited stays missing for the check.
        const QString sChemin = sDossier + FichiersTexte().at(i);
        if (QFileInfo(sChemin).isFile() || lstDocs.at(i)->Count() > 0)
            mapTextes.insert(sChemin, lstDocs.at(i)->Octets());
    }
    return VerifieShow(sDossier, sDossier + FichierReglages(), mapTextes, aMedias);
}

bool TAtelierSpectacle::ImporteCartes(const QList<TCarteImportee> &aCartes)
{
    return Modifie(QStringLiteral("Importer %1 carte(s)").arg(aCartes.size()), [&](TEtat &e) {
        // One row with an unknown round drops the whole import. Rows apply in order, so a later
        // row with the same round and number overwrites the competence of an earlier one.
        for (const TCarteImportee &oCarte : aCartes) {
            if (!ClesEpreuves().contains(oCarte.sCleEpreuve)) {
                sErreur = QStringLiteral("Épreuve inconnue : ") + oCarte.sCleEpreuve;
                return false;
            }
            int iNumero = oCarte.iNumero;
            // Counted in the copy being built, not with ProchainNumero, which reads the current
            // state and would give the same number to each new row. In a round ending at 4, two
            // new rows become 5 and 6.
            if (iNumero < 0) {
                // The next free number: after the round's highest.
                iNumero = 1;
                for (int i = 0; i < e.docCartes.Count(); ++i) {
                    QString sEpreuve;
                    int n = -1;
                    if (AnalyseCarte(e.docCartes.Ligne(i), sEpreuve, n) &&
                        sEpreuve == oCarte.sCleEpreuve)
                        iNumero = qMax(iNumero, n + 1);
                }
            }
            const QString sCle = CleCarte(oCarte.sCleEpreuve, iNumero);
            const int iLigne = LigneCarte(e.docCartes, oCarte.sCleEpreuve, iNumero);
            if (iLigne >= 0) {
                RemplaceValeurLigne(e.docCartes, iLigne, oCarte.sCompetence);
            } else {
                e.docCartes.InsereLigne(PositionNouvelleLigne(e.docCartes, oCarte.sCleEpreuve),
                                        sCle + QLatin1Char(';') + oCarte.sCompetence);
            }
            // An empty title leaves an existing title line as it is; it does not erase it.
            if (oCarte.sTitreMenu.isEmpty() ||
                !oCarte.sCleEpreuve.startsWith(QStringLiteral("Menus")))
                continue;
            const int iTitre = LigneTitre(e.docMenus, sCle);
            if (iTitre >= 0) {
                RemplaceValeurLigne(e.docMenus, iTitre, oCarte.sTitreMenu);
            } else {
                e.docMenus.InsereLigne(PositionNouvelleLigne(e.docMenus, oCarte.sCleEpreuve),
                                       sCle + QLatin1Char(';') + oCarte.sTitreMenu);
            }
        }
        return true;
    });
}

namespace {

const QStringList &ContenuSpectacle()
{
    // What makes up the show when it is set aside. The sessions and corbeille folders are not in
    // the list, so they stay in place.
    static const QStringList lst = {TAtelierSpectacle::FichierCartes(),
                                    TAtelierSpectacle::FichierMenus(),
                                    TAtelierSpectacle::FichierReglages(),
                                    QStringLiteral("son"),
                                    QStringLiteral("vid"),
                                    QStringLiteral("img"),
                                    QStringLiteral("ppt"),
                                    QStringLiteral("font")};
    return lst;
}

// Copies a file or a folder with its content; false at the first failure.
bool CopieArbre(const QString &aSource, const QString &aCible)
{
    const QFileInfo oSource(aSource);
    // QFile::copy does not overwrite, so an existing target fails. After a failure the part
    // already copied remains, for the caller to remove.
    if (oSource.isFile())
        return QFile::copy(aSource, aCible);
    if (!QDir().mkpath(aCible))
        return false;
    for (const QFileInfo &oEntree : QDir(aSource).entryInfoList(
             QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!CopieArbre(oEntree.filePath(), aCible + QLatin1Char('/') + oEntree.fileName()))
            return false;
    }
    return true;
}

} // namespace

QString TAtelierSpectacle::RepartDeLExemple(const QString &aDossierExemple)
{
    if (!QFileInfo(aDossierExemple + FichierCartes()).isFile())
        throw EErreur(QStringLiteral("Spectacle d'exemple introuvable : ") +
                      QDir::toNativeSeparators(aDossierExemple));
    const QString sDeCote = QStringLiteral("spectacle mis de côté ") + Horodatage();
    const QString sCheminDeCote = sDossier + sDeCote + QLatin1Char('/');
    if (!QDir().mkpath(sCheminDeCote))
        throw EErreur(
            MessageEcritureFichier(sCheminDeCote, QStringLiteral("Dossier impossible à créer.")));
    QStringList lstDeplaces, lstCopies;
    // Undoes both phases. Copies are deleted first, because the items set aside go back to the
    // same names and QFile::rename refuses a name already taken.
    auto RemetEnPlace = [&] {
        for (const QString &sNom : std::as_const(lstCopies)) {
            if (QFileInfo(sDossier + sNom).isDir())
                QDir(sDossier + sNom).removeRecursively();
            else
                QFile::remove(sDossier + sNom);
        }
        for (const QString &sNom : std::as_const(lstDeplaces))
            QFile::rename(sCheminDeCote + sNom, sDossier + sNom);
    };
    for (const QString &sNom : ContenuSpectacle()) {
        if (!QFileInfo::exists(sDossier + sNom))
            continue;
        if (!QFile::rename(sDossier + sNom, sCheminDeCote + sNom)) {
            RemetEnPlace();
            throw EErreur(MessageEcritureFichier(
                sDossier + sNom, QStringLiteral("Impossible de le mettre de côté.")));
        }
        lstDeplaces.append(sNom);
    }
    for (const QString &sNom : ContenuSpectacle()) {
        if (!QFileInfo::exists(aDossierExemple + sNom))
            continue;
        // Listed before the copy starts, so that RemetEnPlace also removes a folder copied
        // halfway.
        lstCopies.append(sNom);
        if (!CopieArbre(aDossierExemple + sNom, sDossier + sNom)) {
            RemetEnPlace();
            throw EErreur(MessageEcritureFichier(sDossier + sNom,
                                                 QStringLiteral("La copie du spectacle d'exemple "
                                                                "a échoué.")));
        }
    }
    // The sample's files may be read-only where they come from.
    for (const QString &sNom : {FichierCartes(), FichierMenus(), FichierReglages()})
        QFile::setPermissions(sDossier + sNom,
                              QFile::permissions(sDossier + sNom) | QFile::WriteOwner |
                                  QFile::ReadOwner);
    // The recovery file describes the show just set aside; left in place, RepriseDisponible could
    // report it against the sample.
    OublieReprise();
    Ouvre(sDossier);
    if (surChangement)
        surChangement();
    return sDeCote;
}

bool TAtelierSpectacle::DeposeFichiers(const QList<TFichierDepose> &aFichiers,
                                       const QString &aLibelle, const QString &aSection)
{
    // This edit puts files in place at once, so it builds its own TPas with lstFichiers filled
    // instead of using Modifie. It has two phases: each new file is first prepared under a
    // temporary name next to its target, then DeplaceFichiers exchanges them as one group. A copy
    // that fails in the first phase therefore leaves the files in place untouched. The settings
    // change stays in memory until Enregistre.
    sErreur.clear();
    TEtat oNouvel = oEtat;
    if (!aSection.isEmpty() && !aFichiers.isEmpty() &&
        !ChangeReglage(oNouvel.docReglages, aSection, QStringLiteral("Video"),
                       aFichiers.first().sCible.section(QLatin1Char('/'), 1)))
        return false;
    // First every new file beside its place, under a name of its own.
    QStringList lstTemporaires;
    auto Echec = [&](const QString &aRaison) {
        for (const QString &sTemp : std::as_const(lstTemporaires))
            QFile::remove(sDossier + sTemp);
        sErreur = aRaison;
        return false;
    };
    for (const TFichierDepose &oFichier : aFichiers) {
        // A '/' is required as well, so a bare file name such as "a.mp4" is refused.
        if (!CheminRelatifSur(oFichier.sCible) || !oFichier.sCible.contains(QLatin1Char('/')))
            return Echec(QStringLiteral("Nom de fichier refusé : ") + oFichier.sCible);
        const QString sTemp = QFileInfo(oFichier.sCible).path() + QStringLiteral("/~atelier-") +
            QString::number(lstTemporaires.size() + 1) + QStringLiteral(".tmp");
        QDir().mkpath(sDossier + QFileInfo(oFichier.sCible).path());
        QFile::remove(sDossier + sTemp);
        if (oFichier.sSource.isEmpty()) {
            try {
                EcritFichierAtomique(sDossier + sTemp, oFichier.oOctets);
            } catch (const EErreur &e) {
                return Echec(e.Message());
            }
            lstTemporaires.append(sTemp);
        } else {
            // Registered before the copy, so that Echec also removes a partial file.
            lstTemporaires.append(sTemp);
            if (!QFile::copy(oFichier.sSource, sDossier + sTemp))
                return Echec(MessageEcritureFichier(sDossier + oFichier.sCible,
                                                    QStringLiteral("La copie de « ") +
                                                        QDir::toNativeSeparators(oFichier.sSource) +
                                                        QStringLiteral(" » a échoué.")));
            // A copy of a read-only file stays writable, so that it can be replaced.
            QFile::setPermissions(sDossier + sTemp,
                                  QFile::permissions(sDossier + sTemp) | QFile::WriteOwner |
                                      QFile::ReadOwner);
        }
    }
    // Then each in its place, the file there going to the bin; a failure
    // puts back what was done.
    TPas oPas {aLibelle, oEtat, oNouvel, {}};
    // Bin names are chosen before any file moves, so two targets with the same file name would get
    // the same one from the disk check alone; the reserved list keeps them apart.
    QStringList lstReserves;
    for (int i = 0; i < aFichiers.size(); ++i) {
        TRemplacement oRemplacement {aFichiers.at(i).sCible, QString(), lstTemporaires.at(i)};
        // With no file at the target sAncien stays empty, which tells DeplaceFichiers that there
        // is nothing to put back when undoing.
        if (QFileInfo::exists(sDossier + oRemplacement.sCible))
            oRemplacement.sAncien =
                NomCorbeilleLibre(QFileInfo(oRemplacement.sCible).fileName(), &lstReserves);
        oPas.lstFichiers.append(oRemplacement);
    }
    if (!DeplaceFichiers(oPas, false))
        return Echec(sErreur);
    // The names the new files take in the bin are given when undone.
    for (TRemplacement &oRemplacement : oPas.lstFichiers)
        oRemplacement.sNouveau.clear();
    lstAnnulation.append(oPas);
    lstRetablissement.clear();
    oEtat = oNouvel;
    Change();
    return true;
}

QStringList TAtelierSpectacle::ExtensionsAnecdotes()
{
    return {QStringLiteral("pps"), QStringLiteral("ppsx"), QStringLiteral("txt"),
            QStringLiteral("ppt"), QStringLiteral("pptx"), QStringLiteral("mp3"),
            QStringLiteral("mp4")};
}

bool TAtelierSpectacle::DeposeAnecdote(const QString &aSource, const QString &aCleEpreuve,
                                       int aNumero)
{
    sErreur.clear();
    const QString sExtension = QFileInfo(aSource).suffix().toLower();
    if (!ExtensionsAnecdotes().contains(sExtension)) {
        sErreur = QStringLiteral("Une anecdote est un fichier ") +
            ExtensionsAnecdotes().join(QStringLiteral(", ")) +
            QStringLiteral(" : le programme n'ouvre pas les fichiers « .") +
            QFileInfo(aSource).suffix() +
            QStringLiteral(" ». Enregistrez-la dans l'un de ces formats (un diaporama en .ppsx, "
                           "par exemple).");
        return false;
    }
    if (!CarteExiste(aCleEpreuve, aNumero)) {
        sErreur = MessageCarteAbsente(aCleEpreuve, aNumero);
        return false;
    }
    const QString sCle = CleCarte(aCleEpreuve, aNumero);
    const QString sNom = sCle + QLatin1Char('.') + sExtension;
    // Kept in the bin until the saving puts it in ppt/; its place there names it.
    const QString sDepot = NomCorbeilleLibre(QStringLiteral("déposé ") + sNom);
    QDir().mkpath(sDossier + DossierCorbeille());
    if (!QFile::copy(aSource, sDossier + sDepot)) {
        sErreur = MessageEcritureFichier(sDossier + sDepot,
                                         QStringLiteral("La copie de « ") +
                                             QDir::toNativeSeparators(aSource) +
                                             QStringLiteral(" » a échoué."));
        return false;
    }
    QFile::setPermissions(sDossier + sDepot,
                          QFile::permissions(sDossier + sDepot) | QFile::WriteOwner |
                              QFile::ReadOwner);
    // Registered outside the state, so it survives an undo: Enregistre then finds the file and
    // leaves it in the bin, and a redo can still place it.
    mapEmplacements.insert(sDepot, sDepot);
    return Modifie(QStringLiteral("Anecdote de la carte ") + sCle, [&](TEtat &e) {
        // The card's earlier anecdotes are marked for the bin before the new one is added; the
        // other way round, the new one would be marked too.
        JetteAnecdotes(e, sCle);
        e.mapAnecdotes.insert(sDepot, sNom);
        return true;
    });
}

QString TAtelierSpectacle::LibelleAnnulation() const
{
    return lstAnnulation.isEmpty() ? QString() : lstAnnulation.last().sLibelle;
}

QString TAtelierSpectacle::LibelleRetablissement() const
{
    return lstRetablissement.isEmpty() ? QString() : lstRetablissement.last().sLibelle;
}

bool TAtelierSpectacle::Annule()
{
    sErreur.clear();
    if (lstAnnulation.isEmpty())
        return true;
    // Files move first. If that fails the step stays in the list and the state is unchanged, so
    // the call can be repeated. The step is passed by reference because DeplaceFichiers fills in
    // its bin names, which Refait needs later; it must be copied only afterwards.
    if (!DeplaceFichiers(lstAnnulation.last(), true))
        return false;
    TPas oPas = lstAnnulation.takeLast();
    oEtat = oPas.oAvant;
    lstRetablissement.append(oPas);
    Change();
    return true;
}

bool TAtelierSpectacle::Refait()
{
    sErreur.clear();
    if (lstRetablissement.isEmpty())
        return true;
    // Annule has stored in sNouveau the bin name of each new file, so redoing takes the files back
    // from there.
    if (!DeplaceFichiers(lstRetablissement.last(), false))
        return false;
    TPas oPas = lstRetablissement.takeLast();
    oEtat = oPas.oApres;
    lstAnnulation.append(oPas);
    Change();
    return true;
}

QString TAtelierSpectacle::NomCorbeilleLibre(const QString &aNom, QStringList *aReserves) const
{
    const QString sBase = DossierCorbeille() + Horodatage() + QLatin1Char(' ');
    QString sNom = sBase + aNom;
    // The stamp has a precision of one second, so names can collide: another "a.mp4" in the same
    // second gets "(2) a.mp4" after the stamp. Names in aReserves count as taken although no such
    // file exists yet.
    for (int i = 2; QFileInfo::exists(sDossier + sNom) || (aReserves && aReserves->contains(sNom));
         ++i)
        sNom = sBase + QStringLiteral("(") + QString::number(i) + QStringLiteral(") ") + aNom;
    if (aReserves)
        aReserves->append(sNom);
    return sNom;
}

bool TAtelierSpectacle::DeplaceFichiers(TPas &aPas, bool aAnnuler)
{
    // Each renaming, in the order it must be done; undone in reverse on a
    // failure, so that a step is moved whole or not at all.
    QList<QPair<QString, QString>> lstRenommages;
    // Undoing goes through the files backwards. For a vid/a.mp4 that replaced a file, the new one
    // goes to the bin, then the old one returns to vid/a.mp4; the place must be emptied first
    // because a move onto an existing file is refused below.
    if (aAnnuler) {
        QStringList lstReserves;
        for (auto it = aPas.lstFichiers.rbegin(); it != aPas.lstFichiers.rend(); ++it) {
            if (it->sNouveau.isEmpty())
                it->sNouveau = NomCorbeilleLibre(QFileInfo(it->sCible).fileName(), &lstReserves);
            lstRenommages.append({it->sCible, it->sNouveau});
            if (!it->sAncien.isEmpty())
                lstRenommages.append({it->sAncien, it->sCible});
        }
    } else {
        for (const TRemplacement &oFichier : std::as_const(aPas.lstFichiers)) {
            if (!oFichier.sAncien.isEmpty())
                lstRenommages.append({oFichier.sCible, oFichier.sAncien});
            lstRenommages.append({oFichier.sNouveau, oFichier.sCible});
        }
    }
    QDir().mkpath(sDossier + DossierCorbeille());
    QList<QPair<QString, QString>> lstFaits;
    for (const auto &oRenommage : std::as_const(lstRenommages)) {
        const QString sDe = sDossier + oRenommage.first;
        const QString sVers = sDossier + oRenommage.second;
        if (!QFileInfo::exists(sDe))
            continue; // gone meanwhile (put away by hand): nothing to move
        QDir().mkpath(QFileInfo(sVers).absolutePath());
        if (QFileInfo::exists(sVers) || !QFile::rename(sDe, sVers)) {
            // Only renamings really done are in lstFaits; running them backwards frees each name
            // before it is needed again.
            for (auto it = lstFaits.crbegin(); it != lstFaits.crend(); ++it)
                QFile::rename(sDossier + it->second, sDossier + it->first);
            sErreur = QStringLiteral("Impossible de déplacer « ") +
                QDir::toNativeSeparators(oRenommage.first) + QStringLiteral(" » vers « ") +
                QDir::toNativeSeparators(oRenommage.second) +
                QStringLiteral(" » : fermez le programme qui s'en sert, puis réessayez.");
            return false;
        }
        lstFaits.append(oRenommage);
    }
    return true;
}

bool TAtelierSpectacle::EstModifie() const
{
    return !EtatsEgaux(oEtat, oEtatEnregistre);
}

QByteArray TAtelierSpectacle::OctetsDisque(const QString &aFichier) const
{
    return LitOctets(sDossier + aFichier);
}

QStringList TAtelierSpectacle::FichiersChangesAilleurs() const
{
    QStringList lstFichiers;
    for (const QString &sFichier : FichiersTexte()) {
        try {
            // A file missing at opening has the fingerprint of empty bytes, so it counts as
            // unchanged while it is still missing. One that can't be read counts as changed, which
            // makes Enregistre stop unless it is told to keep both.
            if (Empreinte(OctetsDisque(sFichier)) != mapEmpreintes.value(sFichier))
                lstFichiers.append(sFichier);
        } catch (const EErreur &) {
            lstFichiers.append(sFichier);
        }
    }
    return lstFichiers;
}

QStringList TAtelierSpectacle::Versions() const
{
    QStringList lstVersions =
        QDir(DossierVersions(sDossier)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    std::reverse(lstVersions.begin(), lstVersions.end());
    return lstVersions;
}

bool TAtelierSpectacle::RevientAVersion(const QString &aVersion)
{
    // Only names from the listing are accepted, so aVersion can't carry a path of its own.
    if (!Versions().contains(aVersion)) {
        sErreur = QStringLiteral("Version introuvable : ") + aVersion;
        return false;
    }
    const QString sChemin = DossierVersions(sDossier) + aVersion + QLatin1Char('/');
    // Starts from the current state, so the anecdotes stay as they are: a version folder holds
    // just the three texts. A text missing from it comes back empty. The show's own files are not
    // touched until the next Enregistre.
    TEtat oVersion = oEtat;
    try {
        oVersion.docCartes = TDocumentTexte::DepuisOctets(LitOctets(sChemin + FichierCartes()));
        oVersion.docMenus = TDocumentTexte::DepuisOctets(LitOctets(sChemin + FichierMenus()));
        oVersion.docReglages = TDocumentTexte::DepuisOctets(LitOctets(sChemin + FichierReglages()));
    } catch (const EErreur &e) {
        sErreur = e.Message();
        return false;
    }
    AppliqueEtat(oVersion, QStringLiteral("Revenir à la version du ") + aVersion);
    return true;
}

void TAtelierSpectacle::Enregistre(bool aGarderLesDeux)
{
    // Saving runs in this order: detect outside changes, keep copies of what is on disk, plan the
    // renamings and the texts, write the plan, carry it out, then update the maps and
    // fingerprints. An error while planning throws before the plan exists, so the show's texts and
    // anecdotes have not been touched.
    const QStringList lstChanges = FichiersChangesAilleurs();
    if (!lstChanges.isEmpty() && !aGarderLesDeux)
        throw EErreur(QStringLiteral("Modifié hors de l'atelier depuis son chargement : ") +
                      lstChanges.join(QStringLiteral(", ")) +
                      QStringLiteral(". Rechargez-le ou gardez les deux versions."));
    QDir().mkpath(DossierSessions(sDossier));
    const QString sDate = Horodatage();
    for (const QString &sFichier : lstChanges) {
        // The hand-made version is kept beside, under a dated name.
        const QFileInfo oInfo(sDossier + sFichier);
        if (!oInfo.isFile())
            continue;
        const QString sCopie = sDossier + oInfo.completeBaseName() +
            QStringLiteral(" (modifié à la main ") + sDate + QStringLiteral(").") + oInfo.suffix();
        EcritFichierAtomique(sCopie, OctetsDisque(sFichier));
    }
    // The copy before the first saving of this editing session.
    if (!bCopieFaite) {
        const QString sVersion = DossierVersions(sDossier) + sDate + QLatin1Char('/');
        QDir().mkpath(sVersion);
        for (const QString &sFichier : FichiersTexte()) {
            if (QFileInfo(sDossier + sFichier).isFile())
                EcritFichierAtomique(sVersion + sFichier, OctetsDisque(sFichier));
        }
        const QStringList lstVersions = Versions();
        // Versions lists the newest first, so the indexes from 20 up are the oldest; with 21
        // copies only index 20 is removed.
        for (int i = kNbVersionsGardees; i < lstVersions.size(); ++i)
            QDir(DossierVersions(sDossier) + lstVersions.at(i)).removeRecursively();
        bCopieFaite = true;
    }

    // The renamings: every file first to a name of its own, then to its
    // place, so that two cards can swap their numbers.
    QJsonArray tPas;
    QMap<QString, QString> mapNouveaux;
    QStringList lstDestinations;
    int iTemp = 0;
    // A dropped anecdote that the state no longer holds (its drop undone)
    // goes back to the bin.
    QMap<QString, QString> mapVoulus = oEtat.mapAnecdotes;
    for (auto it = mapEmplacements.cbegin(); it != mapEmplacements.cend(); ++it) {
        if (!mapVoulus.contains(it.key()))
            mapVoulus.insert(it.key(), QString());
    }
    for (auto it = mapVoulus.cbegin(); it != mapVoulus.cend(); ++it) {
        const QString sActuel = mapEmplacements.value(it.key());
        QString sVoulu;
        // A file already in the bin stays where it is, and the test below then finds nothing to
        // move. Others get the date of the saving in front of their name.
        if (it.value().isEmpty())
            sVoulu = sActuel.startsWith(DossierCorbeille())
                ? sActuel
                : DossierCorbeille() + sDate + QLatin1Char(' ') + QFileInfo(it.key()).fileName();
        else
            sVoulu = QStringLiteral("ppt/") + it.value();
        if (sVoulu == sActuel)
            continue;
        if (!CheminRelatifSur(sVoulu) || !CleAnecdoteSure(QFileInfo(sVoulu).fileName()))
            throw EErreur(QStringLiteral("Nom de fichier refusé : ") + sVoulu);
        // Swapping the files of cards 1 and 2 gives four steps: Toss_1.pps to ~atelier-1.tmp,
        // Toss_2.pps to ~atelier-2.tmp, then the first to Toss_2.pps and the second to Toss_1.pps.
        // Done directly, the first renaming would meet a name still taken.
        const QString sTemp =
            QStringLiteral("ppt/~atelier-") + QString::number(++iTemp) + QStringLiteral(".tmp");
        tPas.append(QJsonArray {sActuel, sTemp});
        mapNouveaux.insert(it.key(), sVoulu);
        lstDestinations.append(sVoulu);
    }
    QStringList lstSources;
    for (auto it = mapNouveaux.cbegin(); it != mapNouveaux.cend(); ++it)
        lstSources.append(mapEmplacements.value(it.key()));
    for (const QString &sVoulu : lstDestinations) {
        // An existing destination is accepted only when that file is itself about to leave, as in
        // a swap. Otherwise the saving stops, for instance for a file put in ppt/ by hand since
        // the opening.
        if (QFileInfo::exists(sDossier + sVoulu) && !lstSources.contains(sVoulu))
            throw EErreur(QStringLiteral("Le fichier \"") + sVoulu +
                          QStringLiteral("\" existe déjà : rien n'a été enregistré."));
    }
    // Taken before the loop, because tPas grows inside it. tPas and lstDestinations were filled
    // together, so index i is the same file in both.
    const int iNbPremiers = int(tPas.size());
    for (int i = 0; i < iNbPremiers; ++i)
        tPas.append(QJsonArray {tPas.at(i).toArray().at(1), lstDestinations.at(i)});

    QJsonArray tFichiers;
    const QList<const TDocumentTexte *> lstDocs = Documents(oEtat);
    for (int i = 0; i < FichiersTexte().size(); ++i) {
        const QByteArray oOctets = lstDocs.at(i)->Octets();
        // Texts equal to the disk are left out, so a saving that only moves anecdotes does not
        // rewrite them.
        if (Empreinte(oOctets) == Empreinte(OctetsDisque(FichiersTexte().at(i))))
            continue;
        tFichiers.append(
            QJsonObject {{QStringLiteral("nom"), FichiersTexte().at(i)},
                         {QStringLiteral("contenu"), QString::fromLatin1(oOctets.toBase64())}});
    }
    if (!tPas.isEmpty() || !tFichiers.isEmpty()) {
        const QJsonObject oIntention {{QStringLiteral("renommages"), tPas},
                                      {QStringLiteral("fichiers"), tFichiers}};
        // The plan is on disk before the first file moves. From here on an interruption or a
        // failure leaves the plan file, which the next Ouvre takes up.
        EcritFichierAtomique(CheminIntention(sDossier),
                             QJsonDocument(oIntention).toJson(QJsonDocument::Indented));
        QString sRaison;
        if (!TermineOperationInterrompue(sDossier, &sRaison))
            throw EErreur(sRaison);
    }
    // Reached only when the whole plan went through. mapEmplacements keeps its keys and gets the
    // new paths, so older undo steps still point to the right files.
    for (auto it = mapNouveaux.cbegin(); it != mapNouveaux.cend(); ++it)
        mapEmplacements[it.key()] = it.value();
    for (const QString &sFichier : FichiersTexte())
        mapEmpreintes[sFichier] = Empreinte(OctetsDisque(sFichier));
    oEtatEnregistre = oEtat;
    OublieReprise();
}

bool TAtelierSpectacle::TermineOperationInterrompue(const QString &aDossier, QString *aRaison)
{
    const QString sIntention = CheminIntention(aDossier);
    // No plan file means that nothing is pending, which counts as success. The method works from
    // aDossier alone, which must end with a separator, because Ouvre calls it before any document
    // is loaded.
    if (!QFileInfo(sIntention).isFile())
        return true;
    auto Echec = [&](const QString &aTexte) {
        if (aRaison)
            *aRaison = aTexte;
        return false;
    };
    QFile oFichier(sIntention);
    if (!oFichier.open(QIODevice::ReadOnly))
        return Echec(MessageOuvertureFichier(sIntention, QStringLiteral("Accès refusé.")));
    const QJsonObject oIntention = QJsonDocument::fromJson(oFichier.readAll()).object();
    oFichier.close();
    for (const QJsonValue &oPas : oIntention.value(QStringLiteral("renommages")).toArray()) {
        // A malformed step gives empty strings, which CheminRelatifSur refuses.
        const QString sDe = oPas.toArray().at(0).toString();
        const QString sVers = oPas.toArray().at(1).toString();
        if (!CheminRelatifSur(sDe) || !CheminRelatifSur(sVers))
            return Echec(QStringLiteral("Opération interrompue illisible : ") + sIntention);
        const bool bSource = QFileInfo::exists(aDossier + sDe);
        const bool bDestination = QFileInfo::exists(aDossier + sVers);
        // The list is gone through from its start each time, hence this test. When the source and
        // the destination both exist, the method stops instead of overwriting either.
        if (!bSource)
            continue; // done before the interruption
        if (bDestination)
            return Echec(QStringLiteral("Impossible de renommer \"") + sDe +
                         QStringLiteral("\" : \"") + sVers + QStringLiteral("\" existe déjà."));
        QDir().mkpath(QFileInfo(aDossier + sVers).absolutePath());
        if (!QFile::rename(aDossier + sDe, aDossier + sVers))
            return Echec(QStringLiteral("Impossible de renommer \"") + sDe +
                         QStringLiteral("\" en \"") + sVers + QStringLiteral("\"."));
    }
    try {
        for (const QJsonValue &oTexte : oIntention.value(QStringLiteral("fichiers")).toArray()) {
            const QString sNom = oTexte.toObject().value(QStringLiteral("nom")).toString();
            if (!FichiersTexte().contains(sNom))
                return Echec(QStringLiteral("Opération interrompue illisible : ") + sIntention);
            EcritFichierAtomique(
                aDossier + sNom,
                QByteArray::fromBase64(
                    oTexte.toObject().value(QStringLiteral("contenu")).toString().toLatin1()));
        }
    } catch (const EErreur &e) {
        return Echec(e.Message());
    }
    // Removed last: until then a stop at any point above leaves the plan to be taken up again.
    QFile::remove(sIntention);
    return true;
}

QString TAtelierSpectacle::CheminReprise() const
{
    return DossierSessions(sDossier) + QStringLiteral("atelier-reprise.json");
}

void TAtelierSpectacle::EcritReprise() const
{
    // Without an open show there is no folder to write to. The file holds the current state alone,
    // not the undo steps, and replaces the previous one at each change.
    if (sDossier.isEmpty())
        return;
    QJsonObject oAnecdotes;
    for (auto it = oEtat.mapAnecdotes.cbegin(); it != oEtat.mapAnecdotes.cend(); ++it)
        oAnecdotes.insert(it.key(), it.value());
    // Base64 keeps the exact bytes of each document, which need not be valid UTF-8, inside a JSON
    // string.
    const QJsonObject oReprise {
        {QStringLiteral("cartes"), QString::fromLatin1(oEtat.docCartes.Octets().toBase64())},
        {QStringLiteral("menus"), QString::fromLatin1(oEtat.docMenus.Octets().toBase64())},
        {QStringLiteral("reglages"), QString::fromLatin1(oEtat.docReglages.Octets().toBase64())},
        {QStringLiteral("anecdotes"), oAnecdotes}};
    try {
        QDir().mkpath(DossierSessions(sDossier));
        EcritFichierAtomique(CheminReprise(), QJsonDocument(oReprise).toJson());
    } catch (const EErreur &) {
        // The edits stay in memory; the next change tries again.
    }
}

namespace {

bool LitReprise(const QString &aChemin, TAtelierSpectacle::TEtat &aEtat)
{
    QFile oFichier(aChemin);
    if (!oFichier.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError oErreur;
    const QJsonDocument oDoc = QJsonDocument::fromJson(oFichier.readAll(), &oErreur);
    // Until this test passes aEtat is untouched, so a file that is missing or cut short leaves the
    // caller's state as it was.
    if (oErreur.error != QJsonParseError::NoError || !oDoc.isObject())
        return false;
    const QJsonObject o = oDoc.object();
    auto Doc = [&](const char *aCle) {
        return TDocumentTexte::DepuisOctets(
            QByteArray::fromBase64(o.value(QLatin1String(aCle)).toString().toLatin1()));
    };
    aEtat.docCartes = Doc("cartes");
    aEtat.docMenus = Doc("menus");
    aEtat.docReglages = Doc("reglages");
    const QJsonObject oAnecdotes = o.value(QStringLiteral("anecdotes")).toObject();
    // Entries are added over those already in aEtat: callers pass a copy of the current state, so
    // an anecdote absent from the recovery file keeps its present name.
    for (auto it = oAnecdotes.begin(); it != oAnecdotes.end(); ++it)
        aEtat.mapAnecdotes.insert(it.key(), it.value().toString());
    return true;
}

} // namespace

bool TAtelierSpectacle::RepriseDisponible() const
{
    // Answers yes only for a readable file that differs from the current state. It has to be
    // asked, and Reprend called, before any other edit, since Change overwrites the file.
    TEtat oReprise = oEtat;
    return LitReprise(CheminReprise(), oReprise) && !EtatsEgaux(oReprise, oEtat);
}

bool TAtelierSpectacle::Reprend()
{
    TEtat oReprise = oEtat;
    if (!LitReprise(CheminReprise(), oReprise)) {
        sErreur = QStringLiteral("Le journal de reprise est illisible.");
        return false;
    }
    // Goes through Modifie, so the recovery is one undo step and its edits still have to be saved.
    AppliqueEtat(oReprise, QStringLiteral("Reprendre les modifications non enregistrées"));
    return true;
}

void TAtelierSpectacle::OublieReprise()
{
    QFile::remove(CheminReprise());
}

void TAtelierSpectacle::EcarteReprise()
{
    // Set aside under a dated name instead of deleted: RepriseDisponible no longer finds it, but
    // its content is kept.
    QFile::rename(CheminReprise(),
                  DossierSessions(sDossier) + QStringLiteral("atelier-reprise ") + Horodatage() +
                      QStringLiteral(".json"));
}
