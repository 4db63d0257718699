#include "platform/FormatMelange.h"

#ifdef Q_OS_WIN
#include <QtCore/qt_windows.h>
#include <audioclient.h>
#include <mmdeviceapi.h>
#include <objbase.h>

namespace {

// The sub-formats of an extensible format: the format tag in the first field
// of a fixed GUID (KSDATAFORMAT_SUBTYPE_PCM, ..._IEEE_FLOAT), written here so
// that no import library is needed for two constants.
bool SousFormatEst(const GUID &aSousFormat, WORD aEtiquette)
{
    const GUID oModele = {aEtiquette, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    return IsEqualGUID(aSousFormat, oModele);
}

// Releases a COM interface when it goes out of scope.
template <typename T>
struct TCom
{
    T *p = nullptr;
    ~TCom()
    {
        if (p)
            p->Release();
    }
    T **operator&() { return &p; }
    T *operator->() const { return p; }
};

QAudioFormat FormatDepuis(const WAVEFORMATEX &aFormat)
{
    bool bFlottant = aFormat.wFormatTag == WAVE_FORMAT_IEEE_FLOAT;
    bool bEntier = aFormat.wFormatTag == WAVE_FORMAT_PCM;
    if (aFormat.wFormatTag == WAVE_FORMAT_EXTENSIBLE && aFormat.cbSize >= 22) {
        const auto &oEtendu = reinterpret_cast<const WAVEFORMATEXTENSIBLE &>(aFormat);
        // Samples that do not fill their container (24 bits in 32) are not
        // what the mixer writes.
        if (oEtendu.Samples.wValidBitsPerSample != aFormat.wBitsPerSample)
            return {};
        bFlottant = SousFormatEst(oEtendu.SubFormat, WAVE_FORMAT_IEEE_FLOAT);
        bEntier = SousFormatEst(oEtendu.SubFormat, WAVE_FORMAT_PCM);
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
    return oFormat;
}

} // namespace

QAudioFormat FormatMelangeSysteme()
{
    // Called from any thread: COM is joined for the call only when the
    // thread has not joined it yet (a thread already in another mode keeps it).
    const HRESULT hCom = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    QAudioFormat oFormat;
    {
        TCom<IMMDeviceEnumerator> pEnumerateur;
        TCom<IMMDevice> pPeripherique;
        TCom<IAudioClient> pClient;
        WAVEFORMATEX *pMelange = nullptr;
        if (SUCCEEDED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                       __uuidof(IMMDeviceEnumerator),
                                       reinterpret_cast<void **>(&pEnumerateur))) &&
            SUCCEEDED(pEnumerateur->GetDefaultAudioEndpoint(eRender, eConsole, &pPeripherique)) &&
            SUCCEEDED(pPeripherique->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                              reinterpret_cast<void **>(&pClient))) &&
            SUCCEEDED(pClient->GetMixFormat(&pMelange)) && pMelange) {
            oFormat = FormatDepuis(*pMelange);
        }
        CoTaskMemFree(pMelange);
    }
    if (SUCCEEDED(hCom))
        CoUninitialize();
    return oFormat;
}

#else

QAudioFormat FormatMelangeSysteme()
{
    return {};
}

#endif
