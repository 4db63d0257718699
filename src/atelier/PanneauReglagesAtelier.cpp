/*
 * Edits the settings of each stage of the show in a table, with the display font below it. The
 * list from Sections() fixes the row order, and its entries are also the keys used for the model
 * and for the widget maps, so rows, widgets and settings meet through it. User edits go straight
 * to the model through the signals connected in the constructor; Actualise brings values back the
 * other way with those signals blocked. Dropped files go through oDepots instead, after
 * eventFilter has worked out their target.
 */
#include "atelier/PanneauReglagesAtelier.h"

#include "atelier/PanneauConstats.h"
#include "catalogues/AtelierSpectacle.h"
#include "platform/Plateforme.h"
#include "util/Erreurs.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRawFont>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column numbers of the table; the header labels in the constructor must follow the same order.
// kNbColonnes stays last so that it equals the number of columns.
enum EColonne { kEtape, kMiams, kCadeau, kMedia, kConstats, kNbColonnes };

bool EstBuzzer(const QString &aSection)
{
    return aSection.startsWith(QStringLiteral("Buzzer"));
}

// For display only: the model is always addressed with the raw key, so "Buzzer1" is shown as
// "Buzzer Ketchup (touche R)" but stored under "Buzzer1".
QString LibelleSection(const QString &aSection)
{
    if (aSection == QStringLiteral("Generique"))
        return QStringLiteral("Générique");
    if (aSection == QStringLiteral("Buzzer1"))
        return QStringLiteral("Buzzer Ketchup (touche R)");
    if (aSection == QStringLiteral("Buzzer2"))
        return QStringLiteral("Buzzer Mayo (touche Y)");
    return aSection;
}

// Object names are built without spaces: "spnMiams_" and "Sel ou Poivre" give
// "spnMiams_SelouPoivre". The copy is needed because remove() changes the string in place.
QString NomControle(const char *aPrefixe, const QString &aSection)
{
    return QString::fromLatin1(aPrefixe) + QString(aSection).remove(QLatin1Char(' '));
}

} // namespace

// A position in this list is a row number of the table. Drops, findings and selection all convert
// between the two, so an entry added or moved here moves its row too.
QStringList TPanneauReglagesAtelier::Sections()
{
    return {QStringLiteral("Generique"),     QStringLiteral("Intro"),
            QStringLiteral("Toss"),          QStringLiteral("Nuggets"),
            QStringLiteral("Sel ou Poivre"), QStringLiteral("Menus"),
            QStringLiteral("Addition"),      QStringLiteral("Crokal de la Mort"),
            QStringLiteral("Buzzer1"),       QStringLiteral("Buzzer2")};
}

