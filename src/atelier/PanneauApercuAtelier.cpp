/*
 * Shows a three-tab preview of the show from the workshop's model: the chosen card with the menus
 * page, the video of a settings section, and the score thumbnails. The Montre methods choose what
 * is shown or bring a tab forward, and Actualise redraws from the stored choice and the model's
 * present state. The menus page is a hidden widget laid out at projector size, grabbed as a
 * picture, framed where a line is too long, then scaled down. The video player and the thumbnails
 * are kept between refreshes and renewed only when the video's path, or a picture's date or size,
 * changes.
 */
#include "atelier/PanneauApercuAtelier.h"

#include "atelier/ImagesScore.h"
#include "catalogues/AtelierSpectacle.h"
#include "catalogues/Catalogue.h"
#include "catalogues/FormatMedia.h"
#include "catalogues/Menus.h"
#include "console/PanneauBilan.h"
#include "display/PageMenus.h"
#include "platform/ChargementMedias.h"
#include "platform/EcranVideo.h"
#include "platform/Plateforme.h"
#include "util/CheminsMedias.h"

#include <QApplication>
#include <QAudioOutput>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMediaPlayer>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Stands in while oPolice has no family yet, so that the page can be laid out before the show has
// its font file. Widths measured at that time depend on whether this family is installed.
const QString kFamillePoliceAffichage = QStringLiteral("Horseshoes and Lemonade");
// The menus page is shown at a quarter of the projector's size.
constexpr int kReduction = 4;
// A twelfth of the 540 x 720 drawn pictures (540 / 12 = 45, 720 / 12 = 60), so these fill a
// thumbnail exactly.
constexpr int kLargeurVignette = 45;
constexpr int kHauteurVignette = 60;

// Wrapping is on by default because captions and messages can be longer than the panel is wide; a
// caller that needs a single line turns it off afterwards.
QLabel *Etiquette(QWidget *aParent, const char *aNom, const QString &aAccessible)
{
    auto *pLabel = new QLabel(aParent);
    pLabel->setObjectName(QString::fromLatin1(aNom));
    pLabel->setAccessibleName(aAccessible);
    pLabel->setWordWrap(true);
    return pLabel;
}

// The round name and kind of menu of a round key (MenusR: "Menus", red).
bool EpreuveDeCle(const QString &aCleEpreuve, QString &aNom, bool &aBleu)
{
    // Works backwards from the key: each round name is tried with both colours until
    // DonneCleEpreuve builds the same key, so its format is not repeated here. Blue is tried
    // first, so a key that did not depend on the colour would come out as blue. Without a match,
    // aNom and aBleu keep the caller's values.
    for (const QString &sNom : NomsEpreuves()) {
        for (const bool bBleu : {true, false}) {
            if (DonneCleEpreuve(sNom, bBleu) == aCleEpreuve) {
                aNom = sNom;
                aBleu = bBleu;
                return true;
            }
        }
    }
    return false;
}

// A text file of the workshop as the program reads it: name/value lines.
TListeNomValeur EnListe(const TDocumentTexte &aDocument)
{
    // The lines go in unchanged and in file order, so a lookup by name meets lines with the same
    // name in the order they have in the file.
    QStringList lstLignes;
    for (int i = 0; i < aDocument.Count(); ++i)
        lstLignes.append(aDocument.Ligne(i));
    return TListeNomValeur(lstLignes);
}

} // namespace

