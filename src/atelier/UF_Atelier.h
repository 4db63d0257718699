#pragma once

#include "catalogues/AtelierSpectacle.h"

#include <QWidget>

class IDialogues;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class TPanneauApercuAtelier;
class TPanneauCartesAtelier;
class TPanneauConstats;
class TPanneauImagesScore;
class TPanneauReglagesAtelier;
class TF_ImportCartes;

// The program's clean copy of the sample show (ending with a separator), or
// empty when it has none. Looked for beside the executable first (exemple/:
// the build tree, the Windows installer and zip), then in share/crokaltamba/
// demo/ beside its bin/ (an installed GNU layout), then in the system's data
// folders (the program started from a teacher's show folder by the
// crokaltamba-demo launcher).
QString DossierExempleInstalle(const QString &aDossierProgramme);

// "Atelier du spectacle": the teacher makes her show without editing a text
// file. It edits the show folder's files only (at "Enregistrer"), never the
// running game: the changes count at the next start. Every action can be
// undone; every change is kept in a recovery journal until it is saved.
class TF_Atelier : public QWidget
{
    Q_OBJECT
public:
    // aDossier: the show folder, ending with a separator.
    TF_Atelier(const QString &aDossier, IDialogues *aDialogues, QWidget *aParent = nullptr);
    ~TF_Atelier() override;

    // Once shown: reports an interrupted saving that could not be finished
    // and offers back the edits of a workshop that ended without saving.
    void Demarre();

    void btnAnnulerClick(QObject *Sender = nullptr);
    void btnRefaireClick(QObject *Sender = nullptr);
    void btnEnregistrerClick(QObject *Sender = nullptr);
    void btnReparerAccentsClick(QObject *Sender = nullptr);
    void btnRevenirVersionClick(QObject *Sender = nullptr);
    // The sample show put back, the current one set aside (see
    // TAtelierSpectacle::RepartDeLExemple); aDossierExemple: where the
    // program's clean copy of the sample is, empty when it has none.
    void FixeDossierExemple(const QString &aDossierExemple);
    void btnSpectacleExempleClick(QObject *Sender = nullptr);
    // The 26 score pictures of each team, drawn in the team's colour (over
    // the teacher's picture when she chose one), in one undo step.
    void btnImagesScoreClick(QObject *Sender = nullptr);
    // "Importer des cartes…": the spreadsheet import's window (one, kept).
    void btnImporterCartesClick(QObject *Sender = nullptr);

    // The model, for the spreadsheet import: its result is applied with
    // TAtelierSpectacle::AppliqueEtat as one undo step.
    TAtelierSpectacle &Modele() { return oModele; }

protected:
    void closeEvent(QCloseEvent *aEvenement) override;

private:
    void Actualise();
    void Verifie();
    void VaAuConstat(const TConstat &aConstat);
    // True when the files were saved (or nothing was to save).
    bool Enregistre();

    TAtelierSpectacle oModele;
    IDialogues *pDialogues;
    QString sErreurOuverture;

    QLabel *lblProchainDemarrage = nullptr;
    QPushButton *btnAnnuler = nullptr;
    QPushButton *btnRefaire = nullptr;
    QPushButton *btnEnregistrer = nullptr;
    QPushButton *btnReparerAccents = nullptr;
    QComboBox *cmbVersions = nullptr;
    QPushButton *btnRevenirVersion = nullptr;
    QPushButton *btnImagesScore = nullptr;
    QPushButton *btnSpectacleExemple = nullptr;
    QPushButton *btnImporterCartes = nullptr;
    TF_ImportCartes *frmImportCartes = nullptr;
    QString sDossierExemple;
    QTabWidget *tabsAtelier = nullptr;
    TPanneauCartesAtelier *pnlCartes = nullptr;
    TPanneauReglagesAtelier *pnlReglages = nullptr;
    TPanneauImagesScore *pnlImagesScore = nullptr;
    TPanneauConstats *pnlConstats = nullptr;
    TPanneauApercuAtelier *pnlApercu = nullptr;
    QTimer *tmrVerification = nullptr;
};
