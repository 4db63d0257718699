#pragma once

#include <QObject>
#include <QString>

// Keeps the screens awake while it lives: no screen saver, no sleeping
// display, no standby during a long video or a long discussion; released
// when it goes. On Windows through the thread's execution state (the thread
// that creates it, the window thread, must outlive it); on Linux by asking
// the desktop's screen saver (org.freedesktop.ScreenSaver on the session
// bus), without waiting for its answer. Where neither is there, it does
// nothing.
class TEcranEveille : public QObject
{
    Q_OBJECT
public:
    // aRaison: what the desktop may show as the reason.
    explicit TEcranEveille(const QString &aRaison, QObject *aParent = nullptr);
    ~TEcranEveille() override;
    TEcranEveille(const TEcranEveille &) = delete;
    TEcranEveille &operator=(const TEcranEveille &) = delete;

    // Whether the system has taken the request (on Linux, once the screen
    // saver answered).
    bool Actif() const { return bActif; }

signals:
    void ActifChange(bool aActif);

private:
    void Libere();

    bool bActif = false;
    bool bLibere = false;
    quint32 iCookie = 0;
};
