/*
 * Takes a file dropped on a slot from the drag event to its copy in the show folder. GereGlisser
 * turns the event into one path, and the three Depose methods take such a path with the slot it is
 * for. They follow the same order: the file must exist, its content is checked where a check
 * applies, the user answers the questions, and only then is the model asked to store the file.
 * Leaving before that last step changes nothing in the show. When the model itself fails, its last
 * error is shown and the method returns false.
 */
#include "atelier/DepotsMedias.h"

#include "catalogues/AtelierSpectacle.h"
#include "catalogues/FormatMedia.h"
#include "platform/Plateforme.h"
#include "platform/VerificationMedias.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

QString Guillemets(const QString &aTexte)
{
    return QStringLiteral("« ") + aTexte + QStringLiteral(" »");
}

} // namespace

// Keeps the model and the two pointers without owning them, so all three must outlive this object.
// The dialogues are called without a null test.
TDepotsMedias::TDepotsMedias(TAtelierSpectacle &aModele, IDialogues *aDialogues, QWidget *aFenetre)
    : oModele(aModele)
    , pDialogues(aDialogues)
    , pFenetre(aFenetre)
{ }

QStringList TDepotsMedias::FichiersGlisses(QEvent *aEvenement, bool &aDepot)
{
    QStringList lstFichiers;
    const QEvent::Type eType = aEvenement->type();
    // Set before the first return, so the caller can read it whatever the event was.
    aDepot = eType == QEvent::Drop;
    if (eType != QEvent::DragEnter && eType != QEvent::DragMove && !aDepot)
        return lstFichiers;
    // Qt derives the drag-enter and drag-move events from QDropEvent, so this one cast fits the
    // three types let through above. It must stay after that test.
    auto *pGlisser = static_cast<QDropEvent *>(aEvenement);
    if (!pGlisser->mimeData())
        return lstFichiers;
    const QList<QUrl> lstUrls = pGlisser->mimeData()->urls();
    // Links to web pages and other remote addresses are skipped; a drag made only of those gives
    // an empty list and is not accepted here.
    for (const QUrl &oUrl : lstUrls) {
        if (oUrl.isLocalFile())
            lstFichiers.append(oUrl.toLocalFile());
    }
    if (!lstFichiers.isEmpty()) {
        // Copied, never moved.
        pGlisser->setDropAction(Qt::CopyAction);
        // Plain accept() keeps the copy action set above. acceptProposedAction() would put back
        // the action the source proposes, which may be a move, and the source could then delete
        // its file.
        pGlisser->accept();
    }
    return lstFichiers;
}

QString TDepotsMedias::FichierPolice()
{
    return QStringLiteral("font/horseshoeslemonade.ttf");
}

bool TDepotsMedias::GereGlisser(QEvent *aEvenement, QString &aFichier) const
{
    // Emptied first, so that a path left by an earlier event is never taken for a new drop.
    aFichier.clear();
    bool bDepot = false;
    const QStringList lstFichiers = FichiersGlisses(aEvenement, bDepot);
    if (lstFichiers.isEmpty())
        return false;
    // While the drag is still moving, the event is claimed but no path is given and the files are
    // not counted: the message about several files waits for the drop.
    if (!bDepot)
        return true;
    if (lstFichiers.size() > 1) {
        pDialogues->AfficheErreur(pFenetre,
                                  QStringLiteral("Déposez un seul fichier à la fois sur cette "
                                                 "place (") +
                                      QString::number(lstFichiers.size()) +
                                      QStringLiteral(" fichiers déposés : rien n'a été copié)."));
        // Still true, since the drop has been dealt with; the caller must look at aFichier to know
        // whether there is something to copy.
        return true;
    }
    aFichier = lstFichiers.first();
    return true;
}

