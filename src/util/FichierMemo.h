#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The bytes of a memo file: each line followed by CR LF (the last one too),
// in the system's 8-bit encoding (UTF-8 on Linux), without byte-order mark.
// No line gives an empty file.
QByteArray DonneContenuMemo(const QStringList &aLignes);

// Replaces the file's content with aContenu in one step: the new content is
// written beside it and then renamed over it, so that a failure leaves the
// previous file as it was. Throws EErreur naming the file and the reason.
// aRaison, when given, tells the reason of a failed call, right after it
// (the system's own error); when it returns nothing, the reason is told from
// what is at the path.
void EcritFichierAtomique(const QString &aChemin, const QByteArray &aContenu,
                          const std::function<QString(const QString &)> &aRaison = {});

// The message of a file that cannot be written, naming the path and the reason.
QString MessageEcritureFichier(const QString &aChemin, const QString &aRaison);
