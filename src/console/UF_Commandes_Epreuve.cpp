// Round choice, host notes, jingles and the display's page buttons.
#include "catalogues/NotesAnimateur.h"
#include "console/PanneauScore.h"
#include "console/PanneauCartes.h"
#include "console/PanneauSon.h"
#include "console/PanneauSuivi.h"
#include "console/UF_Apropos.h"
#include "console/UF_Commandes.h"
#include "util/Pelgo_StrUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void TF_Commandes::ConnecteEpreuve()
{
    // The round's name as the game has it.
    connect(&Partie(), &TPartie::EpreuveChange, lblEpreuve, &QLabel::setText);
    // The notes hold stage directions such as "<jingle>": shown as written.
    lblNoteAnimation->setTextFormat(Qt::PlainText);
    lblTexteArbitrage->setTextFormat(Qt::PlainText);

    for (QPushButton *pBouton :
         {btnToss, btnNuggets, btnSelPoivre, btnMenus, btnAddition, btnCrokalMort}) {
        connect(pBouton, &QPushButton::clicked, this, [this, pBouton] {
            ExecuteProtege(Dialogues(), this, [this, pBouton] { ChoixEpreuve(pBouton); });
        });
    }
    connect(btnJingle, &QPushButton::clicked, this,
            [this] { ExecuteProtege(Dialogues(), this, [this] { btnJingleClick(btnJingle); }); });
    connect(btnChargement, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { btnChargementClick(btnChargement); });
    });
    connect(btnGenerique, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { btnGeneriqueClick(btnGenerique); });
    });
    connect(btnPresentation, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { btnPresentationClick(btnPresentation); });
    });
    connect(btnVoirScore, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { btnVoirScoreClick(btnVoirScore); });
    });
}

void TF_Commandes::ChoixEpreuve(QObject *Sender)
{
    const auto *pBouton = qobject_cast<const QAbstractButton *>(Sender);
    if (!pBouton)
        return;
    const QString sEpreuve = pBouton->text();

    if (frmApropos && frmApropos->isVisible())
        frmApropos->close();
    Partie().ChoisitEpreuve(sEpreuve);
    pnlCartes->PrepareEpreuve();

    if (const TPhaseApprentissage *pPhase
        = oCrokalTamba ? oCrokalTamba->DonnePhase(sEpreuve) : nullptr) {
        const int iEntree = cobxPointsQuestion->findText(
                FormateNombreSigne(pPhase->Valorisation, 1, QLatin1Char('0'), true));
        cobxPointsQuestion->setCurrentIndex(iEntree);
        // No entry for this value: the box stays empty, so that no earlier
        // entry can be read as this round's Miams.
        if (iEntree < 0)
            cobxPointsQuestion->setEditText(QString());
        edNbMiamsManuel->setText(QString::number(pPhase->Valorisation));
        ckbxPtsDonnes->setChecked(pPhase->EchecPenalise);
    }

    pnlCartes->ChargeCartesEpreuve(sEpreuve);
    AfficheNotesAnimateur(sEpreuve);
    pnlGestScore->SetEquipeRepondante(QString());
}

void TF_Commandes::AfficheNotesAnimateur(const QString &aNomEpreuve)
{
    if (aNomEpreuve == QStringLiteral("Menus"))
        pnlCartes->AfficheMenus(true);
    const TNotesAnimateur oNotes = DonneNotesAnimateur(aNomEpreuve, Services().fHasard);
    lblNoteAnimation->setText(oNotes.sNotes);
    lblTexteArbitrage->setText(oNotes.sArbitrage);
}

void TF_Commandes::btnJingleClick(QObject *)
{
    // Each round's video page on the display, in the rounds' order.
    static const char *const sEpreuves[] = {"Toss", "Nuggets", "Sel ou Poivre",
                                            "Menus", "Addition", "Crokal de la Mort"};
    const QString sEpreuve = Partie().Etat().sEpreuve;
    for (int i = 0; i < 6; ++i) {
        if (sEpreuve == QLatin1String(sEpreuves[i])) {
            emit PageDemandee(3 + i);
            return;
        }
    }
}

void TF_Commandes::btnChargementClick(QObject *)
{
    emit PageDemandee(0);
    MasqueAfficheIhmEpreuve(true);
    pPanneauSon->Button19Click();
    pnlSuiviCartes->SauveMemo(false);
}

void TF_Commandes::btnGeneriqueClick(QObject *)
{
    emit PageDemandee(1);
    MasqueAfficheIhmEpreuve(true);
}

void TF_Commandes::btnPresentationClick(QObject *)
{
    emit PageDemandee(2);
    MasqueAfficheIhmEpreuve(true);
    pPanneauSon->Button19Click();
}

void TF_Commandes::btnVoirScoreClick(QObject *)
{
    // The display's score page also takes the keyboard, so that the score
    // keys act there.
    emit PageDemandee(11);
}
