// ct_genshow: draws and synthesises the media of the sample show.
//
//   ct_genshow spectacle <folder> [--police <ttf>]
//       score pictures img/Ketchup, img/Mayo (0..25) and buzzer sounds son/
//   ct_genshow ressources <folder> [--police <ttf>]
//       regles.png, logo.png, apropos.png, crokaltamba.png (window designs)
//   ct_genshow video <page> <folder> <seconds> [--police <ttf>]
//       frames f000.png... and the soundtrack piste.wav of a page video
//   ct_genshow jingle <file.wav>
//       the title jingle
//
// Everything is drawn offscreen; the output is the same at every run.

#include "Dessins.h"
#include "Sons.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QTextStream &Erreur()
{
    static QTextStream flux(stderr);
    return flux;
}

bool EcritImage(const QImage &aImage, const QString &aChemin, const char *aFormat, int aQualite)
{
    if (!QDir().mkpath(QFileInfo(aChemin).absolutePath())) {
        Erreur() << "ct_genshow: cannot create the folder of " << aChemin << Qt::endl;
        return false;
    }
    QSaveFile f(aChemin);
    if (!f.open(QIODevice::WriteOnly) || !aImage.save(&f, aFormat, aQualite) || !f.commit()) {
        Erreur() << "ct_genshow: cannot write " << aChemin << ": " << f.errorString() << Qt::endl;
        return false;
    }
    return true;
}

bool EcritSon(const TEchantillons &aSon, const QString &aChemin)
{
    QString erreur;
    if (!QDir().mkpath(QFileInfo(aChemin).absolutePath()) || !EcritWav(aChemin, aSon, erreur)) {
        Erreur() << "ct_genshow: cannot write " << aChemin << ": " << erreur << Qt::endl;
        return false;
    }
    return true;
}

bool Spectacle(const QString &aDossier)
{
    const QDir d(aDossier);
    for (const QString &equipe : {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}) {
        for (int n = 0; n <= 25; ++n) {
            const QString nom = QStringLiteral("img/%1/Equipe %2 compteur %3 miams.jpg")
                                    .arg(equipe, equipe.toLower(), QString::number(n));
            if (!EcritImage(ImageScore(equipe, n), d.filePath(nom), "JPG", 85))
                return false;
        }
    }
    return EcritSon(SonBuzzerKetchup(), d.filePath(QStringLiteral("son/buzzer-ketchup.wav"))) &&
        EcritSon(SonBuzzerMayo(), d.filePath(QStringLiteral("son/buzzer-mayo.wav")));
}

// A 256-colour palette for aImage by median cut: the colours (5 bits per
// channel) are split into boxes along their widest channel at the weighted
// median until there are 256 boxes; each box gives its weighted mean.
QList<QRgb> PaletteMedianCut(const QImage &aImage)
{
    struct TCouleur
    {
        int c[3];
        qint64 n;
    };
    QHash<QRgb, qint64> histogramme;
    const QImage img = aImage.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            ++histogramme[ligne[x] & 0xF8F8F8];
    }
    std::vector<TCouleur> couleurs;
    for (auto it = histogramme.cbegin(); it != histogramme.cend(); ++it)
        couleurs.push_back({{qRed(it.key()), qGreen(it.key()), qBlue(it.key())}, it.value()});

    using TBoite = std::pair<size_t, size_t>; // [first, last) in couleurs
    std::vector<TBoite> boites = {{0, couleurs.size()}};
    auto etendue = [&](const TBoite &b, int &aCanal) {
        int meilleure = -1;
        for (int k = 0; k < 3; ++k) {
            int mini = 255, maxi = 0;
            for (size_t i = b.first; i < b.second; ++i) {
                mini = std::min(mini, couleurs[i].c[k]);
                maxi = std::max(maxi, couleurs[i].c[k]);
            }
            if (maxi - mini > meilleure) {
                meilleure = maxi - mini;
                aCanal = k;
            }
        }
        return meilleure;
    };
    while (boites.size() < 256) {
        // Split the box with the widest range (weighted by its pixel count).
        size_t choisie = boites.size();
        double score = 0;
        int canal = 0;
        for (size_t b = 0; b < boites.size(); ++b) {
            if (boites[b].second - boites[b].first < 2)
                continue;
            int k = 0;
            qint64 poids = 0;
            for (size_t i = boites[b].first; i < boites[b].second; ++i)
                poids += couleurs[i].n;
            const double s = etendue(boites[b], k) * std::sqrt(double(poids));
            if (s > score) {
                score = s;
                choisie = b;
                canal = k;
            }
        }
        if (choisie == boites.size())
            break;
        const TBoite b = boites[choisie];
        std::sort(
            couleurs.begin() + long(b.first), couleurs.begin() + long(b.second),
            [canal](const TCouleur &u, const TCouleur &v) { return u.c[canal] < v.c[canal]; });
        qint64 total = 0;
        for (size_t i = b.first; i < b.second; ++i)
            total += couleurs[i].n;
        qint64 cumul = 0;
        size_t milieu = b.first + 1;
        for (size_t i = b.first; i < b.second - 1; ++i) {
            cumul += couleurs[i].n;
            milieu = i + 1;
            if (2 * cumul >= total)
                break;
        }
        boites[choisie] = {b.first, milieu};
        boites.push_back({milieu, b.second});
    }
    QList<QRgb> palette;
    for (const TBoite &b : boites) {
        double s[3] = {0, 0, 0};
        double n = 0;
        for (size_t i = b.first; i < b.second; ++i) {
            for (int k = 0; k < 3; ++k)
                s[k] += double(couleurs[i].c[k] + 4) * double(couleurs[i].n);
            n += double(couleurs[i].n);
        }
        if (n > 0)
            palette << qRgb(int(s[0] / n), int(s[1] / n), int(s[2] / n));
    }
    return palette;
}

