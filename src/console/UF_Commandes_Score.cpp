// Responding team, answer validation and scoring.
#include "console/Controles.h"
#include "console/PanneauAnimation.h"
#include "console/UF_Commandes.h"
#include "console/UF_ValideReponse.h"
#include "util/Erreurs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kKetchup = QStringLiteral("Ketchup");
const QString kMayo = QStringLiteral("Mayo");
const QString kReponseEquipe = QStringLiteral("Réponse équipe");

// Number of validation questions open. While one is open no team can be
// marked: the question is modal, and a key that still reaches the console
// (typed into the dialog) must not start a second one.
int iQuestionsOuvertes = 0;

// Runs an action when the scope ends, also when an error leaves it.
template<typename F> class TALaFin
{
public:
    explicit TALaFin(F aAction)
        : fAction(std::move(aAction))
    { }
    ~TALaFin() { fAction(); }
    TALaFin(const TALaFin &) = delete;
    TALaFin &operator=(const TALaFin &) = delete;

private:
    F fAction;
};

QColor CouleurFond(const QWidget *aWidget)
{
    return aWidget ? aWidget->palette().color(QPalette::Window) : QColor(Qt::lightGray);
}

} // namespace

void TF_Commandes::ConnecteScore()
{
    connect(rdgpEquipe, &TRadioGroup::Click, this,
            [this] { ExecuteProtege(Dialogues(), this, [this] { rdgpEquipeClick(rdgpEquipe); }); });
    connect(rdgpOkKo, &TRadioGroup::Click, this,
            [this] { ExecuteProtege(Dialogues(), this, [this] { rdgpOkKoClick(rdgpOkKo); }); });
    connect(btnScoreKetchupPlus, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this,
                       [this] { btnScoreKetchupPlusClick(btnScoreKetchupPlus); });
    });
    connect(btnScoreKetchupMoins, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this,
                       [this] { btnScoreKetchupMoinsClick(btnScoreKetchupMoins); });
    });
    connect(btnScoreMayoPlus, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { btnScoreMayoPlusClick(btnScoreMayoPlus); });
    });
    connect(btnScoreMayoMoins, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { btnScoreMayoMoinsClick(btnScoreMayoMoins); });
    });
    // Every change of the guide's manual Miams relabels the buttons.
    connect(pnlCtrlAnimation, &TPanneauAnimation::MiamsManuelChange, this,
            [this](const QString &aMiams) {
                ExecuteProtege(Dialogues(), this, [&] { AfficheMiamsManuel(aMiams); });
            });
    connect(btnInversion, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { btnInversionClick(btnInversion); });
    });
    connect(cbDosAffichage, &QCheckBox::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { cbDosAffichageClick(cbDosAffichage); });
    });
    connect(btnAnnulerScore, &QPushButton::clicked, this, [this] {
        ExecuteProtege(Dialogues(), this, [this] { btnAnnulerScoreClick(btnAnnulerScore); });
    });
    // The teams on the sides the game has them.
    connect(&Partie(), &TPartie::CotesChange, this, [this](bool aEquipesInversees) {
        const bool bMayoDAbord = rdgpEquipe->Items().value(0) == kMayo;
        if (bMayoDAbord != aEquipesInversees)
            InversePanneauxConsole();
    });
    // The button can be used exactly when the game has a change to take back.
    btnAnnulerScore->setEnabled(Partie().PeutAnnulerScore());
    connect(&Partie(), &TPartie::HistoriqueChange, btnAnnulerScore, &QPushButton::setEnabled);
}

void TF_Commandes::SetEquipeRepondante(const QString &aNomEquipe)
{
    if (iQuestionsOuvertes > 0)
        return;
    int iPosition = -1;
    if (!aNomEquipe.isEmpty()) {
        const QStringList lstEquipes = rdgpEquipe->Items();
        for (int i = 0; i < lstEquipes.size(); ++i) {
            if (QString::compare(lstEquipes.at(i), aNomEquipe, Qt::CaseInsensitive) == 0) {
                iPosition = i;
                break;
            }
        }
    }
    if (iPosition < 0) {
        EffaceEquipeRepondante();
        return;
    }
    // A change of selection runs the same marking as the host's click.
    if (rdgpEquipe->ItemIndex() != iPosition)
        rdgpEquipe->SetItemIndex(iPosition);
}

