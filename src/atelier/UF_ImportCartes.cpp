/*
 * Turns a table pasted from a spreadsheet or read from a file into cards of the workshop, with a
 * preview before anything changes. Both sources end in PrendTableau, which keeps the table and has
 * it compared with the model's present cards; the preview is drawn from the result. A correction
 * rewrites the kept table and goes through the same analysis, so table and preview stay in step.
 * Importing analyses once more, then hands the new and replacing cards to the model in one call.
 * The template and the export go the other way, into a CSV file.
 */
#include "atelier/UF_ImportCartes.h"

#include "atelier/PanneauCartesAtelier.h"
#include "catalogues/AtelierSpectacle.h"
#include "catalogues/Catalogue.h"
#include "catalogues/VerificationShow.h"
#include "console/FabriqueControles.h"
#include "platform/Classeur.h"
#include "platform/ErreurFichier.h"
#include "platform/Plateforme.h"
#include "util/Erreurs.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match the header labels given in the constructor. kNbColonnes has to stay last:
// it is the number of columns the table is created with.
enum EColonne {
    kLigne,
    kEpreuve,
    kNumero,
    kCompetence,
    kTitre,
    kResultat,
    kCorrection,
    kNbColonnes
};

// Larger than any table of cards; the spreadsheet reader has the same cap.
constexpr qint64 kTailleMaxFichier = 64 * 1024 * 1024;
// Beyond this many, the rows' fixes are left to "Appliquer les corrections":
// a button per row of a huge table would cost more than it helps.
constexpr int kMaxBoutonsCorrection = 200;

// A named button that says what it does, its caption as its accessible name.
QString Cite(const QString &aTexte)
{
    return QStringLiteral("« ") + aTexte + QStringLiteral(" »");
}

// The workshop's cards as catalogues, their keys written as the program
// builds them ("Toss_5" for a line "Toss_05"), so that the preview finds the
// cards that importing will replace.
void CataloguesDuModele(const TAtelierSpectacle &aModele, TListeNomValeur &aCartes,
                        TListeNomValeur &aMenus)
{
    QStringList lstCartes, lstMenus;
    for (const QString &sCle : TAtelierSpectacle::ClesEpreuves()) {
        for (const TAtelierSpectacle::TCarte &oCarte : aModele.Cartes(sCle)) {
            // A negative number cannot make a key, so such a card stays out of both catalogues and
            // no imported line is compared with it.
            if (oCarte.iNumero < 0)
                continue;
            const QString sNom = sCle + QLatin1Char('_') + QString::number(oCarte.iNumero);
            // An entry reads "name;value": card 3 of Toss with the skill Aléas gives
            // "Toss_3;Aléas". The menu catalogue uses the same name for the title, which ties the
            // two together, and has no entry for a card without a title.
            lstCartes.append(sNom + QLatin1Char(';') + oCarte.sCompetence);
            if (!oCarte.sTitreMenu.isEmpty())
                lstMenus.append(sNom + QLatin1Char(';') + oCarte.sTitreMenu);
        }
    }
    aCartes = TListeNomValeur(lstCartes);
    aMenus = TListeNomValeur(lstMenus);
}

QString TexteResultat(const TLigneImport &aLigne)
{
    // Adds the line's message, when there is one, after a fixed beginning, as in "Nouvelle carte ;
    // …".
    const auto Suite = [&](const QString &aDebut) {
        return aLigne.sMessage.isEmpty() ? aDebut
                                         : aDebut + QStringLiteral(" ; ") + aLigne.sMessage;
    };
    switch (aLigne.eStatut) {
    case EStatutImport::Nouvelle:
        return Suite(QStringLiteral("Nouvelle carte"));
    // This message is already a sentence, so it gets no prefix, just a capital: "remplace la
    // carte" becomes "Remplace la carte". An empty message stays empty.
    case EStatutImport::Remplace:
        // "remplace la carte Toss_3 (Aléas → Culture G)"
        return aLigne.sMessage.left(1).toUpper() + aLigne.sMessage.mid(1);
    case EStatutImport::Inchangee:
        return QStringLiteral("Inchangée (") + aLigne.sMessage + QLatin1Char(')');
    // Errors leave the switch for the return below, which so covers every path. Without a default
    // case, the compiler can point out a status added later and not handled here.
    case EStatutImport::Erreur:
        break;
    }
    return QStringLiteral("Erreur : ") + aLigne.sMessage;
}

