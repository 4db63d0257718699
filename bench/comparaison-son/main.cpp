// A minimal Qt Widgets program that plays a WAV file when R is pressed, with
// a plain QSoundEffect or a plain QMediaPlayer: the reference the buzzer
// benchmark compares the program's sound player with.
//
//   ct_comparaison_son effet|media <fichier.wav>
#include <QApplication>
#include <QAudioOutput>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

// The mode given on the command line picks one of two players for the window's whole life. The
// constructor gives that player its file and volume before the window is shown, so a press of R
// only has to start playback from the event loop.
class TFenetre : public QWidget
{
public:
    TFenetre(bool aEffet, const QString &aFichier)
        : bEffet(aEffet)
    {
        setWindowTitle(aEffet ? QStringLiteral("Comparaison QSoundEffect")
                              : QStringLiteral("Comparaison QMediaPlayer"));
        auto *pDisposition = new QVBoxLayout(this);
        pDisposition->addWidget(new QLabel(QStringLiteral("R : joue ") + aFichier, this));
        const QUrl oUrl = QUrl::fromLocalFile(aFichier);
        if (bEffet) {
            oEffet.setSource(oUrl);
            oEffet.setVolume(0.5f);
        } else {
            oSortie.setVolume(0.5f);
            oLecteur.setAudioOutput(&oSortie);
            oLecteur.setSource(oUrl);
        }
        resize(400, 120);
    }

protected:
    void keyPressEvent(QKeyEvent *aEvenement) override
    {
        // Holding R down gives one sound, since auto-repeated presses go to the base class like
        // every other key.
        if (aEvenement->key() != Qt::Key_R || aEvenement->isAutoRepeat()) {
            QWidget::keyPressEvent(aEvenement);
            return;
        }
        if (bEffet) {
            oEffet.play();
        } else {
            // Rewinding first makes a press during playback start the sound again; play() alone
            // would let it run on.
            oLecteur.setPosition(0);
            oLecteur.play();
        }
    }

private:
    bool bEffet;
    QSoundEffect oEffet;
    // Declared before oLecteur, which only points to it, so it is destroyed after the player.
    QAudioOutput oSortie;
    QMediaPlayer oLecteur;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication oApplication(argc, argv);
    const QStringList lstArguments = QApplication::arguments();
    // The size is tested first, so at(1) is never read out of range: "effet a.wav" gives 3 with
    // the program name.
    if (lstArguments.size() != 3 ||
        (lstArguments.at(1) != QStringLiteral("effet") &&
         lstArguments.at(1) != QStringLiteral("media"))) {
        std::fprintf(stderr, "usage : ct_comparaison_son effet|media <fichier.wav>\n");
        return 2;
    }
    TFenetre oFenetre(lstArguments.at(1) == QStringLiteral("effet"), lstArguments.at(2));
    oFenetre.show();
    return QApplication::exec();
}