void TF_Commandes::rdgpEquipeClick(QObject *)
{
    ChoisitEquipeRepondante(rdgpEquipe->ItemIndex());
}

void TF_Commandes::ChoisitEquipeRepondante(int aNumEquipe)
{
    rdgpEquipe->setEnabled(false);
    // The group takes input again however the marking ends.
    const TALaFin oReactive([this] { rdgpEquipe->setEnabled(true); });
    if (aNumEquipe == -1)
        return;

    const QString sEquipe = rdgpEquipe->Item(aNumEquipe);
    QColor cCouleur;
    if (sEquipe == kKetchup)
        cCouleur = lblKetchup->palette().color(QPalette::WindowText);
    else if (sEquipe == kMayo)
        cCouleur = lblMayo->palette().color(QPalette::WindowText);
    else
        cCouleur = CouleurFond(rdgpEquipe->parentWidget());
    rdgpEquipe->SetCouleur(cCouleur);

    rdgpOkKo->setEnabled(!sEquipe.isEmpty());
    rdgpOkKo->SetCouleur(rdgpEquipe->Couleur());
    rdgpOkKo->setTitle(kReponseEquipe);
    if (rdgpOkKo->isEnabled()) {
        rdgpOkKo->setTitle(kReponseEquipe + QStringLiteral(" ") + sEquipe);
        Partie().SetEquipeRepondante(sEquipe, TEtatReponse::Question);
        DemandeValidationReponse();
    }
}

void TF_Commandes::DemandeValidationReponse()
{
    const int iPosition = rdgpEquipe->ItemIndex();
    if (iPosition < 0 || !dlgValideReponse)
        return;
    const QString sEquipe = rdgpEquipe->Item(iPosition);

    QPalette oPalette = dlgValideReponse->palette();
    oPalette.setColor(QPalette::Window, rdgpEquipe->Couleur());
    dlgValideReponse->setPalette(oPalette);
    dlgValideReponse->lblMessage->setText(QStringLiteral("La réponse de l'équipe ") + sEquipe +
                                          QStringLiteral(" est-elle validée ?"));
    // Centred on the console.
    dlgValideReponse->adjustSize();
    QRect oCadre = dlgValideReponse->frameGeometry();
    oCadre.moveCenter(frameGeometry().center());
    dlgValideReponse->move(oCadre.topLeft());

    int iResultat = QDialog::Rejected;
    {
        ++iQuestionsOuvertes;
        const TALaFin oFermee([] { --iQuestionsOuvertes; });
        iResultat = Dialogues()->Execute(*dlgValideReponse);
    }
    const bool bDecide =
        iResultat == QDialog::Accepted || iResultat == TdlgValideReponse::ResultatNon;
    // Undecided: the team stays marked, its answer waits for "OK" or "KO".
    if (!bDecide)
        Partie().SetEquipeRepondante(sEquipe, TEtatReponse::Attente);

    QString sBeneficiaire;
    if (iResultat == QDialog::Accepted)
        sBeneficiaire = sEquipe;
    else if (iResultat == TdlgValideReponse::ResultatNon && pnlCtrlAnimation->PointsAdversaire())
        sBeneficiaire = rdgpEquipe->Item((iPosition + 1) % 2);

    if (!sBeneficiaire.isEmpty()) {
        // A Miams value that cannot be read leaves here with no score
        // changed and the answer not recorded: the team stays marked and
        // "OK"/"KO" usable, in the console as in the game, so that the host
        // picks an entry and decides again.
        int iMiams = 0;
        if (!TryStrToInt(pnlCtrlAnimation->MiamsQuestion(), iMiams)) {
            Partie().SetEquipeRepondante(sEquipe, TEtatReponse::Attente);
            StrToInt(pnlCtrlAnimation->MiamsQuestion()); // throws the conversion message
        }
        try {
            AttribueMiams(sBeneficiaire, iMiams);
        } catch (...) {
            // The score is already counted: the answer is settled all the same.
            EffaceEquipeRepondante();
            throw;
        }
    }
    if (bDecide)
        EffaceEquipeRepondante();
}

