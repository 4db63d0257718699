/*
 * Builds the workshop window around one model of the show and keeps its panels in step with it. A
 * change in the model comes back through its surChangement callback, which refreshes the views and
 * restarts a short timer; when the timer runs out, the show is checked and the findings are handed
 * to the panels. A finding chosen in the list leads back to the tab or preview it concerns. Saving
 * first asks about files changed outside the workshop, and closing goes through that same saving.
 * Demarre has to follow the constructor, which keeps an opening error without showing it.
 */
#include "atelier/UF_Atelier.h"

#include "atelier/PanneauApercuAtelier.h"
#include "atelier/PanneauCartesAtelier.h"
#include "atelier/PanneauConstats.h"
#include "atelier/PanneauImagesScore.h"
#include "atelier/PanneauReglagesAtelier.h"
#include "atelier/UF_ImportCartes.h"
#include "console/FabriqueControles.h"
#include "platform/Plateforme.h"
#include "platform/VerificationMedias.h"
#include "util/Erreurs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The check runs this long after the last edit, not at every key.
constexpr int kDelaiVerificationMs = 400;

} // namespace

TF_Atelier::TF_Atelier(const QString &aDossier, IDialogues *aDialogues, QWidget *aParent)
    : QWidget(aParent, Qt::Window)
    , pDialogues(aDialogues)
{
    setObjectName(QStringLiteral("frmAtelier"));
    // Closing hides the window and does not destroy it, so the model stays in memory and the same
    // object can be shown again. Whoever created the window has to delete it or give it a parent.
    setAttribute(Qt::WA_DeleteOnClose, false);
    try {
        // The show may fail to open by an exception or by leaving a message in DerniereErreur.
        // Both end in sErreurOuverture, so the window is built in either case and Demarre can
        // report the trouble over it.
        oModele.Ouvre(aDossier);
        sErreurOuverture = oModele.DerniereErreur();
    } catch (const EErreur &e) {
        sErreurOuverture = e.Message();
    }

    auto *oColonne = new QVBoxLayout(this);
    lblProchainDemarrage = new QLabel(
        QStringLiteral("Les modifications comptent au prochain démarrage du programme : la "
                       "partie en cours n'est pas touchée."),
        this);
    lblProchainDemarrage->setObjectName(QStringLiteral("lblProchainDemarrage"));
    lblProchainDemarrage->setWordWrap(true);
    oColonne->addWidget(lblProchainDemarrage);

    auto *oBarre = new QHBoxLayout();
    btnAnnuler = CreeBoutonNomme(this, "btnAnnuler", QStringLiteral("Annuler"));
    btnRefaire = CreeBoutonNomme(this, "btnRefaire", QStringLiteral("Rétablir"));
    btnEnregistrer = CreeBoutonNomme(this, "btnEnregistrer", QStringLiteral("Enregistrer"));
    btnReparerAccents =
        CreeBoutonNomme(this, "btnReparerAccents", QStringLiteral("Réparer les accents"));
    btnReparerAccents->setToolTip(QStringLiteral("Réécrit en UTF-8 les lignes enregistrées en "
                                                 "Windows-1252"));
    cmbVersions = new QComboBox(this);
    cmbVersions->setObjectName(QStringLiteral("cmbVersions"));
    cmbVersions->setAccessibleName(QStringLiteral("Versions enregistrées"));
    btnRevenirVersion =
        CreeBoutonNomme(this, "btnRevenirVersion", QStringLiteral("Revenir à une version"));
    btnImagesScore =
        CreeBoutonNomme(this, "btnImagesScore", QStringLiteral("Créer les images de score"));
    btnSpectacleExemple = CreeBoutonNomme(this, "btnSpectacleExemple",
                                          QStringLiteral("Repartir du spectacle d'exemple"));
    btnImporterCartes =
        CreeBoutonNomme(this, "btnImporterCartes", QStringLiteral("Importer des cartes…"));
    // This list sets the order in the bar, whatever the order of creation: the import button is
    // created last and comes first. The casts give the list one element type, since the combo box
    // is not a push button.
    for (QWidget *pControle :
         {static_cast<QWidget *>(btnImporterCartes), static_cast<QWidget *>(btnAnnuler),
          static_cast<QWidget *>(btnRefaire), static_cast<QWidget *>(btnEnregistrer),
          static_cast<QWidget *>(btnReparerAccents), static_cast<QWidget *>(cmbVersions),
          static_cast<QWidget *>(btnRevenirVersion), static_cast<QWidget *>(btnImagesScore),
          static_cast<QWidget *>(btnSpectacleExemple)})
        oBarre->addWidget(pControle);
    oBarre->addStretch(1);
    oColonne->addLayout(oBarre);

    auto *oSeparation = new QSplitter(this);
    tabsAtelier = new QTabWidget(oSeparation);
    tabsAtelier->setObjectName(QStringLiteral("tabsAtelier"));
    tabsAtelier->setAccessibleName(QStringLiteral("Atelier"));
    // The panels keep working on oModele, which belongs to this window. They must therefore be
    // gone before it is, which the destructor sees to.
    pnlCartes = new TPanneauCartesAtelier(oModele, pDialogues, tabsAtelier);
    pnlReglages = new TPanneauReglagesAtelier(oModele, pDialogues, tabsAtelier);
    tabsAtelier->addTab(pnlCartes, QStringLiteral("Cartes"));
    tabsAtelier->addTab(pnlReglages, QStringLiteral("Étapes et réglages"));
    pnlImagesScore = new TPanneauImagesScore(oModele, pDialogues, tabsAtelier);
    tabsAtelier->addTab(pnlImagesScore, QStringLiteral("Images de score"));
    // On the right, the preview above the findings.
    auto *oDroite = new QSplitter(Qt::Vertical, oSeparation);
    pnlApercu = new TPanneauApercuAtelier(oModele, oDroite);
    pnlConstats = new TPanneauConstats(oDroite);
    oDroite->addWidget(pnlApercu);
    oDroite->addWidget(pnlConstats);
    oSeparation->addWidget(tabsAtelier);
    oSeparation->addWidget(oDroite);
    oSeparation->setStretchFactor(0, 3);
    oSeparation->setStretchFactor(1, 2);
    // The panels and the preview do not know each other. What is selected on the left reaches the
    // preview through these two signals, one for cards and one for sections.
    connect(pnlCartes, &TPanneauCartesAtelier::CarteChoisie, pnlApercu,
            &TPanneauApercuAtelier::MontreCarte);
    connect(pnlReglages, &TPanneauReglagesAtelier::SectionChoisie, pnlApercu,
            &TPanneauApercuAtelier::MontreSection);
    oColonne->addWidget(oSeparation, 1);

    tmrVerification = new QTimer(this);
    tmrVerification->setObjectName(QStringLiteral("tmrVerification"));
    // Calling start() on a running timer begins the delay again, so a burst of edits gives one
    // check. With edits at 0, 100 and 300 ms, the check runs at about 700 ms.
    tmrVerification->setSingleShot(true);
    tmrVerification->setInterval(kDelaiVerificationMs);
    connect(tmrVerification, &QTimer::timeout, this, &TF_Atelier::Verifie);
    connect(pnlConstats, &TPanneauConstats::ConstatChoisi, this, &TF_Atelier::VaAuConstat);

    RelieBouton(this, pDialogues, btnAnnuler, &TF_Atelier::btnAnnulerClick);
    RelieBouton(this, pDialogues, btnRefaire, &TF_Atelier::btnRefaireClick);
    RelieBouton(this, pDialogues, btnEnregistrer, &TF_Atelier::btnEnregistrerClick);
    RelieBouton(this, pDialogues, btnReparerAccents, &TF_Atelier::btnReparerAccentsClick);
    RelieBouton(this, pDialogues, btnRevenirVersion, &TF_Atelier::btnRevenirVersionClick);
    RelieBouton(this, pDialogues, btnImagesScore, &TF_Atelier::btnImagesScoreClick);
    RelieBouton(this, pDialogues, btnSpectacleExemple, &TF_Atelier::btnSpectacleExempleClick);
    RelieBouton(this, pDialogues, btnImporterCartes, &TF_Atelier::btnImporterCartesClick);
    // applicationDirPath() ends without a separator, and DossierExempleInstalle glues its folder
    // names straight onto what it is given, hence the slash added here.
    FixeDossierExemple(
        DossierExempleInstalle(QCoreApplication::applicationDirPath() + QLatin1Char('/')));

    // Set after all the controls exist: Actualise goes through their pointers, which are null
    // until then. Changes made by Ouvre above were therefore not announced, and the calls at the
    // end of the constructor do the first refresh and start the first check.
    oModele.surChangement = [this] {
        Actualise();
        tmrVerification->start();
    };
    resize(1400, 800);
    Actualise();
    tmrVerification->start();
}

