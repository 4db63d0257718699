#pragma once

#include "atelier/DepotsMedias.h"
#include "catalogues/VerificationShow.h"

#include <QList>
#include <QMap>
#include <QWidget>

class IDialogues;
class QComboBox;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class TAtelierSpectacle;
class TGraphiqueSecteurs;

// The workshop's cards: one table per round (the two menus apart), with the
// number, the competence in its chart colour, the menu title (menus only,
// edited in place), the anecdote files and the check's findings; beside it a
// small pie of the round's competences, coloured as the console's chart;
// below, the operations on the chosen cards. Competences are picked from the
// chart's list, never typed. A file dropped onto a card becomes its anecdote.
class TPanneauCartesAtelier : public QWidget
{
    Q_OBJECT
public:
    TPanneauCartesAtelier(TAtelierSpectacle &aModele, IDialogues *aDialogues,
                          QWidget *aParent = nullptr);

    // Tables again from the model (after every change).
    void Actualise();
    // The findings that lie on a card, beside it.
    void AfficheConstats(const QList<TConstat> &aConstats);
    // Shows the card of the catalogue's line aLigne (from 1).
    void MontreLigne(int aLigne);

    void btnAjouterCarteClick(QObject *Sender = nullptr);
    void btnDupliquerCarteClick(QObject *Sender = nullptr);
    void btnSupprimerCartesClick(QObject *Sender = nullptr);
    void btnChangerCompetenceClick(QObject *Sender = nullptr);
    void btnDeplacerCarteClick(QObject *Sender = nullptr);
    void btnRenumeroterClick(QObject *Sender = nullptr);

signals:
    // The current card changed: its round key and its line in the card
    // catalogue (from 1); 0 when no card is current.
    void CarteChoisie(const QString &aCleEpreuve, int aLigne);

protected:
    bool eventFilter(QObject *aObjet, QEvent *aEvenement) override;

private:
    void SignaleCarteCourante();
    QString EpreuveCourante() const;
    QTableWidget *TableCourante() const;
    QList<int> NumerosChoisis() const;
    void TitreEdite(const QString &aCleEpreuve, int aLigne, int aColonne);
    void Signale(bool aFait);

    TAtelierSpectacle &oModele;
    IDialogues *pDialogues;
    TDepotsMedias oDepots;
    QMap<int, QList<TConstat>> mapConstats; // catalogue line (from 1) -> findings
    bool bRemplissage = false;

    QTabWidget *tabsEpreuves = nullptr;
    QMap<QString, QTableWidget *> mapTables;
    QStackedWidget *pileCompetences = nullptr; // one pie per round, as the tabs
    QMap<QString, TGraphiqueSecteurs *> mapCompetences;
    QPushButton *btnAjouterCarte = nullptr;
    QPushButton *btnDupliquerCarte = nullptr;
    QPushButton *btnSupprimerCartes = nullptr;
    QComboBox *cmbCompetence = nullptr;
    QPushButton *btnChangerCompetence = nullptr;
    QComboBox *cmbEpreuveDestination = nullptr;
    QPushButton *btnDeplacerCarte = nullptr;
    QSpinBox *spnNumero = nullptr;
    QPushButton *btnRenumeroter = nullptr;
};

// The caption of a round key's table ("Menus bleus" for MenusB...).
QString LibelleEpreuveAtelier(const QString &aCleEpreuve);
