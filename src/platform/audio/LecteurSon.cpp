#include "platform/audio/LecteurSon.h"

#include "platform/ChargementMedias.h"
#include "platform/LecteurVideoQt.h"
#include "platform/audio/EtatSortieAudio.h"
#include "platform/audio/SonPcm.h"
#include "platform/audio/SortieAudio.h"
#include "util/Erreurs.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <algorithm>

namespace {

// Larger files are streamed by the media player instead of decoded.
constexpr qint64 kTailleMaxFichier = kTailleMaxSonMixeur;
// Samples of one decoded sound (about 80 s of 48 kHz stereo) and of the cache.
constexpr qint64 kMaxEchantillonsSon = 8 * 1024 * 1024;
constexpr qint64 kMaxEchantillonsCache = 24 * 1024 * 1024;

QAudioFormat FormatParDefaut()
{
    QAudioFormat oFormat;
    oFormat.setSampleRate(48000);
    oFormat.setChannelCount(2);
    oFormat.setSampleFormat(QAudioFormat::Int16);
    return oFormat;
}

} // namespace

TLecteurSon::TLecteurSon()
{
    Initialise(FormatParDefaut());
    pRelais = std::make_unique<QObject>();
    // The output sets the mixer's format to its device's before it returns,
    // and again whenever it reopens on another format.
    QObject *pCible = pRelais.get();
    pSortie = CreeSortieAudio(*pMixeur, [this, pCible] {
        QMetaObject::invokeMethod(
            pCible, [this] { SuitFormatMixeur(); }, Qt::QueuedConnection);
    });
    oFormat = pMixeur->Format();
}

TLecteurSon::TLecteurSon(const QAudioFormat &aFormat)
{
    Initialise(OctetsParTrame(aFormat) == 0 ? FormatParDefaut() : aFormat);
}

TLecteurSon::~TLecteurSon()
{
    pSecours.reset();
    // The output's thread ends before the mixer it reads goes away.
    pSortie.reset();
    pRelais.reset();
}

void TLecteurSon::SuitFormatMixeur()
{
    const QAudioFormat oNouveau = pMixeur->Format();
    if (oNouveau == oFormat)
        return;
    oFormat = oNouveau;
    // Every decoded sound is converted again from its decoded samples.
    for (TEntreeCache &oEntree : oCache)
        if (oEntree.pSource)
            oEntree.pSon = Convertit(*oEntree.pSource);
    const auto it = oCache.constFind(QFileInfo(sUrl).absoluteFilePath());
    pCourant = it != oCache.constEnd() ? it->pSon : nullptr;
}

std::shared_ptr<const TSonPcm> TLecteurSon::Convertit(const TSonPcm &aSon) const
{
    const qint64 iEchantillons = aSon.NbTrames() * oFormat.sampleRate() /
        std::max(1, aSon.iFrequence) * oFormat.channelCount();
    if (iEchantillons > kMaxEchantillonsSon)
        return nullptr;
    return std::make_shared<const TSonPcm>(
        ConvertitSon(aSon, oFormat.sampleRate(), oFormat.channelCount()));
}

void TLecteurSon::Initialise(const QAudioFormat &aFormat)
{
    oFormat = aFormat;
    pMixeur = std::make_unique<TMixeurSon>(oFormat);
    pMixeur->FixeVolume(iVolume);
}

ILecteurMedia *TLecteurSon::Secours()
{
    if (!pSecours && !ChargementMedias::Disponible())
        return nullptr;
    // A media player without a picture. In the program this whole player is
    // created once the media back end is loaded, so this one need not wait.
    if (!pSecours) {
        pSecours = std::make_unique<TLecteurVideoQt>(nullptr);
        pSecours->setVolume(iVolume);
        pSecours->setLoop(bBoucle);
    }
    return pSecours.get();
}