QColor CouleurResultat(EStatutImport aStatut)
{
    // Pale shades, because AfficheApercu writes black text on them. As in TexteResultat, errors
    // take the value after the switch.
    switch (aStatut) {
    case EStatutImport::Nouvelle:
        return QColor(214, 245, 214);
    case EStatutImport::Remplace:
        return QColor(255, 236, 191);
    case EStatutImport::Inchangee:
        return QColor(232, 232, 232);
    case EStatutImport::Erreur:
        break;
    }
    return QColor(255, 208, 208);
}

QString Pluriel(int aNombre, const QString &aSingulier, const QString &aPluriel)
{
    // French keeps the singular for zero: 0 and 1 give "nouvelle carte", 2 gives "nouvelles
    // cartes".
    return QString::number(aNombre) + QLatin1Char(' ') + (aNombre > 1 ? aPluriel : aSingulier);
}

} // namespace

TF_ImportCartes::TF_ImportCartes(TAtelierSpectacle &aModele, IDialogues *aDialogues,
                                 QWidget *aParent)
    : QWidget(aParent, Qt::Window)
    , oModele(aModele)
    , pDialogues(aDialogues)
{
    setObjectName(QStringLiteral("frmImportCartes"));
    setWindowTitle(QStringLiteral("Importer des cartes"));
    auto *oColonne = new QVBoxLayout(this);
    auto *lblConsigne = new QLabel(
        QStringLiteral("Collez les cellules copiées dans un tableur (Excel, LibreOffice Calc, "
                       "Google Sheets) ou ouvrez un fichier CSV, .xlsx ou .ods. Colonnes lues "
                       "d'après leur titre : Épreuve, N°, Compétence et, pour les menus, Titre. "
                       "Rien ne change dans le spectacle avant « Importer »."),
        this);
    lblConsigne->setObjectName(QStringLiteral("lblConsigne"));
    lblConsigne->setWordWrap(true);
    oColonne->addWidget(lblConsigne);

    auto *oSources = new QHBoxLayout();
    btnColler = CreeBoutonNomme(this, "btnColler", QStringLiteral("Coller"),
                                QStringLiteral("Lit les cellules copiées dans le tableur"));
    btnOuvrirFichier =
        CreeBoutonNomme(this, "btnOuvrirFichier", QStringLiteral("Ouvrir un fichier…"),
                        QStringLiteral("Un fichier CSV, .xlsx ou .ods (première feuille)"));
    btnModele =
        CreeBoutonNomme(this, "btnModele", QStringLiteral("Télécharger le modèle"),
                        QStringLiteral("Un fichier CSV à remplir dans le tableur, avec la ligne "
                                       "des titres"));
    btnExporter =
        CreeBoutonNomme(this, "btnExporter", QStringLiteral("Exporter les cartes"),
                        QStringLiteral("Les cartes de l'atelier dans la forme du modèle"));
    for (QPushButton *pBouton : {btnColler, btnOuvrirFichier, btnModele, btnExporter})
        oSources->addWidget(pBouton);
    oSources->addStretch(1);
    oColonne->addLayout(oSources);

    edCollage = new QPlainTextEdit(this);
    edCollage->setObjectName(QStringLiteral("edCollage"));
    edCollage->setAccessibleName(QStringLiteral("Cellules collées"));
    edCollage->setPlaceholderText(
        QStringLiteral("Ou collez ici les cellules copiées dans le tableur (Ctrl+V)"));
    edCollage->setLineWrapMode(QPlainTextEdit::NoWrap);
    edCollage->setMaximumHeight(110);
    oColonne->addWidget(edCollage);

    lblSource = new QLabel(this);
    lblSource->setObjectName(QStringLiteral("lblSource"));
    lblSource->setTextFormat(Qt::PlainText); // a file's name, never markup
    oColonne->addWidget(lblSource);

    tblApercu = new QTableWidget(0, kNbColonnes, this);
    tblApercu->setObjectName(QStringLiteral("tblApercu"));
    tblApercu->setAccessibleName(QStringLiteral("Aperçu de l'import"));
    tblApercu->setHorizontalHeaderLabels({QStringLiteral("Ligne"), QStringLiteral("Épreuve"),
                                          QStringLiteral("N°"), QStringLiteral("Compétence"),
                                          QStringLiteral("Titre"), QStringLiteral("Résultat"),
                                          QStringLiteral("Correction")});
    tblApercu->verticalHeader()->setVisible(false);
    // The cells only show the analysis. A value typed into them would not reach oTableau, so
    // changes go through Corrige or through the source.
    tblApercu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblApercu->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblApercu->horizontalHeader()->setSectionResizeMode(kResultat, QHeaderView::Stretch);
    oColonne->addWidget(tblApercu, 1);

    lblResume = new QLabel(this);
    lblResume->setObjectName(QStringLiteral("lblResume"));
    lblResume->setWordWrap(true);
    // The summary may hold a file's path or an error text, which must not be taken for markup.
    lblResume->setTextFormat(Qt::PlainText);
    oColonne->addWidget(lblResume);

    auto *oActions = new QHBoxLayout();
    btnAppliquerCorrections = CreeBoutonNomme(
        this, "btnAppliquerCorrections", QStringLiteral("Appliquer les corrections"),
        QStringLiteral("Chaque compétence presque bien écrite prend le nom proposé"));
    btnImporter =
        CreeBoutonNomme(this, "btnImporter", QStringLiteral("Importer"),
                        QStringLiteral("Les nouvelles cartes et les remplacements passent "
                                       "dans l'atelier, en une étape que « Annuler » défait"));
    oActions->addWidget(btnAppliquerCorrections);
    oActions->addStretch(1);
    oActions->addWidget(btnImporter);
    oColonne->addLayout(oActions);

    // Fires for typing, for Ctrl+V and for the "Coller" button alike, so pasted cells have one way
    // in. Each change reads the whole text again.
    connect(edCollage, &QPlainTextEdit::textChanged, this, [this] {
        if (bVideCollage)
            return;
        PrendTableau(LitCollage(edCollage->toPlainText()), QStringLiteral("cellules collées"));
    });
    RelieBouton(this, pDialogues, btnColler, &TF_ImportCartes::btnCollerClick);
    RelieBouton(this, pDialogues, btnOuvrirFichier, &TF_ImportCartes::btnOuvrirFichierClick);
    RelieBouton(this, pDialogues, btnAppliquerCorrections,
                &TF_ImportCartes::btnAppliquerCorrectionsClick);
    RelieBouton(this, pDialogues, btnImporter, &TF_ImportCartes::btnImporterClick);
    RelieBouton(this, pDialogues, btnModele, &TF_ImportCartes::btnModeleClick);
    RelieBouton(this, pDialogues, btnExporter, &TF_ImportCartes::btnExporterClick);
    resize(900, 600);
    // No table has been read yet: drawing the empty preview blanks the labels and disables the two
    // action buttons. The comparison with the model waits for showEvent.
    AfficheApercu();
}

