/*
 * Turns the bytes of a WAV file into float samples, fits them to an output's rate and channel
 * count, and serves them as an endless byte stream. A sound goes through DecodeWav, then
 * ConvertitSon, then TMixeurSon::Joue, after which Remplit scales it and encodes it in the
 * output's sample format. One mutex guards the mixer's fields, so an audio thread can pull frames
 * while another thread changes the sound, volume or format. A sound must match the mixer's rate
 * and channel count when it is read, so a format change drops the current one.
 */
#include "platform/audio/SonPcm.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatFlottant = 3;
constexpr quint16 kFormatExtensible = 0xFFFE;
// These limits keep later arithmetic small: 64 channels of 8 bytes make 512 bytes a frame, and an
// accepted rate fits an int.
constexpr int kMaxCanaux = 64;
constexpr int kMaxFrequence = 1000000;

quint16 Lit16(const char *aOctets)
{
    return qFromLittleEndian<quint16>(aOctets);
}

quint32 Lit32(const char *aOctets)
{
    return qFromLittleEndian<quint32>(aOctets);
}

// Reads one sample of the given encoding as a value in [-1, 1].
float LitEchantillon(const unsigned char *p, int aOctets, bool aFlottant)
{
    if (aFlottant) {
        if (aOctets == 4) {
            float f;
            // The bits go through an integer of the same width, which settles byte order and
            // alignment. NaN and infinities become silence.
            const quint32 u = qFromLittleEndian<quint32>(p);
            std::memcpy(&f, &u, sizeof f);
            return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
        }
        double d;
        const quint64 u = qFromLittleEndian<quint64>(p);
        std::memcpy(&d, &u, sizeof d);
        return std::isfinite(d) ? static_cast<float>(std::clamp(d, -1.0, 1.0)) : 0.0f;
    }
    switch (aOctets) {
    case 1:
        // 8-bit WAV samples are unsigned around 128: 0 gives -1, 128 gives 0.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 2:
        return static_cast<qint16>(p[0] | (p[1] << 8)) / 32768.0f;
    case 3: {
        // Three bytes leave the sign bit at bit 23, so it is extended by hand: FF FF FF reads as
        // 16777215, less 16777216 gives -1.
        qint32 v = p[0] | (p[1] << 8) | (p[2] << 16);
        if (v & 0x800000)
            v -= 0x1000000;
        return v / 8388608.0f;
    }
    default: {
        const qint32 v = static_cast<qint32>(qFromLittleEndian<quint32>(p));
        return static_cast<float>(v / 2147483648.0);
    }
    }
}

} // namespace

