/*
 * Builds a two-row grid of sound controls and drives two media players from it. The volume
 * handlers end in FixeVolume, which sets the sound player, then the video player, then refreshes
 * the label and the enabled buttons. The remembered volume, iSonMemo, is written before FixeVolume
 * changes the players, so that it still holds the level to come back to. Either player may be
 * absent, and the other then supplies the volume.
 */
#include "console/PanneauSon.h"

#include "console/FabriqueControles.h"
#include "platform/LecteurMedia.h"
#include "platform/Plateforme.h"
#include "platform/Sons.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TPanneauSon::TPanneauSon(TSons &aSons, ILecteurMedia *aVideo, IDialogues *aDialogues,
                         QWidget *aParent)
    : QWidget(aParent)
    , oSons(aSons)
    , pLecteurVideo(aVideo)
    , pDialogues(aDialogues)
{
    setObjectName(QStringLiteral("pnlCtrlSon"));
    // The panel is each control's parent and so deletes it.
    const auto Bouton = [this](const char *aNom, const QString &aTexte) {
        auto *oBouton = new QPushButton(aTexte, this);
        oBouton->setObjectName(QString::fromLatin1(aNom));
        oBouton->setAutoDefault(false);
        return oBouton;
    };
    const auto Label = [this](const char *aNom, const QString &aTexte) {
        auto *oLabel = new QLabel(aTexte, this);
        oLabel->setObjectName(QString::fromLatin1(aNom));
        oLabel->setAlignment(Qt::AlignCenter);
        return oLabel;
    };
    btnVolMoins = Bouton("btnVolMoins", QStringLiteral("Vol -"));
    lblVolPercent = Label("lblVolPercent", QStringLiteral("100%"));
    btnVolPlus = Bouton("btnVolPlus", QStringLiteral("Vol +"));
    btnMusicOff = Bouton("btnMusicOff", QStringLiteral("OFF"));
    lblMusique = Label("lblMusique", QStringLiteral("Music"));
    btnMusicOn = Bouton("btnMusicOn", QStringLiteral("ON"));

    auto *oGrille = new QGridLayout(this);
    oGrille->setContentsMargins(0, 2, 0, 2);
    oGrille->setSpacing(3);
    oGrille->addWidget(btnVolMoins, 0, 0);
    oGrille->addWidget(lblVolPercent, 0, 1);
    oGrille->addWidget(btnVolPlus, 0, 2);
    oGrille->addWidget(btnMusicOff, 1, 0);
    oGrille->addWidget(lblMusique, 1, 1);
    oGrille->addWidget(btnMusicOn, 1, 2);

    RelieBouton(this, pDialogues, btnVolMoins, &TPanneauSon::btnVolMoinsClick);
    RelieBouton(this, pDialogues, btnVolPlus, &TPanneauSon::btnVolPlusClick);
    RelieBouton(this, pDialogues, btnMusicOff, &TPanneauSon::btnMusicOffClick);
    RelieBouton(this, pDialogues, btnMusicOn, &TPanneauSon::Button19Click);
}


// Falls back on the sound player, then on 0 when there is no player at all.
int TPanneauSon::VolumeReference() const
{
    if (pLecteurVideo)
        return pLecteurVideo->volume();
    return oSons.wmpSon() ? oSons.wmpSon()->volume() : 0;
}

void TPanneauSon::FixeVolume(int aVolume)
{
    const int iVolume = qBound(0, aVolume, 100);
    // Stays at the clamped request when there is no sound player; otherwise the video player
    // receives what the sound player reports, not what was asked.
    int iLu = iVolume;
    if (ILecteurMedia *pSon = oSons.wmpSon()) {
        pSon->setVolume(iVolume);
        iLu = pSon->volume();
    }
    if (pLecteurVideo)
        pLecteurVideo->setVolume(iLu);
    const int iReference = pLecteurVideo ? pLecteurVideo->volume() : iLu;
    lblVolPercent->setText(QString::number(iReference) + QStringLiteral("%"));
    AfficheBoutons(iReference > 0);
}

// "ON" is enabled exactly when the other three are not, so stepping down to 0 leaves the same
// buttons as a mute.
void TPanneauSon::AfficheBoutons(bool aSon)
{
    btnMusicOff->setEnabled(aSon);
    btnVolMoins->setEnabled(aSon);
    btnVolPlus->setEnabled(aSon);
    btnMusicOn->setEnabled(!aSon);
}

// Remembers the level before the step: from 10, "Vol -" gives 0 and "ON" brings back 10. From 95,
// "Vol +" asks for 105, which FixeVolume clamps to 100.
void TPanneauSon::ModifieVolume(int aEcart)
{
    const int iVolume = VolumeReference();
    iSonMemo = iVolume;
    FixeVolume(iVolume + aEcart);
}

void TPanneauSon::btnVolMoinsClick(QObject *)
{
    ModifieVolume(-10);
}

void TPanneauSon::btnVolPlusClick(QObject *)
{
    ModifieVolume(10);
}

void TPanneauSon::btnMusicOffClick(QObject *)
{
    const int iVolume = VolumeReference();
    // At 0 the memory must stay as it is, or "ON" would restore silence.
    if (iVolume > 0) {
        iSonMemo = iVolume;
        FixeVolume(0);
    }
}

void TPanneauSon::Button19Click(QObject *)
{
    FixeVolume(iSonMemo);
}

void TPanneauSon::PrendVolumeAffichage()
{
    // Without the display's player, the sound player's own (50 as set up).
    if (pLecteurVideo)
        iSonMemo = pLecteurVideo->volume();
    else
        iSonMemo = oSons.wmpSon() ? oSons.wmpSon()->volume() : 50;
    FixeVolume(iSonMemo);
}

// Touches neither the players nor iSonMemo. A later FixeVolume sets the buttons from the volume
// again, so this has to come after PrendVolumeAffichage to last.
void TPanneauSon::AfficheMusiqueArretee()
{
    AfficheBoutons(false);
}
