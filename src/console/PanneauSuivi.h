#pragma once

#include "platform/Plateforme.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTimer;
class TListeCompetences;
class TPartie;
class TShape;

// The console's card tracking panel "pnlSuiviCartes": the eight suggestion
// dots, the memo of the cards played (memoCartes) and its buttons
// "Actualiser", "Détails" and "Sauver". The memo shows the game's: a card
// added to the game becomes its last line; what the host types goes back
// into the game once the typing pauses.
class TPanneauSuivi : public QWidget
{
    Q_OBJECT
public:
    TPanneauSuivi(const TServices &aServices, TPartie &aPartie, QWidget *aParent = nullptr);

    // The session's competences (null once released), for the dots.
    void FixeCompetences(std::function<TListeCompetences *()> aCompetences);
    // Gives each competence's dot its colour and name as hint, in list
    // order, and lists the dots in that order.
    void ChargeSuggestions(const TListeCompetences &aCompetences);
    void OublieSuggestions() { olstShapesCompetences.clear(); }
    // The dots in competence order: "shpSuggestion" and i from 0 (not owned).
    const QList<QPair<QString, TShape *>> &ShapesCompetences() const
    {
        return olstShapesCompetences;
    }

    // Colours the dots of the competences played no more than the average.
    void SuggererDesThemes(QObject *Sender = nullptr);
    void btnUpdateSuiviClick(QObject *Sender = nullptr);
    void btnDetailsSuiviFichesClick(QObject *Sender = nullptr);

    // The memo's lines as shown, the host's corrections included.
    QStringList LignesMemo() const;
    void VideMemo();
    // Shows the game's memo whole (a game taken up).
    void AfficheMemoPartie();
    // What the host typed goes into the game now, without waiting.
    void RetientCorrectionMemo();

    // Chooses the memo file once per run; with aEcrire, writes the memo to it.
    void SauveMemo(bool aEcrire);
    void btnSauveMemoClick(QObject *Sender = nullptr);
    QString DonneNomMemoParDefaut() const;
    // The memo file of the run; empty while none has been chosen.
    const QString &FichierMemo() const { return sFichierMemo; }

signals:
    // "Actualiser": the chart is to count the memo again (before the dots).
    void RecompteDemande();

private:
    void AjouteLigneMemo(const QString &aLigne);
    IDialogues *Dialogues() const { return oServices.pDialogues; }

    TServices oServices;
    TPartie &oPartie;
    std::function<TListeCompetences *()> fCompetences;
    QList<QPair<QString, TShape *>> olstShapesCompetences;
    QString sFichierMemo;
    QTimer *pCorrectionMemo = nullptr; // the host's typing, kept once it pauses

    QWidget *pnlSuggestions = nullptr;
    TShape *shpSuggestion[8] = {}; // shpSuggestion1 .. shpSuggestion8
    QPushButton *btnUpdateSuivi = nullptr;
    QPushButton *btnDetailsSuiviFiches = nullptr;
    QPushButton *btnSauveMemo = nullptr;
    QPlainTextEdit *memoCartes = nullptr;
};
