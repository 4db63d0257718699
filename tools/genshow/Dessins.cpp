/*
 * Paints the pictures of a quiz show with QPainter: score pages, a rules poster, a logo banner, an
 * about picture, an icon and the frames of short videos. The public functions at the end create a
 * QImage, set the render hints through Commence and build the scene from shared helpers for text,
 * rays and bottles. ChoisitPoliceTitres sets the one piece of changing shared state, the title
 * font family, so it must run before the images that should use that font. A video frame depends
 * on its page and number, not on earlier frames, so frames can be drawn in any order.
 */
#include "Dessins.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

const QColor kKetchup(200, 57, 43);
const QColor kMayo(229, 201, 55);
const QColor kNuit(28, 22, 38);
const QColor kNuitClaire(44, 35, 60);
const QColor kCreme(255, 244, 220);
const QColor kBrun(62, 36, 22);
const QColor kTrait(20, 12, 10);

// Empty means that no title font is loaded; PoliceTitre then uses its fallback.
QString sFamilleTitres;

// The fallback is set in bold to stand out as a title, whereas a loaded title font keeps its own
// weight. The size is kept at 1 or more because Qt refuses a pixel size of zero, and sizes
// computed by animations may start near it.
QFont PoliceTitre(double aPixels)
{
    QFont f =
        sFamilleTitres.isEmpty() ? QFont(QStringLiteral("DejaVu Sans")) : QFont(sFamilleTitres);
    if (sFamilleTitres.isEmpty())
        f.setBold(true);
    f.setPixelSize(std::max(1, int(aPixels)));
    return f;
}

QFont PoliceTexte(double aPixels, bool aGras = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(aGras);
    f.setPixelSize(std::max(1, int(aPixels)));
    return f;
}

// The largest font not above aFont's size whose rendering of aTexte fits aLargeur.
QFont AjusteLargeur(QFont aFont, const QString &aTexte, double aLargeur)
{
    // Goes down 2 pixels at a time and stops at 8 or below even if the text is still too wide, so
    // a very long text can overflow. The font must have a pixel size: for one set in points
    // pixelSize() is -1 and nothing would shrink.
    while (aFont.pixelSize() > 8 && QFontMetricsF(aFont).horizontalAdvance(aTexte) > aLargeur)
        aFont.setPixelSize(aFont.pixelSize() - 2);
    return aFont;
}

