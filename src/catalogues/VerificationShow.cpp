/*
 * Goes through a show's folder and settings file and lists, in French, what the program would
 * refuse, ignore or handle poorly. VerifieShow creates a TVerification and runs its checks in a
 * fixed order, because they share state: the settings check notes the media files to examine, and
 * the card catalogue check loads both catalogues and collects the card keys that the menu and
 * anecdote checks compare with. The checks report through Ajoute, which also works out where each
 * finding lies. RapportVerification then turns the list into text.
 */
#include "catalogues/VerificationShow.h"

#include "catalogues/Anecdotes.h"
#include "catalogues/Catalogue.h"
#include "catalogues/FormatMedia.h"
#include "util/CheminsMedias.h"
#include "util/Erreurs.h"
#include "util/FichiersTexte.h"
#include "util/Pelgo_StrUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// These names serve both as paths under the show's folder and as the file name of a finding.
// Ajoute compares against them to place the finding, so a check must report with the same
// constant.
const QString kCatalogueCartes = QStringLiteral("Typologie pédagogique.txt");
const QString kCatalogueMenus = QStringLiteral("Titre des menus.txt");
const QString kPolice = QStringLiteral("font/horseshoeslemonade.ttf");

// A line of a file as the report quotes it: « text », cut when very long.
QString Cite(const QString &aTexte)
{
    // A line of 80 characters is quoted whole; one of 81 loses its last character and gains the
    // ellipsis.
    const int kMax = 80;
    QString sTexte = aTexte;
    if (sTexte.size() > kMax)
        sTexte = sTexte.left(kMax) + QStringLiteral("…");
    return QStringLiteral("« ") + sTexte + QStringLiteral(" »");
}

// A line that is not valid UTF-8: the readers take it as Windows-1252.
QString PasUtf8(const QString &aLigne)
{
    return Cite(aLigne) +
        QStringLiteral(" : la ligne n'est pas écrite en UTF-8 : le programme la lit en "
                       "Windows-1252 (vérifiez ses accents, enregistrez le fichier en UTF-8)");
}

// The numbers are line numbers from 1, as the text reader gives them; the set makes the test for
// each catalogue line quick.
QSet<int> EnEnsemble(const QList<int> &aNumeros)
{
    return QSet<int>(aNumeros.cbegin(), aNumeros.cend());
}

// The reason an EErreur from a file reader gives, without the path part.
QString Raison(const EErreur &aErreur)
{
    // Looks for the quote, full stop and space that close the quoted path, and keeps what follows
    // these three characters. A message without them is returned whole.
    const QString &sMessage = aErreur.Message();
    const qsizetype iFin = sMessage.indexOf(QStringLiteral("\". "));
    return iFin < 0 ? sMessage : sMessage.mid(iFin + 3);
}

// " (« Toss.webm » existe : …)" when the parent folder holds the same name in
// another letter case, which the program does not find where letter case
// counts; empty otherwise.
QString IndiceCasse(const QString &aDossier, const QString &aRelatif)
{
    // The two parts are joined without a separator, so aDossier must end with one. Only the last
    // name of the path is compared; the folders before it must exist as written.
    const QFileInfo oInfo(aDossier + aRelatif);
    const QDir oParent = oInfo.absoluteDir();
    // Without the parent folder there is nothing to list, and the caller's message stands without
    // a hint.
    if (!oParent.exists())
        return {};
    // Folders are listed as well as files because the hint is also asked for a team's picture
    // folder.
    const QStringList lstNoms = oParent.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &sNom : lstNoms) {
        if (sNom != oInfo.fileName() &&
            QString::compare(sNom, oInfo.fileName(), Qt::CaseInsensitive) == 0)
            return QStringLiteral(" (") + Cite(sNom) +
                QStringLiteral(" existe : majuscules et minuscules comptent)");
    }
    return {};
}

// ----------------------------------------------------------------- settings

enum class EGenreLigne { Ignoree, Section, Cle, HorsSection, SansEgal, CleVide };

// One key=value line of a section. The key keeps the letter case of the file, so the checks
// compare it ignoring case; the value is trimmed and stripped of its outer quotes.
struct TCleLue
{
    int iLigne = 0;
    QString sBrute; // the line as written, trimmed
    QString sCle;
    QString sValeur;
};

// A section header with its keys in file order. Repeated keys and repeated sections are kept as
// separate entries, which is what lets the checks report the later ones.
struct TSectionLue
{
    QString sNom;
    int iLigne = 0;
    QList<TCleLue> lstCles;
};

// A line that gives neither a section nor a key. LitLignesIni records only HorsSection, SansEgal
// and CleVide; blank lines and comments leave no entry.
struct TLigneHorsCle
{
    int iLigne = 0;
    QString sBrute;
    EGenreLigne eGenre = EGenreLigne::Ignoree;
};

// Reads settings lines exactly as the settings reader does (same comments,
// headers, trimming and unquoting), keeping the line numbers.
void LitLignesIni(const QStringList &aLignes, QList<TSectionLue> &aSections,
                  QList<TLigneHorsCle> &aIgnorees)
{
    // The kinds are tested in a fixed order: comment, header, line before the first header, then
    // key. A well-formed key=value line above the first section is therefore HorsSection.
    for (int i = 0; i < aLignes.size(); ++i) {
        const int iLigne = i + 1;
        const QString sLigne = aLignes.at(i).trimmed();
        if (sLigne.isEmpty() || sLigne.startsWith(QLatin1Char(';')) ||
            sLigne.startsWith(QLatin1Char('#')))
            continue;
        if (sLigne.startsWith(QLatin1Char('['))) {
            // Text after the bracket is dropped, and a missing bracket is accepted: "[Toss" has 5
            // characters, so iFin is 5 and the 4 characters after the first give "Toss".
            qsizetype iFin = sLigne.indexOf(QLatin1Char(']'), 1);
            if (iFin < 0)
                iFin = sLigne.size();
            // A header whose name was already seen opens a new entry; nothing is merged here.
            // VerifieReglages decides which one counts.
            aSections.append(TSectionLue {sLigne.mid(1, iFin - 1).trimmed(), iLigne, {}});
            continue;
        }
        if (aSections.isEmpty()) {
            aIgnorees.append(TLigneHorsCle {iLigne, sLigne, EGenreLigne::HorsSection});
            continue;
        }
        // The first equals sign separates, so a value may hold others: "Video=a=b.mp4" gives the
        // key Video and the value a=b.mp4.
        const qsizetype iEgal = sLigne.indexOf(QLatin1Char('='));
        if (iEgal < 0) {
            aIgnorees.append(TLigneHorsCle {iLigne, sLigne, EGenreLigne::SansEgal});
            continue;
        }
        const QString sCle = sLigne.left(iEgal).trimmed();
        if (sCle.isEmpty()) {
            aIgnorees.append(TLigneHorsCle {iLigne, sLigne, EGenreLigne::CleVide});
            continue;
        }
        // Trimming comes before the quotes are removed, so spaces inside the quotes are kept. The
        // length test leaves a lone quote as it is, since that one character both starts and ends
        // the value.
        QString sValeur = sLigne.mid(iEgal + 1).trimmed();
        if (sValeur.size() >= 2 && sValeur.startsWith(QLatin1Char('"')) &&
            sValeur.endsWith(QLatin1Char('"')))
            sValeur = sValeur.mid(1, sValeur.size() - 2);
        aSections.last().lstCles.append(TCleLue {iLigne, sLigne, sCle, sValeur});
    }
}

// What the program does with each section it looks up by name.
enum class EUsage { Titre, Intro, Epreuve, Buzzer };

// A section that the program uses, with the words that messages need and the usage that decides
// which checks apply to its keys.
struct TSectionAttendue
{
    QString sNom; // as the program looks it up
    QString sPage; // the page or sound it serves, for the messages
    EUsage eUsage;
};

