#include "platform/audio/TraceSon.h"

#include "platform/audio/SortieAudio.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QString>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

std::atomic<bool> bActive {false};
std::mutex oVerrou;
std::FILE *pFichier = nullptr;
// The last buzzer key received, until a sound starts.
qint64 iToucheNs = -1;

QByteArray N(qint64 a)
{
    return QByteArray::number(a);
}

void Ecrit(const QByteArray &aLigne)
{
    // Called under oVerrou. One line, flushed at once: the program may be
    // ended by a signal.
    std::fwrite(aLigne.constData(), 1, size_t(aLigne.size()), pFichier);
    std::fputc('\n', pFichier);
    std::fflush(pFichier);
}

// Sees every key event before its widget: each key-down is written once
// (the application's filters see an event again at each parent it is
// offered to; the window system's timestamp tells them apart), and a
// buzzer key's moment is kept for the sound it starts.
class TFiltreTouches : public QObject
{
public:
    bool eventFilter(QObject *aObjet, QEvent *aEvenement) override
    {
        if (aEvenement->type() == QEvent::KeyPress) {
            const auto *pTouche = static_cast<const QKeyEvent *>(aEvenement);
            if (pTouche->timestamp() != iHorodatage || pTouche->key() != iDerniere) {
                iHorodatage = pTouche->timestamp();
                iDerniere = pTouche->key();
                const qint64 iMaintenant = InstantAudioNs();
                const bool bBuzzer = pTouche->key() == Qt::Key_R || pTouche->key() == Qt::Key_Y;
                std::lock_guard<std::mutex> oGarde(oVerrou);
                if (bBuzzer)
                    iToucheNs = iMaintenant;
                Ecrit("touche " + QByteArray::number(pTouche->key(), 16) + " modificateurs " +
                      QByteArray::number(int(pTouche->modifiers()), 16) +
                      (pTouche->isAutoRepeat() ? " repetition" : "") + " ns " + N(iMaintenant) +
                      " vers " + aObjet->metaObject()->className() + ":" +
                      aObjet->objectName().toUtf8());
            }
        }
        return QObject::eventFilter(aObjet, aEvenement);
    }

private:
    quint64 iHorodatage = 0;
    int iDerniere = 0;
};

} // namespace

namespace TraceSon {

void Installe(QCoreApplication &aApplication)
{
    const QString sChemin = qEnvironmentVariable("CROKALTAMBA_TRACE_SON");
    if (sChemin.isEmpty() || bActive)
        return;
    // In binary: the same line ends on every system.
#ifdef Q_OS_WIN
    pFichier = _wfopen(reinterpret_cast<const wchar_t *>(sChemin.utf16()), L"ab");
#else
    pFichier = std::fopen(QFile::encodeName(sChemin).constData(), "ab");
#endif
    if (!pFichier)
        return;
    static TFiltreTouches oFiltre;
    aApplication.installEventFilter(&oFiltre);
    bActive = true;
}

bool Active()
{
    return bActive;
}

void NoteRepetition(int aTouche)
{
    if (!bActive)
        return;
    const qint64 iMaintenant = InstantAudioNs();
    std::lock_guard<std::mutex> oGarde(oVerrou);
    Ecrit("repetition_systeme " + N(aTouche) + " ns " + N(iMaintenant));
}

void NoteJoue(quint64 aNumero)
{
    if (!bActive)
        return;
    const qint64 iMaintenant = InstantAudioNs();
    std::lock_guard<std::mutex> oGarde(oVerrou);
    Ecrit("joue " + QByteArray::number(aNumero) + " ns " + N(iMaintenant) + " touche_ns " +
          N(iToucheNs));
    iToucheNs = -1;
}

void NotePassage(quint64 aNumero, qint64 aEcritNs, qint64 aPasseNs)
{
    if (!bActive)
        return;
    std::lock_guard<std::mutex> oGarde(oVerrou);
    Ecrit("passe " + QByteArray::number(aNumero) + " ecrit_ns " + N(aEcritNs) + " passe_ns " +
          N(aPasseNs));
}

void NoteReouverture(const char *aRaison, quint64 aNumero)
{
    if (!bActive)
        return;
    const qint64 iMaintenant = InstantAudioNs();
    std::lock_guard<std::mutex> oGarde(oVerrou);
    Ecrit(QByteArray("reouverture ") + aRaison + " attendu " + QByteArray::number(aNumero) +
          " ns " + N(iMaintenant));
}

void NoteSortie(bool aEnService, const QString &aPeripherique, int aPeriodeUs)
{
    if (!bActive)
        return;
    const qint64 iMaintenant = InstantAudioNs();
    std::lock_guard<std::mutex> oGarde(oVerrou);
    Ecrit("sortie " + QByteArray(aEnService ? "en_service" : "hors_service") + " periode_us " +
          N(aPeriodeUs) + " ns " + N(iMaintenant) + " peripherique " + aPeripherique.toUtf8());
}

} // namespace TraceSon
