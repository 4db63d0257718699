/*
 * Builds a throwaway show folder and runs the show on it, with test doubles standing in for
 * dialogs, document opener and media players. A test first writes its files, then calls Demarre,
 * or CreeAffichage for the display alone. Both build the show from what Services returns, which
 * holds pointers to doubles that are members of the bench. Settings copied by Services, such as
 * the folder paths, must therefore be set before the show is created. Arrete ends the show and
 * clears the window pointers.
 */
#include "support/BancEssai.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

// QTemporaryDir replaces the XXXXXX with characters that make the name unique. sDossierUtilisateur
// reads oUtilisateur, so it must stay declared after it.
TBancEssai::TBancEssai()
    : oDossier(QDir::tempPath() + QStringLiteral("/ct-banc-XXXXXX"))
    , oUtilisateur(QDir::tempPath() + QStringLiteral("/ct-utilisateur-XXXXXX"))
    , sDossierUtilisateur(oUtilisateur.path())
{ }

// Ends the show while the doubles and folders it was given still exist.
TBancEssai::~TBancEssai()
{
    Arrete();
}

QString TBancEssai::Dossier() const
{
    return oDossier.path() + QLatin1Char('/');
}

QString TBancEssai::CheminIni() const
{
    return Dossier() + QStringLiteral("crokaltamba.ini");
}

void TBancEssai::EcritFichier(const QString &aRelatif, const QByteArray &aContenu)
{
    const QString sChemin = Dossier() + aRelatif;
    QDir().mkpath(QFileInfo(sChemin).absolutePath());
    QFile oFichier(sChemin);
    // Truncate makes a second write to the same path replace the whole content.
    if (oFichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
        oFichier.write(aContenu);
}

void TBancEssai::EcritIni(const QString &aTexte)
{
    EcritFichier(QStringLiteral("crokaltamba.ini"), aTexte.toUtf8());
}

void TBancEssai::EcritImagesScores()
{
    for (const QString &sEquipe : {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}) {
        QDir().mkpath(Dossier() + QStringLiteral("img/") + sEquipe);
        for (int i = 0; i <= 25; ++i) {
            QImage oImage(8, 6, QImage::Format_RGB32);
            // The colour varies with score and team: red reaches 250 at 25, within the limit of
            // 255, and green is 140 for Ketchup (7 letters) and 80 for Mayo (4).
            oImage.fill(QColor(10 * i, sEquipe.size() * 20, 0));
            oImage.save(Dossier() + QStringLiteral("img/") + sEquipe + QStringLiteral("/Equipe ")
                            + sEquipe.toLower() + QStringLiteral(" compteur ")
                            + QString::number(i) + QStringLiteral(" miams.jpg"),
                        "JPG");
        }
    }
}

QString IniShowMinimal()
{
    return QStringLiteral("[Generique]\r\nVideo=gen.webm\r\n"
                          "[Intro]\r\nVideo=intro.webm\r\n"
                          "[Toss]\r\nNbMiams=1\r\nCadeau=Non\r\nVideo=toss.webm\r\n"
                          "[Nuggets]\r\nNbMiams=1\r\nCadeau=Non\r\nVideo=nuggets.webm\r\n"
                          "[Sel Ou Poivre]\r\nNbMiams=1\r\nCadeau=Oui\r\nVideo=sel.webm\r\n"
                          "[Menus]\r\nNbMiams=1\r\nCadeau=Non\r\nVideo=menus.webm\r\n"
                          "[Addition]\r\nNbMiams=3\r\nCadeau=Oui\r\nVideo=addition.webm\r\n"
                          "[Crokal De La Mort]\r\nNbMiams=1\r\nCadeau=Non\r\nVideo=crokal.webm\r\n"
                          "[Buzzer1]\r\nVideo=b1.wav\r\n"
                          "[Buzzer2]\r\nVideo=b2.wav\r\n");
}

void TBancEssai::EcritShowMinimal()
{
    EcritIni(IniShowMinimal());
    // Accents are written as UTF-8 bytes. The literal is split after \xa9 in "Aléas" because the
    // "a" that follows would be read as another hex digit.
    EcritFichier(QStringLiteral("Typologie pédagogique.txt"),
                 QByteArrayLiteral("Toss_1;Culture G\r\n"
                                   "Nuggets_1;Pr\xc3\xa9vention\r\n"
                                   "Nuggets_2;Al\xc3\xa9""as\r\n"
                                   "SelouPoivre_1;Cellule de crise\r\n"
                                   "MenusB_1;Culture G\r\n"
                                   "MenusB_2;R\xc3\xb4le des acteurs\r\n"
                                   "MenusR_1;Commune d'Ostrelle\r\n"
                                   "Addition_1;Retours d'exp\xc3\xa9rience\r\n"
                                   "CrokaldelaMort_1;R\xc3\xa8glementation, dispositifs et plans\r\n"));
    EcritFichier(QStringLiteral("Titre des menus.txt"),
                 QByteArrayLiteral("MenusB_1;Le menu des volcans\r\n"
                                   "MenusB_2;Le menu des rivi\xc3\xa8res\r\n"
                                   "MenusR_1;Le menu rouge\r\n"));
    EcritImagesScores();
    // gen.webm is written under both son/ and vid/. The contents are mere markers, as the players
    // are doubles that play nothing.
    for (const char *sSon : {"son/gen.webm", "son/b1.wav", "son/b2.wav"})
        EcritFichier(QString::fromLatin1(sSon), QByteArrayLiteral("RIFF"));
    for (const char *sVideo : {"vid/gen.webm", "vid/intro.webm", "vid/toss.webm",
                               "vid/nuggets.webm", "vid/sel.webm", "vid/menus.webm",
                               "vid/addition.webm", "vid/crokal.webm"})
        EcritFichier(QString::fromLatin1(sVideo), QByteArrayLiteral("webm"));
}

TServices TBancEssai::Services()
{
    TServices oServices;
    oServices.sDossierProgramme = Dossier();
    oServices.sCheminIni = CheminIni();
    oServices.pDialogues = &oDialogues;
    oServices.pOuvreur = &oOuvreur;
    oServices.pLecteurs = &oLecteurs;
    // Reads iHasard at the moment of the draw, whatever the bound passed in, so a test can change
    // it while the show runs.
    oServices.fHasard = [this](int) { return iHasard; };
    oServices.fMaintenant = [] { return 0.0; };
    oServices.sDossierUtilisateur = sDossierUtilisateur;
    // Copied here, so setting the bench's field later does not reach services already handed out.
    oServices.fPanneEcriture = fPanneEcriture;
    return oServices;
}

TF_Main &TBancEssai::CreeAffichage()
{
    // An existing show is kept, which lets a test call CreeAffichage first and Demarre later on
    // the same one.
    if (!pSpectacle)
        pSpectacle = std::make_unique<TSpectacle>(Services());
    pMain = &pSpectacle->CreeAffichage();
    return *pMain;
}

void TBancEssai::Demarre()
{
    CreeAffichage();
    pCommandes = &pSpectacle->Demarre();
}

void TBancEssai::Arrete()
{
    // The plain pointers are cleared before the windows they point to are destroyed. A second call
    // finds nothing left to do.
    pCommandes = nullptr;
    pMain = nullptr;
    pSpectacle.reset();
}
