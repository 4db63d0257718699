#pragma once

#include <QString>
#include <QWidget>

class IDialogues;
class QPushButton;

// The console's rounds panel "pnlChoixEpreuve": the three buttons of the
// display's opening pages ("Chargement en cours", "Générique du Jeu",
// "Présentation du Jeu") and one button per round, captioned with the
// round's name.
class TPanneauEpreuves : public QWidget
{
    Q_OBJECT
public:
    // aDialogues shows the errors of the panel's buttons.
    explicit TPanneauEpreuves(IDialogues *aDialogues, QWidget *aParent = nullptr);

    // A round button clicked (Sender): its round is chosen.
    void ChoixEpreuve(QObject *Sender);
    // Chooses the round whose button has this caption; nothing when none has.
    void ChoisitEpreuveNommee(const QString &aNomEpreuve);

    void btnChargementClick(QObject *Sender = nullptr);
    void btnGeneriqueClick(QObject *Sender = nullptr);
    void btnPresentationClick(QObject *Sender = nullptr);

signals:
    void EpreuveChoisie(const QString &aNomEpreuve);
    // An opening page asked of the display; what follows it, in this order:
    // the assessment hidden, the music on again, the memo file chosen.
    void PageDemandee(int aPage);
    void IhmEpreuveAMasquer();
    void MusiqueDemandee();
    void MemoASauver();

private:
    // The round buttons, in the rounds' order.
    QList<QPushButton *> BoutonsEpreuves() const;

    IDialogues *pDialogues;

    QPushButton *btnChargement = nullptr;
    QPushButton *btnGenerique = nullptr;
    QPushButton *btnPresentation = nullptr;
    QPushButton *btnToss = nullptr;
    QPushButton *btnNuggets = nullptr;
    QPushButton *btnSelPoivre = nullptr;
    QPushButton *btnMenus = nullptr;
    QPushButton *btnAddition = nullptr;
    QPushButton *btnCrokalMort = nullptr;
};
