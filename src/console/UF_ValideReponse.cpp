#include "console/UF_ValideReponse.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TdlgValideReponse::TdlgValideReponse(QWidget *aParent)
    : QDialog(aParent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                      | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgValideReponse"));
    setWindowTitle(QStringLiteral("Validation de la réponse"));
    setModal(true);
    // The console paints the dialog in the responding team's colour.
    setAutoFillBackground(true);

    lblMessage = new QLabel(QStringLiteral("Réponse validée ?"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setMinimumWidth(320);
    QFont oPolice(QStringLiteral("Tahoma"));
    oPolice.setPixelSize(16);
    lblMessage->setFont(oPolice);

    OKBtn = new QPushButton(QStringLiteral("Oui"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    btnNon = new QPushButton(QStringLiteral("Non"), this);
    btnNon->setObjectName(QStringLiteral("btnNon"));
    // Enter presses the button that has the focus, as a native message box
    // does: "Oui" while no other button has it, "Non" once the host tabs to it.
    OKBtn->setAutoDefault(true);
    btnNon->setAutoDefault(true);

    auto *pBoutons = new QHBoxLayout;
    pBoutons->addStretch();
    pBoutons->addWidget(OKBtn);
    pBoutons->addWidget(btnNon);
    pBoutons->addStretch();

    auto *pDisposition = new QVBoxLayout(this);
    pDisposition->setContentsMargins(16, 16, 16, 12);
    pDisposition->setSpacing(16);
    pDisposition->addWidget(lblMessage);
    pDisposition->addLayout(pBoutons);
    // A fixed frame: the dialog keeps the size of its content.
    pDisposition->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNon, &QPushButton::clicked, this, &TdlgValideReponse::btnNonClick);
}

void TdlgValideReponse::showEvent(QShowEvent *aEvenement)
{
    // The dialog is reused: each question starts on "Oui", whatever button
    // the last one was answered with.
    OKBtn->setDefault(true);
    OKBtn->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(aEvenement);
}

void TdlgValideReponse::btnNonClick()
{
    done(ResultatNon);
}