EDecodageWav DecodeWav(const QByteArray &aDonnees, TSonPcm &aSon)
{
    // Cleared first, so that a failed decoding leaves an empty sound and not the caller's previous
    // one.
    aSon = TSonPcm();
    const qint64 iTaille = aDonnees.size();
    const char *p = aDonnees.constData();
    if (iTaille < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return EDecodageWav::PasWav;

    // The RIFF size is often wrong in the wild: the file's length is what counts.
    bool bFmt = false;
    quint16 iCodage = 0, iCanaux = 0, iBloc = 0, iBits = 0;
    quint32 iFrequence = 0;
    qint64 iDebutDonnees = -1, iTailleDonnees = 0;
    qint64 iPos = 12;
    // A padding byte can carry iPos one past the end; the signed difference then turns negative
    // and ends the walk.
    while (iTaille - iPos >= 8) {
        const char *pChunk = p + iPos;
        const qint64 iTailleChunk = Lit32(pChunk + 4);
        const qint64 iReste = iTaille - iPos - 8;
        if (std::memcmp(pChunk, "fmt ", 4) == 0) {
            if (iTailleChunk < 16 || iTailleChunk > iReste)
                return EDecodageWav::Corrompu;
            iCodage = Lit16(pChunk + 8);
            iCanaux = Lit16(pChunk + 10);
            iFrequence = Lit32(pChunk + 12);
            iBloc = Lit16(pChunk + 20);
            iBits = Lit16(pChunk + 22);
            if (iCodage == kFormatExtensible) {
                // The real encoding is the first two bytes of the sub-format GUID.
                if (iTailleChunk < 40)
                    return EDecodageWav::Corrompu;
                // The sub-format sits 24 bytes into the chunk's body and is 16 bytes long, hence
                // the minimum of 40.
                iCodage = Lit16(pChunk + 8 + 24);
            }
            bFmt = true;
        } else if (std::memcmp(pChunk, "data", 4) == 0) {
            iDebutDonnees = iPos + 8;
            // The walk stops at the data, so a "fmt " chunk placed after it is not seen and the
            // file counts as Corrompu.
            iTailleDonnees = std::min(iTailleChunk, iReste);
            break;
        } else if (iTailleChunk > iReste) {
            break;
        }
        // Chunks are padded to an even length: a body of 5 bytes advances by 8 + 5 + 1 = 14.
        iPos += 8 + iTailleChunk + (iTailleChunk & 1);
    }
    if (!bFmt || iDebutDonnees < 0)
        return EDecodageWav::Corrompu;
    if (iCodage != kFormatPcm && iCodage != kFormatFlottant)
        return EDecodageWav::NonSupporte;
    const bool bFlottant = iCodage == kFormatFlottant;
    const bool bBitsValides =
        bFlottant ? (iBits == 32 || iBits == 64) : (iBits >= 1 && iBits <= 32);
    if (!bBitsValides)
        return EDecodageWav::NonSupporte;
    // Rounded up to whole bytes: 12 bits take 2 bytes, 20 bits take 3, and the sample is scaled by
    // that full width.
    const int iOctets = (iBits + 7) / 8;
    // A block larger than its samples is accepted, the extra bytes being skipped. Past this test
    // iBloc is at least 1, so it can divide.
    if (iCanaux < 1 || iCanaux > kMaxCanaux || iFrequence < 1 || iFrequence > kMaxFrequence ||
        iBloc < iOctets * iCanaux)
        return EDecodageWav::Corrompu;

    // An incomplete last frame is dropped: 4003 bytes in blocks of 4 give 1000 frames. No data at
    // all still returns Ok, with an empty sound.
    const qint64 iTrames = iTailleDonnees / iBloc;
    aSon.iCanaux = iCanaux;
    aSon.iFrequence = static_cast<int>(iFrequence);
    aSon.vEchantillons.resize(iTrames * iCanaux);
    const auto *pDonnees = reinterpret_cast<const unsigned char *>(p + iDebutDonnees);
    float *pSortie = aSon.vEchantillons.data();
    for (qint64 t = 0; t < iTrames; ++t) {
        const unsigned char *pTrame = pDonnees + t * iBloc;
        for (int c = 0; c < iCanaux; ++c)
            *pSortie++ = LitEchantillon(pTrame + c * iOctets, iOctets, bFlottant);
    }
    return EDecodageWav::Ok;
}

TSonPcm ConvertitSon(const TSonPcm &aSon, int aFrequence, int aCanaux)
{
    TSonPcm oSortie;
    oSortie.iFrequence = aFrequence;
    oSortie.iCanaux = aCanaux;
    const qint64 iTramesSource = aSon.NbTrames();
    if (iTramesSource == 0 || aFrequence <= 0 || aCanaux <= 0 || aSon.iFrequence <= 0)
        return oSortie;

    const int iCanauxSource = aSon.iCanaux;
    // Channel value of source frame t for output channel c.
    auto Valeur = [&](qint64 t, int c) -> float {
        const float *pTrame = aSon.vEchantillons.constData() + t * iCanauxSource;
        if (iCanauxSource == aCanaux)
            return pTrame[c];
        if (iCanauxSource == 1)
            return aCanaux <= 2 || c < 2 ? pTrame[0] : 0.0f;
        if (aCanaux == 1) {
            float fSomme = 0;
            for (int k = 0; k < iCanauxSource; ++k)
                fSomme += pTrame[k];
            return fSomme / iCanauxSource;
        }
        // Channels are matched by index: from six to two, the first two are kept and the others
        // dropped.
        return c < iCanauxSource ? pTrame[c] : 0.0f;
    };

    // Rounded up so that the end is not cut: 3 frames from 44100 to 48000 Hz make 3.27, hence 4.
    const qint64 iTrames = (iTramesSource * aFrequence + aSon.iFrequence - 1) / aSon.iFrequence;
    oSortie.vEchantillons.resize(iTrames * aCanaux);
    float *pSortie = oSortie.vEchantillons.data();
    const double dPas = static_cast<double>(aSon.iFrequence) / aFrequence;
    for (qint64 i = 0; i < iTrames; ++i) {
        const double dPos = i * dPas;
        // From 24000 to 48000 Hz the step is 0.5, so output frame 3 falls at 1.5, halfway between
        // source frames 1 and 2. Beyond the last source frame both indexes meet and its value is
        // held.
        const qint64 t0 = std::min(static_cast<qint64>(dPos), iTramesSource - 1);
        const qint64 t1 = std::min(t0 + 1, iTramesSource - 1);
        const float fFraction = static_cast<float>(dPos - t0);
        for (int c = 0; c < aCanaux; ++c) {
            const float v0 = Valeur(t0, c);
            *pSortie++ = fFraction == 0.0f ? v0 : v0 + (Valeur(t1, c) - v0) * fFraction;
        }
    }
    return oSortie;
}

int OctetsParTrame(const QAudioFormat &aFormat)
{
    if (aFormat.channelCount() <= 0 || aFormat.sampleRate() <= 0)
        return 0;
    switch (aFormat.sampleFormat()) {
    case QAudioFormat::UInt8:
        return aFormat.channelCount();
    case QAudioFormat::Int16:
        return 2 * aFormat.channelCount();
    case QAudioFormat::Int32:
    case QAudioFormat::Float:
        return 4 * aFormat.channelCount();
    default:
        return 0;
    }
}

TMixeurSon::TMixeurSon(const QAudioFormat &aFormat, QObject *aParent)
    : QIODevice(aParent)
    , oFormat(aFormat)
    , iOctetsTrame(OctetsParTrame(aFormat))
{
    // Unbuffered, because read-ahead would delay a new sound behind old bytes and make iTramesLues
    // count frames nobody has taken yet.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

QAudioFormat TMixeurSon::Format() const
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    return oFormat;
}

void TMixeurSon::FixeFormat(const QAudioFormat &aFormat)
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    oFormat = aFormat;
    iOctetsTrame = OctetsParTrame(aFormat);
    // Samples at the old rate would play at the wrong speed. iTramesLues and iNumero carry on, so
    // positions noted earlier stay comparable.
    pSon.reset();
    iPosition = 0;
}

