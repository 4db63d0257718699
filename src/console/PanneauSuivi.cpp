// The card tracking panel: the theme suggestions and the session memo, its
// file included.
#include "console/PanneauSuivi.h"

#include "catalogues/Bilan.h"
#include "console/Controles.h"
#include "console/FabriqueControles.h"
#include "platform/Couleurs.h"
#include "platform/DossierSessions.h"
#include "platform/ErreurFichier.h"
#include "platform/JournalCartes.h"
#include "session/Competences.h"
#include "session/Partie.h"
#include "util/FichierMemo.h"
#include "util/FichiersTexte.h"
#include "util/Pelgo_StrUtils.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

TPanneauSuivi::TPanneauSuivi(const TServices &aServices, TPartie &aPartie, QWidget *aParent)
    : QWidget(aParent)
    , oServices(aServices)
    , oPartie(aPartie)
{
    setObjectName(QStringLiteral("pnlSuiviCartes"));
    auto *oSuivi = Ligne(this, 0, 4);
    pnlSuggestions = CreePanneau(this, "pnlSuggestions");
    auto *oSuggestions = Colonne(pnlSuggestions, 2, 3);
    auto *oLblSuggestions = new QLabel(QStringLiteral("Suggestions"), pnlSuggestions);
    oLblSuggestions->setObjectName(QStringLiteral("lblSuggestions"));
    oSuggestions->addWidget(oLblSuggestions, 0, Qt::AlignHCenter);
    for (int i = 0; i < 8; ++i) {
        shpSuggestion[i] = new TShape(pnlSuggestions);
        shpSuggestion[i]->setObjectName(QStringLiteral("shpSuggestion") + QString::number(i + 1));
        shpSuggestion[i]->setFixedSize(17, 17);
        oSuggestions->addWidget(shpSuggestion[i], 0, Qt::AlignHCenter);
    }
    oSuggestions->addStretch(1);
    oSuivi->addWidget(pnlSuggestions);

    auto *oDroite = new QWidget(this);
    auto *oColDroite = Colonne(oDroite, 0, 3);
    auto *oBoutonsSuivi = new QWidget(oDroite);
    auto *oLigneBoutons = Ligne(oBoutonsSuivi);
    btnUpdateSuivi = CreeBouton(oBoutonsSuivi, "btnUpdateSuivi", QStringLiteral("Actualiser"));
    btnDetailsSuiviFiches =
        CreeBouton(oBoutonsSuivi, "btnDetailsSuiviFiches", QStringLiteral("Détails"));
    btnSauveMemo = CreeBouton(oBoutonsSuivi, "btnSauveMemo", QStringLiteral("Sauver"));
    oLigneBoutons->addWidget(btnUpdateSuivi);
    oLigneBoutons->addWidget(btnDetailsSuiviFiches);
    oLigneBoutons->addWidget(btnSauveMemo);
    oColDroite->addWidget(oBoutonsSuivi);
    memoCartes = new QPlainTextEdit(oDroite);
    memoCartes->setObjectName(QStringLiteral("memoCartes"));
    memoCartes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoCartes->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoCartes->setTabChangesFocus(true);
    memoCartes->setAccessibleName(QStringLiteral("Cartes jouées"));
    memoCartes->setFixedHeight(170);
    oColDroite->addWidget(memoCartes);
    oColDroite->addStretch(1);
    oSuivi->addWidget(oDroite, 1);
    // Hidden until the host asks for the assessment.
    setVisible(false);

    RelieBouton(this, Dialogues(), btnUpdateSuivi, &TPanneauSuivi::btnUpdateSuiviClick);
    RelieBouton(this, Dialogues(), btnDetailsSuiviFiches,
                &TPanneauSuivi::btnDetailsSuiviFichesClick);
    RelieBouton(this, Dialogues(), btnSauveMemo, &TPanneauSuivi::btnSauveMemoClick);

    // A card added to the game ends the memo. While a game is taken up its
    // cards are replayed one by one; the whole memo is shown at the end.
    connect(&oPartie, &TPartie::CarteAjoutee, this, [this](const QString &aCle) {
        if (!oPartie.EnReprise())
            ExecuteProtege(Dialogues(), this, [this, &aCle] { AjouteLigneMemo(aCle); });
    });
    // The memo's text is kept in the game a moment after the host stops
    // typing: one journal line per pause, not per key. A card's line is the
    // game's already, so its pause changes nothing.
    pCorrectionMemo = new QTimer(this);
    pCorrectionMemo->setSingleShot(true);
    pCorrectionMemo->setInterval(300);
    connect(pCorrectionMemo, &QTimer::timeout, this, &TPanneauSuivi::RetientCorrectionMemo);
    connect(memoCartes, &QPlainTextEdit::textChanged, pCorrectionMemo, qOverload<>(&QTimer::start));
}