// Goes through the format verdict, then through the buzzer's own test. A refusal shows its reason
// and ends there, while a doubtful file goes on only if the user says yes.
bool TDepotsMedias::FormatAccepte(const QString &aChemin, bool aBuzzer) const
{
    const QString sNom = Guillemets(QFileInfo(aChemin).fileName());
    const TVerdictMedia oVerdict = VerifieFormatMedia(aChemin);
    switch (oVerdict.eVerdict) {
    case EVerdictMedia::Refuse:
    case EVerdictMedia::Illisible:
        pDialogues->AfficheErreur(pFenetre,
                                  sNom + QStringLiteral(" n'a pas été copié : ") +
                                      oVerdict.sMessage + QLatin1Char('.'));
        return false;
    case EVerdictMedia::ExtensionWindows:
        if (!pDialogues->QuestionOuiNon(
                pFenetre, QStringLiteral("Format du média"),
                sNom + QStringLiteral(" : ") + oVerdict.sMessage +
                    QStringLiteral(". Un Windows de base ne le lira pas sans cette extension. Le "
                                   "copier quand même ?")))
            return false;
        break;
    case EVerdictMedia::JouePartout:
        break;
    }
    // Comes after the format verdict, so one buzzer sound can raise two questions in a row, and
    // both need a yes. An empty answer from the test means the sound starts at once and nothing is
    // asked.
    if (aBuzzer) {
        const TControleMediasQt oMedias;
        const QString sDiffere = oMedias.SonBuzzerDiffere(aChemin);
        if (!sDiffere.isEmpty() &&
            !pDialogues->QuestionOuiNon(
                pFenetre, QStringLiteral("Son du buzzer"),
                sNom + QStringLiteral(" (") + sDiffere +
                    QStringLiteral(") sonnerait en retard quand on appuie sur le buzzer : seul un "
                                   "WAV (PCM ou flottant) part à l'instant. Enregistrez-le en "
                                   "WAV pour un son immédiat. Le copier quand même ?")))
            return false;
    }
    return true;
}

bool TDepotsMedias::DeposeSurEtape(const QString &aSection, const QString &aChemin)
{
    const QFileInfo oSource(aChemin);
    if (!oSource.isFile())
        return false;
    // The prefix alone decides: "Buzzer1" goes to son/ with the extra sound test, any other
    // section to vid/.
    const bool bBuzzer = aSection.startsWith(QStringLiteral("Buzzer"));
    if (!FormatAccepte(aChemin, bBuzzer))
        return false;
    QStringList lstDossiers = {bBuzzer ? QStringLiteral("son/") : QStringLiteral("vid/")};
    // The title's video names the start-up music too, which the program
    // looks for under the same name in son/: the file goes to both.
    if (aSection == QStringLiteral("Generique"))
        lstDossiers.append(QStringLiteral("son/"));
    // Gives the first place where the name is taken, relative to the show folder, or an empty
    // string when it is free in all the target folders. For "Generique", a name found only in son/
    // counts as taken too.
    auto Occupe = [&](const QString &aNom) -> QString {
        for (const QString &sDossier : std::as_const(lstDossiers)) {
            if (QFileInfo::exists(oModele.Dossier() + sDossier + aNom))
                return sDossier + aNom;
        }
        return QString();
    };
    QString sNom = oSource.fileName();
    const QString sOccupe = Occupe(sNom);
    // Answering no does not cancel the drop here: it leads to a free name, and the copy goes on.
    // Answering yes keeps the name, so the existing file is replaced.
    if (!sOccupe.isEmpty() &&
        !pDialogues->QuestionOuiNon(
            pFenetre, QStringLiteral("Remplacer le média"),
            Guillemets(sOccupe) +
                QStringLiteral(" existe déjà. Le remplacer ? L'ancien va à la corbeille du "
                               "spectacle. (Non : le nouveau est copié sous un autre nom.)"))) {
        // The base keeps all but the last extension: "final.v2.mp4" gives "final.v2" and ".mp4",
        // hence "final.v2 (2).mp4". A file without an extension gets no trailing dot.
        const QString sBase = oSource.completeBaseName();
        const QString sSuffixe =
            oSource.suffix().isEmpty() ? QString() : QLatin1Char('.') + oSource.suffix();
        // Numbers go up until the name is free in every target folder, so the title's two copies
        // always share one name.
        for (int i = 2; !Occupe(sNom).isEmpty(); ++i)
            sNom = sBase + QStringLiteral(" (") + QString::number(i) + QLatin1Char(')') + sSuffixe;
    }
    // Both copies go to the model in a single call, which keeps them together as one drop.
    QList<TAtelierSpectacle::TFichierDepose> lstFichiers;
    for (const QString &sDossier : std::as_const(lstDossiers)) {
        TAtelierSpectacle::TFichierDepose oFichier;
        oFichier.sCible = sDossier + sNom;
        oFichier.sSource = aChemin;
        lstFichiers.append(oFichier);
    }
    if (oModele.DeposeFichiers(lstFichiers, QStringLiteral("Média de ") + aSection, aSection))
        return true;
    pDialogues->AfficheErreur(pFenetre, oModele.DerniereErreur());
    return false;
}