// The order here is the order in which missing sections are reported and in which known names are
// quoted. The sPage of a buzzer must begin with "le buzzer", because VerifieSection cuts those
// nine characters off.
const QList<TSectionAttendue> &SectionsAttendues()
{
    static const QList<TSectionAttendue> lst = {
        {QStringLiteral("Generique"), QStringLiteral("la page de titre"), EUsage::Titre},
        {QStringLiteral("Intro"), QStringLiteral("la page de présentation"), EUsage::Intro},
        {QStringLiteral("Toss"), QStringLiteral("la page Toss"), EUsage::Epreuve},
        {QStringLiteral("Nuggets"), QStringLiteral("la page Nuggets"), EUsage::Epreuve},
        {QStringLiteral("Sel ou Poivre"), QStringLiteral("la page Sel ou Poivre"), EUsage::Epreuve},
        {QStringLiteral("Menus"), QStringLiteral("la page Menus"), EUsage::Epreuve},
        {QStringLiteral("Addition"), QStringLiteral("la page Addition"), EUsage::Epreuve},
        {QStringLiteral("Crokal de la Mort"), QStringLiteral("la page Crokal de la Mort"),
         EUsage::Epreuve},
        {QStringLiteral("Buzzer1"), QStringLiteral("le buzzer de l'équipe Ketchup (touche R)"),
         EUsage::Buzzer},
        {QStringLiteral("Buzzer2"), QStringLiteral("le buzzer de l'équipe Mayo (touche Y)"),
         EUsage::Buzzer},
    };
    return lst;
}

// Ignores letter case. The pointer aims into the static list and stays valid; it is null for a
// section that the program does not use.
const TSectionAttendue *SectionAttendue(const QString &aNom)
{
    for (const TSectionAttendue &oSection : SectionsAttendues()) {
        if (QString::compare(oSection.sNom, aNom, Qt::CaseInsensitive) == 0)
            return &oSection;
    }
    return nullptr;
}

