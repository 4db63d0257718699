#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Validation de la réponse": the modal question asked when a team answers.
// Result codes: Accepted = "Oui" (validated), ResultatNon = "Non" (rejected),
// Rejected = closed by its close box (undecided).
class TdlgValideReponse : public QDialog
{
    Q_OBJECT
public:
    enum { ResultatNon = 2 };

    explicit TdlgValideReponse(QWidget *aParent = nullptr);
    void btnNonClick();

    QLabel *lblMessage = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *btnNon = nullptr;

protected:
    void showEvent(QShowEvent *aEvenement) override;
};

// The console's validation dialog, made at its start-up (null before, and
// once the console is closed).
extern TdlgValideReponse *dlgValideReponse;