// The table read is kept from one opening to the next, but a line's status is not: an imported
// line shown as unchanged is new again once the import has been undone in the workshop.
void TF_ImportCartes::showEvent(QShowEvent *aEvenement)
{
    // The workshop may have changed while this window was hidden.
    Analyse();
    QWidget::showEvent(aEvenement);
}

void TF_ImportCartes::btnCollerClick(QObject *)
{
    const QString sTexte = QGuiApplication::clipboard()->text();
    // A clipboard without text, such as one holding a picture, leaves the pasted cells and the
    // preview as they were; only the summary line changes.
    if (sTexte.trimmed().isEmpty()) {
        lblResume->setText(QStringLiteral("Le presse-papiers ne contient pas de texte : copiez "
                                          "les cellules dans le tableur, puis « Coller »."));
        return;
    }
    // The text area's change reads the cells.
    edCollage->setPlainText(sTexte);
}

void TF_ImportCartes::btnOuvrirFichierClick(QObject *)
{
    const QString sChemin = pDialogues->DemandeFichierOuverture(
        this, QStringLiteral("Importer des cartes"),
        QStringLiteral("Tableaux (*.csv *.txt *.tsv *.xlsx *.ods);;Tous les fichiers (*)"));
    // An empty path means that the dialog was cancelled.
    if (!sChemin.isEmpty())
        OuvreFichier(sChemin);
}

