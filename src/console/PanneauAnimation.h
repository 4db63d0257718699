#pragma once

#include "platform/Plateforme.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPanneauSuivi;
class TPartie;
class TPhaseApprentissage;

// The console's host guide column "pnlCtrlAnimation": the round's name and
// its "Jingle" button, the Miams of a question (cobxPointsQuestion) and of
// the manual score buttons (edNbMiamsManuel), whether a wrong answer gives
// the points to the other team (ckbxPtsDonnes), the host's notes, and the
// card tracking panel at the bottom of the column.
class TPanneauAnimation : public QWidget
{
    Q_OBJECT
public:
    TPanneauAnimation(const TServices &aServices, TPartie &aPartie, QWidget *aParent = nullptr);

    // The card tracking panel "pnlSuiviCartes", a child of this column.
    TPanneauSuivi *PanneauSuivi() const { return pnlSuiviCartes; }

    // Start-up: no points preset; the manual Miams empty (told as a change).
    void EffacePoints();
    // A round chosen: its points per answer, as the question's entry (none
    // when the box has no entry for them) and the manual Miams, and whether
    // a wrong answer gives them to the other team.
    void PrendValorisation(const TPhaseApprentissage &aPhase);
    // The host's notes and the refereeing rule of a round.
    void AfficheNotesAnimateur(const QString &aNomEpreuve);

    // The text of the question's Miams entry, as typed or chosen.
    QString MiamsQuestion() const;
    // Whether a wrong answer gives the question's Miams to the other team.
    bool PointsAdversaire() const;

    // "Jingle": the current round's video page on the display.
    void btnJingleClick(QObject *Sender = nullptr);
    // The host's pick of an entry: the manual Miams take its value.
    void cobxPointsQuestionSelect(QObject *Sender = nullptr);
    // Every change of the manual Miams, typed or set from code.
    void edNbMiamsManuelChange(QObject *Sender = nullptr);

signals:
    void PageDemandee(int aPage);
    // The manual Miams' text, for the manual score buttons.
    void MiamsManuelChange(const QString &aMiams);

private:
    TServices oServices;
    TPartie &oPartie;

    QPushButton *btnJingle = nullptr;
    QLabel *lblEpreuve = nullptr;
    QComboBox *cobxPointsQuestion = nullptr;
    QLineEdit *edNbMiamsManuel = nullptr;
    QCheckBox *ckbxPtsDonnes = nullptr;
    QWidget *pnlNotesAnimation = nullptr;
    QLabel *lblNoteAnimation = nullptr;
    QLabel *lblTexteArbitrage = nullptr;
    TPanneauSuivi *pnlSuiviCartes = nullptr;
};
