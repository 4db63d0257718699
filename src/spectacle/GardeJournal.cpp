// The journal of the game and the rules of its take-up at the next start.
// The host's typed corrections of the memo are journalled as they settle.
#include "spectacle/GardeJournal.h"

#include "catalogues/Catalogue.h"
#include "platform/DossierSessions.h"
#include "platform/EcrivainJournal.h"
#include "platform/JournalCartes.h"
#include "session/JournalPartie.h"
#include "session/Partie.h"
#include "spectacle/IdentiteSpectacle.h"
#include "util/FichiersTexte.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The largest journal read at start-up: 16 MiB, some hundred times what a
// long game writes (a change is a line of about 40 bytes; a three-hour game
// writes a few thousand lines).
constexpr qint64 kTailleMaxJournal = 16 * 1024 * 1024;

QString Guillemets(const QString &aTexte)
{
    return QStringLiteral("« ") + aTexte + QStringLiteral(" »");
}

// What the question says of a game: its scores, its round, its cards.
QString ResumePartie(const TEtatPartie &aEtat)
{
    return QStringLiteral("Ketchup ") + QString::number(aEtat.iScoreKetchup) +
        QStringLiteral(" Miam(s), Mayo ") + QString::number(aEtat.iScoreMayo) +
        QStringLiteral(" Miam(s), ") +
        (aEtat.sEpreuve.isEmpty() ? QStringLiteral("aucune épreuve choisie")
                                  : QStringLiteral("épreuve ") + Guillemets(aEtat.sEpreuve)) +
        QStringLiteral(", ") + QString::number(aEtat.lstCartes.size()) +
        QStringLiteral(" carte(s) jouée(s)");
}

} // namespace

TGardeJournal::TGardeJournal(const TServices &aServices, TPartie &aPartie,
                             std::function<QWidget *()> aFenetre, QObject *aParent)
    : QObject(aParent)
    , oServices(aServices)
    , oPartie(aPartie)
    , fFenetre(std::move(aFenetre))
{ }

TGardeJournal::~TGardeJournal() = default;

QString TGardeJournal::CheminJournal() const
{
    return DossierSessions(oServices) + QStringLiteral("journal/crokaltamba-partie.txt");
}

QString TGardeJournal::CleEtat()
{
    return QStringLiteral("journal");
}

QString TGardeJournal::Identite()
{
    if (!bIdentiteLue) {
        sIdentite = IdentiteSpectacle(oServices.sDossierProgramme);
        bIdentiteLue = true;
    }
    return sIdentite;
}

void TGardeJournal::DemarreJournal()
{
    // The host is told on the status line, once per failure, that the game
    // is no longer kept safe, and the line goes once it is again: no box
    // stops the game meanwhile. The game itself goes on, whole in memory,
    // and the writer tries again until it can write it all.
    const auto SurEchec = [this](const QString &aRaison) {
        const QString sMessage = aRaison.isEmpty()
            ? QString()
            : QStringLiteral("La partie ne peut pas être mise en sécurité dans le fichier \"") +
                QDir::toNativeSeparators(CheminJournal()) + QStringLiteral("\". ") + aRaison +
                QStringLiteral(" Le jeu continue et reste entier en mémoire : le programme "
                               "réessaie, et réécrit toute la partie dès que l'écriture "
                               "redevient possible.");
        QMetaObject::invokeMethod(
            this, [this, sMessage] { emit EtatEcriture(CleEtat(), sMessage); },
            Qt::QueuedConnection);
    };
    pJournal = std::make_unique<TEcrivainJournal>(SurEchec, 3000, oServices.fPanneEcriture);
    TEcrivainJournal *pEcrivain = pJournal.get();
    connect(&oPartie, &TPartie::Evenement, this,
            [pEcrivain](const QStringList &aChamps) { pEcrivain->Ajoute(aChamps); });
}