// A key added to the settings must be added here as well, otherwise VerifieSection reports it as
// unknown and skips its value.
bool EstCleConnue(const QString &aCle)
{
    for (const char *sConnue : {"NbMiams", "Cadeau", "Video"}) {
        if (QString::compare(aCle, QLatin1String(sConnue), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A "Cadeau" value that the teacher surely meant as yes, but that is not the
// exact "Oui" the program wants.
bool RessembleAOui(const QString &aValeur)
{
    // The trimmed, lower-case form is looked up, but the exact test uses the value as read: "OUI"
    // and "x" give true, "Oui" and "non" give false.
    const QString sValeur = aValeur.trimmed().toLower();
    static const QStringList lstOui = {
        QStringLiteral("oui"),  QStringLiteral("o"),    QStringLiteral("yes"), QStringLiteral("y"),
        QStringLiteral("vrai"), QStringLiteral("true"), QStringLiteral("1"),   QStringLiteral("x")};
    return aValeur != QStringLiteral("Oui") && lstOui.contains(sValeur);
}

// One run over one show. The findings and the working sets are members that no step empties, so
// each run needs a new object.
class TVerification
{
public:
    // aMedias may be null, which turns off the checks that open media files. It is not owned and
    // must outlive Execute. The keys of aTextes are full paths, written exactly as the checks
    // build them.
    TVerification(const QString &aDossier, const QString &aCheminIni,
                  const IControleMedias *aMedias, const QMap<QString, QByteArray> &aTextes = {})
        : sDossier(aDossier)
        , sCheminIni(aCheminIni)
        , pMedias(aMedias)
        , mapTextes(aTextes)
    { }

    // The order matters. VerifieMediasReglages examines what VerifieReglages noted, and the menu
    // and anecdote checks need the catalogues and keys stored by VerifieCatalogueCartes. It is
    // also the order of the findings, on which the grouping of the report relies.
    QList<TConstat> Execute()
    {
        VerifieReglages();
        VerifieMediasReglages();
        VerifieCatalogueCartes();
        VerifieCatalogueMenus();
        VerifieImagesScores();
        VerifieAnecdotes();
        VerifiePolice();
        return lstConstats;
    }

private:
    // A text file as the program would read it, or its unsaved content.
    TLignesTexte LitTexte(const QString &aChemin) const
    {
        // Unsaved content wins over the file on disk. The path must equal the map's key character
        // for character, or the file is read instead; the callers catch the EErreur of a failed
        // read.
        const auto it = mapTextes.constFind(aChemin);
        return it != mapTextes.cend() ? DecodeLignes(it.value()) : ChargeTexteFichier(aChemin);
    }

    // A finding of a line lies where the line does: a settings line in its
    // section (and key), a card line on its card, a title line on the card
    // the console takes for its key. aLieu: where a finding without a line
    // lies.
    void Ajoute(EGravite aGravite, const QString &aFichier, int aLigne, const QString &aTexte,
                TLieuConstat aLieu = {})
    {
        // For a settings line the recorded place replaces the one passed in. A line above the
        // first section has no entry in the map and gets an empty place.
        if (aLigne > 0 && aFichier == NomIni()) {
            aLieu = mapLieuxReglages.value(aLigne);
        } else if (aLigne > 0 && aFichier == kCatalogueCartes) {
            // Catalogue positions start at 0 and line numbers at 1, hence the subtraction. The
            // catalogue must be loaded before a finding gives a line of it.
            aLieu.sCarte = oCartes.Name(aLigne - 1);
            aLieu.iLigneCarte = aLigne;
        } else if (aLigne > 0 && aFichier == kCatalogueMenus) {
            // The title's key is looked up among the cards, so the finding leads to the card that
            // the title belongs to, not to the line of the titles file.
            aLieu = LieuCarte(oMenus.Name(aLigne - 1));
        } else if (aLieu.sMedia.isEmpty() && aFichier != NomIni() && aFichier != kCatalogueCartes &&
                   aFichier != kCatalogueMenus) {
            aLieu.sMedia = aFichier; // a media file, or the folder of a team's pictures
        }
        lstConstats.append(TConstat {aFichier, aLigne, aTexte, aGravite, aLieu});
    }
    // The card that the console finds under a key it builds.
    TLieuConstat LieuCarte(const QString &aCle) const
    {
        // Adding 1 turns a position from 0 into a line number from 1; a position of -1, for a key
        // without a line, becomes 0, which means no line.
        TLieuConstat oLieu;
        oLieu.sCarte = aCle;
        oLieu.iLigneCarte = aCle.isEmpty() ? 0 : oCartes.IndexOfName(aCle) + 1;
        return oLieu;
    }

    QString NomIni() const
    {
        // A settings file inside the show's folder is named relative to it. For one outside, or on
        // another Windows drive where no relative path exists, the full path is given. Ajoute
        // compares with this name, so settings findings must use it.
        const QString sRelatif = QDir(sDossier).relativeFilePath(sCheminIni);
        if (sRelatif.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(sRelatif))
            return QDir::toNativeSeparators(sCheminIni);
        return sRelatif;
    }

    bool EstFichier(const QString &aRelatif) const
    {
        // An empty path stands for a name that leaves its folder, and counts as no file. A folder
        // bearing the media's name does not count either.
        return !aRelatif.isEmpty() && QFileInfo(sDossier + aRelatif).isFile();
    }

    void VerifieReglages();
    // A media file that the settings name and that exists: checked once its
    // section is read, each file once, after the settings' own findings.
    void NoteMedia(const QString &aRelatif, const QString &aUsage, bool aBuzzer,
                   const TCleLue &aCle, const QString &aSection)
    {
        // Without media checks nothing is noted. When several sections name the same file, the
        // first one gives the usage and the place shown in the finding.
        if (pMedias && !oMediasVus.contains(aRelatif)) {
            oMediasVus.insert(aRelatif);
            TLieuConstat oLieu;
            oLieu.sSection = aSection;
            oLieu.sCle = aCle.sCle;
            oLieu.sMedia = aRelatif;
            lstMedias.append(TMediaNote {aRelatif, aUsage, aBuzzer, oLieu});
        }
    }
    void VerifieMediasReglages();
    // Whether a stock Windows plays the media (with the graphics checks only).
    void VerifieFormat(const QString &aRelatif, const QString &aUsage, const TLieuConstat &aLieu,
                       bool aBuzzer = false);
    void VerifieSection(const TSectionLue &aSection, const TSectionAttendue *aAttendue,
                        bool aChargee);
    void VerifieCatalogueCartes();
    void VerifieCatalogueMenus();
    void VerifieImagesScores();
    void VerifieAnecdotes();
    void VerifiePolice();

    // Paths are made by appending a relative name directly to this one, so it must end with a
    // separator.
    QString sDossier;
    QString sCheminIni;
    // Null when the caller wants no media checks; VerifieFormat then returns at once, and pictures
    // and the font are checked only for presence and access.
    const IControleMedias *pMedias;
    QMap<QString, QByteArray> mapTextes;
    QList<TConstat> lstConstats;
    // The section and key of each settings line (from 1).
    QHash<int, TLieuConstat> mapLieuxReglages;
    // A media file named by the settings, waiting for its format check, with the usage to quote
    // and the place that its finding will have.
    struct TMediaNote
    {
        QString sRelatif;
        QString sUsage;
        bool bBuzzer;
        TLieuConstat oLieu;
    };
    QList<TMediaNote> lstMedias;
    // Relative paths already put in lstMedias, which keeps a file shared by several sections from
    // being examined twice.
    QSet<QString> oMediasVus;

    // Filled by the card catalogue check, used by the menus and anecdotes.
    bool bCartesLues = false;
    // Read by Ajoute and LieuCarte to place findings, so it is filled before the first finding
    // that names a card line.
    TListeNomValeur oCartes;
    TListeNomValeur oMenus;
    // The catalogue lines read as Windows-1252.
    QSet<int> oCartesWindows1252;
    QSet<int> oMenusWindows1252;
    // Set by VerifieCatalogueCartes, which loads both catalogues, and read by
    // VerifieCatalogueMenus, which reports the failure.
    bool bMenusLus = false;
    // The card keys that the console builds for the listed cards, as built.
    QSet<QString> oClesConstruites;
    // The same for the menu cards, with the card catalogue line of each.
    QList<QPair<QString, int>> lstClesMenus;
};

// Reports, in this order, lines that are not UTF-8, ignored lines, the problems of each section,
// then the expected sections that were not loaded. An unreadable file or one without any section
// gives a single finding and stops there, instead of one finding per expected section.
void TVerification::VerifieReglages()
{
    const QString sNom = NomIni();
    const QString sAucuneEtape =
        QStringLiteral("aucune étape n'est chargée : pas de vidéo, pas de musique au démarrage, "
                       "buzzers muets, aucun Miam proposé");
    TLignesTexte oTexte;
    try {
        oTexte = LitTexte(sCheminIni);
    } catch (const EErreur &oErreur) {
        // The exception alone does not say whether the file is missing or refused, so its
        // existence is tested to choose the message.
        const bool bAbsent = !QFileInfo::exists(sCheminIni);
        Ajoute(EGravite::ContenuIgnore, sNom, 0,
               (bAbsent ? QStringLiteral("fichier de réglages absent")
                        : QStringLiteral("fichier de réglages illisible (") + Raison(oErreur) +
                        QLatin1Char(')')) +
                   QStringLiteral(" : ") + sAucuneEtape);
        return;
    }

    const QStringList &lstLignes = oTexte.lstLignes;
    QList<TSectionLue> lstSections;
    QList<TLigneHorsCle> lstIgnorees;
    LitLignesIni(lstLignes, lstSections, lstIgnorees);
    // Every line from a section's header to the next one lies in that
    // section; a key's line, in its key too.
    for (int i = 0; i < lstSections.size(); ++i) {
        const TSectionLue &oSection = lstSections.at(i);
        const int iFin =
            i + 1 < lstSections.size() ? lstSections.at(i + 1).iLigne : int(lstLignes.size()) + 1;
        for (int iLigne = oSection.iLigne; iLigne < iFin; ++iLigne)
            mapLieuxReglages[iLigne].sSection = oSection.sNom;
        // Runs after the loop on the lines and adds the key to places that already hold the
        // section.
        for (const TCleLue &oCle : oSection.lstCles)
            mapLieuxReglages[oCle.iLigne].sCle = oCle.sCle;
    }

    // These numbers start at 1, the list of lines at 0.
    for (const int iLigne : std::as_const(oTexte.lstLignesWindows1252))
        Ajoute(EGravite::Conseil, sNom, iLigne, PasUtf8(lstLignes.at(iLigne - 1).trimmed()));

    for (const TLigneHorsCle &oLigne : lstIgnorees) {
        QString sPourquoi;
        switch (oLigne.eGenre) {
        case EGenreLigne::HorsSection:
            sPourquoi = QStringLiteral("avant la première section [ ], ligne ignorée");
            break;
        case EGenreLigne::SansEgal:
            sPourquoi =
                QStringLiteral("ni [section], ni clé=valeur, ni commentaire (;) : ligne ignorée");
            break;
        // Only CleVide is left here, since LitLignesIni records no other kind.
        default:
            sPourquoi = QStringLiteral("pas de nom de clé avant « = » : ligne ignorée");
            break;
        }
        Ajoute(EGravite::ContenuIgnore, sNom, oLigne.iLigne,
               Cite(oLigne.sBrute) + QStringLiteral(" : ") + sPourquoi);
    }

    if (lstSections.isEmpty()) {
        Ajoute(EGravite::ContenuIgnore, sNom, 0,
               QStringLiteral("aucune section [ ] : ") + sAucuneEtape);
        return;
    }

    // The program loads every section whose "NbMiams" converts, and a
    // lookup by name takes the first loaded section of that name.
    QHash<QString, int> oPremieres; // case-folded name -> header line
    for (const TSectionLue &oSection : lstSections) {
        QString sMiams;
        // A section without the NbMiams key counts as loaded; only a value that does not convert
        // prevents it.
        bool bChargee = true;
        for (const TCleLue &oCle : oSection.lstCles) {
            if (QString::compare(oCle.sCle, QStringLiteral("NbMiams"), Qt::CaseInsensitive) == 0) {
                int iMiams = 0;
                bChargee = TryStrToInt(oCle.sValeur, iMiams);
                // The first NbMiams decides; a later one in the same section is not looked at.
                break;
            }
        }
        const QString sCleNom = oSection.sNom.toCaseFolded();
        const auto oDeja = oPremieres.constFind(sCleNom);
        // Only loaded sections are in oPremieres. If the first [Toss] has NbMiams=abc and the
        // second NbMiams=2, the second is the one used and is not a repeat. A repeat that fails to
        // load is not stopped here, so that its bad NbMiams is still reported.
        if (oDeja != oPremieres.cend() && bChargee) {
            Ajoute(EGravite::ContenuIgnore, sNom, oSection.iLigne,
                   Cite(QLatin1Char('[') + oSection.sNom + QLatin1Char(']')) +
                       QStringLiteral(" : la section est déjà ligne ") + QString::number(*oDeja) +
                       QStringLiteral(" : celle-ci n'est jamais lue"));
            continue;
        }
        const TSectionAttendue *pAttendue = SectionAttendue(oSection.sNom);
        // An unknown section is reported but still goes on to VerifieSection, because a bad
        // NbMiams in it gives a startup error all the same.
        if (!pAttendue) {
            QStringList lstNoms;
            for (const TSectionAttendue &oAttendue : SectionsAttendues())
                lstNoms.append(oAttendue.sNom);
            Ajoute(EGravite::ContenuIgnore, sNom, oSection.iLigne,
                   Cite(QLatin1Char('[') + oSection.sNom + QLatin1Char(']')) +
                       QStringLiteral(" : section inconnue, jamais utilisée (sections lues : ") +
                       lstNoms.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        VerifieSection(oSection, pAttendue, bChargee);
        // Keeps the first loaded section of a name, the one that lookups by name take.
        if (bChargee && oDeja == oPremieres.cend())
            oPremieres.insert(sCleNom, oSection.iLigne);
    }

    // A section that is in the file but failed to load is missing from oPremieres, so it is
    // reported here too, with the effect on the show.
    for (const TSectionAttendue &oAttendue : SectionsAttendues()) {
        if (oPremieres.contains(oAttendue.sNom.toCaseFolded()))
            continue;
        QString sEffet;
        switch (oAttendue.eUsage) {
        case EUsage::Titre:
            sEffet = QStringLiteral(
                "la page de titre n'a pas de vidéo et aucune musique ne joue au démarrage");
            break;
        case EUsage::Intro:
            sEffet = QStringLiteral("la page de présentation n'a pas de vidéo");
            break;
        case EUsage::Epreuve:
            sEffet = oAttendue.sPage +
                QStringLiteral(" n'a pas de vidéo et la console ne propose pas de Miams "
                               "pour cette épreuve");
            break;
        case EUsage::Buzzer:
            sEffet = oAttendue.sPage + QStringLiteral(" reste muet");
            break;
        }
        // The finding has no line, so Ajoute leaves this place untouched; the section is named by
        // hand.
        TLieuConstat oLieu;
        oLieu.sSection = oAttendue.sNom;
        Ajoute(EGravite::ContenuIgnore, sNom, 0,
               QStringLiteral("section [") + oAttendue.sNom +
                   QStringLiteral("] absente ou non chargée : ") + sEffet,
               oLieu);
    }
}

// Checks the keys of one section. aAttendue is null for a section that the program does not use:
// its Video is then not looked at. When aChargee is false, only unknown keys, repeated keys and
// the NbMiams value are reported, as the rest has no effect.
void TVerification::VerifieSection(const TSectionLue &aSection, const TSectionAttendue *aAttendue,
                                   bool aChargee)
{
    const QString sNom = NomIni();
    const QString sSection = QLatin1Char('[') + aSection.sNom + QLatin1Char(']');
    // The first line of a key is the one that counts; later ones are reported and skipped before
    // their value is examined.
    QHash<QString, int> oClesVues; // case-folded key -> line
    bool bVideo = false;
    for (const TCleLue &oCle : aSection.lstCles) {
        const QString sCite = Cite(oCle.sBrute) + QStringLiteral(" : ");
        if (!EstCleConnue(oCle.sCle)) {
            Ajoute(EGravite::ContenuIgnore, sNom, oCle.iLigne,
                   sCite +
                       QStringLiteral("clé inconnue (les clés lues sont NbMiams, Cadeau et "
                                      "Video) : ligne ignorée"));
            continue;
        }
        const QString sCleNorm = oCle.sCle.toCaseFolded();
        if (const auto oDeja = oClesVues.constFind(sCleNorm); oDeja != oClesVues.cend()) {
            Ajoute(EGravite::ContenuIgnore, sNom, oCle.iLigne,
                   sCite + QStringLiteral("la clé est déjà donnée ligne ") +
                       QString::number(*oDeja) +
                       QStringLiteral(" dans cette section : cette ligne est ignorée"));
            continue;
        }
        oClesVues.insert(sCleNorm, oCle.iLigne);
        // A section whose "NbMiams" does not convert is not loaded at all,
        // whatever the order of its keys.
        if (!aChargee && sCleNorm != QStringLiteral("nbmiams"))
            continue;

        if (sCleNorm == QStringLiteral("nbmiams")) {
            int iMiams = 0;
            if (!TryStrToInt(oCle.sValeur, iMiams)) {
                Ajoute(EGravite::EmpecheDemarrage, sNom, oCle.iLigne,
                       sCite +
                           QStringLiteral("la valeur n'est pas un nombre entier : la section ") +
                           sSection +
                           QStringLiteral(" n'est pas chargée (message d'erreur au "
                                          "démarrage), ni Cadeau ni Video ne sont lus"));
                // Nothing of this section is used, so the keys below are not examined.
                return;
            }
            // Applies to rounds only, as the other sections propose no Miams. Values from 1 to 5
            // and from -5 to -1 pass; 0, 6 and -6 give the advice.
            if (aAttendue && aAttendue->eUsage == EUsage::Epreuve &&
                (iMiams == 0 || iMiams < -5 || iMiams > 5))
                Ajoute(EGravite::Conseil, sNom, oCle.iLigne,
                       sCite +
                           QStringLiteral("la console ne présélectionne aucune valeur (elle "
                                          "propose de +1 à +5 et de -1 à -5)"));
        } else if (sCleNorm == QStringLiteral("cadeau")) {
            if (RessembleAOui(oCle.sValeur))
                Ajoute(EGravite::ContenuIgnore, sNom, oCle.iLigne,
                       sCite +
                           QStringLiteral("seul « Oui » écrit ainsi vaut oui : ici une "
                                          "mauvaise réponse ne donne pas les Miams à "
                                          "l'adversaire"));
        } else if (aAttendue) {
            // Set even when the value is empty or the file is missing: such a buzzer is reported
            // on its own line, and the test after the loop must not report it a second time.
            bVideo = true;
            const QString &sValeur = oCle.sValeur;
            if (aAttendue->eUsage == EUsage::Buzzer) {
                if (sValeur.isEmpty()) {
                    Ajoute(EGravite::ContenuIgnore, sNom, oCle.iLigne,
                           sCite + QStringLiteral("aucun son : ") + aAttendue->sPage +
                               QStringLiteral(" reste muet"));
                    continue;
                }
                // The result is empty when the name would leave son/, and the message below
                // distinguishes that case from a file that is not found.
                const QString sRelatif = CheminRelatifSur(QStringLiteral("son/"), sValeur);
                // Nine characters are dropped from sPage, the length of "le buzzer": what remains,
                // " de l'équipe Ketchup (touche R)", follows "son du buzzer" without a further
                // space.
                if (EstFichier(sRelatif))
                    NoteMedia(sRelatif, QStringLiteral("son du buzzer") + aAttendue->sPage.mid(9),
                              true, oCle, aSection.sNom);
                else
                    Ajoute(EGravite::ContenuIgnore, sNom, oCle.iLigne,
                           sCite +
                               (sRelatif.isEmpty() ? QStringLiteral("le nom sort du dossier son/")
                                                   : QStringLiteral("fichier ") + sRelatif +
                                        QStringLiteral(" introuvable") +
                                        IndiceCasse(sDossier, sRelatif)) +
                               QStringLiteral(" : ") + aAttendue->sPage +
                               QStringLiteral(" reste muet"));
                // A buzzer only plays a sound from son/, so the search in vid/ below does not
                // concern it.
                continue;
            }
            if (sValeur.isEmpty())
                continue; // a page without video: the notebook page shows
            const QString sRelatif = CheminRelatifSur(QStringLiteral("vid/"), sValeur);
            if (EstFichier(sRelatif))
                NoteMedia(sRelatif, QStringLiteral("vidéo de ") + aAttendue->sPage, false, oCle,
                          aSection.sNom);
            else
                Ajoute(EGravite::ContenuIgnore, sNom, oCle.iLigne,
                       sCite +
                           (sRelatif.isEmpty() ? QStringLiteral("le nom sort du dossier vid/")
                                               : QStringLiteral("fichier ") + sRelatif +
                                    QStringLiteral(" introuvable") +
                                    IndiceCasse(sDossier, sRelatif)) +
                           QStringLiteral(" : ") + aAttendue->sPage +
                           QStringLiteral(" montre un lecteur vide"));
            // The title section uses its Video value twice, as a video in vid/ and as the startup
            // music in son/. One line can therefore give two findings, or note two media files.
            if (aAttendue->eUsage == EUsage::Titre) {
                const QString sSon = CheminRelatifSur(QStringLiteral("son/"), sValeur);
                if (EstFichier(sSon))
                    NoteMedia(sSon, QStringLiteral("musique du démarrage"), false, oCle,
                              aSection.sNom);
                else
                    Ajoute(EGravite::ContenuIgnore, sNom, oCle.iLigne,
                           sCite +
                               (sSon.isEmpty() ? QStringLiteral("le nom sort du dossier son/")
                                               : QStringLiteral("fichier ") + sSon +
                                        QStringLiteral(" introuvable") +
                                        IndiceCasse(sDossier, sSon)) +
                               QStringLiteral(" : aucune musique ne joue au démarrage (le "
                                              "même nom est cherché dans son/)"));
            }
        }
    }
    // Only a buzzer is reported when it has no Video key; a page without one is allowed. The
    // finding goes on the header's line because there is no key line to point to.
    if (aChargee && !bVideo && aAttendue && aAttendue->eUsage == EUsage::Buzzer)
        Ajoute(EGravite::ContenuIgnore, sNom, aSection.iLigne,
               Cite(sSection) + QStringLiteral(" : pas de clé Video : ") + aAttendue->sPage +
                   QStringLiteral(" reste muet"));
}

// ----------------------------------------------------------- card catalogue

struct TCleEpreuve
{
    QString sCle; // round key as the lists compare it
    QString sEpreuve; // the round's name
    // The colour to pass on when a card key is built. It only distinguishes the two Menus entries;
    // the other rounds carry true.
    bool bBleu;
};

// Built once from the round names. Menus gives two entries, blue then red, because its cards have
// a separate key for each colour.
const QList<TCleEpreuve> &ClesEpreuves()
{
    static const QList<TCleEpreuve> lst = [] {
        QList<TCleEpreuve> l;
        for (const QString &sEpreuve : NomsEpreuves()) {
            if (sEpreuve == QStringLiteral("Menus")) {
                l.append({DonneCleEpreuve(sEpreuve, true), sEpreuve, true});
                l.append({DonneCleEpreuve(sEpreuve, false), sEpreuve, false});
            } else {
                l.append({DonneCleEpreuve(sEpreuve, true), sEpreuve, true});
            }
        }
        return l;
    }();
    return lst;
}

// Expects the part before the underscore with its spaces already removed. Letter case is ignored,
// and null means an unknown round.
const TCleEpreuve *TrouveCleEpreuve(const QString &aPartie)
{
    for (const TCleEpreuve &oCle : ClesEpreuves()) {
        if (QString::compare(oCle.sCle, aPartie, Qt::CaseInsensitive) == 0)
            return &oCle;
    }
    return nullptr;
}

// Ignores letter case but not outer spaces; the card check asks again with the trimmed name to
// tell a stray space from an unknown competence.
bool EstCompetence(const QString &aNom)
{
    for (const QString &sNom : NomsCompetencesBilan()) {
        if (QString::compare(sNom, aNom, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Why the key that the console builds for a listed card misses its line.
QString CauseCleDifferente(const QString &aPartieEpreuve, const QString &aNumero)
{
    // Returns the first cause that applies: "Sel ou Poivre_3" for its spaces, "Toss_3a" for a
    // number that does not convert, "Toss_03" for its zero. Any other number is shown as it must
    // be written.
    int iNumero = 0;
    if (aPartieEpreuve.contains(QLatin1Char(' ')))
        return QStringLiteral("l'épreuve contient des espaces");
    if (!TryStrToInt(aNumero, iNumero))
        return QStringLiteral("le numéro « ") + aNumero + QStringLiteral(" » n'est pas un nombre");
    if (aNumero.startsWith(QLatin1Char('0')))
        return QStringLiteral("le numéro commence par un zéro");
    return QStringLiteral("le numéro doit s'écrire ") + QString::number(iNumero);
}

// Loads both catalogues, then follows each card line as the program would: is the card listed,
// which key does the console build for it, and which line does that key find? A card is sound only
// when the key leads back to its own line. The keys built on the way are kept for the menu and
// anecdote checks.
void TVerification::VerifieCatalogueCartes()
{
    const QString sNom = kCatalogueCartes;
    try {
        const TLignesTexte oTexte = LitTexte(sDossier + kCatalogueCartes);
        oCartes = TListeNomValeur(oTexte.lstLignes);
        oCartesWindows1252 = EnEnsemble(oTexte.lstLignesWindows1252);
        bCartesLues = true;
    } catch (const EErreur &oErreur) {
        // As for the settings, existence separates a missing catalogue from an unreadable one.
        const bool bAbsent = !QFileInfo::exists(sDossier + kCatalogueCartes);
        Ajoute(EGravite::EmpecheDemarrage, sNom, 0,
               (bAbsent ? QStringLiteral("catalogue des cartes absent")
                        : QStringLiteral("catalogue des cartes illisible (") + Raison(oErreur) +
                        QLatin1Char(')')) +
                   QStringLiteral(" : message d'erreur au démarrage, aucune carte n'est "
                                  "listée"));
    }
    try {
        const TLignesTexte oTexte = LitTexte(sDossier + kCatalogueMenus);
        oMenus = TListeNomValeur(oTexte.lstLignes);
        oMenusWindows1252 = EnEnsemble(oTexte.lstLignesWindows1252);
        bMenusLus = true;
    } catch (const EErreur &) {
        // Reported with the menus catalogue.
    }

    const QString sNonListee =
        QStringLiteral(" : la ligne est comptée mais la carte n'est jamais listée");
    for (int i = 0; i < oCartes.Count(); ++i) {
        const int iLigne = i + 1;
        const QString &sLigne = oCartes.Lignes().at(i);
        // The encoding advice does not end the checks of the line, which may give further
        // findings.
        if (oCartesWindows1252.contains(iLigne))
            Ajoute(EGravite::Conseil, sNom, iLigne, PasUtf8(sLigne));
        if (sLigne.trimmed().isEmpty())
            continue;
        const QString sCite = Cite(sLigne) + QStringLiteral(" : ");
        if (!sLigne.contains(QLatin1Char(';'))) {
            Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                   sCite + QStringLiteral("pas de point-virgule entre la carte et la compétence") +
                       sNonListee);
            continue;
        }
        const QString sCleCarte = oCartes.Name(i);
        // A line such as ";Aléas" has its semicolon but no card before it, hence a separate
        // message.
        if (sCleCarte.isEmpty()) {
            Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                   sCite + QStringLiteral("pas de carte avant le point-virgule") + sNonListee);
            continue;
        }
        // The first underscore separates; any later one stays in the number, so "Toss_3_b" gives
        // the number "3_b".
        const qsizetype iSouligne = sCleCarte.indexOf(QLatin1Char('_'));
        if (iSouligne < 0) {
            Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                   sCite + QStringLiteral("pas de « _ » entre l'épreuve et le numéro") +
                       sNonListee);
            continue;
        }
        const QString sPartie = sCleCarte.left(iSouligne);
        const QString sNumero = sCleCarte.mid(iSouligne + 1);
        // Spaces are removed first, so a round written with spaces is recognised and its card
        // listed. The key built for it may still miss the line, which is reported further on.
        const TCleEpreuve *pEpreuve =
            TrouveCleEpreuve(RemplaceTout(sPartie, QStringLiteral(" "), QString()));
        if (!pEpreuve) {
            QStringList lstCles;
            for (const TCleEpreuve &oCle : ClesEpreuves())
                lstCles.append(oCle.sCle);
            Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                   sCite + QStringLiteral("épreuve « ") + sPartie +
                       QStringLiteral(" » inconnue (") + lstCles.join(QStringLiteral(", ")) +
                       QLatin1Char(')') + sNonListee);
            continue;
        }

        // The card is listed: its item, and the key the console builds for it.
        const QString sItem = CompleteTexte(sNumero, 2, QLatin1Char(' '), false);
        const QString sCleConstruite = DonneCleCarte(pEpreuve->sEpreuve, pEpreuve->bBleu, sItem);
        // Kept before the search and whatever its outcome, because an anecdote is asked for by
        // this built key even when the catalogue has no such line.
        oClesConstruites.insert(sCleConstruite);
        // The search gives the first line with that name. Comparing it with i separates three
        // cases: no line, another line, this line.
        const int iTrouvee = oCartes.IndexOfName(sCleConstruite);
        if (iTrouvee < 0) {
            Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                   sCite + CauseCleDifferente(sPartie, sNumero) +
                       QStringLiteral(", la carte est listée mais jamais retrouvée (case "
                                      "vide, rien dans le bilan)"));
            // The card is listed all the same, so the console will look for a menu title under
            // this key and the titles check must know it.
            if (pEpreuve->sEpreuve == QStringLiteral("Menus"))
                lstClesMenus.append({sCleConstruite, iLigne});
            continue;
        }
        if (iTrouvee != i) {
            if (QString::compare(oCartes.Name(iTrouvee), sCleCarte, Qt::CaseInsensitive) == 0)
                Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                       sCite + QStringLiteral("la carte ") + sCleCarte +
                           QStringLiteral(" est déjà ligne ") + QString::number(iTrouvee + 1) +
                           QStringLiteral(" : elle est listée deux fois, avec la compétence "
                                          "de la ligne ") +
                           QString::number(iTrouvee + 1));
            else
                Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                       sCite + CauseCleDifferente(sPartie, sNumero) +
                           QStringLiteral(", la console la prend pour la carte ") +
                           oCartes.Name(iTrouvee) + QStringLiteral(" de la ligne ") +
                           QString::number(iTrouvee + 1));
            // The competence of this line is never used, so it is not checked.
            continue;
        }
        if (pEpreuve->sEpreuve == QStringLiteral("Menus"))
            lstClesMenus.append({sCleConstruite, iLigne});
        int iNumero = 0;
        // The key found its line even though the number is only text, so the card works and this
        // is mere advice.
        if (!TryStrToInt(sNumero, iNumero))
            Ajoute(EGravite::Conseil, sNom, iLigne,
                   sCite + QStringLiteral("le numéro « ") + sNumero +
                       QStringLiteral(" » n'est pas un nombre : la carte est listée sous ce "
                                      "texte, hors de l'ordre des numéros"));
        const QString sCompetence = oCartes.ValueFromIndex(i);
        // An empty competence and an unknown one have different effects in the list, hence two
        // messages; in both cases the card is left out of the results.
        if (sCompetence.isEmpty())
            Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                   sCite +
                       QStringLiteral("pas de compétence : la carte est listée vide (sans "
                                      "numéro visible) et ne compte pas dans le bilan"));
        else if (!EstCompetence(sCompetence))
            Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                   sCite + QStringLiteral("compétence « ") + sCompetence +
                       QStringLiteral(" » inconnue") +
                       (EstCompetence(sCompetence.trimmed()) ? QStringLiteral(" (espace en trop)")
                                                             : QString()) +
                       QStringLiteral(" : la carte est listée sans couleur et ne compte pas "
                                      "dans le bilan"));
    }
}

// ----------------------------------------------------------- menus catalogue

void TVerification::VerifieCatalogueMenus()
{
    const QString sNom = kCatalogueMenus;
    // The failure was silent when VerifieCatalogueCartes loaded this catalogue; it is reported
    // here so that it stands with the other findings on menus.
    if (!bMenusLus) {
        const bool bAbsent = !QFileInfo::exists(sDossier + kCatalogueMenus);
        QString sRaison;
        // The first exception was dropped, so the file is read once more just to obtain the
        // reason. If that read succeeds, the reason stays empty.
        try {
            ChargeLignesFichier(sDossier + kCatalogueMenus);
        } catch (const EErreur &oErreur) {
            sRaison = Raison(oErreur);
        }
        Ajoute(EGravite::EmpecheDemarrage, sNom, 0,
               (bAbsent ? QStringLiteral("catalogue des menus absent")
                        : QStringLiteral("catalogue des menus illisible (") + sRaison +
                        QLatin1Char(')')) +
                   QStringLiteral(" : message d'erreur au démarrage, les menus s'affichent "
                                  "sans titre"));
        return;
    }

    // Which title lines the console ever reads: the first line of each key
    // it builds for a listed menu card.
    QSet<int> oLignesLues;
    // Two card lines can build the same key; a missing title is then reported once, for the first
    // of them.
    QSet<QString> oClesSignalees;
    // Starts from the cards: each key marks the title line that it finds, and a key without a line
    // is reported. The loop after this one starts from the titles and explains the lines left
    // unmarked.
    for (const auto &[sCle, iLigneCarte] : lstClesMenus) {
        const int iTitre = oMenus.IndexOfName(sCle);
        if (iTitre >= 0) {
            oLignesLues.insert(iTitre);
            continue;
        }
        if (oClesSignalees.contains(sCle))
            continue;
        oClesSignalees.insert(sCle);
        // There is no title line to point to, so the place is the card's own line in the card
        // catalogue.
        TLieuConstat oLieu;
        oLieu.sCarte = sCle;
        oLieu.iLigneCarte = iLigneCarte;
        Ajoute(EGravite::ContenuIgnore, sNom, 0,
               QStringLiteral("pas de titre pour la carte ") + sCle + QStringLiteral(" (ligne ") +
                   QString::number(iLigneCarte) + QStringLiteral(" de « ") + kCatalogueCartes +
                   QStringLiteral(" ») : le menu s'affiche sans titre"),
               oLieu);
    }

    for (int i = 0; i < oMenus.Count(); ++i) {
        const int iLigne = i + 1;
        const QString &sLigne = oMenus.Lignes().at(i);
        if (oMenusWindows1252.contains(iLigne))
            Ajoute(EGravite::Conseil, sNom, iLigne, PasUtf8(sLigne));
        if (sLigne.trimmed().isEmpty())
            continue;
        const QString sCite = Cite(sLigne) + QStringLiteral(" : ");
        const QString sCle = oMenus.Name(i);
        if (!sLigne.contains(QLatin1Char(';')) || sCle.isEmpty()) {
            Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                   sCite +
                       QStringLiteral("pas de carte suivie d'un point-virgule : ce titre "
                                      "n'est jamais affiché"));
            continue;
        }
        // The console reads this line, so the only thing left to check is that its title is not
        // blank.
        if (oLignesLues.contains(i)) {
            if (oMenus.ValueFromIndex(i).trimmed().isEmpty())
                Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                       sCite + QStringLiteral("titre vide : le menu s'affiche sans titre"));
            continue;
        }
        // Without the card catalogue no key was collected and each title would look unused, so the
        // remaining tests are skipped.
        if (!bCartesLues)
            continue;
        // An unmarked line has one of two causes: an earlier line has the same key and is the one
        // read, or no listed menu card builds this key.
        const int iPremiere = oMenus.IndexOfName(sCle);
        if (iPremiere != i)
            Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                   sCite + QStringLiteral("la carte ") + sCle +
                       QStringLiteral(" a déjà un titre ligne ") + QString::number(iPremiere + 1) +
                       QStringLiteral(" : celui-ci n'est jamais affiché"));
        else
            Ajoute(EGravite::ContenuIgnore, sNom, iLigne,
                   sCite + QStringLiteral("aucune carte de menu ") + sCle +
                       QStringLiteral(" listée par « ") + kCatalogueCartes +
                       QStringLiteral(" » : ce titre n'est jamais affiché"));
    }
}