TF_Atelier::~TF_Atelier()
{
    // The window goes, then its controls, while the model they edit is still
    // there: a field being edited loses the focus as the window is hidden
    // and hands its edit to the model (and so to the recovery journal); no
    // view is refreshed meanwhile.
    oModele.surChangement = nullptr;
    hide();
    // Left alone, the children would be deleted by the base class destructor, which runs after
    // oModele has been destroyed, while the panels still refer to it. Direct children are enough,
    // as each takes its own children with it; a recursive list would hold pointers already
    // deleted. The import window is among them, being a child of this one.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

void TF_Atelier::Demarre()
{
    // Kept until now so that the message has a window to appear over. It is cleared below, so a
    // second call does not repeat it.
    if (!sErreurOuverture.isEmpty())
        pDialogues->AfficheErreur(this, sErreurOuverture);
    sErreurOuverture.clear();
    // The opening error comes first and does not prevent the offer to take the edits back. Either
    // answer is handed to the model, so a refusal is a decision too and not a postponement.
    if (!oModele.RepriseDisponible())
        return;
    if (pDialogues->QuestionOuiNon(
            this, QStringLiteral("Atelier du spectacle"),
            QStringLiteral("L'atelier s'est fermé sans enregistrer des modifications. Les "
                           "reprendre ?")))
        oModele.Reprend();
    else
        oModele.EcarteReprise();
}

// Reads everything again from the model and keeps no state of its own, so it can be called after a
// change of whatever kind: an edit, an undo, a reload or a saving.
void TF_Atelier::Actualise()
{
    setWindowTitle(QStringLiteral("Atelier du spectacle") +
                   (oModele.EstModifie() ? QStringLiteral(" *") : QString()));
    btnAnnuler->setEnabled(oModele.PeutAnnuler());
    btnAnnuler->setToolTip(oModele.LibelleAnnulation());
    btnRefaire->setEnabled(oModele.PeutRefaire());
    btnRefaire->setToolTip(oModele.LibelleRetablissement());
    btnReparerAccents->setEnabled(oModele.NbLignesWindows1252() > 0);
    const QStringList lstVersions = oModele.Versions();
    // clear() loses the chosen entry. Refilling only when the number of versions differs lets a
    // choice survive the refreshes that follow each edit.
    if (cmbVersions->count() != lstVersions.size()) {
        cmbVersions->clear();
        cmbVersions->addItems(lstVersions);
    }
    btnRevenirVersion->setEnabled(!lstVersions.isEmpty());
    pnlCartes->Actualise();
    pnlReglages->Actualise();
    pnlApercu->Actualise();
}

void TF_Atelier::Verifie()
{
    // The media control lives for this one call and is lent to the model. The three panels below
    // get the same list, so a finding shown on a card or a section is also in the list of
    // findings.
    const TControleMediasQt oMedias;
    const QList<TConstat> lstConstats = oModele.Verifie(&oMedias);
    pnlConstats->Affiche(lstConstats);
    pnlCartes->AfficheConstats(lstConstats);
    pnlReglages->AfficheConstats(lstConstats);
    // Score pictures made or replaced meanwhile.
    pnlApercu->ActualiseImagesScore();
}

void TF_Atelier::VaAuConstat(const TConstat &aConstat)
{
    const TLieuConstat &oLieu = aConstat.oLieu;
    // The most precise place wins: a card's line, then a section, then a picture. Lines count from
    // 1, so 0 means that no card is concerned. A finding with neither line nor section whose
    // medium is not under img/ leaves the view as it is.
    if (oLieu.iLigneCarte > 0) {
        tabsAtelier->setCurrentWidget(pnlCartes);
        pnlCartes->MontreLigne(oLieu.iLigneCarte);
    } else if (!oLieu.sSection.isEmpty()) {
        tabsAtelier->setCurrentWidget(pnlReglages);
        pnlReglages->MontreSection(oLieu.sSection, oLieu.sCle);
    } else if (oLieu.sMedia.startsWith(QStringLiteral("img/"))) {
        pnlApercu->MontreImagesScore();
    }
}

void TF_Atelier::btnAnnulerClick(QObject *)
{
    // Nothing is refreshed here after a success: that is left to surChangement. A failure is told
    // in the model's own words.
    if (!oModele.Annule())
        pDialogues->AfficheErreur(this, oModele.DerniereErreur());
}

void TF_Atelier::btnRefaireClick(QObject *)
{
    if (!oModele.Refait())
        pDialogues->AfficheErreur(this, oModele.DerniereErreur());
}

void TF_Atelier::btnReparerAccentsClick(QObject *)
{
    oModele.ReparAccents();
}

void TF_Atelier::btnRevenirVersionClick(QObject *)
{
    // The text is empty when the list has no version. The button is disabled then, but this slot
    // is public and can be called without it.
    if (cmbVersions->currentText().isEmpty())
        return;
    if (!oModele.RevientAVersion(cmbVersions->currentText()))
        pDialogues->AfficheErreur(this, oModele.DerniereErreur());
}

QString DossierExempleInstalle(const QString &aDossierProgramme)
{
    // The order is the priority: the first folder that really holds the cards' file is returned. A
    // folder that exists without that file is passed over.
    QStringList lstCandidats = {aDossierProgramme + QStringLiteral("exemple"),
                                aDossierProgramme + QStringLiteral("../share/crokaltamba/demo")};
    lstCandidats += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                              QStringLiteral("crokaltamba/demo"),
                                              QStandardPaths::LocateDirectory);
    for (const QString &sCandidat : std::as_const(lstCandidats)) {
        // cleanPath resolves the ".." and drops a final separator, so one is added back, as
        // callers expect. From "/usr/bin/", the second candidate becomes
        // "/usr/share/crokaltamba/demo/".
        const QString sDossier = QDir::cleanPath(sCandidat) + QLatin1Char('/');
        if (QFileInfo(sDossier + TAtelierSpectacle::FichierCartes()).isFile())
            return sDossier;
    }
    return QString();
}