// The order in which the tabs are added matters: MontreCarte selects index 0, and
// MontreImagesScore and ActualiseImagesScore count on index 2 for the score pictures. A new tab
// placed before those would send them to the wrong page. Actualise comes last because it writes to
// labels and lists created along the way.
TPanneauApercuAtelier::TPanneauApercuAtelier(TAtelierSpectacle &aModele, QWidget *aParent)
    : QWidget(aParent)
    , oModele(aModele)
{
    setObjectName(QStringLiteral("pnlApercu"));
    auto *oColonne = new QVBoxLayout(this);
    oColonne->setContentsMargins(0, 0, 0, 0);
    tabsApercu = new QTabWidget(this);
    tabsApercu->setObjectName(QStringLiteral("tabsApercu"));
    tabsApercu->setAccessibleName(QStringLiteral("Aperçu"));
    oColonne->addWidget(tabsApercu);

    // The card and the menus page.
    auto *pgCarte = new QWidget(tabsApercu);
    auto *oCarte = new QVBoxLayout(pgCarte);
    lblLegendeCarte = Etiquette(pgCarte, "lblLegendeCarte", QStringLiteral("Carte choisie"));
    lblApercuCarte =
        Etiquette(pgCarte, "lblApercuCarte", QStringLiteral("Carte telle que la console la liste"));
    // The card imitates one row of a list, so it stays on one line; a longer text is cut at the
    // fixed width.
    lblApercuCarte->setWordWrap(false);
    // The competence's colour is set as the palette's Window colour, which a label paints only
    // when it fills its own background.
    lblApercuCarte->setAutoFillBackground(true);
    lblApercuCarte->setFrameShape(QFrame::Box);
    lblApercuCarte->setFont(QApplication::font());
    lblApercuCarte->setFixedWidth(120);
    auto *lblTitreMenus =
        Etiquette(pgCarte, "lblTitrePageMenus", QStringLiteral("Titre de la page des menus"));
    lblTitreMenus->setText(
        QStringLiteral("Page « Détails menus » sur l'écran du public (%1 × %2) :")
            .arg(kLargeurProjecteur)
            .arg(kHauteurProjecteur));
    lblApercuMenus = Etiquette(pgCarte, "lblApercuMenus",
                               QStringLiteral("Page Détails menus sur l'écran du public"));
    // A quarter of the projector on each side: 1920 / 4 = 480 by 1080 / 4 = 270.
    lblApercuMenus->setFixedSize(kLargeurProjecteur / kReduction, kHauteurProjecteur / kReduction);
    lblTitresTropLongs = Etiquette(pgCarte, "lblTitresTropLongs",
                                   QStringLiteral("Titres trop longs pour leur ligne"));
    // Menu titles come from the show's files. As plain text, a title that contains something like
    // a tag is shown as typed instead of being read as rich text.
    lblTitresTropLongs->setTextFormat(Qt::PlainText);
    oCarte->addWidget(lblLegendeCarte);
    oCarte->addWidget(lblApercuCarte);
    oCarte->addSpacing(8);
    oCarte->addWidget(lblTitreMenus);
    oCarte->addWidget(lblApercuMenus);
    oCarte->addWidget(lblTitresTropLongs);
    oCarte->addStretch(1);
    tabsApercu->addTab(pgCarte, QStringLiteral("Carte et menus"));

    // The page's video.
    pgVideo = new QWidget(tabsApercu);
    auto *oVideo = new QVBoxLayout(pgVideo);
    lblApercuVideo = Etiquette(pgVideo, "lblApercuVideo", QStringLiteral("Vidéo de l'étape"));
    // The text contains file and section names, which must not be read as rich text either.
    lblApercuVideo->setTextFormat(Qt::PlainText);
    btnLireVideo = new QPushButton(QStringLiteral("Lire"), pgVideo);
    btnLireVideo->setObjectName(QStringLiteral("btnLireVideo"));
    btnLireVideo->setAccessibleName(QStringLiteral("Lire la vidéo"));
    // In a dialog, an auto-default button could be pressed by the Enter key and start the video
    // unasked.
    btnLireVideo->setAutoDefault(false);
    connect(btnLireVideo, &QPushButton::clicked, this, &TPanneauApercuAtelier::btnLireVideoClick);
    oVideo->addWidget(lblApercuVideo);
    oVideo->addWidget(btnLireVideo, 0, Qt::AlignLeft);
    oVideo->addStretch(1);
    tabsApercu->addTab(pgVideo, QStringLiteral("Vidéo"));

    // The score pictures.
    auto *pgImages = new QWidget(tabsApercu);
    auto *oImages = new QVBoxLayout(pgImages);
    for (const QString &sEquipe : {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}) {
        auto *pTitre = new QLabel(sEquipe, pgImages);
        auto *pListe = new QListWidget(pgImages);
        pListe->setObjectName(QStringLiteral("lstImagesScore_") + sEquipe);
        pListe->setAccessibleName(QStringLiteral("Images de score de ") + sEquipe);
        pListe->setViewMode(QListView::IconMode);
        pListe->setFlow(QListView::LeftToRight);
        pListe->setWrapping(true);
        pListe->setResizeMode(QListView::Adjust);
        pListe->setMovement(QListView::Static);
        pListe->setIconSize(QSize(kLargeurVignette, kHauteurVignette));
        pListe->setSelectionMode(QAbstractItemView::NoSelection);
        pTitre->setBuddy(pListe);
        oImages->addWidget(pTitre);
        oImages->addWidget(pListe, 1);
        // The key is the team name that CheminImageScore receives later, so it must stay the name
        // used in the picture paths, not a translated label.
        mapImagesScore.insert(sEquipe, pListe);
    }
    tabsApercu->addTab(pgImages, QStringLiteral("Images de score"));
    // The pictures are skipped while their tab is hidden, so coming to the tab is what brings them
    // up to date.
    connect(tabsApercu, &QTabWidget::currentChanged, this, [this] { ActualiseImagesScore(); });

    Actualise();
}