// ----------------------------------------------------------- media files

void TVerification::VerifieImagesScores()
{
    // Each team needs one picture for each score from 0 to 25. The folder keeps the team's capital
    // letter while the file name has it in lower case: "img/Ketchup/Equipe ketchup compteur 3
    // miams.jpg".
    for (const QString &sEquipe : {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}) {
        const QString sDossierEquipe = QStringLiteral("img/") + sEquipe;
        // Filled from 0 to 25 in order, so the position in the list is the score; the second loop
        // relies on it.
        QStringList lstRelatifs;
        int iPresentes = 0;
        for (int n = 0; n <= 25; ++n) {
            lstRelatifs.append(sDossierEquipe + QStringLiteral("/Equipe ") + sEquipe.toLower() +
                               QStringLiteral(" compteur ") + QString::number(n) +
                               QStringLiteral(" miams.jpg"));
            if (QFileInfo::exists(sDossier + lstRelatifs.last()))
                ++iPresentes;
        }
        // When all are missing, a single finding on the folder replaces 26 similar ones, with the
        // letter-case hint for the folder itself.
        if (iPresentes == 0) {
            Ajoute(EGravite::EmpecheDemarrage, sDossierEquipe, 0,
                   QStringLiteral("aucune des 26 images de score (") + QStringLiteral("Equipe ") +
                       sEquipe.toLower() + QStringLiteral(" compteur 0 miams.jpg à 25)") +
                       IndiceCasse(sDossier, sDossierEquipe) +
                       QStringLiteral(" : message d'erreur dès le démarrage et à chaque "
                                      "score de l'équipe ") +
                       sEquipe);
            continue;
        }
        for (int n = 0; n <= 25; ++n) {
            const QString &sRelatif = lstRelatifs.at(n);
            const QString sChemin = sDossier + sRelatif;
            const QString sEffet = QStringLiteral(" : quand ") + sEquipe + QStringLiteral(" a ") +
                QString::number(n) +
                QStringLiteral(" Miam(s), un message d'erreur s'affiche et l'image "
                               "précédente reste") +
                (n == 0 ? QStringLiteral(" (dès le démarrage)") : QString());
            // The picture for 0 is shown from the start, so its absence is graver than that of a
            // score reached later.
            const EGravite eGravite = n == 0 ? EGravite::EmpecheDemarrage : EGravite::ContenuIgnore;
            const QFileInfo oInfo(sChemin);
            if (!oInfo.exists()) {
                Ajoute(eGravite, sRelatif, 0,
                       QStringLiteral("image absente") + IndiceCasse(sDossier, sRelatif) + sEffet);
                continue;
            }
            // The tests go from the cheapest to the one that reads the picture, and the first
            // problem found is kept. An empty text means a usable picture; without pMedias the
            // content is not examined.
            QString sProbleme;
            if (oInfo.isDir())
                sProbleme = QStringLiteral("c'est un dossier, pas une image");
            else if (!oInfo.isFile())
                sProbleme = QStringLiteral("ce n'est pas un fichier ordinaire");
            else if (!oInfo.isReadable())
                sProbleme = QStringLiteral("accès refusé");
            else if (pMedias)
                sProbleme = pMedias->ImageIllisible(sChemin);
            if (!sProbleme.isEmpty())
                Ajoute(eGravite, sRelatif, 0,
                       QStringLiteral("image illisible (") + sProbleme + QLatin1Char(')') + sEffet);
        }
    }
}

