#include "platform/systeme/EcranEveille.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#elif defined(CT_AVEC_DBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace {

#if !defined(Q_OS_WIN) && defined(CT_AVEC_DBUS)
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kChemin = QStringLiteral("/org/freedesktop/ScreenSaver");
// The screen saver answers within a few milliseconds; one that does not
// answer within this time is not waited for any longer.
constexpr int kDelaiMs = 2000;

QDBusMessage Appel(const QString &aMethode, const QVariantList &aArguments)
{
    QDBusMessage oMessage = QDBusMessage::createMethodCall(kService, kChemin, kService, aMethode);
    oMessage.setArguments(aArguments);
    return oMessage;
}
#endif

} // namespace

TEcranEveille::TEcranEveille(const QString &aRaison, QObject *aParent)
    : QObject(aParent)
{
#ifdef Q_OS_WIN
    Q_UNUSED(aRaison);
    // Held by this thread until ES_CONTINUOUS alone clears it.
    bActif = SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) != 0;
#elif defined(CT_AVEC_DBUS)
    QDBusConnection oBus = QDBusConnection::sessionBus();
    if (!oBus.isConnected())
        return;
    const QString sProgramme = QCoreApplication::applicationName().isEmpty()
        ? QStringLiteral("Crokal Tamba")
        : QCoreApplication::applicationName();
    auto *pAttente = new QDBusPendingCallWatcher(
        oBus.asyncCall(Appel(QStringLiteral("Inhibit"), {sProgramme, aRaison}), kDelaiMs), this);
    connect(pAttente, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *aAttente) {
                aAttente->deleteLater();
                const QDBusPendingReply<quint32> oReponse = *aAttente;
                if (oReponse.isError() || bLibere)
                    return;
                iCookie = oReponse.value();
                bActif = true;
                emit ActifChange(true);
            });
#else
    Q_UNUSED(aRaison);
#endif
}

TEcranEveille::~TEcranEveille()
{
    Libere();
}

void TEcranEveille::Libere()
{
    bLibere = true;
    if (!bActif)
        return;
    bActif = false;
#ifdef Q_OS_WIN
    SetThreadExecutionState(ES_CONTINUOUS);
#elif defined(CT_AVEC_DBUS)
    // Waited for (briefly): sent at the program's end, a message merely
    // queued could go with the bus connection. The screen saver also lets go
    // of a program that left the bus.
    QDBusConnection::sessionBus().call(Appel(QStringLiteral("UnInhibit"), {iCookie}), QDBus::Block,
                                       kDelaiMs);
#endif
}
