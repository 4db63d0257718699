#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Vérification du spectacle": the show check's report, read-only, in a
// window that does not block the console. Owned by the console; closing
// only hides it.
class TfrmVerification : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmVerification(QWidget *aProprietaire);

    // Shows the report; aProblemes colours the summary line.
    void AfficheRapport(const QString &aRapport, bool aProblemes);

    QLabel *lblResume = nullptr;
    QPlainTextEdit *memoRapport = nullptr;
    QPushButton *btnFermer = nullptr;
};