TPanneauReglagesAtelier::TPanneauReglagesAtelier(TAtelierSpectacle &aModele, IDialogues *aDialogues,
                                                 QWidget *aParent)
    : QWidget(aParent)
    , oModele(aModele)
    , pDialogues(aDialogues)
    , oDepots(aModele, aDialogues, this)
{
    setObjectName(QStringLiteral("pnlReglagesAtelier"));
    auto *oColonne = new QVBoxLayout(this);
    const QStringList lstSections = Sections();
    tblEtapes = new QTableWidget(int(lstSections.size()), kNbColonnes, this);
    tblEtapes->setObjectName(QStringLiteral("tblEtapes"));
    tblEtapes->setAccessibleName(QStringLiteral("Étapes du spectacle"));
    tblEtapes->setHorizontalHeaderLabels(
        {QStringLiteral("Étape"), QStringLiteral("Miams"), QStringLiteral("À l'adversaire"),
         QStringLiteral("Vidéo ou son (déposez un fichier)"), QStringLiteral("Constats")});
    tblEtapes->verticalHeader()->setVisible(false);
    tblEtapes->horizontalHeader()->setStretchLastSection(true);
    // The cells themselves are not editable; changes are made in the widgets placed over them.
    tblEtapes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Drag events of a table arrive at its viewport, not at the table, and their positions are
    // then in the coordinates rowAt() expects.
    tblEtapes->viewport()->setAcceptDrops(true);
    tblEtapes->viewport()->installEventFilter(this);
    for (int i = 0; i < lstSections.size(); ++i) {
        const QString sSection = lstSections.at(i);
        tblEtapes->setItem(i, kEtape, new QTableWidgetItem(LibelleSection(sSection)));
        auto *pMiams = new QSpinBox(tblEtapes);
        pMiams->setObjectName(NomControle("spnMiams_", sSection));
        pMiams->setAccessibleName(QStringLiteral("Miams de ") + LibelleSection(sSection));
        pMiams->setRange(0, 99);
        auto *pCadeau = new QCheckBox(QStringLiteral("À l'adversaire"), tblEtapes);
        pCadeau->setObjectName(NomControle("chkCadeau_", sSection));
        pCadeau->setAccessibleName(QStringLiteral("À l'adversaire pour ") +
                                   LibelleSection(sSection));
        auto *pMedia = new QLineEdit(tblEtapes);
        pMedia->setObjectName(NomControle("edMedia_", sSection));
        pMedia->setAccessibleName(QStringLiteral("Média de ") + LibelleSection(sSection));
        // A buzzer has neither points nor a gift to set, so only its media field stays usable.
        // MontreSection relies on this disabled state.
        if (EstBuzzer(sSection)) {
            pMiams->setEnabled(false);
            pCadeau->setEnabled(false);
        }
        tblEtapes->setCellWidget(i, kMiams, pMiams);
        tblEtapes->setCellWidget(i, kCadeau, pCadeau);
        tblEtapes->setCellWidget(i, kMedia, pMedia);
        // AfficheConstats writes into this item without testing for null, so every row must get
        // one here.
        tblEtapes->setItem(i, kConstats, new QTableWidgetItem());
        mapMiams.insert(sSection, pMiams);
        mapCadeaux.insert(sSection, pCadeau);
        mapMedias.insert(sSection, pMedia);
        // valueChanged is also emitted when code sets the value, which is why Actualise has to
        // block it.
        connect(pMiams, &QSpinBox::valueChanged, this,
                [this, sSection](int aValeur) { oModele.ChangeNbMiams(sSection, aValeur); });
        connect(pCadeau, &QCheckBox::toggled, this,
                [this, sSection](bool aCoche) { oModele.ChangeCadeau(sSection, aCoche); });
        // editingFinished also comes when the field merely loses focus. The comparison keeps such
        // a visit from being sent to the model as a change.
        connect(pMedia, &QLineEdit::editingFinished, this, [this, sSection, pMedia] {
            if (pMedia->text() != oModele.ValeurReglage(sSection, QStringLiteral("Video")))
                oModele.ChangeVideo(sSection, pMedia->text().trimmed());
        });
    }
    // The row is -1 when no cell is current; value() then gives an empty section name, where at()
    // would be out of range.
    connect(tblEtapes, &QTableWidget::currentCellChanged, this,
            [this](int aLigne) { emit SectionChoisie(Sections().value(aLigne)); });
    tblEtapes->resizeColumnsToContents();
    // Set after the automatic sizing, which would otherwise replace this width.
    tblEtapes->setColumnWidth(kMedia, 240);
    oColonne->addWidget(tblEtapes);

    auto *oPolice = new QFormLayout();
    edPolice = new QLineEdit(this);
    edPolice->setObjectName(QStringLiteral("edPolice"));
    edPolice->setAccessibleName(QStringLiteral("Police de l'affichage"));
    edPolice->setReadOnly(true);
    edPolice->setAcceptDrops(true);
    edPolice->installEventFilter(this);
    oPolice->addRow(QStringLiteral("Police de l'affichage :"), edPolice);
    oColonne->addLayout(oPolice);
    Actualise();
}

// Reloads every field from the model. It can be called after any change, including one that began
// in these widgets, because it writes nothing back.
void TPanneauReglagesAtelier::Actualise()
{
    for (const QString &sSection : Sections()) {
        int iMiams = 0;
        TryStrToInt(oModele.ValeurReglage(sSection, QStringLiteral("NbMiams")), iMiams);
        // Each blocker lasts until the end of this loop pass. Without it setValue() would call
        // ChangeNbMiams during a mere refresh. The spin box also limits what it shows: a stored
        // 150 appears as 99, and the model keeps 150.
        const QSignalBlocker oBloqueMiams(mapMiams.value(sSection));
        mapMiams.value(sSection)->setValue(iMiams);
        const QSignalBlocker oBloqueCadeau(mapCadeaux.value(sSection));
        // "Oui" exactly, as the program reads it.
        mapCadeaux.value(sSection)->setChecked(
            oModele.ValeurReglage(sSection, QStringLiteral("Cadeau")) == TexteCadeau(true));
        const QSignalBlocker oBloqueMedia(mapMedias.value(sSection));
        mapMedias.value(sSection)->setText(
            oModele.ValeurReglage(sSection, QStringLiteral("Video")));
    }
    const QString sPolice = oModele.Dossier() + TDepotsMedias::FichierPolice();
    // QRawFont reads the family name from the file without installing the font in the application;
    // the size of 12 plays no part in that name. A missing file and an unreadable font both give
    // an empty name, hence the invitation to drop one.
    const QString sFamille =
        QFileInfo(sPolice).isFile() ? QRawFont(sPolice, 12).familyName() : QString();
    edPolice->setText(sFamille.isEmpty()
                          ? QStringLiteral("aucune : déposez ici un fichier de police (.ttf, .otf)")
                          : sFamille + QStringLiteral(" (") + TDepotsMedias::FichierPolice() +
                              QStringLiteral(") : déposez-en une autre ici pour la remplacer"));
}

