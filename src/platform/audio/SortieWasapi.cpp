#include "platform/audio/SortieWasapi.h"

#ifdef Q_OS_WIN

#include "platform/audio/EtatSortieAudio.h"
#include "platform/audio/SonPcm.h"
#include "platform/audio/TraceSon.h"

#include <QLoggingCategory>
#include <QString>
#include <QtCore/qt_windows.h>
#include <algorithm>
#include <audioclient.h>
#include <avrt.h>
#include <mmdeviceapi.h>
#include <objbase.h>
#include <thread>

// What the output opened, and why it reopened: QT_LOGGING_RULES="crokaltamba.audio.info=true".
Q_LOGGING_CATEGORY(lcSortieWasapi, "crokaltamba.audio", QtWarningMsg)

namespace {

// Periods below this get the thread the "Pro Audio" scheduling class.
constexpr REFERENCE_TIME kPeriodeProAudio = 10 * 10000; // 100 ns units
// Waits of the thread: while open (a stream whose events stop is reopened),
// while nothing plays (the default device is looked for again).
constexpr DWORD kAttenteOuverteMs = 200;
constexpr DWORD kAttenteFermeeMs = 500;
// A stream whose events stop, or whose queued sound is not consumed, for
// this long is reopened.
constexpr qint64 kBloqueNs = 1000LL * 1000 * 1000;

// Releases a COM interface when it goes out of scope or is replaced.
template<typename T> class TCom
{
public:
    TCom() = default;
    ~TCom() { Libere(); }
    TCom(const TCom &) = delete;
    TCom &operator=(const TCom &) = delete;
    void Libere()
    {
        if (p)
            p->Release();
        p = nullptr;
    }
    T **Adresse()
    {
        Libere();
        return &p;
    }
    void **AdresseVide() { return reinterpret_cast<void **>(Adresse()); }
    T *operator->() const { return p; }
    T *Get() const { return p; }
    explicit operator bool() const { return p != nullptr; }

private:
    T *p = nullptr;
};

// The sub-formats of an extensible format: the format tag in the first field
// of a fixed GUID (KSDATAFORMAT_SUBTYPE_PCM, ..._IEEE_FLOAT), written here so
// that no import library is needed for two constants.
bool SousFormatEst(const GUID &aSousFormat, WORD aEtiquette)
{
    const GUID oModele = {
        aEtiquette, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    return IsEqualGUID(aSousFormat, oModele);
}

// The mixer's format for a device's mix format; invalid when the mixer
// cannot write it. 24-bit samples in 32-bit containers are written as 32-bit
// integers: the device reads the high 24 bits.
QAudioFormat FormatDepuis(const WAVEFORMATEX &aFormat)
{
    bool bFlottant = aFormat.wFormatTag == WAVE_FORMAT_IEEE_FLOAT;
    bool bEntier = aFormat.wFormatTag == WAVE_FORMAT_PCM;
    if (aFormat.wFormatTag == WAVE_FORMAT_EXTENSIBLE && aFormat.cbSize >= 22) {
        const auto &oEtendu = reinterpret_cast<const WAVEFORMATEXTENSIBLE &>(aFormat);
        bFlottant = SousFormatEst(oEtendu.SubFormat, WAVE_FORMAT_IEEE_FLOAT);
        bEntier = SousFormatEst(oEtendu.SubFormat, WAVE_FORMAT_PCM);
        if (oEtendu.Samples.wValidBitsPerSample != aFormat.wBitsPerSample &&
            !(bEntier && aFormat.wBitsPerSample == 32))
            return {};
    }
    QAudioFormat oFormat;
    if (bFlottant && aFormat.wBitsPerSample == 32)
        oFormat.setSampleFormat(QAudioFormat::Float);
    else if (bEntier && aFormat.wBitsPerSample == 16)
        oFormat.setSampleFormat(QAudioFormat::Int16);
    else if (bEntier && aFormat.wBitsPerSample == 32)
        oFormat.setSampleFormat(QAudioFormat::Int32);
    else if (bEntier && aFormat.wBitsPerSample == 8)
        oFormat.setSampleFormat(QAudioFormat::UInt8);
    else
        return {};
    oFormat.setSampleRate(static_cast<int>(aFormat.nSamplesPerSec));
    oFormat.setChannelCount(aFormat.nChannels);
    if (OctetsParTrame(oFormat) != aFormat.nBlockAlign)
        return {};
    return oFormat;
}

// The device's name as the Sound panel shows it (PKEY_Device_FriendlyName,
// written here: no import library holds it).
const PROPERTYKEY kNomPeripherique = {
    {0xa45c254e, 0xdf1c, 0x4efd, {0x80, 0x20, 0x67, 0xd1, 0x46, 0xa8, 0x50, 0xe0}}, 14};

QString NomPeripherique(IMMDevice *aPeripherique)
{
    QString sNom;
    IPropertyStore *pProprietes = nullptr;
    if (SUCCEEDED(aPeripherique->OpenPropertyStore(STGM_READ, &pProprietes))) {
        PROPVARIANT oValeur;
        PropVariantInit(&oValeur);
        if (SUCCEEDED(pProprietes->GetValue(kNomPeripherique, &oValeur)) && oValeur.vt == VT_LPWSTR)
            sNom = QString::fromWCharArray(oValeur.pwszVal);
        PropVariantClear(&oValeur);
        pProprietes->Release();
    }
    return sNom;
}

// The output: one thread, started once, that waits on the stream's event,
// on a press (Reveille) and on a device change, and writes the mixer's
// frames straight into the engine's buffer. The stream is started once per
// device and never stopped: between sounds nothing is written, so a press
// goes to the front of the next period; while a sound plays at most two
// periods are queued, so that a press of the other team waits no longer.
class TSortieWasapi : public ISortieAudio, public IMMNotificationClient
{
public:
    TSortieWasapi(TMixeurSon &aMixeur, TFormatChange aChangement)
        : oMixeur(aMixeur)
        , fChangement(std::move(aChangement))
    {
        hTampon = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        hReveil = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        hReouvre = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        hFin = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        hPret = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        oFil = std::thread([this] { Boucle(); });
        // The mixer takes the device's format before the first sound is
        // decoded; a device that does not answer in time is waited for no
        // longer (its format comes with fChangement).
        WaitForSingleObject(hPret, 2000);
    }

    ~TSortieWasapi() override
    {
        SetEvent(hFin);
        if (oFil.joinable())
            oFil.join();
        for (HANDLE h : {hTampon, hReveil, hReouvre, hFin, hPret})
            CloseHandle(h);
    }

    void Reveille() override { SetEvent(hReveil); }

    // IMMNotificationClient, called on a system thread: it only wakes ours.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID aIid, void **aObjet) override
    {
        if (IsEqualIID(aIid, __uuidof(IUnknown)) ||
            IsEqualIID(aIid, __uuidof(IMMNotificationClient))) {
            *aObjet = static_cast<IMMNotificationClient *>(this);
            return S_OK;
        }
        *aObjet = nullptr;
        return E_NOINTERFACE;
    }
    // Owned by the player, not by counts: the callback is unregistered
    // before the object goes.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnDeviceStateChanged(LPCWSTR, DWORD) override
    {
        SetEvent(hReouvre);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDeviceAdded(LPCWSTR) override
    {
        SetEvent(hReouvre);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDeviceRemoved(LPCWSTR) override
    {
        SetEvent(hReouvre);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDefaultDeviceChanged(EDataFlow aFlux, ERole aRole, LPCWSTR) override
    {
        if (aFlux == eRender && aRole == eConsole)
            SetEvent(hReouvre);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY) override
    {
        return S_OK;
    }

private:
    void Boucle()
    {
        const HRESULT hCom = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        const bool bEnumerateur =
            SUCCEEDED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                       __uuidof(IMMDeviceEnumerator), pEnumerateur.AdresseVide()));
        const bool bSuivi =
            bEnumerateur && SUCCEEDED(pEnumerateur->RegisterEndpointNotificationCallback(this));
        Ouvre();
        SetEvent(hPret);
        const HANDLE attentes[] = {hFin, hReouvre, hTampon, hReveil};
        for (;;) {
            const DWORD iAttente = pClient ? kAttenteOuverteMs : kAttenteFermeeMs;
            const DWORD iReveil = WaitForMultipleObjects(4, attentes, FALSE, iAttente);
            if (iReveil == WAIT_OBJECT_0)
                break;
            if (iReveil == WAIT_OBJECT_0 + 1 || !pClient) {
                if (pClient) {
                    qCInfo(lcSortieWasapi, "périphérique changé : réouverture");
                    TraceSon::NoteReouverture("peripherique", oPassage.Attendu());
                }
                Ouvre();
                continue;
            }
            if (iReveil == WAIT_OBJECT_0 + 2)
                iEvenementNs = InstantAudioNs();
            if (!Alimente()) {
                qCInfo(lcSortieWasapi, "flux en échec ou arrêté : réouverture");
                TraceSon::NoteReouverture("en_panne", oPassage.Attendu());
                Ouvre();
            } else if (InstantAudioNs() - iEvenementNs > kBloqueNs) {
                qCInfo(lcSortieWasapi, "plus d'évènement du flux : réouverture");
                TraceSon::NoteReouverture("bloquee", oPassage.Attendu());
                Ouvre();
            }
        }
        if (bSuivi)
            pEnumerateur->UnregisterEndpointNotificationCallback(this);
        Ferme();
        pEnumerateur.Libere();
        if (hMmcss)
            AvRevertMmThreadCharacteristics(hMmcss);
        if (SUCCEEDED(hCom))
            CoUninitialize();
    }

    // Opens the current default output, closing the one before; publishes
    // what it has. False when no output could be opened.
    bool Ouvre()
    {
        Ferme();
        TCom<IMMDevice> pPeripherique;
        QString sNom;
        QAudioFormat oFormat;
        bool bOk = pEnumerateur &&
            SUCCEEDED(pEnumerateur->GetDefaultAudioEndpoint(eRender, eConsole,
                                                            pPeripherique.Adresse()));
        if (bOk) {
            sNom = NomPeripherique(pPeripherique.Get());
            bOk = InitialiseFlux(pPeripherique.Get(), oFormat);
        }
        if (bOk)
            bOk = SUCCEEDED(pClient->SetEventHandle(hTampon)) &&
                SUCCEEDED(pClient->GetBufferSize(&iTailleTampon)) &&
                SUCCEEDED(pClient->GetService(__uuidof(IAudioRenderClient), pRendu.AdresseVide()));
        if (bOk) {
            if (oFormat != oMixeur.Format()) {
                oMixeur.FixeFormat(oFormat);
                if (fChangement)
                    fChangement();
            }
            iFrequence = oFormat.sampleRate();
            iOctetsTrame = OctetsParTrame(oFormat);
            oPassage.Ouvre(oMixeur.TramesLues());
            iEcrites = 0;
            iEvenementNs = InstantAudioNs();
            bOk = SUCCEEDED(pClient->Start());
        }
        if (!bOk) {
            Ferme();
            qCInfo(lcSortieWasapi) << "aucune sortie ouverte" << sNom;
            TEtatSortieAudio::Instance().Publie(false, sNom, 0);
            return false;
        }
        qCInfo(lcSortieWasapi) << "sortie ouverte :" << sNom << oFormat << "période"
                               << iPeriodeTrames << "trames, tampon" << iTailleTampon << "trames";
        if (iPeriode100ns < kPeriodeProAudio && !hMmcss) {
            DWORD iTache = 0;
            hMmcss = AvSetMmThreadCharacteristicsW(L"Pro Audio", &iTache);
        }
        TEtatSortieAudio::Instance().Publie(true, sNom, static_cast<int>(iPeriode100ns / 10));
        return true;
    }

    // A fresh client of the device: one whose initialisation failed cannot
    // be initialised again.
    bool Active(IMMDevice *aPeripherique)
    {
        pRendu.Libere();
        return SUCCEEDED(aPeripherique->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                                 pClient.AdresseVide()));
    }

    // Initialises a stream in the device's mix format, which the mixer then
    // writes as it is; when the device refuses its own mix format (Wine's
    // PulseAudio driver does for more than two channels) or the mixer
    // cannot write it, in stereo float at the mix rate, which the engine
    // spreads over the device's channels. aFormat: what the mixer writes.
    bool InitialiseFlux(IMMDevice *aPeripherique, QAudioFormat &aFormat)
    {
        WAVEFORMATEX *pMelange = nullptr;
        if (!Active(aPeripherique) || FAILED(pClient->GetMixFormat(&pMelange)) || !pMelange)
            return false;
        qCInfo(lcSortieWasapi, "format de mélange : étiquette 0x%x, %u canaux, %lu Hz, %u bits",
               pMelange->wFormatTag, pMelange->nChannels,
               static_cast<unsigned long>(pMelange->nSamplesPerSec), pMelange->wBitsPerSample);
        aFormat = FormatDepuis(*pMelange);
        bool bOk = OctetsParTrame(aFormat) > 0 && Initialise(aPeripherique, pMelange);
        if (!bOk) {
            WAVEFORMATEXTENSIBLE oStereo {};
            oStereo.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
            oStereo.Format.nChannels = 2;
            oStereo.Format.nSamplesPerSec = pMelange->nSamplesPerSec;
            oStereo.Format.wBitsPerSample = 32;
            oStereo.Format.nBlockAlign = 2 * 4;
            oStereo.Format.nAvgBytesPerSec = oStereo.Format.nSamplesPerSec * 2 * 4;
            oStereo.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
            oStereo.Samples.wValidBitsPerSample = 32;
            oStereo.dwChannelMask = SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT;
            oStereo.SubFormat = {WAVE_FORMAT_IEEE_FLOAT,
                                 0x0000,
                                 0x0010,
                                 {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
            aFormat = FormatDepuis(oStereo.Format);
            bOk = Active(aPeripherique) &&
                InitialiseSimple(&oStereo.Format,
                                 AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM |
                                     AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY);
        }
        CoTaskMemFree(pMelange);
        return bOk;
    }

    // Initialises the stream in the mix format: the engine's smallest period
    // where the driver allows it (IAudioClient3), else the period the engine
    // runs at now (another program fixed it), else the ordinary shared
    // stream with the device's default period.
    bool Initialise(IMMDevice *aPeripherique, const WAVEFORMATEX *aFormat)
    {
        TCom<IAudioClient3> pClient3;
        if (SUCCEEDED(pClient->QueryInterface(__uuidof(IAudioClient3), pClient3.AdresseVide()))) {
            UINT32 iDefaut = 0, iFondamentale = 0, iMin = 0, iMax = 0;
            if (SUCCEEDED(pClient3->GetSharedModeEnginePeriod(aFormat, &iDefaut, &iFondamentale,
                                                              &iMin, &iMax)) &&
                iMin > 0) {
                HRESULT h = pClient3->InitializeSharedAudioStream(AUDCLNT_STREAMFLAGS_EVENTCALLBACK,
                                                                  iMin, aFormat, nullptr);
                UINT32 iPeriode = iMin;
                if (h == AUDCLNT_E_ENGINE_PERIODICITY_LOCKED) {
                    WAVEFORMATEX *pCourant = nullptr;
                    if (SUCCEEDED(pClient3->GetCurrentSharedModeEnginePeriod(&pCourant, &iPeriode)))
                        h = pClient3->InitializeSharedAudioStream(AUDCLNT_STREAMFLAGS_EVENTCALLBACK,
                                                                  iPeriode, aFormat, nullptr);
                    CoTaskMemFree(pCourant);
                }
                qCInfo(lcSortieWasapi,
                       "IAudioClient3 : périodes %u (défaut), %u (min), %u "
                       "(fondamentale) trames ; %u demandées, résultat 0x%08lx",
                       iDefaut, iMin, iFondamentale, iPeriode, static_cast<unsigned long>(h));
                if (SUCCEEDED(h)) {
                    iPeriode100ns = static_cast<REFERENCE_TIME>(iPeriode) * 10000000 /
                        static_cast<REFERENCE_TIME>(aFormat->nSamplesPerSec);
                    iPeriodeTrames = iPeriode;
                    return true;
                }
            }
            pClient3.Libere();
            if (!Active(aPeripherique))
                return false;
        }
        return InitialiseSimple(aFormat, 0);
    }

    // The ordinary event-driven shared stream, with the device's default
    // period (Wine, Windows before 10, drivers without small periods).
    bool InitialiseSimple(const WAVEFORMATEX *aFormat, DWORD aDrapeaux)
    {
        REFERENCE_TIME iDefaut = 0, iMinimum = 0;
        if (FAILED(pClient->GetDevicePeriod(&iDefaut, &iMinimum)) || iDefaut <= 0)
            iDefaut = 100000;
        const HRESULT h = pClient->Initialize(AUDCLNT_SHAREMODE_SHARED,
                                              AUDCLNT_STREAMFLAGS_EVENTCALLBACK | aDrapeaux, 0, 0,
                                              aFormat, nullptr);
        qCInfo(lcSortieWasapi,
               "IAudioClient::Initialize (%u canaux) : période %lld x 100 ns ; résultat 0x%08lx",
               aFormat->nChannels, static_cast<long long>(iDefaut), static_cast<unsigned long>(h));
        if (FAILED(h))
            return false;
        iPeriode100ns = iDefaut;
        iPeriodeTrames = static_cast<UINT32>(iDefaut * aFormat->nSamplesPerSec / 10000000);
        return true;
    }

    void Ferme()
    {
        // The stream is released, not stopped: it is gone or being replaced.
        pRendu.Libere();
        pClient.Libere();
    }

    // Writes what the mixer has, up to two periods ahead; false when the
    // stream failed (device invalidated, format changed, gone).
    bool Alimente()
    {
        UINT32 iAttente = 0;
        if (FAILED(pClient->GetCurrentPadding(&iAttente)))
            return false;
        const qint64 iMaintenant = InstantAudioNs();
        // The engine's own count of what it consumed of this stream: the
        // press's first frame has been passed once it is past it.
        const qint64 iConsomme = iEcrites - iAttente;
        if (iConsomme != iConsommeAvant) {
            iConsommeAvant = iConsomme;
            iProgresNs = iMaintenant;
        } else if (iAttente > 0 && iMaintenant - iProgresNs > kBloqueNs) {
            return false;
        }
        oPassage.Consomme(iConsomme, iMaintenant, iFrequence);
        if (!oMixeur.EnLecture())
            return true;
        const UINT32 iVoulu = std::min<UINT32>(iTailleTampon, 2 * iPeriodeTrames);
        if (iAttente >= iVoulu)
            return true;
        const UINT32 iNb = iVoulu - iAttente;
        BYTE *pDonnees = nullptr;
        if (FAILED(pRendu->GetBuffer(iNb, &pDonnees)))
            return false;
        oMixeur.Remplit(reinterpret_cast<char *>(pDonnees),
                        static_cast<qint64>(iNb) * iOctetsTrame);
        if (iAttente == 0 && iEcrites > 0)
            iProgresNs = iMaintenant;
        if (FAILED(pRendu->ReleaseBuffer(iNb, 0)))
            return false;
        iEcrites += iNb;
        const TMixeurSon::TDebut oDebut = oMixeur.DernierDebut();
        oPassage.Ecrit(oDebut.iNumero, oDebut.iTrame);
        return true;
    }

    TMixeurSon &oMixeur;
    TFormatChange fChangement;
    std::thread oFil;
    HANDLE hTampon = nullptr; // the engine wants more
    HANDLE hReveil = nullptr; // a sound was started
    HANDLE hReouvre = nullptr; // a device changed
    HANDLE hFin = nullptr;
    HANDLE hPret = nullptr; // first opening tried
    HANDLE hMmcss = nullptr;
    TCom<IMMDeviceEnumerator> pEnumerateur;
    TCom<IAudioClient> pClient;
    TCom<IAudioRenderClient> pRendu;
    UINT32 iTailleTampon = 0;
    UINT32 iPeriodeTrames = 0;
    REFERENCE_TIME iPeriode100ns = 0;
    int iFrequence = 48000;
    int iOctetsTrame = 0;
    TSuiviPassage oPassage;
    // Frames written since the opening, consumed at the last change (and
    // when).
    qint64 iEcrites = 0;
    qint64 iConsommeAvant = -1;
    qint64 iProgresNs = 0;
    qint64 iEvenementNs = 0;
};

} // namespace

std::unique_ptr<ISortieAudio> CreeSortieWasapi(TMixeurSon &aMixeur, TFormatChange aChangement)
{
    return std::make_unique<TSortieWasapi>(aMixeur, std::move(aChangement));
}

#endif
