#pragma once

#include "catalogues/VerificationShow.h"

#include <QWidget>

class QLabel;
class QListWidget;

// The show check's findings on the workshop's unsaved state; a click on one
// asks to go to its field.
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