void TF_Commandes::rdgpOkKoClick(QObject *)
{
    const int iChoix = rdgpOkKo->ItemIndex();
    if (iChoix < 0)
        return;
    rdgpOkKo->setEnabled(false);

    const int iPosition = rdgpEquipe->ItemIndex();
    QString sBeneficiaire;
    if (iPosition >= 0) {
        if (rdgpOkKo->Item(iChoix) == QStringLiteral("OK"))
            sBeneficiaire = rdgpEquipe->Item(iPosition);
        else if (pnlCtrlAnimation->PointsAdversaire())
            sBeneficiaire = rdgpEquipe->Item((iPosition + 1) % 2);
    }

    if (!sBeneficiaire.isEmpty()) {
        int iMiams = 0;
        if (!TryStrToInt(pnlCtrlAnimation->MiamsQuestion(), iMiams)) {
            // Nothing decided: the choice is cleared and stays open.
            rdgpOkKo->SetItemIndex(-1);
            rdgpOkKo->setEnabled(true);
            StrToInt(pnlCtrlAnimation->MiamsQuestion()); // throws the conversion message
        }
        try {
            AttribueMiams(sBeneficiaire, iMiams);
        } catch (...) {
            rdgpOkKo->SetItemIndex(-1);
            EffaceEquipeRepondante();
            throw;
        }
    }
    rdgpOkKo->SetItemIndex(-1);
    EffaceEquipeRepondante();
}

void TF_Commandes::EffaceEquipeRepondante()
{
    rdgpEquipe->SetItemIndex(-1);
    rdgpEquipe->SetCouleur(CouleurFond(rdgpEquipe->parentWidget()));
    rdgpEquipe->setEnabled(true);
    rdgpOkKo->setEnabled(false);
    rdgpOkKo->SetCouleur(rdgpEquipe->Couleur());
    rdgpOkKo->setTitle(kReponseEquipe);
    Partie().SetEquipeRepondante(QString(), TEtatReponse::Aucune);
}

void TF_Commandes::btnAnnulerScoreClick(QObject *)
{
    bool bMayo = false;
    int iScore = 0;
    if (!Partie().AnnuleDernierScore(&bMayo, &iScore))
        return;
    // As after any change: the display's text (and pictures, which report a
    // missing one themselves), then the console's label.
    Partie().AfficheTexte(bMayo, iScore);
    AfficheLabelScore(bMayo, iScore);
}

void TF_Commandes::AfficheLabelScore(bool aMayo, int aValeur)
{
    Partie().AfficheConsole(aMayo, aValeur);
    const std::optional<int> &iValeur =
        aMayo ? Partie().Etat().iConsoleMayo : Partie().Etat().iConsoleKetchup;
    if (iValeur)
        (aMayo ? lblScoreMayo : lblScoreKetchup)->setText(QString::number(*iValeur));
}

int TF_Commandes::AttribueMiams(const QString &aEquipe, int aValeur)
{
    // The game counts the score (kept within 0 to 25, and kept to be taken
    // back); the display's text and pictures follow it, and the console's
    // label shows it.
    const bool bMayo = aEquipe == kMayo;
    const int iNouveau = Partie().ChangeScore(bMayo, aValeur);
    // No team named: Ketchup's score, shown on both teams' texts and labels.
    if (aEquipe.isEmpty()) {
        AfficheScoreEquipe(aEquipe, iNouveau);
        return iNouveau;
    }
    Partie().AfficheTexte(bMayo, iNouveau);
    if (aEquipe == kKetchup || aEquipe == kMayo)
        AfficheLabelScore(bMayo, iNouveau);
    return iNouveau;
}

