#pragma once

#include <QDialog>

class QLabel;

// "A propos...": the game's picture, the credits and the licence notice.
// Owned by the display and kept until the display goes; closing only hides it.
class TfrmApropos : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmApropos(QWidget *aProprietaire);
    ~TfrmApropos() override;

    // Centres the window vertically on its owner (horizontally too on its
    // first showing).
    void FormShow(QObject *Sender = nullptr);
    // Sets the top so that the window is centred vertically on its owner.
    void CentreVerticalement();

    QLabel *imgJeu = nullptr;
    QLabel *lblCredits = nullptr;
    QLabel *lblLicence = nullptr;

protected:
    void showEvent(QShowEvent *aEvenement) override;
    // The keys of the key map (the buzzers, the scores, the pages) go on to
    // the display, its owner: a window left open or activated by the system
    // never swallows a buzzer. Escape still closes it.
    void keyPressEvent(QKeyEvent *aEvenement) override;

private:
    // Centres the window's frame vertically on its owner, and horizontally
    // when asked.
    void Place(bool aHorizontalement);

    bool bDejaAffichee = false;
};

extern TfrmApropos *frmApropos;
