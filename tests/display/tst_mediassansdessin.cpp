// The media back end when the display is never painted (left unmapped by the
// window manager, or on a projector that is off): it is loaded all the same
// shortly after start-up, and the sounds and videos asked for meanwhile reach
// their players. The load can be deferred only once in a process, hence a
// program of its own.
#include "platform/ChargementMedias.h"
#include "platform/EcranVideo.h"
#include "platform/LecteurDiffere.h"
#include "support/BancEssai.h"
#include "support/TrouveControle.h"

#include <QStackedWidget>
#include <QTest>

namespace {

// Counts the paints of the widgets it watches.
class TCompteDessins : public QObject
{
public:
    int iNombre = 0;

protected:
    bool eventFilter(QObject *aObjet, QEvent *aEvenement) override
    {
        if (aEvenement->type() == QEvent::Paint)
            ++iNombre;
        return QObject::eventFilter(aObjet, aEvenement);
    }
};

// Recording players; the sound player waits for the back end as the
// program's own does.
class TFabriqueSonDiffere : public TFabriqueLecteursFactice
{
public:
    std::unique_ptr<ILecteurMedia> CreeLecteurSon() override
    {
        return std::make_unique<TLecteurDiffere>(
            [this] { return TFabriqueLecteursFactice::CreeLecteurSon(); });
    }
    TLecteurMediaFactice &Son() { return *pSon; }
    TLecteurMediaFactice &Video() { return *pVideo; }
};

} // namespace

class TTestMediasSansDessin : public QObject
{
    Q_OBJECT

private slots:
    void chargeSansDessin();
};

void TTestMediasSansDessin::chargeSansDessin()
{
    Q_INIT_RESOURCE(resources);
    // The longest wait shortened so that the test does not wait a second.
    ChargementMedias::Differe(100);
    QVERIFY(!ChargementMedias::Pret());

    TBancEssai oBanc;
    oBanc.EcritShowMinimal();
    // Both windows created as the program creates them, with the program's
    // deferred sound player.
    TFabriqueSonDiffere oFabrique;
    TServices oServices = oBanc.Services();
    oServices.pLecteurs = &oFabrique;
    oBanc.pSpectacle = std::make_unique<TSpectacle>(oServices);
    oBanc.pMain = &oBanc.pSpectacle->CreeAffichage();
    oBanc.pCommandes = &oBanc.pSpectacle->Demarre();
    TF_Main &F = *oBanc.pMain;
    // The window manager never maps the display: it is never painted.
    F.hide();
    TCompteDessins oDessins;
    Controle<QStackedWidget>(&F, "Book_Main")->installEventFilter(&oDessins);
    Controle<QWidget>(&F, "pnlFluxSonVideo")->installEventFilter(&oDessins);

    // The start-up asked for the buzzers, the title jingle and the title
    // video; nothing could play yet.
    QVERIFY(!oFabrique.pSon);
    QVERIFY(!oFabrique.pVideo);
    QVERIFY(!ControleEventuel<TEcranVideo>(&F, "wmpVideo"));

    QTRY_VERIFY_WITH_TIMEOUT(ChargementMedias::Pret(), 30000);
    QCOMPARE(oDessins.iNombre, 0);

    // The players exist and received what was asked for meanwhile.
    QVERIFY(oFabrique.pSon);
    const QString sDossier = oBanc.Dossier();
    const QStringList lstSon = oFabrique.Son().lstAppels;
    QVERIFY2(
        lstSon.contains(QStringLiteral("precharge=") + sDossier + QStringLiteral("son/b1.wav")),
        qPrintable(lstSon.join(QLatin1Char(' '))));
    QVERIFY(
        lstSon.contains(QStringLiteral("precharge=") + sDossier + QStringLiteral("son/b2.wav")));
    QCOMPARE(lstSon.mid(lstSon.size() - 3),
             QStringList({QStringLiteral("url=") + sDossier + QStringLiteral("son/gen.webm"),
                          QStringLiteral("autoStart=1"), QStringLiteral("play")}));
    QVERIFY(oFabrique.pVideo);
    QVERIFY(ControleEventuel<TEcranVideo>(&F, "wmpVideo"));
    QCOMPARE(oFabrique.pSortieVideo, Controle<TEcranVideo>(&F, "wmpVideo"));
    const QStringList lstVideo = oFabrique.Video().lstAppels;
    QVERIFY2(lstVideo.contains(QStringLiteral("url=") + sDossier + QStringLiteral("vid/gen.webm")),
             qPrintable(lstVideo.join(QLatin1Char(' '))));
    QCOMPARE(lstVideo.last(), QStringLiteral("play"));
    // The video surface waits for the display's first paint to show.
    QVERIFY(Controle<TEcranVideo>(&F, "wmpVideo")->isHidden());

    // From now on a buzzer goes straight to its player.
    oFabrique.Son().lstAppels.clear();
    int iTouche = 'R';
    F.FormKeyDown(&F, iTouche, Qt::NoModifier);
    QVERIFY2(oFabrique.Son().lstAppels.contains(QStringLiteral("url=") + sDossier +
                                                QStringLiteral("son/b1.wav")),
             qPrintable(oFabrique.Son().lstAppels.join(QLatin1Char(' '))));
    QVERIFY(oFabrique.Son().lstAppels.contains(QStringLiteral("play")));

    // A display painted later completes its set-up; the back end is not
    // loaded a second time.
    ChargementMedias::Lance();
    QVERIFY(ChargementMedias::Pret());
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QTRY_VERIFY(!Controle<TEcranVideo>(&F, "wmpVideo")->isHidden());
    QVERIFY(oDessins.iNombre > 0);
    QCOMPARE(oFabrique.pSortieVideo, Controle<TEcranVideo>(&F, "wmpVideo"));
}

QTEST_MAIN(TTestMediasSansDessin)
#include "tst_mediassansdessin.moc"
