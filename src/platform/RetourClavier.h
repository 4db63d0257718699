#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The keys back on the window that opened a document in its own application
// (an anecdote): when that application closes, the system activates some
// other window, often not ours, or ours but not the one the host works in.
// Once the program is active again after having lost the activation, the
// window remembered takes the keys back (a program that is not active may
// not take them: then the host's click does).
class TRetourClavier : public QObject
{
    Q_OBJECT
public:
    // Follows the application's activation (QGuiApplication's state) when
    // there is one.
    explicit TRetourClavier(QObject *aParent = nullptr);

    // The document just opened on aFenetre's request (the active window).
    void Attend(QWidget *aFenetre);
    // The program's activation changed (what the application reports).
    void SurEtatApplication(Qt::ApplicationState aEtat);

private:
    QPointer<QWidget> pFenetre;
    bool bQuittee = false; // the program lost the activation since
};
