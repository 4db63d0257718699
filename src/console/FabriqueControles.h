#pragma once

#include "platform/Plateforme.h"

#include <QAbstractButton>
#include <QString>

class QColor;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The small makers the console and its panels build their controls with:
// every control is named (object name) after its member.

// A button that never acts as the window's default button.
QPushButton *CreeBouton(QWidget *aParent, const char *aNom, const QString &aTexte);
// The same, named for screen readers by its caption, with aAide as its tool
// tip (none when empty).
QPushButton *CreeBoutonNomme(QWidget *aParent, const char *aNom, const QString &aTexte,
                             const QString &aAide = QString());
QLabel *CreeLabel(QWidget *aParent, const char *aNom, const QString &aTexte);
QWidget *CreePanneau(QWidget *aParent, const char *aNom);
// A vertical (Colonne) or horizontal (Ligne) layout set on aPanneau.
QVBoxLayout *Colonne(QWidget *aPanneau, int aMarge = 4, int aEspace = 3);
QHBoxLayout *Ligne(QWidget *aPanneau, int aMarge = 0, int aEspace = 3);
// The colour of aWidget's text (plain, button and entry text alike).
void FixeCouleurTexte(QWidget *aWidget, const QColor &aCouleur);
// aWidget filled with aCouleur.
void FixeFond(QWidget *aWidget, const QColor &aCouleur);

// Connects a button's click to a handler of aProprietaire (the console or
// one of its panels), run through the shared error box.
template<class T>
void RelieBouton(T *aProprietaire, IDialogues *aDialogues, QAbstractButton *aBouton,
                 void (T::*aGestionnaire)(QObject *))
{
    QObject::connect(aBouton, &QAbstractButton::clicked, aProprietaire,
                     [aProprietaire, aDialogues, aBouton, aGestionnaire] {
                         ExecuteProtege(aDialogues, aProprietaire,
                                        [&] { (aProprietaire->*aGestionnaire)(aBouton); });
                     });
}