void TF_Atelier::FixeDossierExemple(const QString &aDossierExemple)
{
    // The folder, the button's state and its tooltip change together, so a greyed button tells why
    // it is greyed. The constructor calls this with the folder it found; a later call replaces
    // that one.
    sDossierExemple = aDossierExemple;
    btnSpectacleExemple->setEnabled(!sDossierExemple.isEmpty());
    btnSpectacleExemple->setToolTip(
        sDossierExemple.isEmpty()
            ? QStringLiteral("Ce programme n'a pas été installé avec une copie du "
                             "spectacle d'exemple.")
            : QStringLiteral("Remet le spectacle d'exemple ; le spectacle actuel est "
                             "gardé dans un dossier daté."));
}

void TF_Atelier::btnSpectacleExempleClick(QObject *)
{
    if (sDossierExemple.isEmpty())
        return;
    if (!pDialogues->QuestionOkAnnuler(
            this, QStringLiteral("Repartir du spectacle d'exemple"),
            QStringLiteral("Remettre le spectacle d'exemple ? Le spectacle actuel (fichiers, "
                           "images, sons, vidéos, anecdotes) est gardé tel quel dans un "
                           "dossier « spectacle mis de côté » daté. Les modifications non "
                           "enregistrées de l'atelier sont perdues.")))
        return;
    oModele.RepartDeLExemple(sDossierExemple);
}