// ---------------------------------------------------------------------------
// Suggestions

void TPanneauSuivi::FixeCompetences(std::function<TListeCompetences *()> aCompetences)
{
    fCompetences = std::move(aCompetences);
}

void TPanneauSuivi::ChargeSuggestions(const TListeCompetences &aCompetences)
{
    olstShapesCompetences.clear();
    for (int i = 0; i < aCompetences.Count(); ++i) {
        const TCompetence *oCompetence = aCompetences.DonneCompetence(i);
        auto *oShape =
            findChild<TShape *>(QStringLiteral("shpSuggestion") + QString::number(i + 1));
        if (!oCompetence || !oShape)
            continue; // a competence beyond the eighth has no dot
        oShape->SetBrush(VersQColor(oCompetence->Couleur));
        oShape->SetHint(oCompetence->Nom);
        olstShapesCompetences.append(
            {QStringLiteral("shpSuggestion") + QString::number(i), oShape});
    }
}

void TPanneauSuivi::SuggererDesThemes(QObject *)
{
    const TListeCompetences *pCompetences = fCompetences ? fCompetences() : nullptr;
    if (!pCompetences)
        return;
    const QList<bool> lstSuggeres = DonneSuggestions(*pCompetences);
    for (int i = 0; i < lstSuggeres.size() && i < olstShapesCompetences.size(); ++i) {
        TShape *pPoint = olstShapesCompetences.at(i).second;
        if (!pPoint)
            continue;
        if (lstSuggeres.at(i)) {
            pPoint->SetBrush(VersQColor(pCompetences->DonneCompetence(i)->Couleur));
        } else {
            // The colour of the panel behind the dot: only its outline shows.
            const QWidget *pPanneau = pPoint->parentWidget();
            pPoint->SetBrush(pPanneau ? pPanneau->palette().color(pPanneau->backgroundRole())
                                      : pPoint->palette().color(QPalette::Window));
        }
    }
}

void TPanneauSuivi::btnUpdateSuiviClick(QObject *Sender)
{
    emit RecompteDemande();
    SuggererDesThemes(Sender);
}

void TPanneauSuivi::btnDetailsSuiviFichesClick(QObject *)
{
    memoCartes->setVisible(memoCartes->isHidden());
}

// ---------------------------------------------------------------------------
// Memo

QStringList TPanneauSuivi::LignesMemo() const
{
    return memoCartes->toPlainText().split(QLatin1Char('\n'));
}

void TPanneauSuivi::VideMemo()
{
    memoCartes->clear();
}

void TPanneauSuivi::AfficheMemoPartie()
{
    memoCartes->setPlainText(oPartie.Etat().sMemo);
}

// Adds aLigne as the memo's new last line: into the last line when that one
// is empty (an empty memo, or a text ending with a line break), else after
// it; the memo then shows its end.
void TPanneauSuivi::AjouteLigneMemo(const QString &aLigne)
{
    QTextCursor oCurseur(memoCartes->document());
    oCurseur.movePosition(QTextCursor::End);
    if (!oCurseur.block().text().isEmpty())
        oCurseur.insertBlock();
    oCurseur.insertText(aLigne);
    if (QScrollBar *pBarre = memoCartes->verticalScrollBar())
        pBarre->setValue(pBarre->maximum());
}

void TPanneauSuivi::RetientCorrectionMemo()
{
    pCorrectionMemo->stop();
    oPartie.CorrigeMemo(memoCartes->toPlainText());
}

QString TPanneauSuivi::DonneNomMemoParDefaut() const
{
    const double dMaintenant = oServices.fMaintenant ? oServices.fMaintenant() : 0.0;
    return DossierSessions(oServices) + QStringLiteral("crokaltamba-memo-") +
        DonneDateAAAAMMJJ(dMaintenant) + QStringLiteral(".txt");
}

void TPanneauSuivi::SauveMemo(bool aEcrire)
{
    // The file is chosen once per run; a cancelled dialog chooses none.
    if (sFichierMemo.isEmpty() && Dialogues())
        sFichierMemo = Dialogues()->DemandeFichierSauvegarde(this, DonneNomMemoParDefaut());
    if (aEcrire && !sFichierMemo.isEmpty()) {
        RetientCorrectionMemo();
        // A file held for a moment is tried again before the box says why.
        EcritFichierPatient(sFichierMemo,
                            DonneContenuMemo(DecoupeLignes(memoCartes->toPlainText())),
                            oServices.fPanneEcriture);
        // The new name on the disk too, before the picks count as saved.
        SynchroniseDossier(QFileInfo(sFichierMemo).absolutePath());
        // Saved: every card picked so far is in the memo file.
        oPartie.MemoSauve();
    }
}

void TPanneauSuivi::btnSauveMemoClick(QObject *)
{
    SauveMemo(true);
}