// Stopping can emit playbackStateChanged, whose handler writes on the Play button, so it must
// happen while the page's widgets still exist. The video surface is a child of pgVideo and goes
// later, with the other child widgets.
TPanneauApercuAtelier::~TPanneauApercuAtelier()
{
    // The player first: it draws into the video surface.
    if (pLecteur)
        pLecteur->stop();
    pLecteur.reset();
}

// The choice is stored before the refresh because both refresh methods read it from the fields.
// The menus page is redone too, since a chosen menu card takes the place of the default one there.
void TPanneauApercuAtelier::MontreCarte(const QString &aCleEpreuve, int aLigne)
{
    sCleEpreuve = aCleEpreuve;
    iLigneCarte = aLigne;
    ActualiseCarte();
    ActualisePageMenus();
    // Only a real card brings its tab forward; clearing the choice with 0 leaves the user on the
    // tab being looked at.
    if (aLigne > 0)
        tabsApercu->setCurrentIndex(0);
}

// Like MontreCarte, an empty section clears the preview without changing tabs, and only a real
// section brings the video page forward.
void TPanneauApercuAtelier::MontreSection(const QString &aSection)
{
    sSection = aSection;
    ActualiseVideo();
    if (!aSection.isEmpty())
        tabsApercu->setCurrentWidget(pgVideo);
}

void TPanneauApercuAtelier::MontreImagesScore()
{
    // Changing tab emits currentChanged, which reads the pictures. If the tab is already current
    // there is no signal, and a caller that has just made files must call ActualiseImagesScore
    // itself.
    tabsApercu->setCurrentIndex(2);
}

// May be called after every edit: a video whose path is unchanged keeps playing, and pictures are
// checked only while their tab is shown.
void TPanneauApercuAtelier::Actualise()
{
    ActualiseCarte();
    ActualisePageMenus();
    ActualiseVideo();
    ActualiseImagesScore();
}

// Goes through the same two steps as the console: the chosen line alone gives the text listed,
// then the key built from that text is looked up in the whole catalogue to find the competence and
// its colour. A line can therefore show a text and still fail the second step, which gives the
// blank row.
void TPanneauApercuAtelier::ActualiseCarte()
{
    const TDocumentTexte &oDocument = oModele.Etat().docCartes;
    QString sNomEpreuve;
    bool bBleu = true;
    // Lines are counted from 1, so line n is Ligne(n - 1) and 0 means no card. The upper bound is
    // checked each time because the catalogue may have lost lines since the card was chosen.
    if (iLigneCarte <= 0 || iLigneCarte > oDocument.Count() ||
        !EpreuveDeCle(sCleEpreuve, sNomEpreuve, bBleu)) {
        lblApercuCarte->clear();
        lblApercuCarte->setPalette(QPalette());
        lblLegendeCarte->setText(
            QStringLiteral("Choisissez une carte pour la voir telle que la console la liste."));
        return;
    }
    // The item that the console lists for this line, and its colour as the
    // console draws it: from the first line of the key it builds.
    const QString sItem =
        ItemsCartesEpreuve(TListeNomValeur({oDocument.Ligne(iLigneCarte - 1)}), sCleEpreuve)
            .value(0);
    const TListeNomValeur oCartes = EnListe(oDocument);
    const QString sCle = DonneCleCarte(sNomEpreuve, bBleu, sItem);
    // The search covers the whole catalogue, not just the chosen line: if two lines give the same
    // key, both previews take the competence of the line found here. A missing key gives -1 and an
    // empty competence, handled below as a blank row.
    const int iCarte = oCartes.IndexOfName(sCle);
    const QString sCompetence = iCarte >= 0 ? oCartes.ValueFromIndex(iCarte) : QString();
    QPalette oPalette = lblApercuCarte->palette();
    QString sLegende = QStringLiteral("Carte ") + sCle +
        QStringLiteral(" dans la liste de la "
                       "console :");
    if (sCompetence.isEmpty()) {
        // The console draws nothing for it.
        lblApercuCarte->clear();
        // Base is the background of an item view, so the label looks like an empty list row.
        oPalette.setColor(QPalette::Window, palette().color(QPalette::Base));
        sLegende += QStringLiteral(" une ligne vide (la console ne retrouve pas sa compétence)");
    } else {
        // An unknown competence gives an invalid colour. The card's text is still shown then, on
        // the plain list background, and the caption says why it has no colour.
        const QColor cCompetence = CouleurCompetence(sCompetence);
        lblApercuCarte->setText(sItem);
        oPalette.setColor(QPalette::Window,
                          cCompetence.isValid() ? cCompetence : palette().color(QPalette::Base));
        // Text is the palette's partner for Base; the label would otherwise use WindowText, which
        // is meant for window backgrounds.
        oPalette.setColor(QPalette::WindowText, palette().color(QPalette::Text));
        sLegende += QStringLiteral(" ") + sCompetence +
            (cCompetence.isValid() ? QString()
                                   : QStringLiteral(" (compétence inconnue, sans "
                                                    "couleur)"));
    }
    lblApercuCarte->setPalette(oPalette);
    lblLegendeCarte->setText(sLegende);
    // The colour and the text are put into words for screen readers, including the text of a row
    // that is drawn blank.
    lblApercuCarte->setAccessibleDescription(sLegende + QStringLiteral(" « ") + sItem +
                                             QStringLiteral(" »"));
}