void TF_Commandes::AfficheScoreEquipe(const QString &aEquipe, int aValeur)
{
    QString sNom = aEquipe.isEmpty() ? kKetchup : aEquipe;
    if (sNom == kKetchup) {
        AfficheLabelScore(false, aValeur);
        Partie().AfficheTexte(false, aValeur);
    }
    if (aEquipe.isEmpty())
        sNom = kMayo;
    if (sNom == kMayo) {
        AfficheLabelScore(true, aValeur);
        Partie().AfficheTexte(true, aValeur);
    }
}

void TF_Commandes::btnScoreKetchupPlusClick(QObject *)
{
    AttribueMiams(kKetchup, StrToInt(btnScoreKetchupPlus->text()));
}

void TF_Commandes::btnScoreKetchupMoinsClick(QObject *)
{
    AttribueMiams(kKetchup, StrToInt(btnScoreKetchupMoins->text()));
}

void TF_Commandes::btnScoreMayoPlusClick(QObject *)
{
    AttribueMiams(kMayo, StrToInt(btnScoreMayoPlus->text()));
}

void TF_Commandes::btnScoreMayoMoinsClick(QObject *)
{
    AttribueMiams(kMayo, StrToInt(btnScoreMayoMoins->text()));
}

void TF_Commandes::AfficheMiamsManuel(const QString &aMiams)
{
    btnScoreKetchupPlus->setText(QStringLiteral("+") + aMiams);
    btnScoreKetchupMoins->setText(QStringLiteral("-") + aMiams);
    btnScoreMayoPlus->setText(btnScoreKetchupPlus->text());
    btnScoreMayoMoins->setText(btnScoreKetchupMoins->text());
}

void TF_Commandes::btnInversionClick(QObject *)
{
    InverseEquipes();
}

void TF_Commandes::InverseEquipes()
{
    const int iPosition = rdgpEquipe->ItemIndex();
    {
        // Renaming the items is no marking.
        const QSignalBlocker oBloque(rdgpEquipe);
        rdgpEquipe->SetItemIndex(-1);
    }
    // The console's panels and items follow the game.
    Partie().InverseEquipes();
    // The marked team now stands at the other place: selecting it there marks
    // it again and asks its question again.
    if (iPosition >= 0)
        rdgpEquipe->SetItemIndex((iPosition + 1) % 2);

    Partie().InverseAffichage();
}

void TF_Commandes::InversePanneauxConsole()
{
    // The two team panels sit side by side in their column's row: swap them.
    if (auto *pRangee = qobject_cast<QBoxLayout *>(pnlScoreKetchup->parentWidget()
                                                       ? pnlScoreKetchup->parentWidget()->layout()
                                                       : nullptr)) {
        const int iKetchup = pRangee->indexOf(pnlScoreKetchup);
        const int iMayo = pRangee->indexOf(pnlScoreMayo);
        if (iKetchup >= 0 && iMayo >= 0) {
            const int iPremier = qMin(iKetchup, iMayo);
            const int iSecond = qMax(iKetchup, iMayo);
            QWidget *pPremier = iKetchup < iMayo ? pnlScoreKetchup : pnlScoreMayo;
            QWidget *pSecond = iKetchup < iMayo ? pnlScoreMayo : pnlScoreKetchup;
            const int iEtirementPremier = pRangee->stretch(iPremier);
            const int iEtirementSecond = pRangee->stretch(iSecond);
            pRangee->removeWidget(pSecond);
            pRangee->removeWidget(pPremier);
            pRangee->insertWidget(iPremier, pSecond, iEtirementSecond);
            pRangee->insertWidget(iSecond, pPremier, iEtirementPremier);
        }
    }

    QStringList lstEquipes = rdgpEquipe->Items();
    if (lstEquipes.size() >= 2)
        lstEquipes.swapItemsAt(0, 1);
    // Renaming the items (the selected position stays) is no marking.
    const QSignalBlocker oBloque(rdgpEquipe);
    rdgpEquipe->SetItems(lstEquipes);
}

void TF_Commandes::cbDosAffichageClick(QObject *)
{
    Partie().InverseAffichage();
}
