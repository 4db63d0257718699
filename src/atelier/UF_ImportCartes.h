#pragma once

#include "catalogues/ImportCartes.h"
#include "catalogues/Tableur.h"

#include <QWidget>

class IDialogues;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TAtelierSpectacle;

// "Importer des cartes": cards brought in from a spreadsheet into the
// workshop. The table comes from cells pasted from the clipboard, a CSV file
// or an .xlsx/.ods file; a preview says what each row would do (new card,
// replaces a card, unchanged, error and why), with one-click fixes for
// competences written almost right. The workshop's show changes only at
// "Importer", in one undo step; rows in error are left out. The template to
// fill in and the show's cards in its form are written as CSV files.
class TF_ImportCartes : public QWidget
{
    Q_OBJECT
public:
    TF_ImportCartes(TAtelierSpectacle &aModele, IDialogues *aDialogues, QWidget *aParent = nullptr);

    void btnCollerClick(QObject *Sender = nullptr);
    void btnOuvrirFichierClick(QObject *Sender = nullptr);
    void btnAppliquerCorrectionsClick(QObject *Sender = nullptr);
    void btnImporterClick(QObject *Sender = nullptr);
    void btnModeleClick(QObject *Sender = nullptr);
    void btnExporterClick(QObject *Sender = nullptr);

    // Reads a CSV, .xlsx or .ods file as the table to import (told apart by
    // content); throws EErreur, the preview unchanged, when nothing can be read.
    void OuvreFichier(const QString &aChemin);
    // The preview again against the workshop's current cards.
    void Analyse();

protected:
    void showEvent(QShowEvent *aEvenement) override;

private:
    void PrendTableau(const TTableau &aTableau, const QString &aSource);
    void AfficheApercu();
    void Corrige(const QList<int> &aIndices);
    // Writes aContenu where the teacher chooses (proposed: aNomPropose in her
    // documents); a file already there is replaced only when she agrees.
    void EnregistreSous(const QString &aNomPropose, const QByteArray &aContenu);

    TAtelierSpectacle &oModele;
    IDialogues *pDialogues;
    TTableau oTableau;
    TApercuImport oApercu;
    QString sSource; // what the table was read from, as the window says it
    bool bVideCollage = false; // the text area is being emptied for a file's table

    QPushButton *btnColler = nullptr;
    QPushButton *btnOuvrirFichier = nullptr;
    QPushButton *btnModele = nullptr;
    QPushButton *btnExporter = nullptr;
    QPlainTextEdit *edCollage = nullptr;
    QLabel *lblSource = nullptr;
    QTableWidget *tblApercu = nullptr;
    QLabel *lblResume = nullptr;
    QPushButton *btnAppliquerCorrections = nullptr;
    QPushButton *btnImporter = nullptr;
};