quint64 TMixeurSon::Joue(std::shared_ptr<const TSonPcm> aSon)
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    pSon = std::move(aSon);
    iPosition = 0;
    // The start is only marked here; Remplit records it, since the frame's index is known when it
    // is read. A sound replaced before any read never reaches oDebut.
    bDebutANoter = true;
    return ++iNumero;
}

qint64 TMixeurSon::TramesLues() const
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    return iTramesLues;
}

TMixeurSon::TDebut TMixeurSon::DernierDebut() const
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    return oDebut;
}

void TMixeurSon::Arrete()
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    pSon.reset();
    iPosition = 0;
}

bool TMixeurSon::EnLecture() const
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    // Remplit releases a sound that ends without looping, while a looping one stays true until it
    // is stopped or dropped.
    return pSon && iPosition < pSon->NbTrames();
}

void TMixeurSon::FixeBoucle(bool aBoucle)
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    bBoucle = aBoucle;
}

void TMixeurSon::FixeVolume(int aVolume)
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    fGain = std::clamp(aVolume, 0, 100) / 100.0f;
}

qint64 TMixeurSon::bytesAvailable() const
{
    // Endless: always at least a second of sound or silence.
    std::lock_guard<std::mutex> oGarde(oVerrou);
    // For 48 kHz stereo Int16 the second term is 4 * 48000 = 192000 bytes.
    return QIODevice::bytesAvailable() + static_cast<qint64>(iOctetsTrame) * oFormat.sampleRate();
}