void TF_Atelier::btnImagesScoreClick(QObject *)
{
    // There are 26 pictures because both ends count, from 0 to 25 Miams. The question mentions a
    // background only when one is chosen in the panel, which also does the drawing.
    if (!pDialogues->QuestionOkAnnuler(
            this, QStringLiteral("Créer les images de score"),
            QStringLiteral("Créer les 26 images de score de chaque équipe (0 à 25 Miams) "
                           "dans la couleur de l'équipe") +
                (pnlImagesScore->Fond().isNull()
                     ? QString()
                     : QStringLiteral(", sur l'image choisie dans « Images de score »")) +
                QStringLiteral(" ? Les images actuelles vont à la corbeille du spectacle "
                               "(« Annuler » les remet).")))
        return;
    pnlImagesScore->DessineImages();
}

void TF_Atelier::btnImporterCartesClick(QObject *)
{
    // Created at the first request and then kept, so the table read there is still present when
    // the window is opened again. raise() and activateWindow() serve when it is already open
    // behind another window.
    if (!frmImportCartes)
        frmImportCartes = new TF_ImportCartes(oModele, pDialogues, this);
    frmImportCartes->show();
    frmImportCartes->raise();
    frmImportCartes->activateWindow();
}

bool TF_Atelier::Enregistre()
{
    bool bGarderLesDeux = false;
    // Looked up at each saving, since a file may be changed by hand at any time while the workshop
    // is open. Without such a file, the saving goes straight on and bGarderLesDeux stays false.
    const QStringList lstChanges = oModele.FichiersChangesAilleurs();
    if (!lstChanges.isEmpty()) {
        const QString sFichiers = lstChanges.join(QStringLiteral(", "));
        if (pDialogues->QuestionOuiNon(
                this, QStringLiteral("Fichier modifié hors de l'atelier"),
                sFichiers +
                    QStringLiteral(" a été modifié depuis son ouverture dans "
                                   "l'atelier. Garder les deux versions ? (La version "
                                   "faite à la main est copiée à côté sous un nom "
                                   "daté.)"))) {
            bGarderLesDeux = true;
        } else {
            if (pDialogues->QuestionOkAnnuler(
                    this, QStringLiteral("Fichier modifié hors de l'atelier"),
                    QStringLiteral("Recharger les fichiers du spectacle ? Les modifications "
                                   "non enregistrées de l'atelier seront perdues.")))
                oModele.Recharge();
            // Nothing was saved, whether she reloaded the files or kept her edits for later.
            // closeEvent takes this false as a reason to leave the window open.
            return false;
        }
    }
    oModele.Enregistre(bGarderLesDeux);
    // Brings the title's star and the list of versions up to date without counting on
    // surChangement for it. An exception from the saving skips this line and the true below.
    Actualise();
    return true;
}