// Checks each entry of ppt/ in stages, each of which assumes the ones before: a plain file, a
// known extension, the key of a listed card, the exact spelling, and at last whether a click opens
// this file or another one for the same card.
void TVerification::VerifieAnecdotes()
{
    const QDir oPpt(sDossier + QStringLiteral("ppt"));
    // A show without this folder has no anecdotes, which is not a problem to report.
    if (!oPpt.exists())
        return;
    // Written in lower case, because the file's extension is lowered before it is looked up.
    static const QStringList lstExtensions = {QStringLiteral("pps"),  QStringLiteral("ppsx"),
                                              QStringLiteral("txt"),  QStringLiteral("ppt"),
                                              QStringLiteral("pptx"), QStringLiteral("mp3"),
                                              QStringLiteral("mp4")};
    // Folders are listed so that they can be reported, and sorting by name keeps the findings in a
    // stable order.
    const QFileInfoList lstEntrees = oPpt.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // The names exactly as on disk, gathered before the loop because the expected spelling of a
    // file may come later in the list.
    QSet<QString> lstNoms;
    for (const QFileInfo &oEntree : lstEntrees)
        lstNoms.insert(oEntree.fileName());
    for (const QFileInfo &oEntree : lstEntrees) {
        const QString sNomFichier = oEntree.fileName();
        const QString sRelatif = QStringLiteral("ppt/") + sNomFichier;
        // The system's and the office suite's own files.
        if (sNomFichier.startsWith(QLatin1Char('.')) ||
            sNomFichier.startsWith(QStringLiteral("~$")) ||
            sNomFichier.compare(QStringLiteral("Thumbs.db"), Qt::CaseInsensitive) == 0 ||
            sNomFichier.compare(QStringLiteral("desktop.ini"), Qt::CaseInsensitive) == 0)
            continue;
        if (oEntree.isDir()) {
            Ajoute(EGravite::ContenuIgnore, sRelatif, 0,
                   QStringLiteral("dossier ignoré : les anecdotes sont cherchées directement dans "
                                  "ppt/"));
            continue;
        }
        // The last dot separates: "Toss_3.b.ppt" has the base "Toss_3.b", which must then be a
        // card's key as a whole.
        const qsizetype iPoint = sNomFichier.lastIndexOf(QLatin1Char('.'));
        const QString sExtensions = lstExtensions.join(QStringLiteral(", "));
        if (iPoint <= 0) {
            Ajoute(EGravite::ContenuIgnore, sRelatif, 0,
                   QStringLiteral("pas d'extension : l'anecdote n'est jamais proposée (extensions "
                                  "lues : ") +
                       sExtensions + QLatin1Char(')'));
            continue;
        }
        const QString sBase = sNomFichier.left(iPoint);
        const QString sExtension = sNomFichier.mid(iPoint + 1);
        if (!lstExtensions.contains(sExtension.toLower())) {
            Ajoute(EGravite::ContenuIgnore, sRelatif, 0,
                   QStringLiteral("extension « .") + sExtension +
                       QStringLiteral(" » ignorée : l'anecdote n'est jamais proposée "
                                      "(extensions lues : ") +
                       sExtensions + QLatin1Char(')'));
            continue;
        }
        // Without the catalogue there are no keys to compare with, and each anecdote would be
        // reported as belonging to no card.
        if (!bCartesLues)
            continue;
        // The name the program asks for: a key it builds, the extension in
        // lower case. Where letter case counts, only that exact name is found.
        QString sCle = oClesConstruites.contains(sBase) ? sBase : QString();
        // The exact key was tried first, because this search ignoring letter case stops at the
        // first match in a set that has no order.
        if (sCle.isEmpty()) {
            for (const QString &sConstruite : oClesConstruites) {
                if (QString::compare(sConstruite, sBase, Qt::CaseInsensitive) == 0) {
                    sCle = sConstruite;
                    break;
                }
            }
        }
        if (sCle.isEmpty()) {
            Ajoute(EGravite::ContenuIgnore, sRelatif, 0,
                   QStringLiteral("aucune carte ") + sBase + QStringLiteral(" listée par « ") +
                       kCatalogueCartes + QStringLiteral(" » : l'anecdote n'est jamais proposée"));
            continue;
        }
        // The place names both the card and the file, so that Ajoute, which fills in a media only
        // when none is given, leaves it as it is.
        TLieuConstat oLieu = LieuCarte(sCle);
        oLieu.sMedia = sRelatif;
        const QString sAttendu = sCle + QLatin1Char('.') + sExtension.toLower();
        // For the key Toss_3, the file "toss_3.PPT" is expected as "Toss_3.ppt". If that name is
        // also listed, this file is a spare. If it is not listed and cannot be opened, letter case
        // counts here and the anecdote is lost. If it opens all the same, the file system ignores
        // case and nothing is reported.
        if (sAttendu != sNomFichier) {
            if (lstNoms.contains(sAttendu))
                Ajoute(EGravite::ContenuIgnore, sRelatif, 0,
                       QStringLiteral("jamais utilisé : le programme prend ") + sAttendu +
                           QStringLiteral(" (majuscules et minuscules comptent)"),
                       oLieu);
            else if (!QFileInfo(oPpt.filePath(sAttendu)).isFile())
                Ajoute(EGravite::ContenuIgnore, sRelatif, 0,
                       QStringLiteral("le programme cherche ") + sAttendu +
                           QStringLiteral(" : majuscules et minuscules comptent, "
                                          "l'anecdote n'est jamais proposée"),
                       oLieu);
            continue;
        }
        // Several files for one card: a click opens only one of them.
        const QString sOuvert = DonneFichierAnecdoteAOuvrir(sDossier, sBase);
        // The two names are compared ignoring letter case, so the file that a click opens is not
        // reported against itself. Only a sound or video that a click does open has its format
        // checked.
        if (!sOuvert.isEmpty() &&
            QString::compare(QFileInfo(sOuvert).fileName(), sNomFichier, Qt::CaseInsensitive) != 0)
            Ajoute(EGravite::ContenuIgnore, sRelatif, 0,
                   QStringLiteral("jamais ouvert : un clic sur « Anecdote » ouvre ") +
                       QFileInfo(sOuvert).fileName() + QStringLiteral(" à sa place"),
                   oLieu);
        else if (sExtension.toLower() == QStringLiteral("mp3") ||
                 sExtension.toLower() == QStringLiteral("mp4"))
            VerifieFormat(sRelatif, QStringLiteral("anecdote de la carte ") + sCle, oLieu);
    }
}

