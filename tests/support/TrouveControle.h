#pragma once

// The tests reach the controls of the two windows by their object names,
// through these two functions only, never through fields of the windows.

#include <QAnyStringView>
#include <QObject>
#include <QString>
#include <QtGlobal>

// The child of aFenetre, at any depth, of type T named aNom; null when there
// is none (for a control that is made later, such as the video surface).
template<class T> T *ControleEventuel(const QObject *aFenetre, QAnyStringView aNom)
{
    return aFenetre ? aFenetre->findChild<T *>(aNom.toString()) : nullptr;
}

// The child of aFenetre, at any depth, of type T named aNom. When there is
// none, the test program stops with a message naming the control, rather
// than failing later on a null pointer.
template<class T> T *Controle(const QObject *aFenetre, QAnyStringView aNom)
{
    T *pControle = ControleEventuel<T>(aFenetre, aNom);
    if (!pControle)
        qFatal("contrôle introuvable : %s de type %s dans la fenêtre %s",
               qUtf8Printable(aNom.toString()), T::staticMetaObject.className(),
               aFenetre ? qUtf8Printable(aFenetre->objectName()) : "(aucune)");
    return pControle;
}
