#include "display/UF_Main.h"

#include "catalogues/Catalogue.h"
#include "catalogues/Menus.h"
#include "display/CacheImages.h"
#include "display/ImageEchelle.h"
#include "display/PageMenus.h"
#include "platform/ChargementMedias.h"
#include "platform/Couleurs.h"
#include "platform/EcranVideo.h"
#include "platform/LecteurDiffere.h"
#include "platform/LecteurMedia.h"
#include "platform/Moniteurs.h"
#include "platform/Touches.h"
#include "util/CheminsMedias.h"
#include "util/Erreurs.h"
#include "util/Pelgo_StrUtils.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

TF_Main *F_Main = nullptr;

namespace {

constexpr int kNbPages = 14;
constexpr int kPageRegles = 2;
constexpr int kPageScoreMayo = 9;
constexpr int kPageScoreKetchup = 10;
constexpr int kPageScores = 11;
constexpr int kPageReglages = 12;
constexpr int kPageMenus = 13;
constexpr int kHauteurLogo = 173;
// Decoded score pictures kept: about ten 540x720 pictures, the scores
// around both teams' current ones. A whole game shows up to 52 pictures,
// which would hold 80 MB; one that was dropped is decoded again if its
// score comes back.
constexpr int kCacheImagesMo = 16;
// The rules page's picture, part of the program.
constexpr const char *kImageRegles = ":/img/regles.png";

const QString &Mayo()
{
    static const QString s = QStringLiteral("Mayo");
    return s;
}

const QString &Ketchup()
{
    static const QString s = QStringLiteral("Ketchup");
    return s;
}

struct TPage
{
    const char *sLegende; // UTF-8
    const char *sPhase; // learning phase of its video, empty for none
};

const std::array<TPage, kNbPages> oPages = {{
    {"Titre", "Generique"},
    {"Jingle vidéo", "Intro"},
    {"Règles", ""},
    {"Toss", "Toss"},
    {"Nuggets", "Nuggets"},
    {"Sel ou Poivre", "Sel Ou Poivre"},
    {"Les Menus", "Menus"},
    {"L'Addition", "Addition"},
    {"Le Crokal de la Mort", "Crokal De La Mort"},
    {"Score Mayo", ""},
    {"Score Ketchup", ""},
    {"Scores Mayo + Ketchup", ""},
    {"Reglages", ""},
    {"Détails menus", ""},
}};

QString NomPhasePage(int aPage)
{
    if (aPage < 0 || aPage >= kNbPages)
        return {};
    return QString::fromUtf8(oPages[size_t(aPage)].sPhase);
}

QFont Police(const QString &aFamille, int aPixels, bool aGras = false)
{
    QFont oPolice(aFamille);
    oPolice.setPixelSize(aPixels);
    oPolice.setBold(aGras);
    return oPolice;
}

void Colore(QWidget *aControle, QPalette::ColorRole aRole, const QColor &aCouleur)
{
    QPalette oPalette = aControle->palette();
    oPalette.setColor(aRole, aCouleur);
    aControle->setPalette(oPalette);
}

QLabel *Etiquette(QWidget *aParent, const char *aNom, const QString &aTexte, const QFont &aPolice)
{
    auto *pLabel = new QLabel(aTexte, aParent);
    pLabel->setObjectName(QString::fromUtf8(aNom));
    pLabel->setFont(aPolice);
    pLabel->setAlignment(Qt::AlignCenter);
    Colore(pLabel, QPalette::WindowText, Qt::white);
    return pLabel;
}

TImageEchelle *Image(QWidget *aParent, const char *aNom, TImageEchelle::TMode aMode)
{
    auto *pImage = new TImageEchelle(aMode, aParent);
    pImage->setObjectName(QString::fromUtf8(aNom));
    return pImage;
}

QWidget *Panneau(QWidget *aParent, const char *aNom, QWidget *aContenu = nullptr)
{
    auto *pPanneau = new QWidget(aParent);
    pPanneau->setObjectName(QString::fromUtf8(aNom));
    if (aContenu) {
        auto *pDisposition = new QVBoxLayout(pPanneau);
        pDisposition->setContentsMargins(0, 0, 0, 0);
        aContenu->setParent(pPanneau);
        pDisposition->addWidget(aContenu);
    }
    return pPanneau;
}

// The five quit questions, each made of two proposals.
QString QuestionQuitter(int aNum)
{
    static const char *const sQuestions[5][2] = {
        {"- Appuyer sur \"OK\", parce qu'on sait ce qu'on fait et qu'on veut quitter,",
         "- Ou appuyer sur \"Annuler\", mais ce n'est pas la bonne réponse ?"},
        {"- Mesurer obligatoirement 1,94m ?", "- Appuyer sur \"OK\" ?"},
        {"- Appuyer sur \"OK\", c'est ce qu'il faut faire ?",
         "- Appuyer sur \"Annuler\", mais c'est pas ce qu'il faut faire ?"},
        {"- Valider cette fenêtre avec \"Ok\" et attendre ?",
         "- Jeter l'ordinateur par la fenêtre et attendre ?"},
        {"- Crier \"Okéééééééééééé\", comme dans les visiteurs ?",
         "- Cliquer sur \"Ok\", tout simplement ?"},
    };
    const QString sSaut = QStringLiteral("\r\r");
    return QString::fromUtf8(sQuestions[aNum][0]) + sSaut + QString::fromUtf8(sQuestions[aNum][1]);
}

// Counts one of the display's own score operations while it runs.
class TOperationScore
{
public:
    explicit TOperationScore(int &aCompte)
        : iCompte(aCompte)
    {
        ++iCompte;
    }
    ~TOperationScore() { --iCompte; }
    TOperationScore(const TOperationScore &) = delete;
    TOperationScore &operator=(const TOperationScore &) = delete;

private:
    int &iCompte;
};

} // namespace

