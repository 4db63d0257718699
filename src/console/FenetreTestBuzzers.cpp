/*
 * Runs a buzzer test in which a key press is timed against the moment its sound passes through the
 * audio engine. keyPressEvent takes the time and calls Buzze, which plays the sound, lights the
 * lamp and starts a polling timer; Mesure then polls until it has a passage time, an interruption
 * or a timeout. The sound number and key time describe only the latest press, so a new press
 * replaces a measurement still under way. The output's description is refreshed separately,
 * whenever the audio state signals a change.
 */
#include "console/FenetreTestBuzzers.h"

#include "platform/Sons.h"
#include "platform/Touches.h"
#include "platform/audio/EtatSortieAudio.h"
#include "platform/audio/SortieAudio.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How often the engine's passage is looked for, and for how long (from the
// press, whatever the timer's pace on a loaded machine).
constexpr int kPasMesureMs = 5;
// Five seconds in nanoseconds. The leading LL makes the whole product 64-bit; 5,000,000,000 would
// overflow a 32-bit int.
constexpr qint64 kDureeMesureNs = 5LL * 1000 * 1000 * 1000;
constexpr int kAllumageMs = 800;

// The lit styles in Buzze keep this border width and padding, so a lamp does not change size when
// it lights.
const QString kStyleEteint = QStringLiteral("QLabel { border: 2px solid #888; padding: 12px; }");

// Milliseconds as the program writes numbers: "2,67".
QString Millisecondes(double aMs, int aDecimales)
{
    return QLocale(QLocale::French).toString(aMs, 'f', aDecimales);
}

QLabel *CreeLampe(QWidget *aParent, const char *aNom, const QString &aTexte)
{
    auto *p = new QLabel(aTexte, aParent);
    p->setObjectName(QLatin1String(aNom));
    p->setAlignment(Qt::AlignCenter);
    p->setStyleSheet(kStyleEteint);
    p->setMinimumWidth(140);
    return p;
}

} // namespace

TFenetreTestBuzzers::TFenetreTestBuzzers(TSons &aSons, QWidget *aProprietaire)
    : QDialog(aProprietaire, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , oSons(aSons)
{
    setObjectName(QStringLiteral("frmTestBuzzers"));
    setWindowTitle(QStringLiteral("Tester les buzzers"));
    setModal(false);

    auto *oLayout = new QVBoxLayout(this);
    auto *lblConsigne = new QLabel(
        QStringLiteral("Appuyez sur un buzzer : R pour Ketchup, Y pour Mayo. Rien n'est compté."),
        this);
    lblConsigne->setWordWrap(true);
    oLayout->addWidget(lblConsigne);

    auto *oLampes = new QHBoxLayout;
    lblKetchup = CreeLampe(this, "lblTestKetchup", QStringLiteral("Ketchup"));
    lblMayo = CreeLampe(this, "lblTestMayo", QStringLiteral("Mayo"));
    oLampes->addWidget(lblKetchup);
    oLampes->addWidget(lblMayo);
    oLayout->addLayout(oLampes);

    lblDelai = new QLabel(QStringLiteral("Délai touche → son : -"), this);
    lblDelai->setObjectName(QStringLiteral("lblDelaiBuzzer"));
    oLayout->addWidget(lblDelai);
    lblSortie = new QLabel(this);
    lblSortie->setObjectName(QStringLiteral("lblSortieSon"));
    lblSortie->setWordWrap(true);
    oLayout->addWidget(lblSortie);

    auto *btnFermer = new QPushButton(QStringLiteral("Fermer"), this);
    btnFermer->setObjectName(QStringLiteral("btnFermer"));
    // Enter and Space must not close the window while buzzers are pressed.
    btnFermer->setAutoDefault(false);
    btnFermer->setFocusPolicy(Qt::NoFocus);
    auto *oBas = new QHBoxLayout;
    oBas->addStretch(1);
    oBas->addWidget(btnFermer);
    oLayout->addLayout(oBas);
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::close);

    // Left stopped here: it runs only from a press whose sound was played until Mesure reaches a
    // result.
    pMesure = new QTimer(this);
    pMesure->setInterval(kPasMesureMs);
    connect(pMesure, &QTimer::timeout, this, &TFenetreTestBuzzers::Mesure);
    pExtinction = new QTimer(this);
    pExtinction->setSingleShot(true);
    // Puts out both lamps without checking which one is lit, so one timer serves the two teams.
    connect(pExtinction, &QTimer::timeout, this, [this] {
        lblKetchup->setStyleSheet(kStyleEteint);
        lblMayo->setStyleSheet(kStyleEteint);
    });
    connect(&TEtatSortieAudio::Instance(), &TEtatSortieAudio::Change, this,
            &TFenetreTestBuzzers::AfficheSortie);
    // The signal reports only later changes, so the present state has to be shown once by hand.
    AfficheSortie();
}

