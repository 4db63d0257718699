#pragma once

#include "platform/Plateforme.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TListeCompetences;
class TListeNomValeur;
class TPartie;

// The console's cards panel "pnlCartes": the round's card lists (cobxCartes,
// lstbxCartes, drawn in their competences' colours), the anecdote buttons and,
// for the Menus round, its panel "pnlMenus" (the kind of menus, the menus
// page, the blue menus' anecdote buttons). A card picked goes to the game;
// what the rest of the program does about it goes out through the signals.
class TPanneauCartes : public QWidget
{
    Q_OBJECT
public:
    // aCartes: the card catalogue (the show's, read only); aServices: the
    // show folder, the document opener and the error box.
    TPanneauCartes(const TServices &aServices, TPartie &aPartie, const TListeNomValeur &aCartes,
                   QWidget *aParent = nullptr);

    // The session's competences (null once released), which colour the
    // card lists.
    void FixeCompetences(std::function<TListeCompetences *()> aCompetences);

    // Start-up: "N carte(s) chargée(s)" for the card catalogue as loaded.
    void AfficheJeuCharge();
    // A round chosen: no anecdote button, the card number cleared, the
    // Menus panel hidden.
    void PrepareEpreuve();
    // Shows or hides the Menus round's panel.
    void AfficheMenus(bool aVisible);

    // Fills both card lists with the round's cards, sorted, none selected.
    void ChargeCartesEpreuve(const QString &aNomEpreuve);
    QString DonneCleCarte(const QString &aNomEpreuve, const QString &aTexteItem) const;
    // A card picked: its anecdote button, the game's memo, and for a menu
    // its line on the display's menus page, then that page.
    void SelectionneCarte(const QString &aTexteItem);
    void cobxCartesChange(QObject *Sender = nullptr);
    void lstbxCartesClick(QObject *Sender = nullptr);
    void rdbtnMenuClick(QObject *Sender = nullptr);
    void But_Details_MenusClick(QObject *Sender = nullptr);
    QString DonneExtensionAnecdote(const QString &aCleCarte) const;
    void PrepareBoutonAnecdote(const QString &aCleCarte, QPushButton *aBouton);
    void AnecdoteClick(QObject *Sender);

signals:
    // A card was picked (the game has it): the assessment counts again.
    void CarteChoisie();
    // A menu picked: its line on the menus page (aNumeroBleu: the first or
    // second blue line).
    void LigneMenuChoisie(bool aBleu, int aNumeroBleu, const QString &aCle);
    // The menus page asked for.
    void DetailsMenusDemandes();

private:
    void ConstruitIhm();
    void ConnecteEvenements();
    IDialogues *Dialogues() const { return oServices.pDialogues; }

    TServices oServices;
    TPartie &oPartie;
    const TListeNomValeur &rCartes;
    std::function<TListeCompetences *()> fCompetences;

    QLabel *lblJeuCharge = nullptr;
    QLabel *lblNumCarte = nullptr;
    QLineEdit *edNumCarte = nullptr;
    QPushButton *btnValideCarte = nullptr;
    QComboBox *cobxCartes = nullptr;
    QListWidget *lstbxCartes = nullptr;
    QPushButton *btnAnecdoteBas = nullptr;
    QWidget *pnlMenus = nullptr;
    QRadioButton *rdbtnMenuRouge = nullptr;
    QRadioButton *rdbtnMenuBleu = nullptr;
    QPushButton *But_Details_Menus = nullptr;
    QPushButton *btnAnecdoteHaut = nullptr;
    QPushButton *btnAnecdoteMilieu = nullptr;
};