void TF_ImportCartes::OuvreFichier(const QString &aChemin)
{
    const QString sNom = QFileInfo(aChemin).fileName();
    // Builds the exception without throwing it, so that each refusal below shows its own throw.
    // Everything that can refuse the file comes before the window is changed: after a refusal, the
    // former table and preview are still there.
    const auto Echec = [&](const QString &aRaison) {
        return EErreur(QStringLiteral("Le fichier ") + Cite(sNom) +
                       QStringLiteral(" ne peut pas être importé : ") + aRaison + QLatin1Char('.'));
    };
    QFile oFichier(aChemin);
    if (!QFileInfo(aChemin).isFile())
        throw Echec(QStringLiteral("fichier introuvable"));
    if (!oFichier.open(QIODevice::ReadOnly))
        throw Echec(QStringLiteral("il ne s'ouvre pas (accès refusé ou fichier tenu par un "
                                   "autre programme)"));
    // Checked before readAll, so that a huge file is never loaded into memory. The limit is
    // 67,108,864 bytes, and a file of exactly that size still passes.
    if (oFichier.size() > kTailleMaxFichier)
        throw Echec(QStringLiteral("fichier trop gros pour un tableau de cartes"));
    const QByteArray oOctets = oFichier.readAll();
    // Told apart by content: a spreadsheet is a zip archive (an old Excel
    // file a compound document, which the reader names).
    const QString sSuffixe = QFileInfo(aChemin).suffix().toLower();
    // Content or suffix is enough. A workbook renamed to .csv is recognised by its first bytes,
    // and a damaged .xlsx still goes to the workbook reader, whose error says more than a table of
    // garbled text would.
    const bool bClasseur = oOctets.startsWith("PK\x03\x04") ||
        oOctets.startsWith("\xD0\xCF\x11\xE0") || sSuffixe == QStringLiteral("xlsx") ||
        sSuffixe == QStringLiteral("ods") || sSuffixe == QStringLiteral("xls");
    const TTableau oLu = bClasseur ? LitClasseurOctets(oOctets) : LitCsv(oOctets);
    // Without any line the reader's error refuses the file. An error beside lines means a partial
    // reading, which goes on and is reported at the end.
    if (oLu.vLignes.isEmpty())
        throw Echec(oLu.sErreur.isEmpty() ? QStringLiteral("il est vide") : oLu.sErreur);
    // A trial with empty catalogues, just to learn whether a title row is found; 0 means none, as
    // rows count from 1. The real comparison follows in PrendTableau.
    const TApercuImport oEssai = AnalyseImport(oLu, {}, {}, NomsCompetencesBilan());
    if (oEssai.iLigneEntete == 0)
        throw Echec(oEssai.sErreur);
    // The old pasted cells would no longer match the preview, so they are removed. The flag
    // silences textChanged, which would otherwise read the emptied area as a new table.
    bVideCollage = true;
    edCollage->clear();
    bVideCollage = false;
    // Done before the message about a partial reading, so that the preview already shows what
    // could be read.
    PrendTableau(oLu, sNom);
    // Part of the file could not be read: said, never silently dropped.
    if (!oLu.sErreur.isEmpty())
        pDialogues->AfficheErreur(this,
                                  QStringLiteral("Le fichier ") + Cite(sNom) +
                                      QStringLiteral(" n'a été lu qu'en partie : ") + oLu.sErreur +
                                      QLatin1Char('.'));
}

