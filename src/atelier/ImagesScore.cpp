#include "atelier/ImagesScore.h"

#include "catalogues/AtelierSpectacle.h"
#include "platform/PoliceAffichage.h"
#include "util/Erreurs.h"
#include "util/FichierMemo.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace {

constexpr int kLargeur = 540;
constexpr int kHauteur = 720;
constexpr int kMiamsMax = 25;

} // namespace

QString CheminImageScore(const QString &aEquipe, int aMiams)
{
    return QStringLiteral("img/") + aEquipe + QStringLiteral("/Equipe ") + aEquipe.toLower() +
        QStringLiteral(" compteur ") + QString::number(aMiams) + QStringLiteral(" miams.jpg");
}

QImage DessineImageScore(const QString &aEquipe, const QColor &aCouleur, int aMiams,
                         const QString &aFamillePolice, const QImage &aFond)
{
    QImage oImage(kLargeur, kHauteur, QImage::Format_RGB32);
    QPainter p(&oImage);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(oImage.rect(), aCouleur.darker(300));
    if (!aFond.isNull()) {
        const QImage oFond =
            aFond.scaled(oImage.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.setOpacity(0.45);
        p.drawImage((kLargeur - oFond.width()) / 2, (kHauteur - oFond.height()) / 2, oFond);
        p.setOpacity(1.0);
    }
    // The team's band, then the number, then how full the team's jar is.
    const QRect oBandeau(20, 20, kLargeur - 40, 110);
    p.setPen(Qt::NoPen);
    p.setBrush(aCouleur);
    p.drawRoundedRect(oBandeau, 24, 24);
    QFont oPolice(aFamillePolice.isEmpty() ? p.font().family() : aFamillePolice);
    oPolice.setPixelSize(64);
    p.setFont(oPolice);
    p.setPen(aCouleur.lightness() > 140 ? Qt::black : Qt::white);
    p.drawText(oBandeau, Qt::AlignCenter, QStringLiteral("Équipe ") + aEquipe);

    oPolice.setPixelSize(300);
    p.setFont(oPolice);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 150, kLargeur, 380), Qt::AlignCenter, QString::number(aMiams));
    oPolice.setPixelSize(80);
    p.setFont(oPolice);
    p.drawText(QRect(0, 520, kLargeur, 100), Qt::AlignCenter,
               aMiams <= 1 ? QStringLiteral("Miam") : QStringLiteral("Miams"));

    const QRect oJauge(40, 640, kLargeur - 80, 40);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(oJauge, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(aCouleur);
    p.drawRoundedRect(
        QRect(oJauge.left(), oJauge.top(), oJauge.width() * aMiams / kMiamsMax, oJauge.height()),
        12, 12);
    return oImage;
}

void CreeImagesScore(const QString &aDossier, const QString &aEquipe, const QColor &aCouleur,
                     const QImage &aFond)
{
    TPoliceAffichage oPolice;
    oPolice.Enregistre(aDossier + QStringLiteral("font/horseshoeslemonade.ttf"));
    const QString sCorbeille = aDossier + TAtelierSpectacle::DossierCorbeille() +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH'h'mm'm'ss")) +
        QLatin1Char(' ');
    for (int n = 0; n <= kMiamsMax; ++n) {
        const QString sChemin = aDossier + CheminImageScore(aEquipe, n);
        QByteArray oOctets;
        QBuffer oTampon(&oOctets);
        oTampon.open(QIODevice::WriteOnly);
        if (!DessineImageScore(aEquipe, aCouleur, n, oPolice.Famille(), aFond)
                 .save(&oTampon, "JPG", 92))
            throw EErreur(MessageEcritureFichier(sChemin, QStringLiteral("Image illisible.")));
        QDir().mkpath(QFileInfo(sChemin).absolutePath());
        if (QFileInfo::exists(sChemin)) {
            QDir().mkpath(aDossier + TAtelierSpectacle::DossierCorbeille());
            const QString sAncienne = sCorbeille + QFileInfo(sChemin).fileName();
            if (!QFile::rename(sChemin, sAncienne))
                throw EErreur(MessageEcritureFichier(
                    sChemin,
                    QStringLiteral("Impossible de mettre l'ancienne image à la "
                                   "corbeille.")));
        }
        EcritFichierAtomique(sChemin, oOctets);
    }
}