// Indexed colours keep the window pictures small; the flat drawings lose
// nothing visible with a palette fitted to them.
QImage Compacte(const QImage &aImage)
{
    return aImage.convertToFormat(QImage::Format_Indexed8, PaletteMedianCut(aImage),
                                  Qt::ThresholdDither | Qt::AvoidDither);
}

bool Ressources(const QString &aDossier)
{
    const QDir d(aDossier);
    return EcritImage(Compacte(ImageRegles()), d.filePath(QStringLiteral("regles.png")), "PNG",
                      0) &&
        EcritImage(Compacte(ImageLogo()), d.filePath(QStringLiteral("logo.png")), "PNG", 0) &&
        EcritImage(Compacte(ImageApropos()), d.filePath(QStringLiteral("apropos.png")), "PNG", 0) &&
        EcritImage(ImageIcone(), d.filePath(QStringLiteral("crokaltamba.png")), "PNG", 0);
}

bool Video(const QString &aPage, const QString &aDossier, double aSecondes)
{
    if (!PagesVideo().contains(aPage)) {
        Erreur() << "ct_genshow: unknown page " << aPage << " ("
                 << PagesVideo().join(QLatin1Char(' ')) << ")" << Qt::endl;
        return false;
    }
    const QDir d(aDossier);
    const int nb = int(aSecondes * kImagesParSeconde);
    for (int i = 0; i < nb; ++i) {
        const QString nom = QStringLiteral("f%1.png").arg(i, 3, 10, QLatin1Char('0'));
        if (!EcritImage(ImageVideo(aPage, i), d.filePath(nom), "PNG", 50))
            return false;
    }
    TEchantillons piste =
        aPage == QLatin1String("generique") ? JingleGenerique() : PisteVideo(aPage);
    LimiteDuree(piste, aSecondes);
    return EcritSon(piste, d.filePath(QStringLiteral("piste.wav")));
}

int Usage()
{
    Erreur() << "usage: ct_genshow spectacle|ressources <folder> [--police <ttf>]\n"
                "       ct_genshow video <page> <folder> <seconds> [--police <ttf>]\n"
                "       ct_genshow jingle <file.wav>"
             << Qt::endl;
    return 2;
}

// Qt's offscreen start-up warns about the missing runtime folder of a
// desktop session, which a build does not have: keep the build log clean.
void FiltreMessages(QtMsgType aType, const QMessageLogContext &aContexte, const QString &aMessage)
{
    if (aMessage.startsWith(QLatin1String("QStandardPaths:")))
        return;
    (void)aType;
    (void)aContexte;
    Erreur() << aMessage << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(FiltreMessages);
    // Drawing needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    const int iPolice = int(args.indexOf(QStringLiteral("--police")));
    if (iPolice >= 0) {
        if (iPolice + 1 >= args.size())
            return Usage();
        ChoisitPoliceTitres(args.at(iPolice + 1));
        args.remove(iPolice, 2);
    }
    if (args.isEmpty())
        return Usage();

    const QString mode = args.takeFirst();
    bool ok = false;
    if (mode == QLatin1String("spectacle") && args.size() == 1)
        ok = Spectacle(args.at(0));
    else if (mode == QLatin1String("ressources") && args.size() == 1)
        ok = Ressources(args.at(0));
    else if (mode == QLatin1String("video") && args.size() == 3) {
        bool nombre = false;
        const double secondes = args.at(2).toDouble(&nombre);
        if (!nombre || secondes <= 0 || secondes > 60)
            return Usage();
        ok = Video(args.at(0), args.at(1), secondes);
    } else if (mode == QLatin1String("jingle") && args.size() == 1)
        ok = EcritSon(JingleGenerique(), args.at(0));
    else
        return Usage();
    return ok ? 0 : 1;
}
