/*
 * Builds short sounds by addition and turns them into WAV bytes. A TSynthe holds one fixed-length
 * float buffer; its drawing methods each pass a per-sample function to Parcourt, which adds the
 * results in place, so voices overlap freely. Once everything is drawn, Resultat returns a copy
 * scaled to a chosen peak. Tunes go through Air, which converts beats to seconds and adds drums,
 * while the buzzers drive the synthesiser directly. A finished sound can then be shortened with
 * LimiteDuree and saved with EcritWav.
 */
#include "Sons.h"

#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class TTimbre { Marimba, Carre, Basse, Cloche };

double FrequenceNote(double aMidi)
{
    // MIDI note 69 is 440 Hz and 12 semitones double the frequency, so 81 gives 880 Hz. Fractional
    // pitches work too.
    return 440.0 * std::pow(2.0, (aMidi - 69.0) / 12.0);
}

// A small additive synthesiser: notes and drum hits are mixed into one buffer.
class TSynthe
{
public:
    explicit TSynthe(double aDuree)
        : vSon(size_t(aDuree * kFrequenceEchantillonnage), 0.0f)
    { }

    void Note(double aDebut, double aDuree, double aMidi, double aAmplitude, TTimbre aTimbre)
    {
        const double f = FrequenceNote(aMidi);
        // Time rendered after the nominal end. Adsr reaches zero 0.06 s after aDuree, whereas
        // Marimba and Cloche decay regardless of aDuree, which for them just sets where rendering
        // stops.
        const double queue = aTimbre == TTimbre::Carre ? 0.06 : 0.25;
        Parcourt(aDebut, aDuree + queue, [&](double t) {
            double e = 0.0; // envelope
            double s = 0.0; // waveform
            switch (aTimbre) {
            case TTimbre::Marimba:
                e = std::exp(-t * 6.0);
                s = std::sin(2 * kPi * f * t) +
                    0.35 * std::exp(-t * 30.0) * std::sin(2 * kPi * 4 * f * t);
                break;
            case TTimbre::Carre:
                e = Adsr(t, aDuree, 0.01, 0.06, 0.6);
                // Odd harmonics weighted 1/h are the start of a square wave's Fourier series;
                // stopping at the ninth keeps the tone softer than a true square.
                for (int h = 1; h <= 9; h += 2)
                    s += std::sin(2 * kPi * h * f * t) / h;
                s *= 0.8;
                break;
            case TTimbre::Basse:
                e = Adsr(t, aDuree, 0.008, 0.1, 0.7);
                s = std::sin(2 * kPi * f * t) + 0.4 * std::sin(4 * kPi * f * t);
                break;
            case TTimbre::Cloche:
                e = std::exp(-t * 5.0);
                // The partials at 2.76 and 5.4 times f are not whole multiples, which gives the
                // metallic colour; the higher ones fade faster, leaving a purer tone.
                s = std::sin(2 * kPi * f * t) +
                    0.5 * std::sin(2 * kPi * 2.76 * f * t) * std::exp(-t * 8.0) +
                    0.25 * std::sin(2 * kPi * 5.4 * f * t) * std::exp(-t * 14.0);
                break;
            }
            return aAmplitude * e * s;
        });
    }

    // Kick drum: a sine whose pitch falls from 130 Hz to 45 Hz.
    void GrosseCaisse(double aDebut, double aAmplitude)
    {
        // The phase is accumulated sample by sample because the frequency changes: sin(2πft) with
        // a moving f would not follow the intended pitch.
        double phase = 0.0;
        Parcourt(aDebut, 0.25, [&](double t) {
            const double f = 45.0 + 85.0 * std::exp(-t * 25.0);
            phase += 2 * kPi * f / kFrequenceEchantillonnage;
            return aAmplitude * std::exp(-t * 14.0) * std::sin(phase);
        });
    }

    // Snare or cymbal: filtered noise with an exponential decay.
    void Bruit(double aDebut, double aDuree, double aDecroissance, double aAmplitude)
    {
        // Subtracting the previous sample acts as a simple high-pass filter, so this value must
        // survive from one call of the lambda to the next.
        double precedent = 0.0;
        Parcourt(aDebut, aDuree, [&](double t) {
            const double b = Hasard();
            const double aigu = b - precedent; // brighter noise
            precedent = b;
            return aAmplitude * std::exp(-t * aDecroissance) * (0.6 * aigu + 0.4 * b);
        });
    }

