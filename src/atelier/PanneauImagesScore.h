#pragma once

#include <QImage>
#include <QWidget>

class IDialogues;
class QLineEdit;
class QPushButton;
class TAtelierSpectacle;

// The workshop's score pictures: the display shows one picture per team and
// score (0 to 25 Miams). They are drawn in the team's colour, over a picture
// of the teacher's when she chooses one; or she gives her own 26 pictures of
// a team at once (dropped onto the team's button or chosen), found by the
// number in their names. Either way all the pictures change in one undo
// step, or none does.
class TPanneauImagesScore : public QWidget
{
    Q_OBJECT
public:
    TPanneauImagesScore(TAtelierSpectacle &aModele, IDialogues *aDialogues,
                        QWidget *aParent = nullptr);

    // The teacher's picture the drawn pictures stand on; null when none.
    const QImage &Fond() const { return oFond; }
    // Takes a picture for the drawn pictures; false, with a message, when it
    // cannot be read.
    bool ChoisitFond(const QString &aChemin);
    // Draws the 26 pictures of both teams (over the chosen picture, if any).
    bool DessineImages();
    // The teacher's own pictures of a team: all 26 or nothing, the report
    // telling what is missing or given twice.
    bool PrendImagesPropres(const QString &aEquipe, const QStringList &aFichiers);

    void btnChoisirFondClick(QObject *Sender = nullptr);
    void btnRetirerFondClick(QObject *Sender = nullptr);
    void btnImagesPropresClick(QObject *Sender = nullptr);

protected:
    bool eventFilter(QObject *aObjet, QEvent *aEvenement) override;

private:
    TAtelierSpectacle &oModele;
    IDialogues *pDialogues;
    QImage oFond;
    QLineEdit *edFondScore = nullptr;
    QPushButton *btnChoisirFond = nullptr;
    QPushButton *btnRetirerFond = nullptr;
    QPushButton *btnImagesPropresKetchup = nullptr;
    QPushButton *btnImagesPropresMayo = nullptr;
};