void TVerification::VerifieMediasReglages()
{
    // Videos first, then sounds, so that the report shows each folder in one block.
    for (const bool bVideos : {true, false}) {
        for (const TMediaNote &oMedia : std::as_const(lstMedias)) {
            // The first pass takes the entries under vid/, the second the others, which NoteMedia
            // received from son/.
            if (oMedia.sRelatif.startsWith(QStringLiteral("vid/")) == bVideos)
                VerifieFormat(oMedia.sRelatif, oMedia.sUsage, oMedia.oLieu, oMedia.bBuzzer);
        }
    }
}

void TVerification::VerifieFormat(const QString &aRelatif, const QString &aUsage,
                                  const TLieuConstat &aLieu, bool aBuzzer)
{
    if (!pMedias)
        return;
    const QString sChemin = sDossier + aRelatif;
    // The verdict comes from the file itself and is not limited to buzzers; the delay test further
    // down concerns only them.
    const TVerdictMedia oVerdict = VerifieFormatMedia(sChemin);
    const QString sUsage = QStringLiteral(" (") + aUsage + QLatin1Char(')');
    // A format that does not play everywhere gives its finding and ends here: the delay of a
    // buzzer matters only for a sound that plays.
    if (oVerdict.eVerdict != EVerdictMedia::JouePartout) {
        // A Windows extension away from playing: the teacher may have it.
        Ajoute(oVerdict.eVerdict == EVerdictMedia::ExtensionWindows ? EGravite::Conseil
                                                                    : EGravite::ContenuIgnore,
               aRelatif, 0, oVerdict.sMessage + sUsage, aLieu);
        return;
    }
    if (!aBuzzer)
        return;
    // An empty reason means that the buzzer can start at once.
    const QString sRaison = pMedias->SonBuzzerDiffere(sChemin);
    if (!sRaison.isEmpty())
        Ajoute(EGravite::Conseil, aRelatif, 0,
               oVerdict.sConteneur + QStringLiteral(" (") +
                   oVerdict.lstCodecs.join(QStringLiteral(", ")) + QStringLiteral(") : ") +
                   sRaison +
                   QStringLiteral(" : le buzzer sonnera avec un temps de retard (seul un son "
                                  "WAV PCM part à l'instant) : enregistrez-le en WAV") +
                   sUsage,
               aLieu);
}