    // A tone whose pitch glides from aDepart to aArrivee (Hz), made of
    // aHarmoniques harmonics, with a short attack and release.
    void Glissando(double aDebut, double aDuree, double aDepart, double aArrivee, int aHarmoniques,
                   double aAmplitude)
    {
        double phase = 0.0;
        Parcourt(aDebut, aDuree, [&](double t) {
            const double f = aDepart + (aArrivee - aDepart) * (t / aDuree);
            phase += 2 * kPi * f / kFrequenceEchantillonnage;
            double s = 0.0;
            for (int h = 1; h <= aHarmoniques; ++h)
                s += std::sin(h * phase) / h;
            // The smallest term wins: a 4 ms rise from zero, a plateau at 1, then a fall over the
            // last 80 ms. Starting and ending near zero avoids clicks.
            const double e = std::min({1.0, t / 0.004, (aDuree - t) / 0.08});
            return aAmplitude * std::max(0.0, e) * s;
        });
    }

    // The mix, scaled so that its peak is aCrete.
    TEchantillons Resultat(double aCrete = 0.89) const
    {
        // Overlapping voices can add up beyond 1, so the level is settled here from the largest
        // absolute sample. A silent buffer has peak 0 and is returned as is, avoiding a division
        // by zero.
        float crete = 0.0f;
        for (float v : vSon)
            crete = std::max(crete, std::fabs(v));
        TEchantillons son = vSon;
        if (crete > 0.0f) {
            for (float &v : son)
                v = float(v * aCrete / crete);
        }
        return son;
    }

private:
    template<typename F> void Parcourt(double aDebut, double aDuree, F aFonction)
    {
        // A negative start is moved to 0, and whatever would pass the end of the buffer is
        // dropped. aFonction receives the time since the start of its own sound and is called once
        // per sample in increasing order, which the phase and noise lambdas rely on.
        const auto debut = size_t(std::max(0.0, aDebut) * kFrequenceEchantillonnage);
        const auto n = size_t(aDuree * kFrequenceEchantillonnage);
        for (size_t i = 0; i < n && debut + i < vSon.size(); ++i)
            vSon[debut + i] += float(aFonction(double(i) / kFrequenceEchantillonnage));
    }

    static double Adsr(double t, double aDuree, double aAttaque, double aDecroissance,
                       double aMaintien)
    {
        // With attack 0.01, decay 0.06 and sustain 0.6, the level at t = 0.04 is 1 - 0.4 × 0.03 /
        // 0.06 = 0.8. The release starts from the sustain level, so aDuree should be at least
        // attack plus decay.
        if (t < aAttaque)
            return t / aAttaque;
        if (t < aAttaque + aDecroissance)
            return 1.0 - (1.0 - aMaintien) * (t - aAttaque) / aDecroissance;
        if (t < aDuree)
            return aMaintien;
        return std::max(0.0, aMaintien * (1.0 - (t - aDuree) / 0.06));
    }

    // Deterministic noise, so that every build writes the same files.
    double Hasard()
    {
        // A linear congruential generator that relies on unsigned wrap-around at 32 bits. The low
        // 8 bits, the least random ones, are dropped; the other 24 are mapped to -1 (included) up
        // to 1 (excluded).
        iGraine = iGraine * 1664525u + 1013904223u;
        return double(iGraine >> 8) / double(1u << 24) * 2.0 - 1.0;
    }

    TEchantillons vSon;
    // The state runs on from one Bruit to the next, so reordering noise calls changes the samples
    // produced.
    std::uint32_t iGraine = 12345u;
};

// A note of a tune: MIDI pitch, start and length in beats.
struct TNote
{
    double dMidi;
    double dDebut;
    double dDuree;
};

