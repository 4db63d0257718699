#include "spectacle/IdentiteSpectacle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

QString CheminIdentiteSpectacle(const QString &aDossierSpectacle)
{
    return aDossierSpectacle + QStringLiteral("sessions/journal/crokaltamba-spectacle.txt");
}

QString IdentiteSpectacle(const QString &aDossierSpectacle)
{
    const QString sChemin = CheminIdentiteSpectacle(aDossierSpectacle);
    static const QRegularExpression oForme(QStringLiteral("^[A-Za-z0-9-]{8,64}$"));
    QFile oFichier(sChemin);
    if (oFichier.open(QIODevice::ReadOnly)) {
        const QString sLue = QString::fromLatin1(oFichier.read(256)).trimmed();
        if (oForme.match(sLue).hasMatch())
            return sLue;
        oFichier.close();
    }
    // None yet, or a file cut short: a new id, written in one step. The
    // show's lock is held, so no other copy writes it meanwhile.
    const QString sNouvelle = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(QFileInfo(sChemin).absolutePath()))
        return {};
    QSaveFile oNouveau(sChemin);
    const QByteArray oOctets = sNouvelle.toLatin1() + '\n';
    if (!oNouveau.open(QIODevice::WriteOnly) || oNouveau.write(oOctets) != oOctets.size() ||
        !oNouveau.commit())
        return {};
    return sNouvelle;
}
