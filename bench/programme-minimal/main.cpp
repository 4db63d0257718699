// A minimal Qt Widgets program shaped like the real one at start-up: a
// borderless maximised black window with a title, and a small tool window
// with a few buttons. The start-up benchmark measures it the same way as the
// program, for the ratio between them.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication oApplication(argc, argv);

    QWidget oAffichage;
    oAffichage.setWindowTitle(QStringLiteral("Minimal affichage"));
    oAffichage.setWindowFlag(Qt::FramelessWindowHint, true);
    QPalette oPalette = oAffichage.palette();
    oPalette.setColor(QPalette::Window, Qt::black);
    oPalette.setColor(QPalette::WindowText, Qt::white);
    oAffichage.setPalette(oPalette);
    oAffichage.setAutoFillBackground(true);
    auto *pTitre = new QLabel(QStringLiteral("Titre"), &oAffichage);
    pTitre->setAlignment(Qt::AlignCenter);
    QFont oPolice = pTitre->font();
    oPolice.setPixelSize(80);
    pTitre->setFont(oPolice);
    (new QVBoxLayout(&oAffichage))->addWidget(pTitre);
    oAffichage.showMaximized();

    QWidget oConsole(nullptr, Qt::Tool);
    oConsole.setWindowTitle(QStringLiteral("Minimal console"));
    auto *pDisposition = new QVBoxLayout(&oConsole);
    for (const char *sTexte : {"Toss", "Nuggets", "Sel ou Poivre", "Menus", "Addition"})
        pDisposition->addWidget(new QPushButton(QString::fromUtf8(sTexte), &oConsole));
    oConsole.show();

    return QApplication::exec();
}
