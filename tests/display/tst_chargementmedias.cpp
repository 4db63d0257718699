// Media objects created once the media back end is loaded: the player that
// stands in until then, and the display's video surface. The load can be
// deferred only once in a process: the slots run in order, the deferred one
// last.
#include "BancAffichage.h"
#include "platform/ChargementMedias.h"
#include "platform/EcranVideo.h"
#include "platform/LecteurDiffere.h"
#include "platform/audio/LecteurSon.h"
#include "platform/Plateforme.h"
#include "support/TrouveControle.h"
#include "util/Erreurs.h"

#include <QFile>
#include <QTest>

class TTestChargementMedias : public QObject
{
    Q_OBJECT

private slots:
    void sansAttente();
    void attenteJusquauChargement();

private:
    static std::unique_ptr<TLecteurDiffere> Differe(TLecteurMediaFactice *&aCree, int &aNbCreations)
    {
        return std::make_unique<TLecteurDiffere>([&aCree, &aNbCreations] {
            ++aNbCreations;
            auto pLecteur = std::make_unique<TLecteurMediaFactice>();
            aCree = pLecteur.get();
            return pLecteur;
        });
    }
};

// Without a deferred load the player exists at once and every request goes
// straight to it, nothing added.
void TTestChargementMedias::sansAttente()
{
    QVERIFY(ChargementMedias::Pret());
    TLecteurMediaFactice *pCree = nullptr;
    int iNbCreations = 0;
    auto pLecteur = Differe(pCree, iNbCreations);
    QVERIFY(pCree);
    QCOMPARE(pLecteur->Lecteur(), pCree);
    QVERIFY(pCree->lstAppels.isEmpty());
    pLecteur->setVolume(30);
    pLecteur->setUrl(QStringLiteral("x.webm"));
    pLecteur->play();
    QCOMPARE(pCree->lstAppels,
             QStringList({QStringLiteral("volume=30"), QStringLiteral("url=x.webm"),
                          QStringLiteral("play")}));
    pCree->iVolume = 70;
    QCOMPARE(pLecteur->volume(), 70);
    QCOMPARE(pLecteur->url(), QStringLiteral("x.webm"));
}

void TTestChargementMedias::attenteJusquauChargement()
{
    Q_INIT_RESOURCE(resources);
    QTemporaryDir oDossier;
    const QString sVideo = oDossier.filePath(QStringLiteral("titre.webm"));
    QFile oFichier(sVideo);
    QVERIFY(oFichier.open(QIODevice::WriteOnly));
    oFichier.close();
    const QString sAbsente = oDossier.filePath(QStringLiteral("absente.webm"));

    // A longest wait far beyond the test: here the display's paint starts
    // the load.
    ChargementMedias::Differe(600000);
    QVERIFY(!ChargementMedias::Pret());

    // A player asked for everything before it exists.
    TLecteurMediaFactice *pCree = nullptr;
    int iNbCreations = 0;
    auto pLecteur = Differe(pCree, iNbCreations);
    QCOMPARE(iNbCreations, 0);
    pLecteur->setVolume(150);
    QCOMPARE(pLecteur->volume(), 100);
    pLecteur->setLoop(true);
    pLecteur->precharge(QStringLiteral("son.wav"));
    pLecteur->setUrl(sAbsente);
    // A missing file is reported at once, as the player would.
    try {
        pLecteur->play();
        QFAIL("play() of a missing file must throw");
    } catch (const EErreur &oErreur) {
        QCOMPARE(oErreur.Message(),
                 MessageOuvertureFichier(sAbsente, QStringLiteral("Fichier introuvable.")));
    }
    pLecteur->setUrl(sVideo);
    pLecteur->play();
    QCOMPARE(pLecteur->url(), sVideo);

    // One stopped before the load: it hands on no playback.
    TLecteurMediaFactice *pArrete = nullptr;
    int iNbArrete = 0;
    auto pLecteurArrete = Differe(pArrete, iNbArrete);
    pLecteurArrete->setAutoStart(true);
    pLecteurArrete->setUrl(sVideo);
    pLecteurArrete->stop();

    // The program's own sound player waits as well.
    const TServices oServices = ServicesReels(oDossier.path() + QLatin1Char('/'),
                                              oDossier.filePath(QStringLiteral("crokaltamba.ini")));
    const std::unique_ptr<ILecteurMedia> pSon = oServices.pLecteurs->CreeLecteurSon();
    auto *pSonDiffere = dynamic_cast<TLecteurDiffere *>(pSon.get());
    QVERIFY(pSonDiffere);
    QVERIFY(!pSonDiffere->Lecteur());

    // One gone before the load is never created.
    TLecteurMediaFactice *pParti = nullptr;
    int iNbParti = 0;
    Differe(pParti, iNbParti).reset();

    // The display: no video surface yet, its player waiting too.
    TBancAffichage oBanc;
    TF_Main &F = oBanc.Cree();
    QVERIFY(!ControleEventuel<TEcranVideo>(&F, "wmpVideo"));
    QVERIFY(!oBanc.oLecteurs.pVideo);
    QVERIFY(F.wmpMedia());
    // A click on the video panel turns the page meanwhile.
    QTest::mouseClick(Controle<QWidget>(&F, "pnlFluxSonVideo"), Qt::LeftButton);
    QCOMPARE(F.iPageActuelle, 1);
    F.wmpMedia()->setAutoStart(true);
    F.wmpMedia()->setUrl(sVideo);

    // The display's first paint starts the load.
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QTRY_VERIFY_WITH_TIMEOUT(ChargementMedias::Pret(), 30000);

    QCOMPARE(iNbCreations, 1);
    QCOMPARE(pCree->lstAppels,
             QStringList({QStringLiteral("volume=100"), QStringLiteral("loop=1"),
                          QStringLiteral("precharge=son.wav"), QStringLiteral("url=") + sVideo,
                          QStringLiteral("play")}));
    QCOMPARE(pArrete->lstAppels,
             QStringList({QStringLiteral("url=") + sVideo, QStringLiteral("autoStart=1")}));
    QCOMPARE(iNbParti, 0);
    QVERIFY(dynamic_cast<TLecteurSon *>(pSonDiffere->Lecteur()));

    QVERIFY(ControleEventuel<TEcranVideo>(&F, "wmpVideo"));
    QCOMPARE(oBanc.oLecteurs.pSortieVideo, Controle<TEcranVideo>(&F, "wmpVideo"));
    QTRY_VERIFY(!Controle<TEcranVideo>(&F, "wmpVideo")->isHidden());
    QCOMPARE(oBanc.Video().lstAppels.mid(oBanc.Video().lstAppels.size() - 3),
             QStringList({QStringLiteral("url=") + sVideo, QStringLiteral("autoStart=1"),
                          QStringLiteral("play")}));

    // From now on, straight to the player.
    pLecteur->stop();
    QCOMPARE(pCree->lstAppels.last(), QStringLiteral("stop"));
}

QTEST_MAIN(TTestChargementMedias)
#include "tst_chargementmedias.moc"
