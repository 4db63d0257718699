/*
 * Builds plain widgets and layouts with a few settings applied the same way everywhere, and
 * recolours existing widgets through their palettes. The makers hand the parent to the Qt
 * constructor, so with a non-null parent the parent owns and deletes the result.
 */
#include "console/FabriqueControles.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

QPushButton *CreeBouton(QWidget *aParent, const char *aNom, const QString &aTexte)
{
    auto *oBouton = new QPushButton(aTexte, aParent);
    oBouton->setObjectName(QString::fromLatin1(aNom));
    // Qt turns auto-default on for push buttons inside a dialog, where Enter would then click
    // them.
    oBouton->setAutoDefault(false);
    return oBouton;
}

QPushButton *CreeBoutonNomme(QWidget *aParent, const char *aNom, const QString &aTexte,
                             const QString &aAide)
{
    QPushButton *oBouton = CreeBouton(aParent, aNom, aTexte);
    oBouton->setAccessibleName(aTexte);
    if (!aAide.isEmpty())
        oBouton->setToolTip(aAide);
    return oBouton;
}

QLabel *CreeLabel(QWidget *aParent, const char *aNom, const QString &aTexte)
{
    auto *oLabel = new QLabel(aTexte, aParent);
    oLabel->setObjectName(QString::fromLatin1(aNom));
    return oLabel;
}

QWidget *CreePanneau(QWidget *aParent, const char *aNom)
{
    auto *oPanneau = new QWidget(aParent);
    oPanneau->setObjectName(QString::fromLatin1(aNom));
    return oPanneau;
}

QVBoxLayout *Colonne(QWidget *aPanneau, int aMarge, int aEspace)
{
    // Constructing the layout with the panel installs it there, so the panel must not have a
    // layout yet.
    auto *oLayout = new QVBoxLayout(aPanneau);
    oLayout->setContentsMargins(aMarge, aMarge, aMarge, aMarge);
    oLayout->setSpacing(aEspace);
    return oLayout;
}

QHBoxLayout *Ligne(QWidget *aPanneau, int aMarge, int aEspace)
{
    auto *oLayout = new QHBoxLayout(aPanneau);
    oLayout->setContentsMargins(aMarge, aMarge, aMarge, aMarge);
    oLayout->setSpacing(aEspace);
    return oLayout;
}

void FixeCouleurTexte(QWidget *aWidget, const QColor &aCouleur)
{
    // Works on a copy of the current palette, so the roles not set here keep their colours.
    QPalette oPalette = aWidget->palette();
    oPalette.setColor(QPalette::WindowText, aCouleur);
    oPalette.setColor(QPalette::ButtonText, aCouleur);
    oPalette.setColor(QPalette::Text, aCouleur);
    aWidget->setPalette(oPalette);
}

void FixeFond(QWidget *aWidget, const QColor &aCouleur)
{
    QPalette oPalette = aWidget->palette();
    oPalette.setColor(QPalette::Window, aCouleur);
    aWidget->setPalette(oPalette);
    // Without this, a plain child widget does not paint its Window colour and its parent shows
    // through.
    aWidget->setAutoFillBackground(true);
}
