/*
 * Fills the score pictures of both teams, either by drawing them or by taking the user's own
 * files. The buttons and the drops handled in eventFilter lead to the same two methods,
 * ChoisitFond and PrendImagesPropres, so a file is checked the same way however it arrives. The
 * chosen background stays in this panel and touches the model only when DessineImages uses it.
 * Both ways of making pictures first build a full list, check it, and then hand it to the model in
 * a single DeposeFichiers call.
 */
#include "atelier/PanneauImagesScore.h"

#include "atelier/DepotsMedias.h"
#include "atelier/ImagesScore.h"
#include "catalogues/AtelierSpectacle.h"
#include "catalogues/ImagesNumerotees.h"
#include "console/FabriqueControles.h"
#include "platform/Couleurs.h"
#include "platform/Plateforme.h"
#include "session/Competences.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Some capital forms are listed as well, since a file dialog may match patterns with regard to
// case.
const QString kFiltreImages =
    QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp *.gif *.webp *.JPG *.JPEG *.PNG)");

// Reads the team name that the constructor stored on the button. The button must not be null; an
// object without the property gives an empty name.
QString EquipeDuBouton(const QObject *aBouton)
{
    return aBouton->property("equipe").toString();
}

} // namespace

TPanneauImagesScore::TPanneauImagesScore(TAtelierSpectacle &aModele, IDialogues *aDialogues,
                                         QWidget *aParent)
    : QWidget(aParent)
    , oModele(aModele)
    , pDialogues(aDialogues)
{
    setObjectName(QStringLiteral("pnlImagesScore"));
    auto *oColonne = new QVBoxLayout(this);
    auto *lblExplication = new QLabel(
        QStringLiteral("L'affichage montre une image par équipe et par score, de 0 à 25 Miams. "
                       "« Créer les images de score » les dessine dans la couleur de chaque "
                       "équipe, sur votre image si vous en choisissez une. Vous pouvez aussi "
                       "donner vos 26 images d'une équipe d'un coup : déposez-les sur son "
                       "bouton (ou cliquez dessus pour les choisir) ; leur numéro est lu dans "
                       "leur nom (ketchup_07.png, 7.jpg, Score 12.png…)."),
        this);
    lblExplication->setObjectName(QStringLiteral("lblExplicationScore"));
    lblExplication->setWordWrap(true);
    oColonne->addWidget(lblExplication);

    auto *oLigneFond = new QHBoxLayout();
    auto *lblFond = new QLabel(QStringLiteral("Image sous les nombres :"), this);
    edFondScore = new QLineEdit(this);
    edFondScore->setObjectName(QStringLiteral("edFondScore"));
    edFondScore->setAccessibleName(QStringLiteral("Image sous les nombres"));
    // Typing is off so that the path shown changes only together with oFond, in ChoisitFond and
    // btnRetirerFondClick.
    edFondScore->setReadOnly(true);
    edFondScore->setPlaceholderText(QStringLiteral("aucune : déposez une image ici"));
    // Qt delivers drag events only to a widget that accepts drops; the filter installed next then
    // sees them before the field does.
    edFondScore->setAcceptDrops(true);
    edFondScore->installEventFilter(this);
    lblFond->setBuddy(edFondScore);
    btnChoisirFond = CreeBoutonNomme(this, "btnChoisirFond", QStringLiteral("Choisir une image…"));
    btnRetirerFond = CreeBoutonNomme(this, "btnRetirerFond", QStringLiteral("Sans image"));
    oLigneFond->addWidget(lblFond);
    oLigneFond->addWidget(edFondScore, 1);
    oLigneFond->addWidget(btnChoisirFond);
    oLigneFond->addWidget(btnRetirerFond);
    oColonne->addLayout(oLigneFond);

    auto *oLigneEquipes = new QHBoxLayout();
    for (const QString &sEquipe : {QStringLiteral("Ketchup"), QStringLiteral("Mayo")}) {
        // The byte array is kept in a variable because constData() points into it and must stay
        // valid during the call below.
        const QByteArray sNom = "btnImagesPropres" + sEquipe.toLatin1();
        QPushButton *pBouton = CreeBoutonNomme(
            this, sNom.constData(),
            sEquipe + QStringLiteral(" : vos 26 images (déposez-les ici ou cliquez)"));
        // The click and the drop both find their team through this property, which lets one
        // handler serve the two buttons.
        pBouton->setProperty("equipe", sEquipe);
        pBouton->setMinimumHeight(80);
        pBouton->setAcceptDrops(true);
        pBouton->installEventFilter(this);
        oLigneEquipes->addWidget(pBouton);
        RelieBouton(this, pDialogues, pBouton, &TPanneauImagesScore::btnImagesPropresClick);
        (sEquipe == QStringLiteral("Ketchup") ? btnImagesPropresKetchup : btnImagesPropresMayo) =
            pBouton;
    }
    oColonne->addLayout(oLigneEquipes);
    oColonne->addStretch(1);

    RelieBouton(this, pDialogues, btnChoisirFond, &TPanneauImagesScore::btnChoisirFondClick);
    RelieBouton(this, pDialogues, btnRetirerFond, &TPanneauImagesScore::btnRetirerFondClick);
}

