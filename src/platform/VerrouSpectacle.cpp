#include "platform/VerrouSpectacle.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Windows gives the foreground only to the process the user is working in:
// this one, just started. It lets the copy at the other end of the channel
// (a named pipe there) take it, else any process, so that the running copy
// really brings its windows forward instead of flashing its taskbar button.
void PermetPremierPlan(const QLocalSocket &aCanal)
{
#ifdef Q_OS_WIN
    ULONG iProcessus = 0;
    const HANDLE hCanal = reinterpret_cast<HANDLE>(aCanal.socketDescriptor());
    if (hCanal && GetNamedPipeServerProcessId(hCanal, &iProcessus) && iProcessus != 0)
        AllowSetForegroundWindow(DWORD(iProcessus));
    else
        AllowSetForegroundWindow(ASFW_ANY);
#else
    Q_UNUSED(aCanal);
#endif
}

// The folder as the system names it once links are followed; as given when
// it cannot be resolved.
QString DossierCanonique(const QString &aDossier)
{
    const QString sCanonique = QFileInfo(aDossier).canonicalFilePath();
    return sCanonique.isEmpty() ? QDir::cleanPath(QFileInfo(aDossier).absoluteFilePath())
                                : sCanonique;
}

} // namespace

TVerrouSpectacle::TVerrouSpectacle(const QString &aDossierSpectacle)
    : sDossier(aDossierSpectacle)
{ }

TVerrouSpectacle::~TVerrouSpectacle() = default;

QString TVerrouSpectacle::CheminVerrou(const QString &aDossierSpectacle)
{
    return DossierCanonique(aDossierSpectacle) +
        QStringLiteral("/sessions/journal/crokaltamba.lock");
}

QString TVerrouSpectacle::NomCanal(const QString &aDossierSpectacle)
{
    const QByteArray oEmpreinte = QCryptographicHash::hash(
        DossierCanonique(aDossierSpectacle).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("crokaltamba-") + QString::fromLatin1(oEmpreinte.toHex().left(32));
}

TVerrouSpectacle::TResultat TVerrouSpectacle::Prend()
{
    const QString sChemin = CheminVerrou(sDossier);
    if (!QDir().mkpath(QFileInfo(sChemin).absolutePath()))
        return Impossible;
    pVerrou = std::make_unique<QLockFile>(sChemin);
    // Never stale by age: a game lasts hours. A lock whose program is gone is
    // recognised as such and taken over by tryLock.
    pVerrou->setStaleLockTime(0);
    if (pVerrou->tryLock(0))
        return Pris;
    const QLockFile::LockError eErreur = pVerrou->error();
    pVerrou.reset();
    return eErreur == QLockFile::LockFailedError ? DejaOuvert : Impossible;
}

TVerrouSpectacle::TTenant TVerrouSpectacle::Tenant() const
{
    TTenant oTenant;
    const QString sChemin = CheminVerrou(sDossier);
    QFile oFichier(sChemin);
    if (!oFichier.open(QIODevice::ReadOnly))
        return oTenant;
    // Five lines at most, each short: a few hundred bytes.
    const QList<QByteArray> lstLignes = oFichier.read(4096).split('\n');
    const auto Ligne = [&lstLignes](int i) {
        return i < lstLignes.size() ? lstLignes.at(i).trimmed() : QByteArray();
    };
    oTenant.iPid = Ligne(0).toLongLong();
    oTenant.sProgramme = QString::fromUtf8(Ligne(1));
    oTenant.sOrdinateur = QString::fromUtf8(Ligne(2));
    oTenant.oMachine = Ligne(3);
    oTenant.oDemarrage = Ligne(4);
    oTenant.oDepuis = QFileInfo(sChemin).lastModified();
    // As Qt judges it: the machine id when both are known, else the name
    // (in any case, as host names are).
    const QByteArray oNotreMachine = QSysInfo::machineUniqueId();
    oTenant.bCetOrdinateur = !oTenant.oMachine.isEmpty() && !oNotreMachine.isEmpty()
        ? oTenant.oMachine == oNotreMachine
        : oTenant.sOrdinateur.isEmpty() ||
            oTenant.sOrdinateur.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
    return oTenant;
}

bool TVerrouSpectacle::Reprend()
{
    pVerrou = std::make_unique<QLockFile>(CheminVerrou(sDossier));
    pVerrou->setStaleLockTime(0);
    if (pVerrou->removeStaleLockFile() && pVerrou->tryLock(0))
        return true;
    pVerrou.reset();
    return false;
}

bool TVerrouSpectacle::DemandePremierPlan() const
{
    QLocalSocket oCanal;
    oCanal.connectToServer(NomCanal(sDossier));
    if (!oCanal.waitForConnected(1000))
        return false;
    PermetPremierPlan(oCanal);
    oCanal.write("premier-plan\n");
    oCanal.flush();
    // The running copy reads the request, brings its windows forward, then
    // closes the connection: that close is its answer.
    return oCanal.state() == QLocalSocket::UnconnectedState || oCanal.waitForDisconnected(3000);
}

void TVerrouSpectacle::Ecoute(QObject *aParent, std::function<void()> aPremierPlan)
{
    const QString sNom = NomCanal(sDossier);
    // A socket left by a copy that crashed: this copy holds the lock.
    QLocalServer::removeServer(sNom);
    pServeur = new QLocalServer(aParent);
    pServeur->setSocketOptions(QLocalServer::UserAccessOption);
    if (!pServeur->listen(sNom))
        return;
    QObject::connect(pServeur, &QLocalServer::newConnection, pServeur,
                     [this, aPremierPlan = std::move(aPremierPlan)] {
                         while (QLocalSocket *pCanal = pServeur->nextPendingConnection()) {
                             QObject::connect(pCanal, &QLocalSocket::disconnected, pCanal,
                                              &QObject::deleteLater);
                             // Acts on the request line, then closes: the
                             // other copy waits for that close as its answer.
                             QObject::connect(pCanal, &QLocalSocket::readyRead, pCanal,
                                              [pCanal, aPremierPlan] {
                                                  if (pCanal->bytesAvailable() > 64) {
                                                      pCanal->abort();
                                                      return;
                                                  }
                                                  if (!pCanal->canReadLine())
                                                      return;
                                                  pCanal->readAll();
                                                  aPremierPlan();
                                                  pCanal->disconnectFromServer();
                                              });
                         }
                     });
}