void TF_ImportCartes::PrendTableau(const TTableau &aTableau, const QString &aSource)
{
    // The table and the name of its source change together, since the label above the preview
    // names them as one. Corrections made to the former table go with it.
    oTableau = aTableau;
    sSource = aSource;
    Analyse();
}

void TF_ImportCartes::Analyse()
{
    // The catalogues are rebuilt at each call, so edits made in the workshop meanwhile are taken
    // into account. oApercu is redrawn at once because the rows' buttons hold indices into it.
    TListeNomValeur oCartes, oMenus;
    CataloguesDuModele(oModele, oCartes, oMenus);
    oApercu = AnalyseImport(oTableau, oCartes, oMenus, NomsCompetencesBilan());
    AfficheApercu();
}

void TF_ImportCartes::AfficheApercu()
{
    lblSource->setText(sSource.isEmpty() ? QString()
                                         : QStringLiteral("Source : ") + sSource +
                               (oTableau.sErreur.isEmpty() ? QString()
                                                           : QStringLiteral(" (lue en partie : ") +
                                        oTableau.sErreur + QLatin1Char(')')));
    const QList<TLigneImport> &lstLignes = oApercu.lstLignes;
    // Going through zero rows removes the old cells and buttons. Otherwise a row reused for
    // another line could keep a "Corriger" button it no longer needs.
    tblApercu->setRowCount(0);
    tblApercu->setRowCount(int(lstLignes.size()));
    int nNouvelles = 0, nRemplacees = 0, nInchangees = 0, nErreurs = 0, nCorrections = 0;
    for (int i = 0; i < lstLignes.size(); ++i) {
        const TLigneImport &oLigne = lstLignes.at(i);
        const QColor oFond = CouleurResultat(oLigne.eStatut);
        const auto Cellule = [&](int aColonne, const QString &aTexte) {
            auto *pItem = new QTableWidgetItem(aTexte);
            pItem->setBackground(oFond);
            // Set with the background: under a dark theme the default text would be light and
            // hardly readable on these pale shades.
            pItem->setForeground(Qt::black);
            tblApercu->setItem(i, aColonne, pItem);
        };
        Cellule(kLigne, QString::number(oLigne.iLigne));
        Cellule(kEpreuve,
                oLigne.sEpreuve.isEmpty() ? QString() : LibelleEpreuveAtelier(oLigne.sEpreuve));
        Cellule(kNumero, oLigne.iNumero > 0 ? QString::number(oLigne.iNumero) : QString());
        // A skill that was not recognised is shown as it was written in the table, so that she
        // finds her own words again.
        Cellule(kCompetence,
                oLigne.sCompetence.isEmpty() ? oLigne.sCompetenceLue : oLigne.sCompetence);
        Cellule(kTitre, oLigne.sTitre);
        Cellule(kResultat, TexteResultat(oLigne));
        tblApercu->item(i, kResultat)->setToolTip(TexteResultat(oLigne));
        // The count goes up inside the condition, so it covers each line with a suggestion, with
        // or without a button; the "Appliquer les corrections" button depends on it below. The
        // 200th suggestion still gets a button, the 201st just its text.
        if (!oLigne.sSuggestion.isEmpty() && ++nCorrections > kMaxBoutonsCorrection) {
            Cellule(kCorrection, Cite(oLigne.sSuggestion));
        } else if (!oLigne.sSuggestion.isEmpty()) {
            const QString sTexte = QStringLiteral("Corriger en ") + Cite(oLigne.sSuggestion);
            auto *pCorriger = new QPushButton(sTexte, tblApercu);
            pCorriger->setObjectName(QStringLiteral("btnCorriger_") +
                                     QString::number(oLigne.iLigne));
            pCorriger->setAutoDefault(false);
            // Several rows may offer the same correction; the line number tells their buttons
            // apart for a screen reader.
            pCorriger->setAccessibleName(QStringLiteral("Ligne ") + QString::number(oLigne.iLigne) +
                                         QStringLiteral(" : ") + sTexte);
            // Captures the row's index in oApercu.lstLignes, which is what Corrige expects, and
            // not the line number in the source. The index stays right because each new analysis
            // redraws the table and its buttons.
            connect(pCorriger, &QPushButton::clicked, this,
                    [this, i] { ExecuteProtege(pDialogues, this, [&] { Corrige({i}); }); });
            tblApercu->setCellWidget(i, kCorrection, pCorriger);
        }
        switch (oLigne.eStatut) {
        case EStatutImport::Nouvelle:
            ++nNouvelles;
            break;
        case EStatutImport::Remplace:
            ++nRemplacees;
            break;
        case EStatutImport::Inchangee:
            ++nInchangees;
            break;
        case EStatutImport::Erreur:
            ++nErreurs;
            break;
        }
    }
    tblApercu->resizeColumnsToContents();
    tblApercu->horizontalHeader()->setSectionResizeMode(kResultat, QHeaderView::Stretch);

    // Two new cards, one replacement and one error read "2 nouvelles cartes, 1 carte remplacée, 0
    // inchangée, 1 ligne en erreur." An analysis error is mentioned only once a table has lines,
    // so the window opens without a complaint.
    QString sResume;
    if (!oApercu.sErreur.isEmpty() && !oTableau.vLignes.isEmpty())
        sResume = QStringLiteral("Rien à importer : ") + oApercu.sErreur + QLatin1Char('.');
    else if (!lstLignes.isEmpty())
        sResume = Pluriel(nNouvelles, QStringLiteral("nouvelle carte"),
                          QStringLiteral("nouvelles cartes")) +
            QStringLiteral(", ") +
            Pluriel(nRemplacees, QStringLiteral("carte remplacée"),
                    QStringLiteral("cartes remplacées")) +
            QStringLiteral(", ") +
            Pluriel(nInchangees, QStringLiteral("inchangée"), QStringLiteral("inchangées")) +
            QStringLiteral(", ") +
            Pluriel(nErreurs, QStringLiteral("ligne en erreur"),
                    QStringLiteral("lignes en erreur (laissées de côté)")) +
            QLatin1Char('.');
    lblResume->setText(sResume);
    btnAppliquerCorrections->setEnabled(nCorrections > 0);
    // Unchanged lines do not count: a table that matches the workshop leaves nothing to import.
    btnImporter->setEnabled(nNouvelles + nRemplacees > 0);
}