bool TDepotsMedias::DeposeSurCarte(const QString &aCleEpreuve, int aNumero, const QString &aChemin)
{
    if (!QFileInfo(aChemin).isFile())
        return false;
    // Lower-cased so that "MP3" is checked like "mp3". Other extensions skip the media check and
    // go straight to the model.
    const QString sExtension = QFileInfo(aChemin).suffix().toLower();
    // Sounds and videos are media the program plays through Windows.
    if ((sExtension == QStringLiteral("mp3") || sExtension == QStringLiteral("mp4")) &&
        !FormatAccepte(aChemin, false))
        return false;
    // Stays empty when the card is unknown or has no anecdote yet, and then no question is asked.
    QStringList lstAnciennes;
    for (const TAtelierSpectacle::TCarte &oCarte : oModele.Cartes(aCleEpreuve)) {
        if (oCarte.iNumero == aNumero)
            lstAnciennes = oCarte.lstAnecdotes;
    }
    // Unlike a page's media, a no here abandons the drop: the name comes from the card, so there
    // is no other name to fall back on.
    if (!lstAnciennes.isEmpty() &&
        !pDialogues->QuestionOuiNon(
            pFenetre, QStringLiteral("Remplacer l'anecdote"),
            QStringLiteral("La carte ") + aCleEpreuve + QLatin1Char('_') +
                QString::number(aNumero) + QStringLiteral(" a déjà son anecdote (") +
                lstAnciennes.join(QStringLiteral(", ")) + QStringLiteral("). La remplacer par ") +
                Guillemets(QFileInfo(aChemin).fileName()) +
                QStringLiteral(" ? L'ancienne va à la corbeille du spectacle à l'enregistrement.")))
        return false;
    if (oModele.DeposeAnecdote(aChemin, aCleEpreuve, aNumero))
        return true;
    pDialogues->AfficheErreur(pFenetre, oModele.DerniereErreur());
    return false;
}

bool TDepotsMedias::DeposePolice(const QString &aChemin)
{
    if (!QFileInfo(aChemin).isFile())
        return false;
    const TControleMediasQt oMedias;
    // An empty text means the font can be read; otherwise it is the reason, placed as is in the
    // message.
    const QString sIllisible = oMedias.PoliceIllisible(aChemin);
    if (!sIllisible.isEmpty()) {
        pDialogues->AfficheErreur(pFenetre,
                                  Guillemets(QFileInfo(aChemin).fileName()) +
                                      QStringLiteral(" n'a pas été copié : ") + sIllisible +
                                      QStringLiteral(". Déposez une police TrueType (.ttf) ou "
                                                     "OpenType (.otf)."));
        return false;
    }
    if (QFileInfo::exists(oModele.Dossier() + FichierPolice()) &&
        !pDialogues->QuestionOuiNon(pFenetre, QStringLiteral("Remplacer la police"),
                                    QStringLiteral("Le spectacle a déjà sa police d'affichage. "
                                                   "La remplacer par ") +
                                        Guillemets(QFileInfo(aChemin).fileName()) +
                                        QStringLiteral(" ? L'ancienne va à la corbeille du "
                                                       "spectacle.")))
        return false;
    TAtelierSpectacle::TFichierDepose oFichier;
    // The target name is fixed whatever the dropped file is called: "Titre.otf" is also stored
    // under this .ttf path. That is why the question above looks at this path and not at the
    // source's name.
    oFichier.sCible = FichierPolice();
    oFichier.sSource = aChemin;
    if (oModele.DeposeFichiers({oFichier}, QStringLiteral("Police de l'affichage")))
        return true;
    pDialogues->AfficheErreur(pFenetre, oModele.DerniereErreur());
    return false;
}