// A short tune over a beat: melody, bass, kick on every beat, snare on the
// off-beats, a cymbal on the last chord.
TEchantillons Air(double aTempo, const std::vector<TNote> &aMelodie,
                  const std::vector<TNote> &aBasse, int aNbTemps, TTimbre aTimbreMelodie)
{
    const double temps = 60.0 / aTempo;
    double fin = 0.0;
    // The melody alone sets the length, so bass or drums running later are cut. For the jingle,
    // 8.5 beats of 0.4 s make 3.4 s, plus 0.6 s for the tails.
    for (const TNote &n : aMelodie)
        fin = std::max(fin, (n.dDebut + n.dDuree) * temps);
    TSynthe s(fin + 0.6);
    for (const TNote &n : aMelodie) {
        s.Note(n.dDebut * temps, n.dDuree * temps, n.dMidi, 0.5, aTimbreMelodie);
        s.Note(n.dDebut * temps, n.dDuree * temps, n.dMidi + 12, 0.12, TTimbre::Marimba);
    }
    for (const TNote &n : aBasse)
        s.Note(n.dDebut * temps, n.dDuree * temps, n.dMidi, 0.45, TTimbre::Basse);
    for (int b = 0; b < aNbTemps; ++b) {
        s.GrosseCaisse(b * temps, 0.7);
        if (b % 2 == 1)
            s.Bruit(b * temps, 0.18, 22.0, 0.3);
    }
    // This closing hit falls on beat aNbTemps, just after the loop's last one, so callers pass the
    // beat where their final chord starts.
    s.GrosseCaisse(aNbTemps * temps, 0.8);
    s.Bruit(aNbTemps * temps, 1.2, 3.5, 0.22);
    return s.Resultat();
}

} // namespace

TEchantillons SonBuzzerKetchup()
{
    TSynthe s(0.42);
    s.Bruit(0.0, 0.05, 60.0, 0.5); // the squelch of a squeezed bottle
    s.Glissando(0.0, 0.40, 262.0, 196.0, 8, 0.55);
    s.Glissando(0.0, 0.40, 265.0, 198.0, 8, 0.45); // slightly detuned: a fatter honk
    s.GrosseCaisse(0.0, 0.6);
    return s.Resultat(0.9);
}

TEchantillons SonBuzzerMayo()
{
    TSynthe s(0.42);
    s.Note(0.0, 0.10, 84, 0.6, TTimbre::Cloche); // C6
    s.Note(0.09, 0.25, 91, 0.7, TTimbre::Cloche); // G6
    s.Note(0.09, 0.25, 79, 0.3, TTimbre::Carre); // G5 under it
    return s.Resultat(0.9);
}

TEchantillons JingleGenerique()
{
    // 150 beats per minute, C major: a rising fanfare that lands on a chord.
    const std::vector<TNote> melodie = {
        {72, 0, 0.5}, {76, 0.5, 0.5}, {79, 1, 0.5}, {84, 1.5, 1.0}, {81, 2.5, 0.5},
        {79, 3, 0.5}, {76, 3.5, 0.5}, {77, 4, 0.5}, {81, 4.5, 0.5}, {79, 5, 1.0},
        {84, 6, 2.5}, {76, 6, 2.5},   {79, 6, 2.5},
    };
    const std::vector<TNote> basse = {
        {48, 0, 1.5}, {43, 2, 1.5}, {45, 4, 1.0}, {43, 5, 1.0}, {48, 6, 2.5},
    };
    // The 6 matches the start beat of the three-note chord and of the last bass note.
    return Air(150.0, melodie, basse, 6, TTimbre::Carre);
}

