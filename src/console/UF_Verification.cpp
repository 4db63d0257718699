/*
 * Shows the result of the show check as a coloured summary line above a scrollable text. The
 * constructor builds the empty window and picks its size; AfficheRapport then fills it and may be
 * called again for each new check. The console creates the window at the first check, fills it and
 * only then shows it, reusing it afterwards.
 */
#include "console/UF_Verification.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmVerification::TfrmVerification(QWidget *aProprietaire)
    : QDialog(aProprietaire,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("frmVerification"));
    setWindowTitle(QStringLiteral("Vérification du spectacle"));
    setModal(false);

    auto *oLayout = new QVBoxLayout(this);
    lblResume = new QLabel(this);
    lblResume->setObjectName(QStringLiteral("lblResume"));
    lblResume->setTextFormat(Qt::PlainText);
    lblResume->setWordWrap(true);
    oLayout->addWidget(lblResume);

    memoRapport = new QPlainTextEdit(this);
    memoRapport->setObjectName(QStringLiteral("memoRapport"));
    memoRapport->setReadOnly(true);
    memoRapport->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memoRapport->setAccessibleName(QStringLiteral("Rapport de vérification"));
    // The stretch factor of 1 gives the extra height to the report when the window is enlarged or
    // maximized.
    oLayout->addWidget(memoRapport, 1);

    auto *oBas = new QHBoxLayout;
    btnFermer = new QPushButton(QStringLiteral("Fermer"), this);
    btnFermer->setObjectName(QStringLiteral("btnFermer"));
    btnFermer->setDefault(true);
    oBas->addStretch(1);
    oBas->addWidget(btnFermer);
    oLayout->addLayout(oBas);
    connect(btnFermer, &QPushButton::clicked, this, &QDialog::close);

    // Wide enough for most report lines, never beyond the screen.
    QSize oTaille(900, 520);
    // The limit is nine tenths of the available screen in each direction. An 800 x 480 area gives
    // 720 x 432, while 1280 x 720 leaves 900 x 520 as it is. With no screen known, the size is
    // left unbounded.
    if (const QScreen *oEcran =
            aProprietaire ? aProprietaire->screen() : QGuiApplication::primaryScreen())
        oTaille = oTaille.boundedTo(oEcran->availableGeometry().size() * 9 / 10);
    resize(oTaille);
}

// Summary, colour and report are all replaced on every call, so nothing from an earlier check
// remains when the window is reused.
void TfrmVerification::AfficheRapport(const QString &aRapport, bool aProblemes)
{
    lblResume->setText(aProblemes
                           ? QStringLiteral("Le programme ignorera ou refusera ce qui est signalé "
                                            "ci-dessous. Corrigez les fichiers, puis relancez le "
                                            "programme : ils sont lus au démarrage.")
                           : QStringLiteral("Aucun problème dans le spectacle."));
    QPalette oPalette = lblResume->palette();
    oPalette.setColor(QPalette::WindowText, aProblemes ? QColor(160, 0, 0) : QColor(0, 110, 0));
    lblResume->setPalette(oPalette);
    memoRapport->setPlainText(aRapport);
}