// The picture is decoded before anything is changed, so an unreadable file leaves the previous
// background and its path in place. The pixels are kept in memory: a later change to the file on
// disk has no effect until it is chosen again.
bool TPanneauImagesScore::ChoisitFond(const QString &aChemin)
{
    const QImage oImage = LitImage(aChemin);
    if (oImage.isNull()) {
        pDialogues->AfficheErreur(this,
                                  QStringLiteral("« ") + QFileInfo(aChemin).fileName() +
                                      QStringLiteral(" » n'est pas une image lisible "
                                                     "(JPEG, PNG…) : choisissez-en une "
                                                     "autre."));
        return false;
    }
    oFond = oImage;
    edFondScore->setText(QDir::toNativeSeparators(aChemin));
    return true;
}

void TPanneauImagesScore::btnChoisirFondClick(QObject *)
{
    const QStringList lstFichiers = pDialogues->DemandeFichiersOuverture(
        this, QStringLiteral("Image sous les nombres"), kFiltreImages);
    // An empty choice keeps the current background; if several files come back, the first is used.
    if (!lstFichiers.isEmpty())
        ChoisitFond(lstFichiers.first());
}

void TPanneauImagesScore::btnRetirerFondClick(QObject *)
{
    // A null image is how the rest of the panel knows there is no background. Score pictures
    // already handed to the model are not redrawn here.
    oFond = QImage();
    edFondScore->clear();
}

// Both teams go into one list and one deposit, which keeps the change to a single undo step. Two
// deposits could leave one team new and the other old if the second failed.
bool TPanneauImagesScore::DessineImages()
{
    QList<TAtelierSpectacle::TFichierDepose> lstImages = ImagesScoreDessinees(
        oModele.Dossier(), QStringLiteral("Ketchup"), VersQColor(kCouleurKetchup), oFond);
    lstImages += ImagesScoreDessinees(oModele.Dossier(), QStringLiteral("Mayo"),
                                      VersQColor(kCouleurMayo), oFond);
    // Empty bytes mark a picture that could not be made. The whole list is checked before the
    // model is touched, so one failure is enough to give up with nothing changed.
    for (const auto &oImage : std::as_const(lstImages)) {
        if (oImage.oOctets.isEmpty()) {
            pDialogues->AfficheErreur(this,
                                      QStringLiteral("Les images de score n'ont pas pu "
                                                     "être dessinées : rien n'a été "
                                                     "changé."));
            return false;
        }
    }
    if (oModele.DeposeFichiers(lstImages, QStringLiteral("Créer les images de score")))
        return true;
    pDialogues->AfficheErreur(this, oModele.DerniereErreur());
    return false;
}

// A set must pass three stages: the numbers in the names must be complete, the files must convert,
// and the model must accept the deposit. Each failure shows its own message and returns false, and
// the model is called only at the last stage.
bool TPanneauImagesScore::PrendImagesPropres(const QString &aEquipe, const QStringList &aFichiers)
{
    const TImagesNumerotees oImages = ClasseImagesNumerotees(aFichiers);
    if (!oImages.EstComplet()) {
        pDialogues->AfficheErreur(this,
                                  QStringLiteral("Il faut 26 images pour ") + aEquipe +
                                      QStringLiteral(", numérotées de 0 à 25 dans leur nom (") +
                                      QString::number(aFichiers.size()) +
                                      QStringLiteral(" fichiers reçus). Rien n'a été changé.\n") +
                                      oImages.Rapport());
        return false;
    }
    QList<TAtelierSpectacle::TFichierDepose> lstImages;
    QString sErreur;
    // Fills lstImages on success or sErreur on failure; the list is used only in the first case.
    if (!ImagesScorePropres(aEquipe, oImages.mapFichiers, lstImages, sErreur)) {
        pDialogues->AfficheErreur(this, sErreur + QStringLiteral(" Rien n'a été changé."));
        return false;
    }
    if (oModele.DeposeFichiers(lstImages, QStringLiteral("Images de score de ") + aEquipe))
        return true;
    pDialogues->AfficheErreur(this, oModele.DerniereErreur());
    return false;
}

// Needs the clicked button as Sender, since the team is read from it.
void TPanneauImagesScore::btnImagesPropresClick(QObject *Sender)
{
    const QString sEquipe = EquipeDuBouton(Sender);
    const QStringList lstFichiers = pDialogues->DemandeFichiersOuverture(
        this, QStringLiteral("Les 26 images de ") + sEquipe, kFiltreImages);
    if (!lstFichiers.isEmpty())
        PrendImagesPropres(sEquipe, lstFichiers);
}

bool TPanneauImagesScore::eventFilter(QObject *aObjet, QEvent *aEvenement)
{
    // Drops are taken on three widgets: the background field and the two team buttons. Anything
    // else goes to the base class.
    const bool bFond = aObjet == edFondScore;
    if (!bFond && aObjet != btnImagesPropresKetchup && aObjet != btnImagesPropresMayo)
        return QWidget::eventFilter(aObjet, aEvenement);
    bool bDepot = false;
    const QStringList lstFichiers = TDepotsMedias::FichiersGlisses(aEvenement, bDepot);
    if (lstFichiers.isEmpty())
        return QWidget::eventFilter(aObjet, aEvenement);
    // Files are being dragged but not yet released. The event is consumed so that the widget's own
    // drag handling does not answer it as well.
    if (!bDepot)
        return true;
    ExecuteProtege(pDialogues, this, [&] {
        // A team button takes the whole group of files, while the background takes exactly one.
        // With two or more files on the background field a message is shown and the current
        // picture stays.
        if (!bFond)
            PrendImagesPropres(EquipeDuBouton(aObjet), lstFichiers);
        else if (lstFichiers.size() == 1)
            ChoisitFond(lstFichiers.first());
        else
            pDialogues->AfficheErreur(this, QStringLiteral("Déposez une seule image."));
    });
    return true;
}