// Every row is rewritten, so one without findings is cleared of its old ones. Sections are
// compared without regard to case; a finding whose section is not in the table appears in no row.
void TPanneauReglagesAtelier::AfficheConstats(const QList<TConstat> &aConstats)
{
    const QStringList lstSections = Sections();
    for (int i = 0; i < lstSections.size(); ++i) {
        QList<TConstat> lstSection;
        for (const TConstat &oConstat : aConstats) {
            if (QString::compare(oConstat.oLieu.sSection, lstSections.at(i), Qt::CaseInsensitive) ==
                0)
                lstSection.append(oConstat);
        }
        MarqueConstats(*tblEtapes->item(i, kConstats), lstSection);
    }
}

void TPanneauReglagesAtelier::MontreSection(const QString &aSection, const QString &aCle)
{
    const QStringList lstSections = Sections();
    int iLigne = -1;
    for (int i = 0; i < lstSections.size() && iLigne < 0; ++i) {
        if (QString::compare(lstSections.at(i), aSection, Qt::CaseInsensitive) == 0)
            iLigne = i;
    }
    // A section that has no row leaves the selection and the focus as they were.
    if (iLigne < 0)
        return;
    const QString sSection = lstSections.at(iLigne);
    // Selecting the row also moves the current cell, so SectionChoisie can be emitted from here.
    tblEtapes->selectRow(iLigne);
    // The points field is the default for an unknown or empty key. It is disabled for the buzzers
    // and could not take the focus, so they go to the media field: "buzzer1" with "NbMiams" ends
    // on edMedia_Buzzer1, while "menus" with "cadeau" ends on chkCadeau_Menus.
    QWidget *pChamp = mapMiams.value(sSection);
    if (QString::compare(aCle, QStringLiteral("Cadeau"), Qt::CaseInsensitive) == 0)
        pChamp = mapCadeaux.value(sSection);
    else if (QString::compare(aCle, QStringLiteral("Video"), Qt::CaseInsensitive) == 0 ||
             !pChamp->isEnabled())
        pChamp = mapMedias.value(sSection);
    pChamp->setFocus();
}

bool TPanneauReglagesAtelier::DeposeMedia(const QString &aSection, const QString &aChemin)
{
    return oDepots.DeposeSurEtape(aSection, aChemin);
}

bool TPanneauReglagesAtelier::DeposePolice(const QString &aChemin)
{
    return oDepots.DeposePolice(aChemin);
}

bool TPanneauReglagesAtelier::eventFilter(QObject *aObjet, QEvent *aEvenement)
{
    if (aObjet != tblEtapes->viewport() && aObjet != edPolice)
        return QWidget::eventFilter(aObjet, aEvenement);
    QString sFichier;
    // False means the event is not a file drag and belongs to the widget. True with an empty name
    // means it was dealt with and there is nothing to deposit.
    if (!oDepots.GereGlisser(aEvenement, sFichier))
        return QWidget::eventFilter(aObjet, aEvenement);
    if (sFichier.isEmpty())
        return true;
    if (aObjet == edPolice) {
        DeposePolice(sFichier);
    } else {
        // The cast relies on GereGlisser giving a file name for a drop event alone.
        const int iLigne =
            tblEtapes->rowAt(static_cast<QDropEvent *>(aEvenement)->position().toPoint().y());
        // rowAt() gives -1 below the last row. Such a drop changes nothing, yet it is still
        // consumed.
        if (iLigne >= 0)
            DeposeMedia(Sections().at(iLigne), sFichier);
    }
    return true;
}
