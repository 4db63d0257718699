// The console's "Vérifier le spectacle" button and its report window.
#include "BancEssai.h"
#include "catalogues/VerificationShow.h"
#include "console/UF_Commandes.h"
#include "console/UF_Verification.h"
#include "support/TrouveControle.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

class TestVerificationConsole : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void boutonDansLaColonneDeCommande();
    void rapportNonModalEtMisAJour();
    void competencesDuBilan();

private:
    std::unique_ptr<TBancEssai> pBanc;
    TF_Commandes *pCmd = nullptr;
};

void TestVerificationConsole::init()
{
    pBanc = std::make_unique<TBancEssai>();
    pBanc->EcritShowMinimal();
    pBanc->Demarre();
    pCmd = pBanc->pCommandes;
    QCoreApplication::processEvents();
}

void TestVerificationConsole::cleanup()
{
    pCmd = nullptr;
    pBanc.reset();
}

void TestVerificationConsole::boutonDansLaColonneDeCommande()
{
    QPushButton *pBouton = ControleEventuel<QPushButton>(pCmd, "btnVerifierSpectacle");
    QVERIFY(pBouton);
    QCOMPARE(pBouton->text(), QStringLiteral("Vérifier le spectacle"));
    QCOMPARE(pBouton->parentWidget(), Controle<QWidget>(pCmd, "pnlCtrlIhm"));
    // Right above "A propos...".
    QLayout *pColonne = Controle<QWidget>(pCmd, "pnlCtrlIhm")->layout();
    QCOMPARE(pColonne->indexOf(pBouton) + 1,
             pColonne->indexOf(Controle<QPushButton>(pCmd, "btnApropos")));
    QVERIFY(pBouton->geometry().bottom() <
            Controle<QPushButton>(pCmd, "btnApropos")->geometry().top());
    // The console, every column shown, still fits a 1366x768 screen with its
    // title bar.
    pCmd->btnMasqueBilanClick();
    QCoreApplication::processEvents();
    QVERIFY2(pCmd->width() <= 1366, qPrintable(QString::number(pCmd->width())));
    QVERIFY2(pCmd->height() <= 700, qPrintable(QString::number(pCmd->height())));
}

// The test show's media are placeholders: real small files take their
// place so that the format check finds them playable.
static void EcritMediasJouables(TBancEssai &aBanc)
{
    const auto Fixture = [](const char *aNom) {
        QFile oFichier(QStringLiteral(CT_FIXTURES_DIR "/medias/") + QLatin1String(aNom));
        return oFichier.open(QIODevice::ReadOnly) ? oFichier.readAll() : QByteArray();
    };
    aBanc.EcritFichier(QStringLiteral("son/gen.webm"), Fixture("aac.m4a"));
    aBanc.EcritFichier(QStringLiteral("son/b1.wav"), Fixture("pcm16.wav"));
    aBanc.EcritFichier(QStringLiteral("son/b2.wav"), Fixture("pcm16.wav"));
    for (const char *sVideo :
         {"gen", "intro", "toss", "nuggets", "sel", "menus", "addition", "crokal"})
        aBanc.EcritFichier(QStringLiteral("vid/") + QLatin1String(sVideo) + QStringLiteral(".webm"),
                           Fixture("h264-aac.mp4"));
}

void TestVerificationConsole::rapportNonModalEtMisAJour()
{
    EcritMediasJouables(*pBanc);
    QVERIFY(!pCmd->findChild<TfrmVerification *>());
    Controle<QPushButton>(pCmd, "btnVerifierSpectacle")->click();
    TfrmVerification *pFenetre = pCmd->findChild<TfrmVerification *>();
    QVERIFY(pFenetre);
    QVERIFY(pFenetre->isVisible());
    QVERIFY(!pFenetre->isModal());
    QVERIFY(!QGuiApplication::modalWindow());
    QCOMPARE(pFenetre->windowTitle(), QStringLiteral("Vérification du spectacle"));
    QVERIFY(pFenetre->memoRapport->isReadOnly());
    QCOMPARE(pFenetre->btnFermer->text(), QStringLiteral("Fermer"));
    const QRect oEcran = pFenetre->screen()->availableGeometry();
    QVERIFY(pFenetre->width() <= oEcran.width() && pFenetre->height() <= oEcran.height());
    // The test show has no display font, and nothing else wrong.
    const QString sRapport = pFenetre->memoRapport->toPlainText();
    QVERIFY2(sRapport.contains(QStringLiteral("font/horseshoeslemonade.ttf : police absente")),
             qPrintable(sRapport));
    QVERIFY2(sRapport.contains(QStringLiteral("\n1 problème(s)")), qPrintable(sRapport));

    // The console stays usable while the report is open.
    Controle<QPushButton>(pCmd, "btnToss")->click();
    QCOMPARE(Controle<QLabel>(pCmd, "lblEpreuve")->text(), QStringLiteral("Toss"));

    // Closing hides the window; the next check reuses it with a fresh report,
    // the picture test included.
    pFenetre->btnFermer->click();
    QVERIFY(!pFenetre->isVisible());
    pBanc->EcritFichier(QStringLiteral("img/Mayo/Equipe mayo compteur 4 miams.jpg"), "pas un jpeg");
    Controle<QPushButton>(pCmd, "btnVerifierSpectacle")->click();
    QCOMPARE(pCmd->findChild<TfrmVerification *>(), pFenetre);
    QVERIFY(pFenetre->isVisible());
    QVERIFY(pFenetre->memoRapport->toPlainText().contains(
        QStringLiteral("img/Mayo/Equipe mayo compteur 4 miams.jpg : image illisible")));
    QVERIFY(pFenetre->memoRapport->toPlainText().contains(QStringLiteral("\n2 problème(s)")));
}

// The check knows the competences that the chart gives the session.
void TestVerificationConsole::competencesDuBilan()
{
    QStringList lstChart;
    const TListeCompetences &oCompetences = *pBanc->pSpectacle->Session().lstCompetences;
    for (int i = 0; i < oCompetences.Count(); ++i)
        lstChart.append(oCompetences.Names(i));
    QCOMPARE(lstChart, NomsCompetencesBilan());
}

QTEST_MAIN(TestVerificationConsole)
#include "tst_verification.moc"