void TFenetreTestBuzzers::AfficheSortie()
{
    const TEtatSortieAudio &oEtat = TEtatSortieAudio::Instance();
    // Unknown is tested before out of service, so an output not opened yet is not reported as
    // missing. The period comes in microseconds: 2667 becomes 2.667 ms and is shown as "2,67".
    if (!oEtat.Connu())
        lblSortie->setText(QStringLiteral("Sortie son : pas encore ouverte"));
    else if (!oEtat.EnService())
        lblSortie->setText(QStringLiteral("Sortie son : aucune (les buzzers sont muets)"));
    else
        lblSortie->setText(QStringLiteral("Sortie son : %1, période %2 ms")
                               .arg(oEtat.Peripherique().isEmpty() ? QStringLiteral("(sans nom)")
                                                                   : oEtat.Peripherique(),
                                    Millisecondes(oEtat.PeriodeUs() / 1000.0, 2)));
}

void TFenetreTestBuzzers::keyPressEvent(QKeyEvent *aEvenement)
{
    // Taken before anything else, so that the time spent handling the key counts in the measured
    // delay.
    const qint64 iInstant = InstantAudioNs();
    if (aEvenement->key() == Qt::Key_R || aEvenement->key() == Qt::Key_Y) {
        aEvenement->accept();
        // An auto-repeat is accepted but ignored: holding the key down neither replays the sound
        // nor restarts the measurement.
        if (!EstRepetitionBuzzer(*aEvenement))
            Buzze(aEvenement->key() == Qt::Key_R ? 1 : 2, iInstant);
        return;
    }
    // Other keys keep their usual dialog behaviour, such as Escape closing the window.
    QDialog::keyPressEvent(aEvenement);
}

void TFenetreTestBuzzers::Buzze(int aBuzzer, qint64 aInstantNs)
{
    if (aBuzzer != 1 && aBuzzer != 2)
        return;
    // Must be read before the sound is emitted: comparing it with the number read afterwards is
    // the only way this method learns whether a sound was played.
    const quint64 iAvant = TEtatSortieAudio::Instance().DernierSonJoue();
    oSons.EmetBuzzer(aBuzzer);
    QLabel *pLampe = aBuzzer == 1 ? lblKetchup : lblMayo;
    (aBuzzer == 1 ? lblMayo : lblKetchup)->setStyleSheet(kStyleEteint);
    pLampe->setStyleSheet(aBuzzer == 1
                              ? QStringLiteral("QLabel { border: 2px solid #800; padding: 12px; "
                                               "background: #dd0000; color: white; }")
                              : QStringLiteral("QLabel { border: 2px solid #860; padding: 12px; "
                                               "background: #e2d31b; color: black; }"));
    // Starting a running timer restarts it, so a second press 500 ms after the first keeps its
    // lamp lit until 1300 ms, not 800.
    pExtinction->start(kAllumageMs);

    // Stored before the timer starts, since Mesure relies on both values belonging to the same
    // press.
    iNumeroSon = TEtatSortieAudio::Instance().DernierSonJoue();
    iToucheNs = aInstantNs;
    if (iNumeroSon == iAvant) {
        // No sound went to the output (no sound file, or one the mixer
        // does not take).
        pMesure->stop();
        lblDelai->setText(QStringLiteral("Délai touche → son : non mesuré (pas de son joué)"));
        return;
    }
    lblDelai->setText(QStringLiteral("Délai touche → son : mesure…"));
    pMesure->start();
}

void TFenetreTestBuzzers::Mesure()
{
    // A negative value means that no passage is known yet. It is looked up before the interruption
    // and the timeout, so a passage already recorded is reported even if the output has since been
    // reopened.
    const qint64 iPassage = TEtatSortieAudio::Instance().Passage(iNumeroSon);
    if (iPassage >= 0) {
        pMesure->stop();
        // Both instants are in nanoseconds: a key at 1,000,000,000 and a passage at 1,012,340,000
        // differ by 12.34 ms, shown as "12,3".
        lblDelai->setText(QStringLiteral("Délai touche → son : %1 ms")
                              .arg(Millisecondes((iPassage - iToucheNs) / 1.0e6, 1)));
        return;
    }
    if (TEtatSortieAudio::Instance().Interrompu(iNumeroSon)) {
        // The output was reopened (device changed, stream failed) with the
        // sound's start still queued in the old one.
        pMesure->stop();
        lblDelai->setText(
            QStringLiteral("Délai touche → son : non mesuré (sortie son rouverte, réessayez)"));
    } else if (InstantAudioNs() - iToucheNs > kDureeMesureNs) {
        // Polling ends here by elapsed time rather than by a count of ticks; until then, a tick
        // without a result changes nothing and the timer goes on.
        pMesure->stop();
        lblDelai->setText(QStringLiteral("Délai touche → son : non mesuré (aucune sortie son)"));
    }
}