// Gives one finding at most. A missing or unusable font does not stop the program, which falls
// back to a default one, so the gravity stays at ignored content.
void TVerification::VerifiePolice()
{
    const QFileInfo oInfo(sDossier + kPolice);
    const QString sEffet = QStringLiteral(" : l'écran du public écrit avec une police par défaut");
    if (!oInfo.exists()) {
        Ajoute(EGravite::ContenuIgnore, kPolice, 0,
               QStringLiteral("police absente") + IndiceCasse(sDossier, kPolice) + sEffet);
        return;
    }
    // The same sequence of tests as for the score pictures: the first problem found is kept, and
    // the font is loaded only when the earlier tests pass and media checks are on.
    QString sProbleme;
    if (oInfo.isDir())
        sProbleme = QStringLiteral("c'est un dossier, pas un fichier");
    else if (!oInfo.isFile())
        sProbleme = QStringLiteral("ce n'est pas un fichier ordinaire");
    else if (!oInfo.isReadable())
        sProbleme = QStringLiteral("accès refusé");
    else if (pMedias)
        sProbleme = pMedias->PoliceIllisible(oInfo.filePath());
    if (!sProbleme.isEmpty())
        Ajoute(EGravite::ContenuIgnore, kPolice, 0,
               QStringLiteral("police inutilisable (") + sProbleme + QLatin1Char(')') + sEffet);
}