void TF_Atelier::btnEnregistrerClick(QObject *)
{
    Enregistre();
}

void TF_Atelier::closeEvent(QCloseEvent *aEvenement)
{
    // Three ways out: save and close, close and give up the edits, or stay. Refusing both
    // questions keeps the window open with the edits untouched.
    if (oModele.EstModifie()) {
        if (pDialogues->QuestionOuiNon(this, QStringLiteral("Atelier du spectacle"),
                                       QStringLiteral("Enregistrer les modifications avant de "
                                                      "fermer ?"))) {
            // False until Enregistre has returned true, so a saving that ends in an exception
            // keeps the window open just as a refused one does. ExecuteProtege is there because an
            // exception must not travel through Qt's event handling.
            bool bEnregistre = false;
            ExecuteProtege(pDialogues, this, [&] { bEnregistre = Enregistre(); });
            if (!bEnregistre) {
                aEvenement->ignore();
                return;
            }
        } else if (pDialogues->QuestionOkAnnuler(this, QStringLiteral("Atelier du spectacle"),
                                                 QStringLiteral("Fermer sans enregistrer ? Les "
                                                                "modifications seront perdues."))) {
            // She gave the edits up knowingly, so the recovery journal has to forget them;
            // otherwise Demarre would offer them back next time.
            oModele.OublieReprise();
        } else {
            aEvenement->ignore();
            return;
        }
    }
    // The import window works on this workshop: it closes with it.
    if (frmImportCartes)
        frmImportCartes->hide();
    aEvenement->accept();
}