// Fills three menu lines on the hidden page, draws the page into the preview, then measures every
// numbered menu for the list of long titles. The drawing has to come first, because the measuring
// borrows the first line's label.
void TPanneauApercuAtelier::ActualisePageMenus()
{
    // The display font, once the show has one.
    if (oPolice.Famille().isEmpty() &&
        oPolice.Enregistre(oModele.Dossier() + QStringLiteral("font/horseshoeslemonade.ttf")))
        pPageMenus.reset();
    if (!pPageMenus) {
        // It has no parent and is never shown, so no layout or window decides its size: the resize
        // below fixes it at 1920 x 1080 whatever the workshop's screen.
        pPageMenus = std::make_unique<QWidget>();
        QPalette oPalette = pPageMenus->palette();
        oPalette.setColor(QPalette::Window, Qt::black);
        pPageMenus->setPalette(oPalette);
        pPageMenus->setAutoFillBackground(true);
        pPageMenus->resize(kLargeurProjecteur, kHauteurProjecteur);
        const QString sFamille =
            oPolice.Famille().isEmpty() ? kFamillePoliceAffichage : oPolice.Famille();
        pLigne1 = CreeLigneMenu(pPageMenus.get(), QStringLiteral("Label1"), QString(), sFamille);
        pLigne2 = CreeLigneMenu(pPageMenus.get(), QStringLiteral("Label2"), QString(), sFamille);
        pLigne3 = CreeLigneMenu(pPageMenus.get(), QStringLiteral("Label3"), QString(), sFamille);
    }

    // The titles as the display finds them, for the menu cards in file order.
    const TListeNomValeur oMenus = EnListe(oModele.Etat().docMenus);
    // iLigne counts from 1 like iLigneCarte, so the two can be compared directly: a card whose
    // model line is 6 is stored as 7.
    struct TMenu
    {
        QString sCle;
        int iLigne;
        QString sTitre;
    };
    QList<TMenu> lstBleus, lstRouges;
    for (const bool bBleu : {true, false}) {
        const QString sCleEpreuveMenu = DonneCleEpreuve(QStringLiteral("Menus"), bBleu);
        for (const TAtelierSpectacle::TCarte &oCarte : oModele.Cartes(sCleEpreuveMenu)) {
            // A negative number marks a card without a usable number; no key can be made for it,
            // so it has no title to look up.
            if (oCarte.iNumero < 0)
                continue;
            const QString sCle =
                DonneCleCarte(QStringLiteral("Menus"), bBleu, QString::number(oCarte.iNumero));
            (bBleu ? lstBleus : lstRouges).append({sCle, oCarte.iLigne + 1, oMenus.Value(sCle)});
        }
    }

    // A game's page: the chosen menu in its line, the others from the first
    // menus of the catalogue (the second blue one after the first).
    auto Indice = [this](const QList<TMenu> &aMenus) {
        // Gives the place of the chosen card in the list, or 0 when the chosen card is of the
        // other colour, of another round, or absent. Callers must check for an empty list before
        // using the result.
        for (int i = 0; i < aMenus.size(); ++i) {
            if (aMenus.at(i).iLigne == iLigneCarte)
                return i;
        }
        return 0;
    };
    const int iBleu = Indice(lstBleus);
    pLigne1->setText(lstBleus.isEmpty() ? QStringLiteral("Menu 1 : cordon bleu")
                                        : DonneTexteMenu(true, 1, lstBleus.at(iBleu).sTitre));
    // The second blue menu is the one after the first and wraps round: with three blue menus and
    // the last chosen, (2 + 1) % 3 = 0 gives the first one. The size test comes before the
    // remainder, which would divide by zero on an empty list, and keeps a single menu from
    // appearing twice.
    pLigne2->setText(
        lstBleus.size() < 2
            ? QStringLiteral("Menu 2 : cordon bleu")
            : DonneTexteMenu(true, 2, lstBleus.at((iBleu + 1) % lstBleus.size()).sTitre));
    pLigne3->setText(lstRouges.isEmpty()
                         ? QStringLiteral("Menu 3 : cordon rouge")
                         : DonneTexteMenu(false, 0, lstRouges.at(Indice(lstRouges)).sTitre));
    // Done once the three texts are set and before the grab, since the frames drawn below follow
    // the lines' geometry.
    const QSize oProjecteur(kLargeurProjecteur, kHauteurProjecteur);
    DisposeLignesMenus(*pLigne1, *pLigne2, *pLigne3, oProjecteur, oProjecteur);

    // A line that does not fit is framed in red on the page.
    auto TropLong = [](const QLabel &aLigne) {
        // Both tests are needed: wrapping breaks between words, so a single word wider than the
        // screen can still count as one line.
        return NbLignesMenu(aLigne, kLargeurProjecteur) > 1 ||
            !MotsTropLargesMenu(aLigne, kLargeurProjecteur).isEmpty();
    };
    QPixmap oPage = pPageMenus->grab();
    {
        // The inner block ends the painter before the pixmap is scaled; a pixmap should not be
        // used as a source while something still paints on it.
        QPainter oPeintre(&oPage);
        // The pen is 8 pixels wide on the page, which leaves 2 after the reduction by 4. The
        // rectangle is drawn 4 pixels inside the line, half the pen's width, so the frame stays
        // within the line's own area.
        oPeintre.setPen(QPen(Qt::red, 2 * kReduction));
        oPeintre.setBrush(Qt::NoBrush);
        for (const QLabel *pLigne : {pLigne1, pLigne2, pLigne3}) {
            if (TropLong(*pLigne))
                oPeintre.drawRect(
                    pLigne->geometry().adjusted(kReduction, kReduction, -kReduction, -kReduction));
        }
    }
    lblApercuMenus->setPixmap(
        oPage.scaled(lblApercuMenus->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblApercuMenus->setAccessibleDescription(pLigne1->text() + QStringLiteral(" ; ") +
                                             pLigne2->text() + QStringLiteral(" ; ") +
                                             pLigne3->text());

    // Every menu's line, measured as the display lays it out.
    lstTropLongs.clear();
    // The first line's label now serves as a measuring tool for each menu, red ones included. The
    // page was already grabbed, so these passing texts are not seen in the preview.
    const QString sAvant = pLigne1->text();
    for (const bool bBleu : {true, false}) {
        for (const TMenu &oMenu : bBleu ? lstBleus : lstRouges) {
            pLigne1->setText(DonneTexteMenu(bBleu, 1, oMenu.sTitre));
            const QStringList lstMots = MotsTropLargesMenu(*pLigne1, kLargeurProjecteur);
            const int iLignes = NbLignesMenu(*pLigne1, kLargeurProjecteur);
            // A word that is too wide is reported before a title that wraps, so each menu gives at
            // most one message. The arg call below applies only to the literal holding %1, so a
            // percent sign in a title is left alone.
            if (!lstMots.isEmpty())
                lstTropLongs.append(oMenu.sCle + QStringLiteral(" : « ") + lstMots.first() +
                                    QStringLiteral(" » est plus large que l'écran : il est "
                                                   "coupé"));
            else if (iLignes > 1)
                lstTropLongs.append(oMenu.sCle + QStringLiteral(" : « ") + oMenu.sTitre +
                                    QStringLiteral(" » ne tient pas sur une ligne : il passe sur "
                                                   "%1 lignes")
                                        .arg(iLignes));
        }
    }
    // Puts back the text of the page as it was drawn, since the label outlives this call.
    pLigne1->setText(sAvant);
    lblTitresTropLongs->setText(
        lstTropLongs.isEmpty()
            ? QStringLiteral("Chaque titre de menu tient sur sa ligne.")
            : QStringLiteral("Trop long pour sa ligne sur l'écran du public :\n") +
                lstTropLongs.join(QLatin1Char('\n')));
    QPalette oPalette = lblTitresTropLongs->palette();
    // Set on both outcomes, so that the red goes away once the titles have been shortened.
    oPalette.setColor(QPalette::WindowText,
                      lstTropLongs.isEmpty() ? palette().color(QPalette::WindowText) : Qt::red);
    lblTitresTropLongs->setPalette(oPalette);
}

// Works in two stages: it first settles the message and the path to play, where an empty path
// means that there is nothing to play, then brings the button and the player into line with that
// path.
void TPanneauApercuAtelier::ActualiseVideo()
{
    QString sTexte;
    QString sChemin;
    const QString sNom =
        sSection.isEmpty() ? QString() : oModele.ValeurReglage(sSection, QStringLiteral("Video"));
    // An empty result is treated below like a file that does not exist, so the name from the
    // settings is then reported as not found.
    const QString sRelatif = CheminRelatifSur(QStringLiteral("vid/"), sNom);
    if (sSection.isEmpty()) {
        sTexte = QStringLiteral("Choisissez une étape pour voir sa vidéo.");
    } else if (sSection.startsWith(QStringLiteral("Buzzer"))) {
        sTexte = QStringLiteral("Un buzzer joue un son, sans vidéo.");
    } else if (sNom.isEmpty()) {
        sTexte = sSection + QStringLiteral(" : pas de vidéo, la page s'affiche seule.");
    } else if (sRelatif.isEmpty() || !QFileInfo(oModele.Dossier() + sRelatif).isFile()) {
        sTexte = sSection + QStringLiteral(" : vidéo ") + sNom + QStringLiteral(" introuvable.");
    } else {
        sChemin = oModele.Dossier() + sRelatif;
        // The verdict only adds the container and codecs to the message; it does not keep the file
        // from being offered for playing.
        const TVerdictMedia oVerdict = VerifieFormatMedia(sChemin);
        sTexte = sSection + QStringLiteral(" : ") + sRelatif +
            (oVerdict.sConteneur.isEmpty()
                 ? QString()
                 : QStringLiteral(" (") + oVerdict.sConteneur + QStringLiteral(", ") +
                     oVerdict.lstCodecs.join(QStringLiteral(", ")) + QLatin1Char(')'));
        // Without Qt's media back end no media object may be made.
        if (!ChargementMedias::Disponible()) {
            sTexte += QStringLiteral("\nAperçu impossible : le module multimédia n'est pas "
                                     "chargé.");
            // Clearing the path disables the button and returns before the player would be created
            // further down.
            sChemin.clear();
        }
    }
    lblApercuVideo->setText(sTexte);
    btnLireVideo->setEnabled(!sChemin.isEmpty());
    // Same path as last time: the player is left alone, so editing a card while a video plays does
    // not send it back to the start.
    if (sChemin == sVideoChargee)
        return;
    sVideoChargee = sChemin;
    // The old source is dropped as well as stopped, so that the player lets go of the file even
    // when no other video follows.
    if (pLecteur) {
        pLecteur->stop();
        pLecteur->setSource(QUrl());
    }
    btnLireVideo->setText(QStringLiteral("Lire"));
    if (sChemin.isEmpty())
        return;
    // Created for the first video that can be played and kept afterwards. Reaching this point
    // means that the media back end is available, which a media object needs here.
    if (!pLecteur) {
        vidApercu = new TEcranVideo(RenduVideoLogiciel(), pgVideo);
        vidApercu->setObjectName(QStringLiteral("vidApercu"));
        vidApercu->setAccessibleName(QStringLiteral("Aperçu de la vidéo"));
        vidApercu->setMinimumSize(kLargeurProjecteur / kReduction, kHauteurProjecteur / kReduction);
        // The constructor gave pgVideo a QVBoxLayout, so the cast holds. Position 1 is between the
        // message and the button.
        static_cast<QVBoxLayout *>(pgVideo->layout())->insertWidget(1, vidApercu);
        pLecteur = std::make_unique<QMediaPlayer>();
        // The player is the parent of the audio output, which is therefore deleted with it.
        pLecteur->setAudioOutput(new QAudioOutput(pLecteur.get()));
        pLecteur->setVideoOutput(vidApercu->SortieLecteur());
        // The label follows the player's state and not the clicks, so it also returns to "Lire"
        // when the video reaches its end.
        connect(pLecteur.get(), &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState aEtat) {
                    btnLireVideo->setText(aEtat == QMediaPlayer::PlayingState
                                              ? QStringLiteral("Pause")
                                              : QStringLiteral("Lire"));
                });
    }
    // Only loads the video; playing waits for the button.
    pLecteur->setSource(QUrl::fromLocalFile(sChemin));
}

// One button both plays and pauses. From pause, play continues at the same place.
void TPanneauApercuAtelier::btnLireVideoClick()
{
    if (!pLecteur || sVideoChargee.isEmpty())
        return;
    if (pLecteur->playbackState() == QMediaPlayer::PlayingState)
        pLecteur->pause();
    else
        pLecteur->play();
}

void TPanneauApercuAtelier::ActualiseImagesScore()
{
    // Read only when shown, and again only when a file changed.
    if (tabsApercu->currentIndex() != 2)
        return;
    for (auto it = mapImagesScore.cbegin(); it != mapImagesScore.cend(); ++it) {
        QListWidget *pListe = it.value();
        // The 26 items, 0 to 25, are created once and then updated in place, so a refresh keeps
        // the scroll position.
        if (pListe->count() != 26) {
            pListe->clear();
            for (int n = 0; n <= 25; ++n)
                new QListWidgetItem(QString::number(n), pListe);
        }
        for (int n = 0; n <= 25; ++n) {
            const QString sRelatif = CheminImageScore(it.key(), n);
            const QFileInfo oInfo(oModele.Dossier() + sRelatif);
            // A file met for the first time gets an entry with no date and size -1, which is
            // exactly what a missing file gives below. It is therefore never opened, while a file
            // that has since been deleted differs from its entry and loses its old picture.
            TVignette &oVignette = mapVignettes[sRelatif];
            const QDateTime oDate = oInfo.exists() ? oInfo.lastModified() : QDateTime();
            const qint64 iTaille = oInfo.exists() ? oInfo.size() : -1;
            if (oVignette.oDate != oDate || oVignette.iTaille != iTaille) {
                oVignette.oDate = oDate;
                oVignette.iTaille = iTaille;
                oVignette.oImage = QPixmap();
                if (oInfo.isFile()) {
                    // The size is asked for first so that the picture can be decoded straight to
                    // thumbnail size, its proportions kept: 540 x 720 becomes 45 x 60, and 720 x
                    // 540 becomes 45 x 33. When the size cannot be told, the picture is read
                    // whole.
                    QImageReader oLecteur(oInfo.filePath());
                    const QSize oTaille = oLecteur.size();
                    if (oTaille.isValid())
                        oLecteur.setScaledSize(oTaille.scaled(kLargeurVignette, kHauteurVignette,
                                                              Qt::KeepAspectRatio));
                    oVignette.oImage = QPixmap::fromImage(oLecteur.read());
                }
            }
            QListWidgetItem *pItem = pListe->item(n);
            // Three outcomes: no file, something there that gives no picture (a damaged file, or a
            // folder of that name), or a picture, which needs no remark.
            const QString sEtat = !oInfo.exists() ? QStringLiteral(" (absente)")
                : oVignette.oImage.isNull()       ? QStringLiteral(" (illisible)")
                                                  : QString();
            pItem->setIcon(oVignette.oImage.isNull() ? QIcon() : QIcon(oVignette.oImage));
            pItem->setText(QString::number(n) + sEtat);
            pItem->setToolTip(sRelatif + sEtat);
            const QString sAccessible =
                it.key() + QLatin1Char(' ') + QString::number(n) + QStringLiteral(" Miams") + sEtat;
            // Gives the team as well as the number, for example "Ketchup 3 Miams (absente)", since
            // the visible text holds only the number and its state.
            pItem->setData(Qt::AccessibleTextRole, sAccessible);
        }
    }
}