// The report's groups: the first folder of a path, or the file itself.
QString Groupe(const QString &aFichier)
{
    // "vid/Toss.webm" gives "vid", so the files of a folder share a block; a catalogue at the root
    // of the show is a group by itself.
    const qsizetype iBarre = aFichier.indexOf(QLatin1Char('/'));
    return iBarre < 0 ? aFichier : aFichier.left(iBarre);
}

} // namespace

QString LibelleGravite(EGravite aGravite)
{
    // The advice label is returned after the switch, so the function has a result for a value
    // outside the three as well.
    switch (aGravite) {
    case EGravite::EmpecheDemarrage:
        return QStringLiteral("Empêche le démarrage");
    case EGravite::ContenuIgnore:
        return QStringLiteral("Contenu ignoré");
    case EGravite::Conseil:
        break;
    }
    return QStringLiteral("Conseil");
}

// Describes the place in a few words, such as "[Toss] Video, vid/Toss.webm". An empty place gives
// an empty text.
QString TLieuConstat::Texte() const
{
    QStringList lstParties;
    if (!sSection.isEmpty())
        lstParties.append(QLatin1Char('[') + sSection + QLatin1Char(']') +
                          (sCle.isEmpty() ? QString() : QLatin1Char(' ') + sCle));
    // A card's key is preferred; the line number serves for a catalogue line that has no key to
    // show.
    if (!sCarte.isEmpty())
        lstParties.append(QStringLiteral("carte ") + sCarte);
    else if (iLigneCarte > 0)
        lstParties.append(QStringLiteral("ligne ") + QString::number(iLigneCarte) +
                          QStringLiteral(" des cartes"));
    if (!sMedia.isEmpty())
        lstParties.append(sMedia);
    return lstParties.join(QStringLiteral(", "));
}

// Gives "file, ligne 12 : text", or "file : text" when iLigne is 0 because the finding concerns
// the whole file.
QString TConstat::Ligne() const
{
    return sFichier +
        (iLigne > 0 ? QStringLiteral(", ligne ") + QString::number(iLigne) : QString()) +
        QStringLiteral(" : ") + sTexte;
}

QList<TConstat> VerifieShow(const QString &aDossier, const QString &aCheminIni,
                            const IControleMedias *aMedias)
{
    return TVerification(aDossier, aCheminIni, aMedias).Execute();
}

// Checks texts that are being edited before they are saved. The keys of aTextes are aCheminIni or
// aDossier followed by a catalogue's name; a text that is not in the map is read from disk.
QList<TConstat> VerifieShow(const QString &aDossier, const QString &aCheminIni,
                            const QMap<QString, QByteArray> &aTextes,
                            const IControleMedias *aMedias)
{
    return TVerification(aDossier, aCheminIni, aMedias, aTextes).Execute();
}

// Lays out findings in the order received and does not sort them. The blocks depend on VerifieShow
// giving the findings of a folder one after the other.
QString RapportVerification(const QList<TConstat> &aConstats, const QString &aDossier,
                            const QString &aCheminIni)
{
    QString sRapport = QStringLiteral("Vérification du spectacle : ") +
        QDir::toNativeSeparators(aDossier) + QLatin1Char('\n') +
        QStringLiteral("Fichier de réglages : ") + QDir::toNativeSeparators(aCheminIni) +
        QLatin1Char('\n');
    QString sGroupe;
    bool bPremier = true;
    for (const TConstat &oConstat : aConstats) {
        const QString sCeGroupe = Groupe(oConstat.sFichier);
        // A blank line opens each block. A group that comes back after another one gets a new
        // block, and bPremier ensures the blank line before the first finding whatever its group.
        if (bPremier || sCeGroupe != sGroupe)
            sRapport += QLatin1Char('\n');
        bPremier = false;
        sGroupe = sCeGroupe;
        sRapport += oConstat.Ligne() + QLatin1Char('\n');
    }
    sRapport += QLatin1Char('\n');
    if (aConstats.isEmpty())
        sRapport += QStringLiteral("Aucun problème : le programme utilisera tout ce que contient "
                                   "le spectacle.\n");
    else
        sRapport += QString::number(aConstats.size()) +
            QStringLiteral(" problème(s) : le programme ignorera ou refusera ce qui est "
                           "signalé ci-dessus.\n");
    return sRapport;
}

// The competences as the program spells them, the reference for EstCompetence. A catalogue line
// whose competence is not among them is reported as left out of the results, so a new competence
// must be added here.
const QStringList &NomsCompetencesBilan()
{
    static const QStringList lstNoms = {
        QStringLiteral("Culture G"),
        QStringLiteral("Prévention"),
        QStringLiteral("Commune d'Ostrelle"),
        QStringLiteral("Aléas"),
        QStringLiteral("Retours d'expérience"),
        QStringLiteral("Cellule de crise"),
        QStringLiteral("Rôle des acteurs"),
        QStringLiteral("Règlementation, dispositifs et plans"),
    };
    return lstNoms;
}