// The indices refer to oApercu, so it must still be the analysis of oTableau when this is called.
// Editing the text area afterwards reads the cells anew and drops the fixes.
void TF_ImportCartes::Corrige(const QList<int> &aIndices)
{
    // The fix goes into the table read; the source itself is left as it is.
    oTableau = AppliqueSuggestions(oTableau, oApercu, aIndices);
    Analyse();
}

void TF_ImportCartes::btnAppliquerCorrectionsClick(QObject *)
{
    // An empty list stands for all the suggestions, including those beyond the limit of buttons
    // per row.
    Corrige({});
}

void TF_ImportCartes::btnImporterClick(QObject *)
{
    // Against the workshop as it is now, edited meanwhile or not.
    Analyse();
    QList<TAtelierSpectacle::TCarteImportee> lstCartes;
    int nErreurs = 0;
    for (const TLigneImport &oLigne : oApercu.lstLignes) {
        // Counted for the question below. Unchanged lines are neither counted nor sent to the
        // model.
        if (oLigne.eStatut == EStatutImport::Erreur)
            ++nErreurs;
        if (oLigne.eStatut == EStatutImport::Nouvelle || oLigne.eStatut == EStatutImport::Remplace)
            lstCartes.append({oLigne.sEpreuve, oLigne.iNumero, oLigne.sCompetence, oLigne.sTitre});
    }
    // The fresh analysis may leave nothing to do, for instance when the same cards were entered by
    // hand meanwhile. The preview just redrawn already says so.
    if (lstCartes.isEmpty())
        return;
    // Asked only when lines would be left out. With 3 errors and 12 usable lines it reads "3
    // lignes en erreur ne seront pas importées. Importer les 12 autres ?"
    if (nErreurs > 0 &&
        !pDialogues->QuestionOkAnnuler(
            this, QStringLiteral("Importer des cartes"),
            Pluriel(nErreurs, QStringLiteral("ligne en erreur ne sera pas importée"),
                    QStringLiteral("lignes en erreur ne seront pas importées")) +
                QStringLiteral(". Importer les ") + QString::number(lstCartes.size()) +
                QStringLiteral(" autres ?")))
        return;
    if (!oModele.ImporteCartes(lstCartes))
        throw EErreur(oModele.DerniereErreur());
    // Compares the table with the cards as they are after the import. It must come before the
    // message below, because AfficheApercu writes its own summary into the same label.
    Analyse();
    lblResume->setText(Pluriel(int(lstCartes.size()), QStringLiteral("carte importée"),
                               QStringLiteral("cartes importées")) +
                       QStringLiteral(" dans l'atelier : « Enregistrer » les écrit dans le "
                                      "spectacle, « Annuler » les retire."));
}

