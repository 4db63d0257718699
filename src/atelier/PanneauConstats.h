#pragma once

#include "catalogues/VerificationShow.h"

#include <QWidget>

class QIcon;
class QLabel;
class QListWidget;
class QTableWidgetItem;

// The show check's findings on the workshop's unsaved state, the most
// serious first, each with its severity (icon and words) and its place; a
// click on one asks to go to its field.
class TPanneauConstats : public QWidget
{
    Q_OBJECT
public:
    explicit TPanneauConstats(QWidget *aParent = nullptr);
    void Affiche(const QList<TConstat> &aConstats);
    int Count() const;

signals:
    void ConstatChoisi(const TConstat &aConstat);

private:
    QList<TConstat> lstConstats;
    QLabel *lblResumeConstats = nullptr;
    QListWidget *lstVueConstats = nullptr;
};

// The icon of a severity: the system's error, warning and information signs.
QIcon IconeGravite(EGravite aGravite);
// A field's cell of findings: "severity : finding" for each, one per line,
// with the sign of the most serious; empty without findings.
void MarqueConstats(QTableWidgetItem &aCellule, const QList<TConstat> &aConstats);