TEchantillons PisteVideo(const QString &aPage)
{
    // Each round page has its own little tune: a root, a tempo and a motif
    // of scale degrees (semitones above the root), repeated and answered.
    struct TMotif
    {
        const char *sPage;
        double dRacine;
        double dTempo;
        std::vector<double> lstDegres;
        TTimbre eTimbre;
    };
    static const std::vector<TMotif> motifs = {
        {"intro", 67, 132, {0, 4, 7, 12, 7, 4}, TTimbre::Marimba},
        {"toss", 70, 160, {0, 0, 7, 5, 4, 2}, TTimbre::Carre},
        {"nuggets", 65, 144, {0, 2, 4, 7, 9, 7}, TTimbre::Marimba},
        {"sel-ou-poivre", 69, 170, {0, 3, 0, 3, 7, 10}, TTimbre::Carre},
        {"menus", 62, 126, {0, 4, 9, 7, 4, 2}, TTimbre::Marimba},
        {"addition", 64, 150, {0, 5, 7, 12, 11, 7}, TTimbre::Carre},
        {"crokal-de-la-mort", 57, 120, {0, 3, 6, 3, 0, -1}, TTimbre::Carre},
    };
    for (const TMotif &m : motifs) {
        if (aPage != QLatin1String(m.sPage))
            continue;
        std::vector<TNote> melodie;
        std::vector<TNote> basse;
        // With 6 degrees of half a beat, the motif fills beats 0 to 3, the answer runs from 3.5 to
        // 6.5, and the final chord starts at 7.
        const auto n = double(m.lstDegres.size());
        for (size_t i = 0; i < m.lstDegres.size(); ++i) {
            melodie.push_back({m.dRacine + m.lstDegres[i], double(i) * 0.5, 0.5});
            // The answer: the same motif a fourth higher.
            melodie.push_back(
                {m.dRacine + 5 + m.lstDegres[i], n * 0.5 + 0.5 + double(i) * 0.5, 0.5});
        }
        const double fin = n + 1.0;
        // Octave and fifth without a third, so the ending suits motifs with either a major or a
        // minor third.
        melodie.push_back({m.dRacine + 12, fin, 2.0});
        melodie.push_back({m.dRacine + 7, fin, 2.0});
        basse.push_back({m.dRacine - 24, 0, n * 0.5});
        // -19 is the low root (-24) raised by the same 5 semitones as the answer.
        basse.push_back({m.dRacine - 19, n * 0.5 + 0.5, n * 0.5});
        basse.push_back({m.dRacine - 24, fin, 2.0});
        return Air(m.dTempo, melodie, basse, int(fin), m.eTimbre);
    }
    return JingleGenerique();
}

void LimiteDuree(TEchantillons &aSon, double aSecondes)
{
    const auto n = size_t(aSecondes * kFrequenceEchantillonnage);
    // A sound that already fits is left untouched, with neither fade nor padding.
    if (aSon.size() <= n)
        return;
    aSon.resize(n);
    // Limiting the fade to n keeps the index in range for sounds under 0.25 s (12000 samples). The
    // loop walks backwards from the last sample, which is multiplied by 0.
    const auto fondu = std::min(n, size_t(0.25 * kFrequenceEchantillonnage));
    for (size_t i = 0; i < fondu; ++i)
        aSon[n - 1 - i] *= float(i) / float(fondu);
}

bool EcritWav(const QString &aChemin, const TEchantillons &aSon, QString &aErreur)
{
    QByteArray donnees;
    donnees.reserve(int(aSon.size() * 2));
    for (float v : aSon) {
        // Clamping comes first because a value beyond ±1 would not fit in 16 bits. The range is
        // symmetric: -1 becomes -32767.
        const auto e = std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        // WAV stores samples low byte first; splitting them by hand makes the result independent
        // of the machine's byte order.
        donnees.append(char(e & 0xFF));
        donnees.append(char((e >> 8) & 0xFF));
    }
    auto le32 = [](QByteArray &b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    auto le16 = [](QByteArray &b, std::uint16_t v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    QByteArray fichier("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header minus 8 gives 36, plus
    // the samples.
    le32(fichier, std::uint32_t(36 + donnees.size()));
    fichier.append("WAVEfmt ");
    le32(fichier, 16);
    le16(fichier, 1); // PCM
    le16(fichier, 1); // mono
    le32(fichier, kFrequenceEchantillonnage);
    le32(fichier, kFrequenceEchantillonnage * 2); // bytes per second
    le16(fichier, 2); // block size
    le16(fichier, 16); // bits per sample
    fichier.append("data");
    le32(fichier, std::uint32_t(donnees.size()));
    fichier.append(donnees);

    QSaveFile f(aChemin);
    // QSaveFile writes to a temporary file that replaces the target at commit, so a failure at any
    // of these steps leaves an existing file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(fichier) != fichier.size() || !f.commit()) {
        aErreur = f.errorString();
        return false;
    }
    return true;
}
