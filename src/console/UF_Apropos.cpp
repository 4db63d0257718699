/*
 * Shows a non-modal window with a picture and two texts, placed relative to its owner. Each
 * showing goes through showEvent and FormShow to Place, which measures the owner and shifts the
 * window. Key presses take another path: those the key map knows are handed to the owner, and the
 * rest stay with the dialog. The global frmApropos is cleared by the destructor when it points to
 * the window being destroyed.
 */
#include "console/UF_Apropos.h"

#include "platform/Touches.h"
#include "util/Version.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

TfrmApropos *frmApropos = nullptr;

namespace {

// Plain text keeps Qt from reading the string as markup, and the size in pixels does not depend on
// the screen's DPI.
QLabel *Texte(QWidget *aParent, const char *aNom, const QString &aTexte, int aPixels, bool aGras)
{
    auto *oLabel = new QLabel(aTexte, aParent);
    oLabel->setObjectName(QString::fromLatin1(aNom));
    oLabel->setTextFormat(Qt::PlainText);
    oLabel->setWordWrap(true);
    oLabel->setAlignment(Qt::AlignCenter);
    QFont oPolice = oLabel->font();
    oPolice.setPixelSize(aPixels);
    oPolice.setBold(aGras);
    oLabel->setFont(oPolice);
    return oLabel;
}

// Where the owner lies: a maximised window fills its screen's work area,
// even before the window system has reported its new size.
QRect CadreProprietaire(const QWidget *aProprietaire)
{
    if (aProprietaire->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        if (const QScreen *oEcran = aProprietaire->screen()) {
            // Full screen covers the whole screen, while a maximised window leaves out areas such
            // as the taskbar.
            return aProprietaire->windowState() & Qt::WindowFullScreen
                ? oEcran->geometry()
                : oEcran->availableGeometry();
        }
    }
    return aProprietaire->frameGeometry();
}

} // namespace

TfrmApropos::TfrmApropos(QWidget *aProprietaire)
    : QDialog(aProprietaire,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                  Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmApropos"));
    setWindowTitle(QStringLiteral("A propos..."));
    // The owner stays usable while this window is open.
    setModal(false);
    QPalette oPalette = palette();
    oPalette.setColor(QPalette::Window, Qt::black);
    oPalette.setColor(QPalette::WindowText, Qt::white);
    setPalette(oPalette);
    setAutoFillBackground(true);

    auto *oLayout = new QVBoxLayout(this);
    oLayout->setContentsMargins(16, 16, 16, 16);
    oLayout->setSpacing(10);
    // The layout sets the window's size from its contents, so the user cannot resize it.
    oLayout->setSizeConstraint(QLayout::SetFixedSize);

    imgJeu = new QLabel(this);
    imgJeu->setObjectName(QStringLiteral("imgJeu"));
    imgJeu->setAlignment(Qt::AlignCenter);
    const QPixmap oImage(QStringLiteral(":/img/apropos.png"));
    if (!oImage.isNull()) {
        // Only shrinks, keeping the proportions: a 960 x 540 picture becomes 480 x 270, and one of
        // 300 x 200 is shown as it is.
        imgJeu->setPixmap(
            oImage.width() > 480 || oImage.height() > 360
                ? oImage.scaled(480, 360, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : oImage);
        imgJeu->setAccessibleName(QStringLiteral("Crokal Tamba"));
    } else {
        // A hidden label takes no room in the layout, so a picture that fails to load leaves no
        // gap.
        imgJeu->setVisible(false);
    }
    oLayout->addWidget(imgJeu, 0, Qt::AlignHCenter);

    lblCredits = Texte(this, "lblCredits",
                       QStringLiteral("Crokal Tamba\nVersion ") + DonneVersionProgramme() +
                           QStringLiteral("\nUn jeu de questions en équipes pour la classe\n\n"
                                          "Conception et développement : l'équipe Crokal Tamba"),
                       16, true);
    lblCredits->setMinimumWidth(420);
    oLayout->addWidget(lblCredits);

    lblLicence = Texte(
        this, "lblLicence",
        QStringLiteral("Ce programme est un logiciel libre, distribué sous la licence publique "
                       "générale GNU, version 3 ou ultérieure (GPL-3.0-or-later), sans aucune "
                       "garantie.\n"
                       "La police d'affichage Leckerli One est distribuée sous la licence SIL Open "
                       "Font License 1.1.\n"
                       "Construit avec Qt, utilisé sous la licence GNU LGPL version 3."),
        12, false);
    lblLicence->setMaximumWidth(480);
    oLayout->addWidget(lblLicence);
}

TfrmApropos::~TfrmApropos()
{
    // The test keeps the global intact when it refers to another instance.
    if (frmApropos == this)
        frmApropos = nullptr;
}

void TfrmApropos::CentreVerticalement()
{
    Place(false);
}

void TfrmApropos::FormShow(QObject *)
{
    // After the first showing, the horizontal position is left where the user moved the window.
    Place(!bDejaAffichee);
    bDejaAffichee = true;
}

// Computes a shift rather than a position. With an owner's frame at top 100 and 800 high, and this
// frame at top 50 and 400 high, the shift is 100 + 200 - 50 = 250, which brings the top to 300.
// Without an owner the window stays where it is.
void TfrmApropos::Place(bool aHorizontalement)
{
    const QWidget *oProprietaire = parentWidget();
    if (!oProprietaire)
        return;
    // Applies the fixed size now; otherwise the frame measured below could still have its size
    // from before the layout ran.
    if (layout())
        layout()->activate();
    const QRect oCadre = CadreProprietaire(oProprietaire);
    const QRect oFenetre = frameGeometry();
    // Moves the window area by the offset its frame needs, so that the
    // position kept is exact whatever the frame's size.
    const int iDecalageY =
        oCadre.top() + (oCadre.height() - oFenetre.height()) / 2 - oFenetre.top();
    const int iDecalageX = aHorizontalement
        ? oCadre.left() + (oCadre.width() - oFenetre.width()) / 2 - oFenetre.left()
        : 0;
    if (iDecalageX != 0 || iDecalageY != 0)
        setGeometry(geometry().translated(iDecalageX, iDecalageY));
}

void TfrmApropos::showEvent(QShowEvent *aEvenement)
{
    QDialog::showEvent(aEvenement);
    FormShow(this);
}

void TfrmApropos::keyPressEvent(QKeyEvent *aEvenement)
{
    const int iCode = CodeToucheVirtuelle(*aEvenement);
    QWidget *pProprietaire = parentWidget();
    // Escape is tested apart so that it reaches QDialog even if the key map contains it.
    if (pProprietaire && iCode != VK_ESCAPE && EstToucheDuClavier(iCode)) {
        // sendEvent delivers at once and does not take ownership of the event. Returning
        // afterwards keeps QDialog from acting on the same key a second time.
        QCoreApplication::sendEvent(pProprietaire, aEvenement);
        return;
    }
    QDialog::keyPressEvent(aEvenement);
}