std::shared_ptr<const TSonPcm> TLecteurSon::Charge(const QString &aChemin)
{
    const QFileInfo oInfo(aChemin);
    if (!oInfo.isFile())
        return nullptr;
    const QString sCle = oInfo.absoluteFilePath();
    const auto it = oCache.constFind(sCle);
    if (it != oCache.constEnd() && it->iTaille == oInfo.size() &&
        it->dModification == oInfo.lastModified())
        return it->pSon;

    TEntreeCache oEntree;
    oEntree.iTaille = oInfo.size();
    oEntree.dModification = oInfo.lastModified();
    QFile oFichier(aChemin);
    if (oInfo.size() <= kTailleMaxFichier && oFichier.open(QIODevice::ReadOnly)) {
        TSonPcm oSon;
        if (DecodeWav(oFichier.read(kTailleMaxFichier), oSon) == EDecodageWav::Ok) {
            oEntree.pSon = Convertit(oSon);
            // Kept to convert again when the output changes format.
            if (oEntree.pSon && oSon.vEchantillons.size() <= kMaxEchantillonsSon)
                oEntree.pSource = std::make_shared<const TSonPcm>(std::move(oSon));
        }
    }
    oCache.insert(sCle, oEntree);
    LimiteCache(sCle);
    return oEntree.pSon;
}

void TLecteurSon::LimiteCache(const QString &aGarde)
{
    qint64 iTotal = 0;
    for (const TEntreeCache &oEntree : std::as_const(oCache))
        if (oEntree.pSon)
            iTotal += oEntree.pSon->vEchantillons.size() +
                (oEntree.pSource ? oEntree.pSource->vEchantillons.size() : 0);
    for (auto it = oCache.begin(); it != oCache.end() && iTotal > kMaxEchantillonsCache;) {
        if (it.key() != aGarde && it->pSon && it->pSon != pCourant) {
            iTotal -= it->pSon->vEchantillons.size() +
                (it->pSource ? it->pSource->vEchantillons.size() : 0);
            it = oCache.erase(it);
        } else {
            ++it;
        }
    }
}

void TLecteurSon::precharge(const QString &aChemin)
{
    Charge(aChemin);
}

void TLecteurSon::stop()
{
    pMixeur->Arrete();
    if (pSecours)
        pSecours->stop();
}

void TLecteurSon::setUrl(const QString &aChemin)
{
    stop();
    sUrl = aChemin;
    pCourant = Charge(aChemin);
    bFichierPresent = QFileInfo(aChemin).isFile();
    // The media player keeps only a file that the mixer cannot take.
    const bool bParSecours = !pCourant && bFichierPresent;
    if (bParSecours || (pSecours && !pSecours->url().isEmpty())) {
        if (ILecteurMedia *pLecteur = Secours())
            pLecteur->setUrl(bParSecours ? aChemin : QString());
    }
    if (bAutoStart)
        Demarre();
}

void TLecteurSon::Demarre()
{
    if (pCourant) {
        TEtatSortieAudio::Instance().NoteSonJoue(pMixeur->Joue(pCourant));
        // The room left in the output goes to the new sound now.
        if (pSortie)
            pSortie->Reveille();
    } else if (bFichierPresent && pSecours) {
        // Started by the file: a file the media player refused stays silent.
        try {
            pSecours->play();
        } catch (const std::exception &) { }
    }
}

void TLecteurSon::play()
{
    if (!bFichierPresent)
        throw EErreur(MessageOuvertureFichier(sUrl, QStringLiteral("Fichier introuvable.")));
    if (pCourant) {
        // Started already by the URL: it goes on rather than stutter.
        if (!pMixeur->EnLecture())
            Demarre();
        return;
    }
    if (ILecteurMedia *pLecteur = Secours())
        pLecteur->play();
}

void TLecteurSon::setLoop(bool aBoucle)
{
    bBoucle = aBoucle;
    pMixeur->FixeBoucle(aBoucle);
    if (pSecours)
        pSecours->setLoop(aBoucle);
}

void TLecteurSon::setVolume(int aVolume)
{
    iVolume = std::clamp(aVolume, 0, 100);
    pMixeur->FixeVolume(iVolume);
    if (pSecours)
        pSecours->setVolume(iVolume);
}