void TGardeJournal::TermineJournal()
{
    if (!pJournal)
        return;
    disconnect(&oPartie, &TPartie::Evenement, this, nullptr);
    pJournal->Ajoute(JournalPartie::Fin());
    pJournal->AttendEcriture(10000);
    // The end could not be written: said before the program ends.
    const QString sRaison = pJournal->RaisonEchec();
    if (!sRaison.isEmpty() && Dialogues()) {
        const QString sCopie = pJournal->CopieEcartee();
        Dialogues()->AfficheErreur(
            Fenetre(),
            QStringLiteral("La fin de la partie n'a pas pu être écrite dans le journal ") +
                Guillemets(QDir::toNativeSeparators(CheminJournal())) + QStringLiteral(". ") +
                sRaison +
                (sCopie.isEmpty()
                     ? QStringLiteral("\nAu prochain démarrage, la partie proposée pourra être "
                                      "plus ancienne que celle qui vient d'être jouée.")
                     : QStringLiteral("\nCe qui a pu en être écrit est gardé sous le nom ") +
                         Guillemets(QDir::toNativeSeparators(sCopie)) +
                         QStringLiteral(" ; il ne sera pas proposé au prochain démarrage.")));
    }
    pJournal.reset();
}

bool TGardeJournal::AttendJournal(int aDelaiMs)
{
    return pJournal && pJournal->AttendEcriture(aDelaiMs);
}

void TGardeJournal::RamereJournalRepli(const QString &aChemin)
{
    // A show folder that could not be written when the game was played (a
    // read-only share) kept its journal in the user's folder: once it can be
    // written again, a journal of this show found there is brought back to
    // be dealt with as its own.
    if (oServices.sDossierUtilisateur.isEmpty() || QFileInfo::exists(aChemin))
        return;
    const QString sRepli =
        DossierRepli(oServices.sDossierUtilisateur, oServices.sDossierProgramme) +
        QStringLiteral("journal/crokaltamba-partie.txt");
    if (QDir::cleanPath(sRepli) == QDir::cleanPath(aChemin) || !QFileInfo(sRepli).isFile() ||
        QFileInfo(sRepli).size() > kTailleMaxJournal)
        return;
    QFile oRepli(sRepli);
    if (!oRepli.open(QIODevice::ReadOnly))
        return;
    const JournalPartie::TLecture oLecture = JournalPartie::Lit(
        oRepli.read(kTailleMaxJournal), oServices.sDossierProgramme, Identite(), CasseChemins());
    oRepli.close();
    // Another show of the same folder name leaves it where it is.
    if (oLecture.eStatut != JournalPartie::TLecture::Valide)
        return;
    QDir().mkpath(QFileInfo(aChemin).absolutePath());
    if (QFile::copy(sRepli, aChemin))
        QFile::remove(sRepli);
}

TGardeJournal::TReprise TGardeJournal::ProposeRepriseJournal()
{
    if (!pJournal)
        return TReprise::Rien;
    const QString sChemin = CheminJournal();
    const QDateTime oMaintenant = QDateTime::currentDateTime();
    RamereJournalRepli(sChemin);
    // This game's journal starts whatever happens while the earlier one is
    // dealt with (an error box included). A game taken up is written whole
    // into a new journal that then takes the earlier one's place: killed at
    // any moment, the program leaves one of the two there.
    struct TOuvreJournal
    {
        TEcrivainJournal &oJournal;
        QString sChemin;
        QStringList lstEntete;
        bool bRemplace = false;
        ~TOuvreJournal() { oJournal.Ouvre(sChemin, lstEntete, bRemplace); }
    };
    TOuvreJournal oOuvre {*pJournal, sChemin,
                          JournalPartie::Entete(QCoreApplication::applicationVersion(),
                                                oServices.sDossierProgramme,
                                                oMaintenant.toString(Qt::ISODate), Identite())};
    return RepriseJournalPrecedent(sChemin, oMaintenant, oOuvre.bRemplace);
}