void TF_ImportCartes::EnregistreSous(const QString &aNomPropose, const QByteArray &aContenu)
{
    QString sDossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name no documents folder, or one that does not exist; the dialog then starts
    // in the show's folder.
    if (sDossier.isEmpty() || !QFileInfo(sDossier).isDir())
        sDossier = oModele.Dossier();
    QString sChemin =
        pDialogues->DemandeFichierSauvegarde(this, QDir(sDossier).filePath(aNomPropose));
    if (sChemin.isEmpty())
        return;
    // Added before the test for an existing file, so that the question concerns the name really
    // written: "cartes" becomes "cartes.csv". A name that already has a suffix is kept as typed.
    if (QFileInfo(sChemin).suffix().isEmpty())
        sChemin += QStringLiteral(".csv");
    // The save dialog does not ask before replacing a file.
    if (QFileInfo::exists(sChemin) &&
        !pDialogues->QuestionOkAnnuler(this, QStringLiteral("Enregistrer"),
                                       Cite(QDir::toNativeSeparators(sChemin)) +
                                           QStringLiteral(" existe déjà. Le remplacer ?")))
        return;
    EcritFichierPatient(sChemin, aContenu);
    // Reached only when the writing raised no exception, so the label does not announce a file
    // that failed.
    lblResume->setText(QStringLiteral("Enregistré : ") + QDir::toNativeSeparators(sChemin));
}

void TF_ImportCartes::btnModeleClick(QObject *)
{
    EnregistreSous(QStringLiteral("Modèle des cartes.csv"), ModeleImportCsv());
}

void TF_ImportCartes::btnExporterClick(QObject *)
{
    // Taken from the model and not from the show's files, so edits not yet saved are exported too.
    // These are the catalogues the preview compares with, so the exported keys have the same form.
    TListeNomValeur oCartes, oMenus;
    CataloguesDuModele(oModele, oCartes, oMenus);
    EnregistreSous(QStringLiteral("Cartes du spectacle.csv"), ExporteCartesCsv(oCartes, oMenus));
}