// Text centred in aRect, shrunk to its width, filled with aRemplissage and,
// when aEpaisseur > 0, outlined with aContour (drawn under the fill).
void Texte(QPainter &p, const QRectF &aRect, const QString &aTexte, const QFont &aFont,
           const QColor &aRemplissage, const QColor &aContour = QColor(), double aEpaisseur = 0.0)
{
    // The outline sticks out by aEpaisseur on both sides, so that room is taken off the width
    // before the font is fitted.
    const QFont f = AjusteLargeur(aFont, aTexte, aRect.width() - 2 * aEpaisseur);
    QPainterPath chemin;
    chemin.addText(0, 0, f, aTexte);
    const QFontMetricsF m(f);
    const double largeur = m.horizontalAdvance(aTexte);
    const double x = aRect.center().x() - largeur / 2;
    // addText places the baseline at y, so the baseline is shifted to centre the band from ascent
    // to descent. With an ascent of 40 and a descent of 10 it lies 15 below the centre, and the
    // band runs from -25 to +25.
    const double y = aRect.center().y() + (m.ascent() - m.descent()) / 2;
    chemin.translate(x, y);
    p.save();
    if (aEpaisseur > 0) {
        // A stroke is centred on the path, so half its width falls inside the letters and is
        // hidden by the fill drawn next. Doubling the width leaves aEpaisseur visible.
        p.setPen(QPen(aContour, 2 * aEpaisseur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(chemin);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(aRemplissage);
    p.drawPath(chemin);
    p.restore();
}

// Word-wrapped plain text, centred in aRect.
void Paragraphe(QPainter &p, const QRectF &aRect, const QString &aTexte, const QFont &aFont,
                const QColor &aCouleur)
{
    p.save();
    p.setFont(aFont);
    p.setPen(aCouleur);
    p.drawText(aRect, Qt::AlignCenter | Qt::TextWordWrap, aTexte);
    p.restore();
}

// Render hints belong to the painter, not to the image, so each new QPainter needs this call.
void Commence(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Rays around aCentre, alternating with the background, turned by aAngle degrees.
void Rayons(QPainter &p, const QPointF &aCentre, double aRayon, int aNombre, double aAngle,
            const QColor &aCouleur)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(aCouleur);
    // Counts painted and empty sectors together: 16 gives steps of 22.5 degrees and 8 painted
    // rays. aNombre should be even, or the last and first painted rays would touch.
    const double pas = 360.0 / aNombre;
    for (int i = 0; i < aNombre; i += 2) {
        QPainterPath rayon;
        rayon.moveTo(aCentre);
        // arcTo draws the line from the centre to the start of the arc by itself, and closing the
        // path adds the other side of the ray. Angles grow counterclockwise, so a growing aAngle
        // turns the rays that way.
        rayon.arcTo(QRectF(aCentre.x() - aRayon, aCentre.y() - aRayon, 2 * aRayon, 2 * aRayon),
                    aAngle + i * pas, pas);
        rayon.closeSubpath();
        p.drawPath(rayon);
    }
    p.restore();
}

// A squeeze bottle in aRect (about 1 wide for 2.2 high looks right), its body
// filled with aCouleur up to aNiveau (0..1) like a gauge.
void Bouteille(QPainter &p, const QRectF &aRect, const QColor &aCouleur, double aNiveau,
               const QString &aEtiquette = QString())
{
    const double w = aRect.width();
    const double h = aRect.height();
    // Maps fractions of aRect to painter coordinates, (0, 0) being its top left corner, so the
    // shape follows whatever size the caller asks for.
    auto pt = [&](double u, double v) {
        return QPointF(aRect.left() + u * w, aRect.top() + v * h);
    };

    QPainterPath corps;
    corps.moveTo(pt(0.25, 0.24));
    corps.lineTo(pt(0.75, 0.24));
    corps.quadTo(pt(1.0, 0.26), pt(1.0, 0.38));
    corps.lineTo(pt(1.0, 0.93));
    corps.quadTo(pt(1.0, 1.0), pt(0.88, 1.0));
    corps.lineTo(pt(0.12, 1.0));
    corps.quadTo(pt(0.0, 1.0), pt(0.0, 0.93));
    corps.lineTo(pt(0.0, 0.38));
    corps.quadTo(pt(0.0, 0.26), pt(0.25, 0.24));
    corps.closeSubpath();

    // Line thickness follows the width of the bottle but does not drop below 1.5, to stay visible
    // on small ones.
    const double trait = std::max(1.5, w * 0.035);
    p.save();
    // Nozzle and cap.
    QPolygonF bec;
    bec << pt(0.38, 0.15) << pt(0.62, 0.15) << pt(0.54, 0.0) << pt(0.46, 0.0);
    p.setPen(QPen(kTrait, trait, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kCreme);
    p.drawPolygon(bec);
    p.drawRoundedRect(QRectF(pt(0.27, 0.13), pt(0.73, 0.255)), w * 0.05, w * 0.05);

    // Body: empty part, then the sauce up to the level, then a gloss.
    p.setClipPath(corps);
    p.fillRect(aRect, QColor(255, 255, 255, 45));
    // A caller may pass more than 1, as ImageScore does for a score above 25; the bottle then
    // simply looks full.
    const double niveau = std::clamp(aNiveau, 0.0, 1.0);
    // The body starts at 0.24 of the height, so the level is spread over the remaining 0.76: level
    // 0 puts the surface at 1.0, a half at 0.62 and a full bottle at 0.24.
    const double haut = 1.0 - niveau * (1.0 - 0.24);
    p.fillRect(QRectF(pt(0.0, haut), pt(1.0, 1.0)), aCouleur);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawRoundedRect(QRectF(pt(0.12, 0.4), pt(0.24, 0.9)), w * 0.05, w * 0.05);
    // The clip to the body must end here: half of the outline's stroke lies outside the path and
    // would be cut off.
    p.setClipping(false);

    if (!aEtiquette.isEmpty()) {
        const QRectF etiquette(pt(0.1, 0.56), pt(0.9, 0.76));
        p.setPen(QPen(kTrait, trait * 0.6));
        p.setBrush(kCreme);
        p.drawRoundedRect(etiquette, w * 0.06, w * 0.06);
        Texte(p, etiquette.adjusted(w * 0.06, 0, -w * 0.06, 0), aEtiquette,
              PoliceTitre(etiquette.height() * 0.7), kBrun);
    }
    // The outline comes last so that it covers the edges of the sauce and of the label.
    p.setPen(QPen(kTrait, trait, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(corps);
    p.restore();
}

// A bottle turned by aAngle degrees around the centre of aRect.
void BouteilleTournee(QPainter &p, const QRectF &aRect, double aAngle, const QColor &aCouleur,
                      const QString &aEtiquette = QString())
{
    p.save();
    p.translate(aRect.center());
    p.rotate(aAngle);
    // The rectangle is centred on the origin, which the translation has moved to the centre of
    // aRect; the rotation therefore turns the bottle on the spot. Positive angles turn clockwise,
    // since y points down.
    Bouteille(p, QRectF(-aRect.width() / 2, -aRect.height() / 2, aRect.width(), aRect.height()),
              aCouleur, 1.0, aEtiquette);
    p.restore();
}

// Chooses dark or light text from the background's HSL lightness, the mean of its largest and
// smallest components. kMayo gives (229 + 55) / 2 = 142 and takes brown, while kKetchup gives
// about 121 and takes cream.
QColor Texte_Sur(const QColor &aFond)
{
    return aFond.lightness() > 130 ? kBrun : kCreme;
}

// Deterministic pseudo-random numbers in [0, 1), for the videos' particles.
double Hasard(std::uint32_t aGraine)
{
    // Unsigned arithmetic wraps around on overflow, which is well defined in C++ and needed here.
    // The type must stay 32 bits wide and unsigned for the same seed to keep giving the same
    // number.
    std::uint32_t x = aGraine * 2654435761u + 0x9E3779B9u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    // Keeps the low 24 bits and divides by 2 to the 24th, so 1.0 itself cannot come out.
    return double(x & 0xFFFFFF) / double(0x1000000);
}

// Fast at first, then slowing down: 0.5 gives 0.875. Clamping lets callers pass times before the
// start or after the end and get 0 or 1.
double Adoucit(double aT)
{
    const double t = std::clamp(aT, 0.0, 1.0);
    return 1.0 - std::pow(1.0 - t, 3.0);
}

// Ease-out with a small overshoot, for titles popping in.
double Rebond(double aT)
{
    // Shifted to run from -1 to 0, so that the formula gives 0 at the start and exactly 1 at the
    // end. Halfway it gives 1 + 0.25 * 0.35 = 1.0875, already past the final size.
    const double t = std::clamp(aT, 0.0, 1.0) - 1.0;
    const double s = 1.7;
    return 1.0 + t * t * ((s + 1) * t + s);
}

// Describes one video. sNom is the key that ImageVideo looks up and PagesVideo publishes;
// fAnimation gets the painter and the time in seconds, and draws between the background and the
// title.
struct TPageVideo
{
    QString sNom;
    QString sTitre;
    QString sSousTitre;
    QColor cFond;
    QColor cAccent;
    std::function<void(QPainter &, double)> fAnimation;
};

// The bottles start outside the 640-pixel frame, at x = -140 and 690, and slide in to 110 and 440
// within 1.2 s. The swing is multiplied by the same progress, so it grows as they arrive.
void AnimationGenerique(QPainter &p, double t)
{
    const double entree = Adoucit(t / 1.2);
    const double balance = std::sin(t * 5.0) * 8.0 * entree;
    BouteilleTournee(p, QRectF(-140 + 250 * entree, 150, 90, 200), -15 + balance, kKetchup,
                     QStringLiteral("K"));
    BouteilleTournee(p, QRectF(690 - 250 * entree, 150, 90, 200), 15 - balance, kMayo,
                     QStringLiteral("M"));
}

void AnimationIntro(QPainter &p, double t)
{
    p.setPen(Qt::NoPen);
    // The index serves as the seed, so a bubble keeps its column, speed and size from one frame to
    // the next. The offsets of 100 exceed the number of bubbles, so no two draws share a seed.
    for (std::uint32_t i = 0; i < 40; ++i) {
        const double x = Hasard(i) * 640;
        const double vitesse = 40 + Hasard(i + 100) * 80;
        // The bubbles rise from 380 to -40 and then start again. Both ends lie outside the
        // 360-pixel frame by more than the largest radius, 14, so the jump is not seen.
        const double y = 380 - std::fmod(Hasard(i + 200) * 400 + t * vitesse, 420);
        const double r = 4 + Hasard(i + 300) * 10;
        QColor c = i % 2 ? kKetchup : kMayo;
        c.setAlpha(170);
        p.setBrush(c);
        p.drawEllipse(QPointF(x + std::sin(t * 2 + i) * 8, y), r, r);
    }
}

void AnimationToss(QPainter &p, double t)
{
    // A coin thrown up, spinning, landing after 2.5 s on the Mayo side.
    const double duree = 2.5;
    const double u = std::min(t, duree) / duree;
    // A parabola: the coin is at 300 at the start and at the end, and peaks at 300 - 220 = 80
    // halfway. The cap on u keeps it on the ground afterwards.
    const double y = 300 - 4 * 220 * u * (1 - u);
    // The cosine stands for the spin: its sign selects the visible face and its size the apparent
    // width. Fixing it at 1 after landing leaves the coin flat with the "M" up.
    const double rotation = t < duree ? std::cos(t * 14.0) : 1.0;
    const QColor face = rotation >= 0 ? kMayo : kKetchup;
    // Seen edge-on the coin would vanish, so its horizontal radius stays at 4 or more; the letter
    // is drawn once the face is open by more than half.
    const double largeur = std::max(4.0, std::fabs(rotation) * 46);
    p.setPen(QPen(kTrait, 3));
    p.setBrush(face);
    p.drawEllipse(QPointF(320, y), largeur, 46);
    if (std::fabs(rotation) > 0.5)
        Texte(p, QRectF(320 - largeur, y - 40, 2 * largeur, 80),
              rotation >= 0 ? QStringLiteral("M") : QStringLiteral("K"), PoliceTitre(50),
              Texte_Sur(face));
}

void AnimationNuggets(QPainter &p, double t)
{
    for (int i = 0; i < 7; ++i) {
        const double x = 50 + i * 90;
        // The absolute value turns the sine into repeated bounces up from the floor at 300, and
        // the shift of 0.9 per nugget makes them ripple along the row.
        const double saut = std::fabs(std::sin(t * 3.5 + i * 0.9)) * 70;
        const QRectF n(x - 32, 300 - saut, 64, 44);
        p.save();
        // Moves the origin to the nugget's centre, rotates, then moves back; without this the
        // rotation would swing it around the corner of the image.
        p.translate(n.center());
        p.rotate(std::sin(t * 2 + i) * 15);
        p.translate(-n.center());
        p.setPen(QPen(QColor(120, 70, 20), 3));
        p.setBrush(QColor(222, 160, 60));
        p.drawRoundedRect(n, 20, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 200, 110));
        p.drawEllipse(n.adjusted(12, 8, -30, -22));
        p.restore();
    }
}

void AnimationSelPoivre(QPainter &p, double t)
{
    p.setPen(Qt::NoPen);
    for (std::uint32_t i = 0; i < 90; ++i) {
        const double x = Hasard(i + 7) * 640;
        // Grains fall from -20 to 380 and start again at the top. With a radius of 3.5 they are
        // out of sight at both ends.
        const double y =
            std::fmod(Hasard(i + 77) * 400 + t * (90 + Hasard(i + 777) * 120), 400) - 20;
        p.setBrush(i % 2 ? QColor(250, 250, 250) : QColor(15, 15, 15));
        p.drawEllipse(QPointF(x, y), 3.5, 3.5);
    }
}

void AnimationMenus(QPainter &p, double t)
{
    const QColor couleurs[3] = {QColor(0, 110, 220), QColor(0, 110, 220), kKetchup};
    for (int i = 0; i < 3; ++i) {
        // The cards start 0.35 s apart, at 0.3, 0.65 and 1.0 s. Before its start the progress is
        // clamped to 0, which leaves a card at y = 400, below the frame; it then rises to 250.
        const double entree = Adoucit((t - 0.3 - i * 0.35) / 0.8);
        const QRectF carte(60 + i * 190, 400 - 150 * entree, 140, 104);
        p.setPen(QPen(kTrait, 3));
        p.setBrush(couleurs[i]);
        p.drawRoundedRect(carte, 14, 14);
        Texte(p, carte.adjusted(6, 10, -6, -50), QStringLiteral("Menu %1").arg(i + 1),
              PoliceTitre(30), kCreme);
        Texte(p, carte.adjusted(6, 56, -6, -8),
              i < 2 ? QStringLiteral("Bleu") : QStringLiteral("Rouge"), PoliceTexte(20, true),
              kCreme);
    }
}

void AnimationAddition(QPainter &p, double t)
{
    // A receipt unrolling on the right, "+3" popping on the left.
    const double deroule = Adoucit(t / 2.0);
    const QRectF ticket(508, 10, 118, 30 + 310 * deroule);
    p.setPen(QPen(kTrait, 2));
    p.setBrush(kCreme);
    p.drawRect(ticket);
    p.setFont(PoliceTexte(13, true));
    p.setPen(kBrun);
    // Shows just the lines for which the paper has unrolled. At the start the division gives
    // -0.38, truncated to 0; at full length it gives 11, and the loop stops at 10.
    const int lignes = int((ticket.height() - 40) / 26);
    for (int i = 0; i < lignes && i < 10; ++i)
        p.drawText(QPointF(518, 36 + i * 26), QStringLiteral("Miam x3 ... +3"));
    for (int i = 0; i < 4; ++i) {
        const double debut = 0.4 + i * 0.7;
        if (t < debut)
            continue;
        // The "+3" pops in with an overshoot from the moment debut is reached. At that moment e is
        // 0, hence the + 1 in the font size below.
        const double e = Rebond((t - debut) / 0.5);
        Texte(p, QRectF(20 + i * 118, 300 - 30 * e, 110, 60), QStringLiteral("+3"),
              PoliceTitre(44 * e + 1), kMayo, kTrait, 3);
    }
}

void AnimationCrokal(QPainter &p, double t)
{
    // A slow pulse of red light and a countdown from 10 behind the title.
    const double pouls = 0.5 + 0.5 * std::sin(t * 4.0);
    QRadialGradient halo(QPointF(320, 180), 330);
    halo.setColorAt(0, QColor(200, 30, 20, int(60 + 80 * pouls)));
    halo.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 0, 640, 360), halo);
    // Loses one every 0.4 s: 10 at the start, 9 from 0.4 s, and 1 from 3.6 s onwards, where it
    // stays.
    const int chiffre = std::max(1, 10 - int(t * 2.5));
    QColor c(120, 20, 15);
    c.setAlpha(200);
    Texte(p, QRectF(0, 30, 640, 330), QString::number(chiffre), PoliceTitre(300), c);
}

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. Its order matters: PagesVideo lists the names in this order, and ImageVideo uses the
// first entry when a name is unknown.
const std::vector<TPageVideo> &Pages()
{
    static const std::vector<TPageVideo> pages = {
        {QStringLiteral("generique"), QStringLiteral("Crokal Tamba"),
         QString::fromUtf8("Le quiz qui a du goût !"), QColor(60, 20, 80), kMayo,
         AnimationGenerique},
        {QStringLiteral("intro"), QString::fromUtf8("Bienvenue à Ostrelle"),
         QStringLiteral("Ketchup contre Mayo : qui aura le plus de Miams ?"), QColor(20, 60, 110),
         kMayo, AnimationIntro},
        {QStringLiteral("toss"), QStringLiteral("Le Toss"), QStringLiteral("Qui prendra la main ?"),
         QColor(110, 60, 20), kMayo, AnimationToss},
        {QStringLiteral("nuggets"), QStringLiteral("Les Nuggets"),
         QStringLiteral("1 question, 4 propositions, 1 bonne réponse"), QColor(150, 80, 10), kCreme,
         AnimationNuggets},
        {QStringLiteral("sel-ou-poivre"), QStringLiteral("Sel ou Poivre"),
         QStringLiteral("... ou les deux ?"), QColor(90, 90, 100), kCreme, AnimationSelPoivre},
        {QStringLiteral("menus"), QStringLiteral("Les Menus"), QStringLiteral("2 Bleus - 1 Rouge"),
         QColor(20, 50, 120), kCreme, AnimationMenus},
        {QStringLiteral("addition"), QString::fromUtf8("L’Addition"),
         QString::fromUtf8("3 Miams par bonne réponse"), QColor(20, 100, 50), kMayo,
         AnimationAddition},
        {QStringLiteral("crokal-de-la-mort"), QStringLiteral("Le Crokal de la Mort"),
         QString::fromUtf8("10 questions, 10 réponses"), QColor(60, 0, 0), kKetchup,
         AnimationCrokal},
    };
    return pages;
}

} // namespace

void ChoisitPoliceTitres(const QString &aFichierPolice)
{
    // Cleared first, so an empty path or a font that cannot be loaded brings back the fallback
    // instead of keeping the previous font.
    sFamilleTitres.clear();
    if (aFichierPolice.isEmpty())
        return;
    // On failure the id is -1 and the list of families is empty, so the name stays empty. For a
    // file holding several families the first one is used.
    const int id = QFontDatabase::addApplicationFont(aFichierPolice);
    const QStringList familles = QFontDatabase::applicationFontFamilies(id);
    if (!familles.isEmpty())
        sFamilleTitres = familles.first();
}

// A team name other than "Mayo" gets the Ketchup colour, although the banner still shows the name
// as given.
QImage ImageScore(const QString &aEquipe, int aScore)
{
    const bool mayo = aEquipe == QLatin1String("Mayo");
    const QColor equipe = mayo ? kMayo : kKetchup;
    // 540x720 fits whole on a 768-pixel-high projector, where the team pages
    // show the picture at its own size; drawn on a 600x800 grid.
    QImage img(540, 720, QImage::Format_RGB32);
    QPainter p(&img);
    Commence(p);
    // From here on coordinates are on the 600x800 grid: 600 * 0.9 = 540 and 800 * 0.9 = 720.
    p.scale(0.9, 0.9);

    QLinearGradient fond(0, 0, 0, 800);
    fond.setColorAt(0, kNuit);
    fond.setColorAt(1, equipe.darker(400));
    p.fillRect(QRectF(0, 0, 600, 800), fond);

    const QRectF bandeau(24, 24, 552, 128);
    p.setPen(QPen(kTrait, 4));
    p.setBrush(equipe);
    p.drawRoundedRect(bandeau, 30, 30);
    Texte(p, bandeau.adjusted(20, 0, -20, 0), QString::fromUtf8("Équipe ") + aEquipe,
          PoliceTitre(76), Texte_Sur(equipe));

    // Dividing by 25.0 rather than 25 avoids an integer division, which would leave the bottle
    // empty up to 24. A score of 10 fills it to 0.4.
    Bouteille(p, QRectF(44, 190, 176, 470), equipe, aScore / 25.0);

    Texte(p, QRectF(230, 170, 350, 390), QString::number(aScore), PoliceTitre(330), equipe, kCreme,
          5);
    // French uses the singular for 0 as well as for 1.
    Texte(p, QRectF(230, 550, 350, 110),
          aScore <= 1 ? QStringLiteral("Miam") : QStringLiteral("Miams"), PoliceTitre(104), kCreme);

    // One dot per Miam, 25 in all.
    const double pas = 520.0 / 24.0;
    for (int i = 0; i < 25; ++i) {
        const QPointF c(40 + i * pas, 722);
        if (i < aScore) {
            p.setPen(QPen(kTrait, 2));
            p.setBrush(equipe);
        } else {
            p.setPen(QPen(QColor(120, 110, 130), 2));
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(c, 8, 8);
    }
    Texte(p, QRectF(0, 748, 600, 40), QStringLiteral("Crokal Tamba"), PoliceTitre(30),
          QColor(150, 140, 160));
    return img;
}

QImage ImageRegles()
{
    QImage img(1280, 720, QImage::Format_RGB32);
    QPainter p(&img);
    Commence(p);
    p.fillRect(img.rect(), kNuit);
    Rayons(p, QPointF(640, 420), 1000, 28, 0, QColor(36, 29, 50));

    Texte(p, QRectF(0, 8, 1280, 100), QStringLiteral("Crokal Tamba"), PoliceTitre(86), kMayo,
          kKetchup, 5);
    Texte(p, QRectF(0, 104, 1280, 40),
          QString::fromUtf8("D'abord le Toss, puis quatre épreuves et la grande finale !"),
          PoliceTexte(28, true), kCreme);

    // The two teams on each side.
    struct TEquipeAffiche
    {
        QString sNom;
        QColor cCouleur;
        QString sTouche;
        double dX;
    };
    const TEquipeAffiche equipes[2] = {
        {QStringLiteral("Ketchup"), kKetchup, QStringLiteral("R"), 30},
        {QStringLiteral("Mayo"), kMayo, QStringLiteral("Y"), 1000}};
    // The cards share one layout and differ by dX alone. The bottle is 100 wide in a card of 250,
    // hence the offset of 75 that centres it.
    for (const TEquipeAffiche &e : equipes) {
        const QRectF carte(e.dX, 160, 250, 430);
        p.setPen(QPen(e.cCouleur, 6));
        p.setBrush(kNuitClaire);
        p.drawRoundedRect(carte, 28, 28);
        Texte(p, QRectF(e.dX, 172, 250, 40), QString::fromUtf8("Équipe"), PoliceTitre(34), kCreme);
        Texte(p, QRectF(e.dX, 210, 250, 60), e.sNom, PoliceTitre(56), e.cCouleur, kTrait, 3);
        Bouteille(p, QRectF(e.dX + 75, 280, 100, 220), e.cCouleur, 1.0);
        Texte(p, QRectF(e.dX, 515, 250, 50), QStringLiteral("Buzzer : touche ") + e.sTouche,
              PoliceTexte(22, true), kCreme);
    }

    // The four middle rounds.
    struct TEpreuve
    {
        QString sNom;
        QString sRegle;
        QColor cCouleur;
    };
    const TEpreuve epreuves[4] = {
        {QStringLiteral("Nuggets"),
         QString::fromUtf8("4 propositions au choix.\n1 Miam par bonne réponse."),
         QColor(255, 128, 64)},
        {QStringLiteral("Sel ou Poivre"),
         QString::fromUtf8("Rapidité ! 1 Miam,\nsinon pour l'adversaire."), QColor(192, 192, 192)},
        {QStringLiteral("Menus"),
         QString::fromUtf8("2 Bleus - 1 Rouge.\n1 Miam par bonne réponse."), QColor(0, 128, 255)},
        {QStringLiteral("Addition"),
         QString::fromUtf8("Rapidité ! 3 Miams,\nsinon pour l'adversaire."), QColor(48, 157, 45)},
    };
    for (int i = 0; i < 4; ++i) {
        // The remainder gives the column and the integer division the row: i = 3 lands at x = 650,
        // y = 320. The two columns span 310 to 970, the same as the final round's box.
        const QRectF boite(310 + (i % 2) * 340, 160 + (i / 2) * 160, 320, 145);
        p.setPen(QPen(kTrait, 4));
        p.setBrush(epreuves[i].cCouleur);
        p.drawRoundedRect(boite, 22, 22);
        const QColor texte = Texte_Sur(epreuves[i].cCouleur);
        p.setPen(QPen(kTrait, 3));
        p.setBrush(kCreme);
        p.drawEllipse(QPointF(boite.left() + 34, boite.top() + 34), 22, 22);
        Texte(p, QRectF(boite.left() + 12, boite.top() + 12, 44, 44), QString::number(i + 1),
              PoliceTitre(32), kBrun);
        Texte(p, QRectF(boite.left() + 60, boite.top() + 8, boite.width() - 70, 56),
              epreuves[i].sNom, PoliceTitre(44), texte);
        // These rules contain line breaks and may wrap, which the path-based Texte does not
        // handle, so they are drawn as plain text.
        Paragraphe(p, QRectF(boite.left() + 10, boite.top() + 66, boite.width() - 20, 72),
                   epreuves[i].sRegle, PoliceTexte(18, true), texte);
    }

    // The final round.
    const QRectF finale(310, 490, 660, 100);
    // The gradient uses painter coordinates, not ones relative to the box, so its ends are taken
    // from the box itself.
    QLinearGradient rouge(finale.topLeft(), finale.bottomLeft());
    rouge.setColorAt(0, QColor(150, 20, 15));
    rouge.setColorAt(1, QColor(70, 5, 5));
    p.setPen(QPen(kMayo, 4));
    p.setBrush(rouge);
    p.drawRoundedRect(finale, 22, 22);
    Texte(p, QRectF(finale.left(), finale.top() + 4, finale.width(), 56),
          QStringLiteral("Finale : le Crokal de la Mort"), PoliceTitre(44), kCreme, kTrait, 2);
    Texte(p, QRectF(finale.left(), finale.top() + 58, finale.width(), 34),
          QString::fromUtf8("10 questions, puis les 10 réponses dans l'ordre !"),
          PoliceTexte(22, true), kMayo);

    Texte(p, QRectF(0, 620, 1280, 50),
          QString::fromUtf8(
              "Une bonne réponse rapporte des Miams : chaque équipe compte de 0 à 25 Miams."),
          PoliceTexte(26, true), kCreme);
    Texte(p, QRectF(0, 668, 1280, 40),
          QString::fromUtf8("Le Grand Miam arbitre. Bonne dégustation !"), PoliceTitre(34), kMayo);
    return img;
}

QImage ImageLogo()
{
    // Opaque black: the banner sits at the bottom of the black score page.
    QImage img(1200, 173, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    Commence(p);
    // The bottles mirror each other: 1200 - 150 - 66 = 984, with opposite angles. A change to one
    // side has to be repeated on the other.
    BouteilleTournee(p, QRectF(150, 12, 66, 150), -18, kKetchup);
    BouteilleTournee(p, QRectF(984, 12, 66, 150), 18, kMayo);
    Texte(p, QRectF(240, 0, 720, 130), QStringLiteral("Crokal Tamba"), PoliceTitre(120), kMayo,
          kKetchup, 6);
    Texte(p, QRectF(240, 128, 720, 40),
          QString::fromUtf8("Ketchup contre Mayo, le quiz qui a du goût"), PoliceTexte(24, true),
          kCreme);
    return img;
}

QImage ImageApropos()
{
    QImage img(480, 300, QImage::Format_RGB32);
    QPainter p(&img);
    Commence(p);
    p.fillRect(img.rect(), kNuit);
    // The radius of 400 must exceed the distance from the centre to the farthest corner, about
    // 306, so that the ends of the rays stay out of sight.
    Rayons(p, QPointF(240, 110), 400, 20, 0, QColor(40, 32, 56));
    BouteilleTournee(p, QRectF(170, 20, 62, 150), -22, kKetchup);
    BouteilleTournee(p, QRectF(248, 20, 62, 150), 22, kMayo);
    Texte(p, QRectF(0, 175, 480, 80), QStringLiteral("Crokal Tamba"), PoliceTitre(66), kMayo,
          kKetchup, 4);
    Texte(p, QRectF(0, 252, 480, 34), QString::fromUtf8("Le quiz de la prévention des risques"),
          PoliceTexte(20, true), kCreme);
    return img;
}

QImage ImageIcone()
{
    // This format has an alpha channel, so the area outside the rounded square can stay
    // transparent. The fill is required because a new QImage holds undefined pixels.
    QImage img(256, 256, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    Commence(p);
    p.setPen(QPen(kMayo, 8));
    p.setBrush(kNuit);
    // The 8-pixel border is centred on the edge and reaches from 4 to 252, so it is not cut by the
    // image.
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
    // The two bottles overlap between x = 122 and 134, so the order decides which one is in front:
    // the yellow one.
    BouteilleTournee(p, QRectF(58, 34, 76, 180), -20, kKetchup);
    BouteilleTournee(p, QRectF(122, 34, 76, 180), 20, kMayo);
    return img;
}

// Built once from Pages, so the names handed out are the ones that ImageVideo recognises, in the
// same order.
const QStringList &PagesVideo()
{
    static const QStringList noms = [] {
        QStringList l;
        for (const TPageVideo &page : Pages())
            l << page.sNom;
        return l;
    }();
    return noms;
}

QImage ImageVideo(const QString &aPage, int aImage)
{
    const auto &pages = Pages();
    const auto trouvee = std::find_if(pages.begin(), pages.end(),
                                      [&](const TPageVideo &pg) { return pg.sNom == aPage; });
    // An unknown name does not fail: the first page is drawn instead. The table must therefore not
    // be empty.
    const TPageVideo &page = trouvee == pages.end() ? pages.front() : *trouvee;
    // Time is computed from the frame number, counted from 0, rather than accumulated, so rounding
    // errors do not build up. The conversion to double keeps the fraction of a second.
    const double t = double(aImage) / kImagesParSeconde;

    QImage img(640, 360, QImage::Format_RGB32);
    QPainter p(&img);
    Commence(p);
    p.fillRect(img.rect(), page.cFond.darker(220));
    QColor rayon = page.cFond;
    rayon.setAlpha(160);
    Rayons(p, QPointF(320, 180), 800, 16, t * 25.0, rayon);

    // Drawn before the title so that the title stays readable on top. An animation may leave its
    // pen and brush on the painter, since Texte sets its own.
    page.fAnimation(p, t);

    const double echelle = Rebond(t / 0.8);
    // At the very start the scale is almost 0, which would give a matrix that cannot be inverted
    // and nothing to see, so the title is skipped.
    if (echelle > 0.01) {
        p.save();
        // Moving to the title's centre before scaling makes it grow in place; its rectangle is
        // therefore centred on (0, 0).
        p.translate(320, 120);
        p.scale(echelle, echelle);
        Texte(p, QRectF(-310, -60, 620, 120), page.sTitre, PoliceTitre(70), page.cAccent, kTrait,
              5);
        p.restore();
    }
    // The subtitle starts when the title has settled, at 0.8 s, and is complete at 1.4 s. At 1.1 s
    // it is half visible, with the band at alpha 75.
    const double apparition = std::clamp((t - 0.8) / 0.6, 0.0, 1.0);
    if (apparition > 0) {
        QColor bande(0, 0, 0, int(150 * apparition));
        p.fillRect(QRectF(0, 198, 640, 48), bande);
        QColor texte = kCreme;
        texte.setAlphaF(float(apparition));
        Texte(p, QRectF(10, 198, 620, 48), page.sSousTitre, PoliceTexte(26, true), texte);
    }
    // Fade in from black.
    const double noir = 1.0 - std::clamp(t / 0.3, 0.0, 1.0);
    // Painted last to cover the whole scene: frame 0 is entirely black, and the veil is gone after
    // 0.3 s.
    if (noir > 0)
        p.fillRect(img.rect(), QColor(0, 0, 0, int(255 * noir)));
    return img;
}