namespace {

// Writes aNb samples of aSource (silence when null) scaled by aGain.
void EcritEchantillons(char *aCible, QAudioFormat::SampleFormat aFormat, const float *aSource,
                       qint64 aNb, float aGain)
{
    for (qint64 i = 0; i < aNb; ++i) {
        const float v = aSource ? std::clamp(aSource[i] * aGain, -1.0f, 1.0f) : 0.0f;
        switch (aFormat) {
        case QAudioFormat::UInt8:
            // Silence is 128 here, not 0, so the samples are written even without a source; full
            // scale runs from 1 to 255.
            aCible[i] = static_cast<char>(static_cast<quint8>(std::lround(v * 127.0f) + 128));
            break;
        case QAudioFormat::Int16: {
            const qint16 s = static_cast<qint16>(std::lround(v * 32767.0f));
            std::memcpy(aCible + i * sizeof s, &s, sizeof s);
            break;
        }
        case QAudioFormat::Int32: {
            // Computed in double: a float would round 2147483647 up to 2147483648, which overflows
            // qint32 at full scale.
            const qint32 s =
                static_cast<qint32>(std::llround(static_cast<double>(v) * 2147483647.0));
            std::memcpy(aCible + i * sizeof s, &s, sizeof s);
            break;
        }
        default:
            std::memcpy(aCible + i * sizeof v, &v, sizeof v);
            break;
        }
    }
}

} // namespace

qint64 TMixeurSon::readData(char *aDonnees, qint64 aTailleMax)
{
    return Remplit(aDonnees, aTailleMax);
}

qint64 TMixeurSon::Remplit(char *aDonnees, qint64 aTailleMax)
{
    std::lock_guard<std::mutex> oGarde(oVerrou);
    if (iOctetsTrame <= 0)
        return -1;
    // Only whole frames are written: 1023 bytes at 4 a frame give 255 frames, 1020 bytes.
    const qint64 iTrames = aTailleMax / iOctetsTrame;
    const int iCanaux = oFormat.channelCount();
    const QAudioFormat::SampleFormat eFormat = oFormat.sampleFormat();

    // An empty sound must go too: with looping on, the loop below would never advance.
    if (pSon &&
        (pSon->iCanaux != iCanaux || pSon->iFrequence != oFormat.sampleRate() ||
         pSon->NbTrames() == 0))
        pSon.reset();
    // Waits for a read that really takes a frame. iTramesLues has not moved yet, so it is the
    // index of the sound's first frame.
    if (pSon && bDebutANoter && iTrames > 0) {
        bDebutANoter = false;
        oDebut = {iNumero, iTramesLues};
    }
    qint64 iFaites = 0;
    // A short looping sound may go round several times: 100 frames into a request for 250 are
    // written as 100, 100 and 50, leaving iPosition at 50. Without looping, 150 frames of silence
    // follow.
    while (iFaites < iTrames && pSon) {
        const qint64 iNb = std::min(pSon->NbTrames() - iPosition, iTrames - iFaites);
        EcritEchantillons(aDonnees + iFaites * iOctetsTrame, eFormat,
                          pSon->vEchantillons.constData() + iPosition * iCanaux, iNb * iCanaux,
                          fGain);
        iFaites += iNb;
        iPosition += iNb;
        if (iPosition >= pSon->NbTrames()) {
            iPosition = 0;
            if (!bBoucle)
                pSon.reset();
        }
    }
    EcritEchantillons(aDonnees + iFaites * iOctetsTrame, eFormat, nullptr,
                      (iTrames - iFaites) * iCanaux, fGain);
    // Silence counts as well, so the indexes are positions in the whole stream.
    iTramesLues += iTrames;
    return iTrames * iOctetsTrame;
}

qint64 TMixeurSon::writeData(const char *, qint64)
{
    return -1;
}