// ---------------------------------------------------------------------------
// Creation and destruction

TF_Main::TF_Main(const TServices &aServices, TPartie *aPartie, QWidget *aParent)
    : QWidget(aParent)
    , pPartiePropre(aPartie ? nullptr : std::make_unique<TPartie>())
    , pPartie(aPartie ? aPartie : pPartiePropre.get())
    , iScoreMayo(*pPartie, true)
    , iScoreKetchup(*pPartie, false)
    , oServices(aServices)
    , pCacheImages(std::make_unique<TCacheImages>(kCacheImagesMo))
{
    F_Main = this;
    setObjectName(QStringLiteral("F_Main"));
    setWindowTitle(QStringLiteral("Crokal Tamba"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setFocusPolicy(Qt::StrongFocus);

    // The display font, from the show folder; a missing file is ignored and
    // the family name is then looked up among the installed fonts.
    oPolice.Enregistre(oServices.sDossierProgramme + QStringLiteral("font/horseshoeslemonade.ttf"));
    setFont(Police(FamillePolice().isEmpty() ? QStringLiteral("Horseshoes and Lemonade")
                                             : FamillePolice(),
                   11));

    QPalette oPalette = palette();
    oPalette.setColor(QPalette::Window, Qt::black);
    oPalette.setColor(QPalette::WindowText, Qt::white);
    setPalette(oPalette);
    setAutoFillBackground(true);

    // The game's scores start at 0, as the model is made.
    SuitPartie();
    sPatternImagesScore = oServices.sDossierProgramme +
        QStringLiteral("img/#Nomequipe#/Equipe #nomequipe# compteur # miams.jpg");
    // The pictures of the first pages are decoded meanwhile on another thread.
    pCacheImages->Prepare({DonneNomImageScore(Ketchup(), 0), DonneNomImageScore(Mayo(), 0),
                           QString::fromLatin1(kImageRegles)});

    ConstruitIhm();

    iPageActuelle = 0;
    Book_Main->setCurrentIndex(0);
    pPileFenetre->setCurrentWidget(Book_Main);

    try {
        AssureDossier(oServices.sDossierProgramme + QStringLiteral("sessions"));
    } catch (const std::exception &) {
        // The memo reports its own failure when it is saved.
    }

    setWindowState(windowState() | Qt::WindowMaximized);
    showMaximized();
}

TF_Main::~TF_Main()
{
    if (pLecteurVideo) {
        try {
            pLecteurVideo->stop();
        } catch (...) { }
    }
    oPolice.Retire();
    if (F_Main == this)
        F_Main = nullptr;
}

void TF_Main::ConstruitIhm()
{
    pPileFenetre = new QStackedLayout(this);
    pPileFenetre->setContentsMargins(0, 0, 0, 0);

    pnlFluxSonVideo = new QWidget(this);
    pnlFluxSonVideo->setObjectName(QStringLiteral("pnlFluxSonVideo"));
    pnlFluxSonVideo->setAutoFillBackground(true);
    auto *pDispositionVideo = new QVBoxLayout(pnlFluxSonVideo);
    pDispositionVideo->setContentsMargins(0, 0, 0, 0);
    pnlFluxSonVideo->installEventFilter(this);
    // The video surface and its player need the media back end, which the
    // program loads once the windows are painted: they are created then, and
    // the player stands in for itself until that moment. Until the surface
    // exists a click on the panel turns the page.
    if (oServices.pLecteurs) {
        pLecteurVideo = std::make_unique<TLecteurDiffere>([this] {
            CreeSortieVideo();
            return oServices.pLecteurs->CreeLecteurVideo(wmpVideo);
        });
    } else {
        ChargementMedias::QuandPret(this, [this] { CreeSortieVideo(); });
    }

    Book_Main = new QStackedWidget(this);
    Book_Main->setObjectName(QStringLiteral("Book_Main"));
    Book_Main->installEventFilter(this);
    for (int i = 0; i < kNbPages; ++i)
        Book_Main->addWidget(ConstruitPage(i));

    pPileFenetre->addWidget(pnlFluxSonVideo);
    pPileFenetre->addWidget(Book_Main);

    ConstruitMenu();
}

void TF_Main::CreeSortieVideo()
{
    // Without Qt's media back end there is no video surface (Qt would end
    // the program): the pages show without their videos.
    if (wmpVideo || !ChargementMedias::Disponible())
        return;
    wmpVideo = new TEcranVideo(RenduVideoLogiciel(), pnlFluxSonVideo);
    wmpVideo->setObjectName(QStringLiteral("wmpVideo"));
    wmpVideo->installEventFilter(this);
    // The video surface sets up its graphics (an OpenGL context, the
    // driver's libraries) when first shown, a hundred milliseconds or more:
    // it is shown only after the display's first paint, so that the display
    // first appears at once with the panel's black background.
    if (!bPremierDessinFait)
        wmpVideo->hide();
    pnlFluxSonVideo->layout()->addWidget(wmpVideo);
}

QWidget *TF_Main::ConstruitPage(int aIndex)
{
    auto *pPage = new QWidget;
    pPage->setObjectName(QStringLiteral("Page%1").arg(aIndex));
    pPage->setAccessibleName(QString::fromUtf8(oPages[size_t(aIndex)].sLegende));
    switch (aIndex) {
    case kPageRegles: {
        // The rules picture is decoded after the first paint, or when its
        // page is shown, whichever comes first.
        auto *pImage = Image(pPage, "Image2", TImageEchelle::Ajustee);
        pImage->installEventFilter(this);
        Image2 = pImage;
        auto *pDisposition = new QVBoxLayout(pPage);
        pDisposition->setContentsMargins(0, 0, 0, 0);
        pDisposition->addWidget(pImage);
        break;
    }
    case kPageScoreMayo:
        ConstruitPageScoreSeul(pPage, true);
        break;
    case kPageScoreKetchup:
        ConstruitPageScoreSeul(pPage, false);
        break;
    case kPageScores:
        ConstruitPageScores(pPage);
        break;
    case kPageReglages:
        ConstruitPageReglages(pPage);
        break;
    case kPageMenus:
        ConstruitPageMenus(pPage);
        break;
    default:
        break;
    }
    return pPage;
}

void TF_Main::ConstruitPageScoreSeul(QWidget *aPage, bool aMayo)
{
    auto *pImage =
        Image(nullptr, aMayo ? "Img_Score_Mayo" : "Img_Score_Ketchup", TImageEchelle::Centree);
    QWidget *pPanneau = Panneau(aPage, aMayo ? "Pan_Score_Mayo" : "Pan_Score_Ketchup", pImage);
    pPanneau->setAutoFillBackground(true);
    auto *pDisposition = new QVBoxLayout(aPage);
    pDisposition->setContentsMargins(0, 0, 0, 0);
    pDisposition->addWidget(pPanneau);
    if (aMayo) {
        Pan_Score_Mayo = pPanneau;
        Img_Score_Mayo = pImage;
    } else {
        Pan_Score_Ketchup = pPanneau;
        Img_Score_Ketchup = pImage;
    }
}

void TF_Main::ConstruitPageScores(QWidget *aPage)
{
    // Docked controls, placed by hand so that the two panels can swap sides.
    pPageScores = aPage;
    aPage->installEventFilter(this);

    Label4 = Etiquette(aPage, "Label4", QStringLiteral("EPREUVE"), Police(font().family(), 80));
    Label4->setAutoFillBackground(true);
    Colore(Label4, QPalette::Window, Qt::black);

    Img_Score_Ketchup2 = Image(nullptr, "Img_Score_Ketchup2", TImageEchelle::Etiree);
    Pan_Score_Ketchup2 = Panneau(aPage, "Pan_Score_Ketchup2", Img_Score_Ketchup2);
    Img_Score_Mayo2 = Image(nullptr, "Img_Score_Mayo2", TImageEchelle::Etiree);
    Pan_Score_Mayo2 = Panneau(aPage, "Pan_Score_Mayo2", Img_Score_Mayo2);

    auto *pLogo = Image(aPage, "Image1", TImageEchelle::Centree);
    pLogo->SetImage(QPixmap(QStringLiteral(":/img/logo.png")));
    Image1 = pLogo;
}

void TF_Main::ConstruitPageReglages(QWidget *aPage)
{
    const QFont oScore = Police(QStringLiteral("Tahoma"), 64);
    Lab_Score_Mayo = Etiquette(nullptr, "Lab_Score_Mayo", QStringLiteral("00"), oScore);
    Colore(Lab_Score_Mayo, QPalette::WindowText, QColor(255, 255, 0));
    Lab_Score_Ketchup = Etiquette(nullptr, "Lab_Score_Ketchup", QStringLiteral("00"), oScore);
    Colore(Lab_Score_Ketchup, QPalette::WindowText, QColor(255, 0, 0));
    QWidget *pReglages1 = Panneau(aPage, "Pan_Reglages_1", Lab_Score_Mayo);
    QWidget *pReglages2 = Panneau(aPage, "Pan_Reglages_2", Lab_Score_Ketchup);

    const QFont oBouton = Police(QStringLiteral("Tahoma"), 29);
    auto Bouton = [&](const char *aNom, const char *aTexte, void (TF_Main::*aAction)(QObject *)) {
        auto *pBouton = new QPushButton(QString::fromUtf8(aTexte), aPage);
        pBouton->setObjectName(QString::fromUtf8(aNom));
        pBouton->setFlat(true);
        pBouton->setFixedSize(75, 75);
        pBouton->setFont(oBouton);
        pBouton->setFocusPolicy(Qt::NoFocus);
        Colore(pBouton, QPalette::ButtonText, Qt::white);
        connect(pBouton, &QPushButton::clicked, this, [this, pBouton, aAction] {
            ExecuteProtege(oServices.pDialogues, this, [&] { (this->*aAction)(pBouton); });
        });
        return pBouton;
    };
    But_Dec_Score_Mayo = Bouton("But_Dec_Score_Mayo", "-", &TF_Main::But_Dec_Score_MayoClick);
    But_Inc_Score_Mayo = Bouton("But_Inc_Score_Mayo", "+", &TF_Main::But_Inc_Score_MayoClick);
    But_Dec_Score_Ketchup =
        Bouton("But_Dec_Score_Ketchup", "-", &TF_Main::But_Dec_Score_KetchupClick);
    But_Inc_Score_Ketchup =
        Bouton("But_Inc_Score_Ketchup", "+", &TF_Main::But_Inc_Score_KetchupClick);

    auto *pGrille = new QGridLayout(aPage);
    pGrille->setRowStretch(0, 1);
    pGrille->addWidget(pReglages1, 1, 0, 1, 2);
    pGrille->addWidget(pReglages2, 1, 2, 1, 2);
    pGrille->addWidget(But_Dec_Score_Mayo, 2, 0, Qt::AlignCenter);
    pGrille->addWidget(But_Inc_Score_Mayo, 2, 1, Qt::AlignCenter);
    pGrille->addWidget(But_Dec_Score_Ketchup, 2, 2, Qt::AlignCenter);
    pGrille->addWidget(But_Inc_Score_Ketchup, 2, 3, Qt::AlignCenter);
    pGrille->setRowStretch(3, 1);
}

void TF_Main::ConstruitPageMenus(QWidget *aPage)
{
    pPageMenus = aPage;
    aPage->installEventFilter(this);
    Label1 = CreeLigneMenu(aPage, QStringLiteral("Label1"), QStringLiteral("Menu 1 : cordon bleu"),
                           font().family());
    Label2 = CreeLigneMenu(aPage, QStringLiteral("Label2"), QStringLiteral("Menu 2 : cordon bleu"),
                           font().family());
    Label3 = CreeLigneMenu(aPage, QStringLiteral("Label3"), QStringLiteral("Menu 3 : cordon rouge"),
                           font().family());
    oGeometrieLabel2 = Label2->geometry();
    DisposePageMenus();
}

void TF_Main::ConstruitMenu()
{
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    auto Article = [this](const char *aNom, const char *aLegende,
                          void (TF_Main::*aAction)(QObject *)) {
        auto *pAction = new QAction(QString::fromUtf8(aLegende), PopupMenu);
        pAction->setObjectName(QString::fromUtf8(aNom));
        PopupMenu->addAction(pAction);
        if (aAction)
            connect(pAction, &QAction::triggered, this, [this, pAction, aAction] {
                ExecuteProtege(oServices.pDialogues, this, [&] { (this->*aAction)(pAction); });
            });
        return pAction;
    };
    Article("CommandesduJour1", "Commandes du Jour", &TF_Main::CommandesduJour1Click);
    // A line of dashes that only divides the menu.
    Article("N1", "---------------------", nullptr)->setEnabled(false);
    Article("Accueil", "Accueil", &TF_Main::AccueilClick);
    Article("Regles", "Règles", &TF_Main::ReglesClick);
    Article("Toss", "Toss", &TF_Main::TossClick);
    Article("Nuggets", "Les Nuggets", &TF_Main::NuggetsClick);
    Article("Sel_ou_Poivre", "Sel ou Poivre", &TF_Main::Sel_ou_PoivreClick);
    Article("Menus", "Les Menus", &TF_Main::MenusClick);
    Article("Addition", "L'Addition", &TF_Main::AdditionClick);
    Article("CrokalDeLaMort", "Le Crokal de la Mort", &TF_Main::CrokalDeLaMortClick);
    Article("Scores", "Scores", &TF_Main::ScoresClick);
    Article("RéglagesScores", "Réglages des scores", &TF_Main::ReglagesScoresClick)
        ->setVisible(false);
    Article("Quitter", "Quitter...", &TF_Main::QuitterClick);
}

// ---------------------------------------------------------------------------
// Pages

void TF_Main::AccueilClick(QObject *)
{
    iPageActuelle = 0;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::GeneriqueClick(QObject *)
{
    iPageActuelle = 1;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::ReglesClick(QObject *)
{
    iPageActuelle = 2;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::TossClick(QObject *)
{
    iPageActuelle = 3;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::NuggetsClick(QObject *)
{
    iPageActuelle = 4;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::Sel_ou_PoivreClick(QObject *)
{
    iPageActuelle = 5;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::MenusClick(QObject *)
{
    iPageActuelle = 6;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::AdditionClick(QObject *)
{
    iPageActuelle = 7;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::CrokalDeLaMortClick(QObject *)
{
    iPageActuelle = 8;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::ScoresClick(QObject *)
{
    iPageActuelle = kPageScores;
    Gerer_Pages(iPageActuelle);
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void TF_Main::ReglagesScoresClick(QObject *)
{
    iPageActuelle = kPageReglages;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::Gerer_Pages(int kPageActuelle)
{
    ILecteurMedia *pVideo = wmpMedia();
    if (pVideo) {
        pVideo->stop();
        pVideo->setAutoStart(false);
    }

    QString sVideo;
    const QString sPhase = NomPhasePage(kPageActuelle);
    if (!sPhase.isEmpty() && pSession) {
        if (const TPhaseApprentissage *pPhase = pSession->DonnePhase(sPhase))
            sVideo = pPhase->NomFichierVideo;
    }

    // Without Qt's media back end, the page itself rather than a black panel.
    const bool bVideo = !sVideo.isEmpty() && !ChargementMedias::Absent();
    pPileFenetre->setCurrentWidget(bVideo ? pnlFluxSonVideo : static_cast<QWidget *>(Book_Main));

    if (bVideo) {
        emit VideoDemarre();
        // A name that would leave vid/ plays nothing, like a missing file.
        const QString sRelatif = CheminRelatifSur(QStringLiteral("vid/"), sVideo);
        const QString sChemin = oServices.sDossierProgramme + sRelatif;
        if (pVideo && !sRelatif.isEmpty() && QFileInfo(sChemin).isFile()) {
            pVideo->setAutoStart(true);
            pVideo->setLoop(false);
            pVideo->setUrl(sChemin);
            try {
                pVideo->play();
            } catch (const std::exception &) {
                // A video that will not play leaves the panel up, silently.
                pVideo->setAutoStart(false);
            }
        }
    }

    if (kPageActuelle >= 0 && kPageActuelle < Book_Main->count()) {
        Book_Main->setCurrentIndex(kPageActuelle);
        // The game's journal keeps the page, so that a game taken up shows it.
        pPartie->AffichePage(kPageActuelle);
    }
}

void TF_Main::Book_Main_Next_Page(QObject *)
{
    const int iNb = Book_Main->count();
    iPageActuelle = ((iPageActuelle % iNb + iNb) % iNb + 1) % iNb;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::Book_MainMouseDown(QObject *Sender, Qt::MouseButton Button)
{
    if (Button == Qt::LeftButton)
        Book_Main_Next_Page(Sender);
}

void TF_Main::wmpVideoClick(QObject *Sender, Qt::MouseButton Button)
{
    if (Button == Qt::LeftButton)
        Book_Main_Next_Page(Sender);
}

void TF_Main::CommandesduJour1Click(QObject *)
{
    emit ConsoleDemandee();
}

void TF_Main::AffichePageDemandee(int aPage)
{
    if (aPage == kPageScores) {
        ScoresClick(this);
        return;
    }
    iPageActuelle = aPage;
    Gerer_Pages(iPageActuelle);
}

void TF_Main::AfficheLigneMenu(bool aBleu, int aNumeroBleu, const QString &aCle)
{
    const QString sTitre = pMenus ? pMenus->Value(aCle) : QString();
    QLabel *pLabel = !aBleu ? Label3 : aNumeroBleu == 1 ? Label1 : Label2;
    pLabel->setText(DonneTexteMenu(aBleu, aNumeroBleu, sTitre));
}

void TF_Main::AfficheDetailsMenus()
{
    QWidget *pPage = Label2->parentWidget();
    DisposeLignesMenus(*Label1, *Label2, *Label3, pPage ? pPage->size() : size(), size());

    iPageActuelle = kPageMenus;
    Gerer_Pages(kPageMenus);
}

void TF_Main::SetMonitor(QScreen *aMoniteur)
{
    if (!aMoniteur)
        return;
    // A hidden window is placed without being shown; it keeps its
    // maximised state for when it is shown again.
    const bool bMaximisee = isMaximized() || windowState().testFlag(Qt::WindowMaximized);
    const bool bVisible = isVisible();
    PlaceFenetreSurEcran(this, aMoniteur, bMaximisee && bVisible);
    if (bMaximisee && !bVisible)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// ---------------------------------------------------------------------------
// Events

void TF_Main::contextMenuEvent(QContextMenuEvent *aEvenement)
{
    PopupMenu->popup(aEvenement->globalPos());
    aEvenement->accept();
}

bool TF_Main::eventFilter(QObject *aObjet, QEvent *aEvenement)
{
    switch (aEvenement->type()) {
    // The second press of a double click arrives as a double-click event: it
    // turns a page like any other press.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *pSouris = static_cast<QMouseEvent *>(aEvenement);
        if (aObjet == Book_Main || aObjet == Image2) {
            if (pSouris->button() != Qt::LeftButton)
                return false;
            ExecuteProtege(oServices.pDialogues, this,
                           [&] { Book_MainMouseDown(aObjet, pSouris->button()); });
            return true;
        }
        if (aObjet == wmpVideo || aObjet == pnlFluxSonVideo) {
            if (pSouris->button() != Qt::LeftButton)
                return false;
            ExecuteProtege(oServices.pDialogues, this,
                           [&] { wmpVideoClick(aObjet, pSouris->button()); });
            return true;
        }
        break;
    }
    case QEvent::Paint:
        // The display's first paint (the video panel's or the notebook's:
        // the window itself lies under them); the rest follows at once.
        if (!bPremierDessinFait && (aObjet == pnlFluxSonVideo || aObjet == Book_Main)) {
            bPremierDessinFait = true;
            QTimer::singleShot(0, this, [this] { PrepareApresPremierDessin(); });
        }
        break;
    case QEvent::Show:
        if (aObjet == Image2)
            ChargeImageRegles();
        [[fallthrough]];
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        // Every page keeps the notebook's size, shown or not, so that the
        // console can measure a page before showing it.
        if (aObjet == Book_Main && aEvenement->type() == QEvent::Resize) {
            for (int i = 0; i < Book_Main->count(); ++i)
                Book_Main->widget(i)->setGeometry(Book_Main->contentsRect());
        }
        if (aObjet == pPageScores && aEvenement->type() != QEvent::LayoutRequest)
            DisposePageScores();
        else if (aObjet == pPageMenus)
            DisposePageMenus();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(aObjet, aEvenement);
}

void TF_Main::PrepareApresPremierDessin()
{
    if (wmpVideo)
        wmpVideo->show();
    ChargeImageRegles();
    ChargementMedias::Lance();
}

void TF_Main::ChargeImageRegles()
{
    auto *pImage = qobject_cast<TImageEchelle *>(Image2);
    if (!pImage || !pImage->Image().isNull())
        return;
    try {
        pImage->SetImage(pCacheImages->Charge(QString::fromLatin1(kImageRegles), false));
    } catch (const std::exception &) {
        // Part of the program: never missing.
    }
}

void TF_Main::changeEvent(QEvent *aEvenement)
{
    QWidget::changeEvent(aEvenement);
    if (aEvenement->type() != QEvent::WindowStateChange)
        return;
    // The program's own state changes say whether the display should be
    // maximised. Hiding it and showing it again at once (as the console's
    // start-up does) can make an X11 window manager drop the maximised state
    // it had just granted: ask again, a bounded number of times so that a
    // window manager that refuses cannot make this loop.
    const auto *pEtat = static_cast<QWindowStateChangeEvent *>(aEvenement);
    const bool bMaximisee = windowState().testFlag(Qt::WindowMaximized);
    if (!aEvenement->spontaneous()) {
        bMaximiseeVoulue = bMaximisee;
        return;
    }
    const bool bPerdu = pEtat->oldState().testFlag(Qt::WindowMaximized) && !bMaximisee;
    if (bPerdu && bMaximiseeVoulue && isVisible() && !AvecBordure() && iRemaximisations < 3) {
        ++iRemaximisations;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (bMaximiseeVoulue && isVisible() && !AvecBordure() && !isMaximized())
                    showMaximized();
            },
            Qt::QueuedConnection);
    }
}

void TF_Main::resizeEvent(QResizeEvent *aEvenement)
{
    QWidget::resizeEvent(aEvenement);
    if (QWidget *pParent = Pan_Score_Ketchup2->parentWidget())
        Pan_Score_Ketchup2->resize(pParent->width() / 2, Pan_Score_Ketchup2->height());
    // A missing picture is reported when a score changes; a resize, which
    // comes in bursts, ignores it and keeps the pictures shown.
    try {
        AfficheImagesScores();
    } catch (const std::exception &) { }
}

void TF_Main::keyPressEvent(QKeyEvent *aEvenement)
{
    // A held buzzer repeats its key: only the first press counts.
    if (EstRepetitionBuzzer(*aEvenement)) {
        aEvenement->accept();
        return;
    }
    int iTouche = CodeToucheVirtuelle(*aEvenement);
    const int iAvant = iTouche;
    ExecuteProtege(oServices.pDialogues, this,
                   [&] { FormKeyDown(this, iTouche, aEvenement->modifiers()); });
    if (iAvant != 0 && iTouche == 0)
        aEvenement->accept();
    else
        QWidget::keyPressEvent(aEvenement);
}

void TF_Main::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    (void)Shift; // Shift, Ctrl and Caps Lock change nothing
    if (!EstToucheDuClavier(Key))
        return;
    // A mapped key is consumed even when its action fails.
    struct TConsomme
    {
        int &iTouche;
        ~TConsomme() { iTouche = 0; }
    } oConsomme {Key};

    switch (Key) {
    case VK_ESCAPE:
        QuitterClick(Sender);
        break;
    case VK_LEFT:
        if (Book_Main->currentIndex() > 0)
            Book_Main->setCurrentIndex(Book_Main->currentIndex() - 1);
        break;
    case VK_RIGHT:
        if (Book_Main->currentIndex() < Book_Main->count() - 1)
            Book_Main->setCurrentIndex(Book_Main->currentIndex() + 1);
        break;
    case VK_A:
        But_Inc_Score_KetchupClick(Sender);
        break;
    case VK_Q:
        But_Dec_Score_KetchupClick(Sender);
        break;
    case VK_P:
        But_Inc_Score_MayoClick(Sender);
        break;
    case VK_M:
        But_Dec_Score_MayoClick(Sender);
        break;
    case VK_R:
        emit Buzzer(Ketchup());
        break;
    case VK_Y:
        emit Buzzer(Mayo());
        break;
    case VK_B:
        emit Buzzer(QString());
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Quitting and the border

void TF_Main::QuitterClick(QObject *)
{
    int iNum = oServices.fHasard ? oServices.fHasard(5) : 0;
    if (iNum < 0 || iNum > 4)
        iNum = 0;
    const QString sTexte =
        QStringLiteral("Pour quitter, faut-il : ") + QStringLiteral("\r\r") + QuestionQuitter(iNum);
    if (!oServices.pDialogues)
        return;
    if (oServices.pDialogues->QuestionOkAnnuler(this, QStringLiteral("DERNIERE QUESTION"), sTexte))
        TermineApplication();
}

void TF_Main::TermineApplication()
{
    emit FinDemandee();
    QCoreApplication::quit();
}

bool TF_Main::AvecBordure() const
{
    return !windowFlags().testFlag(Qt::FramelessWindowHint);
}

void TF_Main::ChangeBordure(bool aAvecBordure)
{
    if (aAvecBordure == AvecBordure())
        return;
    const bool bVisible = isVisible();
    const bool bMaximisee = isMaximized();
    // The window the host is working in (the console's button) stays in
    // front: the display, shown again, would cover it.
    QPointer<QWidget> pActive = QApplication::activeWindow();
    // Changing the flags hides the window; show it again as it was.
    setWindowFlag(Qt::FramelessWindowHint, !aAvecBordure);
    if (bVisible) {
        if (bMaximisee)
            showMaximized();
        else
            show();
    }
    if (pActive && pActive != this && pActive->isVisible()) {
        pActive->raise();
        pActive->activateWindow();
    }
}

// ---------------------------------------------------------------------------
// Scoreboard

QString TF_Main::DonneNewScore(int &aNewScore, int aValeur)
{
    qint64 iSomme = qint64(aNewScore) + aValeur;
    if (iSomme > 25)
        iSomme = 25;
    if (iSomme < 0)
        iSomme = 0;
    aNewScore = int(iSomme);
    return FormateNombreSigne(aNewScore, 2, QLatin1Char('0'), false);
}

int TF_Main::ChangeScore(const QString &aEquipe, int aValeur)
{
    const TOperationScore oOperation(iOperationsScore);
    // The game stores and clamps the score (DonneNewScore's rule) and keeps
    // the change to be taken back.
    const int iNouveau = pPartie->ChangeScore(aEquipe == Mayo(), aValeur);
    AfficheScore(aEquipe, iNouveau);
    return iNouveau;
}

TAnnulationScore TF_Main::AnnuleDernierScore()
{
    const TOperationScore oOperation(iOperationsScore);
    bool bMayo = false;
    int iScore = 0;
    if (!pPartie->AnnuleDernierScore(&bMayo, &iScore))
        return {};
    TAnnulationScore oAnnulation;
    oAnnulation.sEquipe = bMayo ? Mayo() : Ketchup();
    oAnnulation.iScore = iScore;
    // As after any change: the score is stored before a missing picture
    // raises its error.
    AfficheScore(oAnnulation.sEquipe, oAnnulation.iScore);
    return oAnnulation;
}

int TF_Main::ChangeScore(int aEquipe, int aValeur)
{
    return ChangeScore(aEquipe == 1 ? Mayo() : Ketchup(), aValeur);
}

void TF_Main::AfficheScore(const QString &aEquipe, int aValeur)
{
    if (aEquipe.isEmpty())
        return;
    const TOperationScore oOperation(iOperationsScore);
    const bool bMayo = aEquipe == Mayo();
    pPartie->AfficheTexte(bMayo, aValeur);
    AfficheTexteScore(bMayo);
    AfficheImagesScores();
}

void TF_Main::AfficheTexteScore(bool aMayo)
{
    const std::optional<int> &iTexte =
        aMayo ? pPartie->Etat().iTexteMayo : pPartie->Etat().iTexteKetchup;
    if (iTexte)
        (aMayo ? Lab_Score_Mayo : Lab_Score_Ketchup)
            ->setText(FormateNombreSigne(*iTexte, 2, QLatin1Char('0'), false));
}

void TF_Main::AfficheDepuisPartie()
{
    AfficheTexteScore(false);
    AfficheTexteScore(true);
    DisposePageScores();
    const TEtatPartie &oEtat = pPartie->Etat();
    Label4->setText(oEtat.sEpreuve.isEmpty() ? Label4->text() : oEtat.sEpreuve);
    TColor iCouleur = RGBCouleur(0, 0, 0);
    if (oEtat.sEquipeRepondante == Ketchup())
        iCouleur = kCouleurKetchup;
    else if (oEtat.sEquipeRepondante == Mayo())
        iCouleur = kCouleurMayo;
    SetCouleurEquipeRepondante(iCouleur);
    AfficheImagesScores();
}

void TF_Main::AfficheScore(const QString &aEquipe, const QString &aValeur)
{
    AfficheScore(aEquipe, StrToInt(aValeur));
}

void TF_Main::InverseAffichageScores()
{
    pPartie->InverseAffichage();
    DisposePageScores();
}

void TF_Main::DisposePanneauxScores()
{
    pPartie->DisposeAffichage();
    DisposePageScores();
}

void TF_Main::DisposePageScores()
{
    const QRect oPage = pPageScores->rect();
    const int iHauteurBandeau = Label4->heightForWidth(oPage.width()) > 0
        ? Label4->heightForWidth(oPage.width())
        : Label4->sizeHint().height();
    Label4->setGeometry(0, 0, oPage.width(), iHauteurBandeau);
    Image1->setGeometry(0, oPage.height() - kHauteurLogo, oPage.width(), kHauteurLogo);

    const int iHaut = iHauteurBandeau;
    const int iHauteur = qMax(0, oPage.height() - kHauteurLogo - iHaut);
    const int iLargeurKetchup = oPage.width() / 2;
    const int iLargeurMayo = oPage.width() - iLargeurKetchup;
    if (pPartie->Etat().bAffichageInverse) {
        Pan_Score_Ketchup2->setGeometry(oPage.width() - iLargeurKetchup, iHaut, iLargeurKetchup,
                                        iHauteur);
        Pan_Score_Mayo2->setGeometry(0, iHaut, iLargeurMayo, iHauteur);
    } else {
        Pan_Score_Ketchup2->setGeometry(0, iHaut, iLargeurKetchup, iHauteur);
        Pan_Score_Mayo2->setGeometry(iLargeurKetchup, iHaut, iLargeurMayo, iHauteur);
    }
}

void TF_Main::DisposePageMenus()
{
    const int iLargeur = pPageMenus->width();
    const int iHauteur1 = HauteurLigneMenu(*Label1, iLargeur);
    const int iHauteur3 = HauteurLigneMenu(*Label3, iLargeur);
    Label1->setGeometry(0, 0, iLargeur, iHauteur1);
    Label3->setGeometry(0, pPageMenus->height() - iHauteur3, iLargeur, iHauteur3);
    // Label2 is placed by the console; until it does, it is kept centred.
    if (Label2->geometry() == oGeometrieLabel2) {
        const int iHauteur2 = HauteurLigneMenu(*Label2, iLargeur);
        Label2->setGeometry(0, (pPageMenus->height() - iHauteur2) / 2, iLargeur, iHauteur2);
        oGeometrieLabel2 = Label2->geometry();
    }
}

void TF_Main::SetCouleurEquipeRepondante(TColor aColor)
{
    // The strip is opaque: its colour is the background behind the round's
    // name, which stays white.
    Colore(Label4, QPalette::Window, VersQColor(aColor));
}

void TF_Main::But_Inc_Score_KetchupClick(QObject *)
{
    ChangeScore(Ketchup(), 1);
}

void TF_Main::But_Dec_Score_KetchupClick(QObject *)
{
    ChangeScore(Ketchup(), -1);
}

void TF_Main::But_Inc_Score_MayoClick(QObject *)
{
    ChangeScore(Mayo(), 1);
}

void TF_Main::But_Dec_Score_MayoClick(QObject *)
{
    ChangeScore(Mayo(), -1);
}

QString TF_Main::DonneNomImageScore(const QString &aEquipe, int aScore) const
{
    if (sPatternImagesScore.isEmpty())
        return {};
    // Only the pattern part is rewritten: the show folder may hold a '#'.
    const QString &sDossier = oServices.sDossierProgramme;
    qsizetype iDebut = 0;
    if (!sDossier.isEmpty() && sPatternImagesScore.startsWith(sDossier))
        iDebut = sDossier.size();
    QString sModele = sPatternImagesScore.mid(iDebut);
    auto RemplacePremier = [&sModele](const QString &aAncien, const QString &aNouveau) {
        const qsizetype iPos = sModele.indexOf(aAncien);
        if (iPos >= 0)
            sModele.replace(iPos, aAncien.size(), aNouveau);
    };
    RemplacePremier(QStringLiteral("#Nomequipe#"), aEquipe);
    RemplacePremier(QStringLiteral("#nomequipe#"), aEquipe.toLower());
    RemplacePremier(QStringLiteral("#"), QString::number(aScore));
    return sPatternImagesScore.left(iDebut) + sModele;
}

void TF_Main::ChargeImagesScore(const QString &aEquipe, int aScore)
{
    QLabel *pPremiere = nullptr;
    QLabel *pSeconde = nullptr;
    if (aEquipe == Ketchup()) {
        pPremiere = Img_Score_Ketchup;
        pSeconde = Img_Score_Ketchup2;
    } else if (aEquipe == Mayo()) {
        pPremiere = Img_Score_Mayo;
        pSeconde = Img_Score_Mayo2;
    } else {
        return;
    }
    const QString sFichier = DonneNomImageScore(aEquipe, aScore);
    if (sFichier.isEmpty())
        return;
    // Decoded once (then taken from the cache) for both targets; a failure
    // throws before either target changes.
    const QPixmap oImage = pCacheImages->Charge(sFichier);
    static_cast<TImageEchelle *>(pPremiere)->SetImage(oImage, sFichier);
    static_cast<TImageEchelle *>(pSeconde)->SetImage(oImage, sFichier);
}

void TF_Main::AfficheImagesScores()
{
    const int iKetchup = pPartie->Score(false);
    const int iMayo = pPartie->Score(true);
    ChargeImagesScore(Ketchup(), iKetchup);
    ChargeImagesScore(Mayo(), iMayo);
    iImagesKetchup = iKetchup;
    iImagesMayo = iMayo;
    iEchecKetchup = iEchecMayo = -1;
}

// ---------------------------------------------------------------------------
// The game's changes, drawn

void TF_Main::SuitPartie()
{
    connect(pPartie, &TPartie::HistoriqueChange, this, &TF_Main::HistoriqueScoresChange);
    connect(pPartie, &TPartie::TexteChange, this, [this](bool aMayo, int) {
        if (!pPartie->EnReprise())
            SurTexteChange(aMayo);
    });
    connect(pPartie, &TPartie::EpreuveChange, this, [this](const QString &aEpreuve) {
        if (!pPartie->EnReprise())
            Label4->setText(aEpreuve);
    });
    connect(pPartie, &TPartie::EquipeRepondanteChange, this, [this](const QString &aEquipe) {
        if (pPartie->EnReprise())
            return;
        TColor iCouleur = RGBCouleur(0, 0, 0);
        if (aEquipe == Ketchup())
            iCouleur = kCouleurKetchup;
        else if (aEquipe == Mayo())
            iCouleur = kCouleurMayo;
        SetCouleurEquipeRepondante(iCouleur);
    });
    connect(pPartie, &TPartie::CotesChange, this, [this] {
        if (!pPartie->EnReprise())
            DisposePageScores();
    });
}

void TF_Main::RedessineProtege(const std::function<void()> &aCorps)
{
    // The display's own operations raise their errors to their caller: what
    // is redrawn here follows a change made elsewhere.
    QWidget *pFenetre = pFenetreErreurs ? pFenetreErreurs.data() : this;
    ExecuteProtege(oServices.pDialogues, pFenetre, aCorps);
}

void TF_Main::SurTexteChange(bool aMayo)
{
    AfficheTexteScore(aMayo);
    // The display's own score operations draw the pictures themselves and
    // raise their errors to their caller.
    if (iOperationsScore > 0)
        return;
    // Nothing to draw when the pictures show these scores, nothing to say
    // again when they could not be shown for them.
    const int iKetchup = pPartie->Score(false);
    const int iMayo = pPartie->Score(true);
    if ((iKetchup == iImagesKetchup && iMayo == iImagesMayo) ||
        (iKetchup == iEchecKetchup && iMayo == iEchecMayo))
        return;
    RedessineProtege([this, iKetchup, iMayo] {
        try {
            AfficheImagesScores();
        } catch (...) {
            iEchecKetchup = iKetchup;
            iEchecMayo = iMayo;
            throw;
        }
    });
}

bool TF_Main::AfficheLignesMenusPartie()
{
    int iNbBleus = 0;
    bool bMenuAffiche = false;
    for (const QString &sCle : pPartie->Etat().lstCartes) {
        const bool bBleu = EstCleMenuBleu(sCle);
        if (!bBleu && !sCle.startsWith(QStringLiteral("MenusR_")))
            continue;
        if (bBleu)
            ++iNbBleus;
        AfficheLigneMenu(bBleu, NumeroLigneMenuBleu(iNbBleus), sCle);
        bMenuAffiche = true;
    }
    return bMenuAffiche;
}

void TF_Main::AfficheReprise()
{
    // A copy: showing the menus page below records that page in the game.
    const TEtatPartie oEtat = pPartie->Etat();
    // The menus' lines as the menu picks left them.
    const bool bMenuAffiche = AfficheLignesMenusPartie();
    if (bMenuAffiche)
        RedessineProtege([this] { AfficheDetailsMenus(); });
    // The page it showed (without playing a page's video again), then the
    // whole scoreboard: a missing score picture reports its error there.
    if (oEtat.iPage >= 0 && oEtat.iPage < Book_Main->count()) {
        iPageActuelle = oEtat.iPage;
        Book_Main->setCurrentIndex(oEtat.iPage);
        pPartie->AffichePage(oEtat.iPage);
    }
    RedessineProtege([this] { AfficheDepuisPartie(); });
}
