/*
 * Gives a display window everything it needs to run by itself: a temporary folder that stands for
 * the program's, and doubles for dialogs, file opening and players. A test writes its files first
 * if it needs them, calls Cree(), then drives the window and reads the doubles. Services() ties
 * them together by address, so the bench must stay in place while the window lives.
 */
#pragma once

// A show folder and the doubles for a display window built alone (no
// console), shared by the display's tests.

#include "display/UF_Main.h"
#include "support/Doubles.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

struct TBancAffichage
{
    explicit TBancAffichage(const QString &aModeleDossier = QStringLiteral("ct-affichage-XXXXXX"))
        : oDossier(QDir::tempPath() + QLatin1Char('/') + aModeleDossier)
    { }
    // The window goes first, while the doubles and the folder it was given still exist.
    ~TBancAffichage() { pMain.reset(); }

    QString Dossier() const { return oDossier.path() + QLatin1Char('/'); }

    // Mayo with 4 gives "img/Mayo/Equipe mayo compteur 4 miams.jpg": the folder keeps the capital,
    // the file name does not.
    static QString NomImage(const QString &aEquipe, int aScore)
    {
        return QStringLiteral("img/") + aEquipe + QStringLiteral("/Equipe ") + aEquipe.toLower() +
            QStringLiteral(" compteur ") + QString::number(aScore) + QStringLiteral(" miams.jpg");
    }
    QString CheminImage(const QString &aEquipe, int aScore) const
    {
        return Dossier() + NomImage(aEquipe, aScore);
    }

    // Small score pictures, a different shade for every score.
    void EcritImages(int aDe = 0, int aA = 25, const QSize &aTaille = QSize(8, 6))
    {
        for (const QString &sEquipe : {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}) {
            QDir().mkpath(Dossier() + QStringLiteral("img/") + sEquipe);
            for (int i = aDe; i <= aA; ++i) {
                QImage oImage(aTaille, QImage::Format_RGB32);
                // Red stays within 255 up to score 25, which gives 250. Green tells the teams
                // apart by name length: 140 for Ketchup, 80 for Mayo.
                oImage.fill(QColor(10 * i, sEquipe.size() * 20, 0));
                oImage.save(CheminImage(sEquipe, i), "JPG");
            }
        }
    }

    TServices Services()
    {
        TServices oServices;
        oServices.sDossierProgramme = Dossier();
        oServices.sCheminIni = Dossier() + QStringLiteral("crokaltamba.ini");
        oServices.pDialogues = &oDialogues;
        oServices.pOuvreur = &oOuvreur;
        oServices.pLecteurs = &oLecteurs;
        // Reads iHasard at each draw, so a test can change the result after the window is created.
        oServices.fHasard = [this](int) {
            return iHasard;
        };
        oServices.fMaintenant = [] {
            return 0.0;
        };
        return oServices;
    }

    TF_Main &Cree()
    {
        pMain = std::make_unique<TF_Main>(Services());
        return *pMain;
    }

    // Valid only once the video player has been created; pVideo is null before that.
    TLecteurMediaFactice &Video() { return *oLecteurs.pVideo; }

    QTemporaryDir oDossier;
    TDialoguesFactices oDialogues;
    TOuvreurFactice oOuvreur;
    TFabriqueLecteursFactice oLecteurs;
    int iHasard = 0;
    std::unique_ptr<TF_Main> pMain;
};