TGardeJournal::TReprise TGardeJournal::RepriseJournalPrecedent(const QString &aChemin,
                                                               const QDateTime &aMaintenant,
                                                               bool &aRemplacer)
{
    TReprise eReprise = TReprise::Rien;
    const QString &sChemin = aChemin;
    const QDateTime &oMaintenant = aMaintenant;
    const TJournalCartes oAncien(sChemin);
    // The earlier game's journal, once dealt with, leaves its place to this
    // game's: kept under a dated name, deleted when it holds nothing to keep,
    // or left for this game's journal to replace when taken up.
    bool &bRemplacer = aRemplacer;
    bRemplacer = false;
    // Kept under a dated name; a copy that cannot be made is said, with why.
    const auto Conserve = [this, &oAncien, &oMaintenant]() -> QString {
        QString sRaison;
        const QString sCopie = oAncien.ConserveCopieDatee(oMaintenant, &sRaison);
        if (sCopie.isEmpty() && QFileInfo(oAncien.Chemin()).isFile() && Dialogues())
            Dialogues()->AfficheErreur(
                Fenetre(),
                QStringLiteral("Le journal de la partie précédente ne peut pas être renommé "
                               "pour être gardé : ") +
                    sRaison + QStringLiteral(" Il reste sous le nom ") +
                    Guillemets(QDir::toNativeSeparators(oAncien.Chemin())) +
                    QStringLiteral(", et cette partie ne sera pas mise en sécurité tant "
                                   "qu'il occupe sa place."));
        return sCopie;
    };

    // The journal of an older version, which kept the picks only: not
    // trusted, kept.
    const TJournalCartes oJournalCartes(
        TJournalCartes::CheminDansDossier(oServices.sDossierProgramme));
    if (QFileInfo(oJournalCartes.Chemin()).isFile()) {
        if (oJournalCartes.Lignes().isEmpty()) {
            oJournalCartes.Efface();
        } else {
            const QString sCopieCartes = oJournalCartes.ConserveCopieDatee(oMaintenant);
            if (Dialogues())
                Dialogues()->AfficheErreur(
                    Fenetre(),
                    QStringLiteral("Le journal de la partie précédente vient d'une autre "
                                   "version du programme : rien n'en est repris. Il est "
                                   "gardé sous le nom ") +
                        Guillemets(QDir::toNativeSeparators(
                            sCopieCartes.isEmpty() ? oJournalCartes.Chemin() : sCopieCartes)) +
                        QStringLiteral("."));
        }
    }

    if (QFileInfo(sChemin).isFile()) {
        // A file far bigger than any game's journal is not read at all.
        const qint64 iTaille = QFileInfo(sChemin).size();
        const bool bTropGros = iTaille > kTailleMaxJournal;
        QFile oFichier(sChemin);
        const bool bLu = !bTropGros && oFichier.open(QIODevice::ReadOnly);
        // The same show whatever path reaches it: its identity, else its
        // folder as this system compares paths.
        JournalPartie::TLecture oLecture =
            JournalPartie::Lit(bLu ? oFichier.read(kTailleMaxJournal) : QByteArray("?"),
                               oServices.sDossierProgramme, Identite(), CasseChemins());
        oFichier.close();
        if (bTropGros)
            oLecture.eStatut = JournalPartie::TLecture::AutreVersion;

        // A pick is what was played: any key the lists could build comes
        // back, whether today's catalogues hold it or not.
        const auto CarteJouable = [](const QString &aCle) {
            return EstCleCarteConstruite(aCle);
        };
        TPartie oEssai;
        int iFaute = 0;
        if (oLecture.eStatut == JournalPartie::TLecture::Valide)
            iFaute = JournalPartie::Rejoue(oLecture.lstEvenements, oEssai, CarteJouable);

        if (oLecture.eStatut == JournalPartie::TLecture::Vide && !bTropGros) {
            oAncien.Efface();
        } else if (oLecture.eStatut != JournalPartie::TLecture::Valide || iFaute > 0) {
            // Nothing of it is trusted, and nothing of it is lost.
            QString sRaison;
            switch (bTropGros ? JournalPartie::TLecture::Vide : oLecture.eStatut) {
            case JournalPartie::TLecture::Vide:
                sRaison = QStringLiteral("est trop gros pour être un journal de partie (") +
                    QString::number(iTaille) + QStringLiteral(" octets, au plus ") +
                    QString::number(kTailleMaxJournal) + QStringLiteral(")");
                break;
            case JournalPartie::TLecture::AutreVersion:
                sRaison = QStringLiteral("vient d'une autre version du programme");
                break;
            case JournalPartie::TLecture::AutreSpectacle:
                sRaison = QStringLiteral("a été écrit pour un autre spectacle (dossier ") +
                    Guillemets(QDir::toNativeSeparators(oLecture.sDossierSpectacle)) +
                    QStringLiteral(")");
                break;
            default:
                sRaison = QStringLiteral("est abîmé ou a été modifié à la main (ligne ") +
                    QString::number(iFaute > 0 ? iFaute + 1 : oLecture.iLigneFautive) +
                    QStringLiteral(")");
                break;
            }
            const QString sCopie = Conserve();
            if (Dialogues())
                Dialogues()->AfficheErreur(
                    Fenetre(),
                    QStringLiteral("Le journal de la partie précédente ") + sRaison +
                        QStringLiteral(" : rien n'en est repris. Il est gardé sous le nom ") +
                        Guillemets(QDir::toNativeSeparators(sCopie.isEmpty() ? sChemin : sCopie)) +
                        QStringLiteral("."));
        } else if (!oLecture.bFinNormale) {
            // The program was stopped in the middle of a game: all of it.
            const bool bReprise = Dialogues() &&
                Dialogues()->QuestionOuiNon(
                    Fenetre(), QStringLiteral("Crokal Tamba"),
                    QStringLiteral("La dernière partie ne s'est pas terminée normalement. "
                                   "Elle a été retrouvée : ") +
                        ResumePartie(oEssai.Etat()) + QStringLiteral(". La reprendre ?"));
            if (bReprise) {
                // Replayed into this game, so that its journal holds it all;
                // the earlier journal is replaced only by the same game.
                oPartie.DebuteReprise();
                const int iFauteReprise =
                    JournalPartie::Rejoue(oLecture.lstEvenements, oPartie, CarteJouable);
                bRemplacer = iFauteReprise == 0 && oPartie.Etat() == oEssai.Etat();
                if (!bRemplacer) {
                    const QString sCopie = Conserve();
                    if (Dialogues())
                        Dialogues()->AfficheErreur(
                            Fenetre(),
                            QStringLiteral("La partie retrouvée n'a pas pu être reprise en "
                                           "entier. Le journal de la partie précédente est "
                                           "gardé sous le nom ") +
                                Guillemets(
                                    QDir::toNativeSeparators(sCopie.isEmpty() ? sChemin : sCopie)) +
                                QStringLiteral("."));
                }
                // Every view now draws the game as it stands.
                eReprise = TReprise::Partie;
                oPartie.TermineReprise();
            } else {
                Conserve();
            }
        } else {
            // A normal end: the picks made since the last "Sauver".
            const QStringList lstCartes = oEssai.Etat().lstCartes.mid(oEssai.Etat().iCartesSauvees);
            if (lstCartes.isEmpty()) {
                oAncien.Efface();
            } else {
                const bool bReprise = Dialogues() &&
                    Dialogues()->QuestionOuiNon(
                        Fenetre(), QStringLiteral("Crokal Tamba"),
                        QStringLiteral("La dernière partie n'a pas été sauvegardée : ") +
                            QString::number(lstCartes.size()) +
                            QStringLiteral(" carte(s) jouée(s) ont été retrouvées. Les remettre "
                                           "dans le mémo ?"));
                if (!bReprise)
                    Conserve();
                else {
                    // Put back after what the memo may already hold, as picks
                    // of this game: its journal keeps them until a save. The
                    // memo shows each one as it is added to the game.
                    for (const QString &sCle : lstCartes)
                        oPartie.AjouteCarte(sCle);
                    bRemplacer = true;
                    eReprise = TReprise::Cartes;
                }
            }
        }
    }
    return eReprise;
}
