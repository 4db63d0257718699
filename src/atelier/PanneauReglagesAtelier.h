#pragma once

#include "atelier/DepotsMedias.h"
#include "catalogues/VerificationShow.h"

#include <QMap>
#include <QWidget>

class IDialogues;
class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class TAtelierSpectacle;

// The workshop's pages and settings: per phase of the show, the Miams of a
// good answer, "À l'adversaire" and the page's video (the buzzers' sounds
// likewise), and the check's findings on that phase. A media file dropped
// onto a row is copied into the show (vid/ for the pages, son/ for the
// buzzers) and named in the settings; a font file dropped onto the font slot
// becomes the display font.
class TPanneauReglagesAtelier : public QWidget
{
    Q_OBJECT
public:
    TPanneauReglagesAtelier(TAtelierSpectacle &aModele, IDialogues *aDialogues,
                            QWidget *aParent = nullptr);

    void Actualise();
    // The findings that lie in a section, on its row.
    void AfficheConstats(const QList<TConstat> &aConstats);
    // Shows the row of a section, and the field of a key ("NbMiams",
    // "Cadeau", "Video"; the Miams without one). Names as the file writes
    // them: letter case ignored.
    void MontreSection(const QString &aSection, const QString &aCle = QString());
    // A media file dropped onto a section's row; false when nothing was done.
    bool DeposeMedia(const QString &aSection, const QString &aChemin);
    // A font file dropped onto the font slot.
    bool DeposePolice(const QString &aChemin);

    // The sections shown, in the show's order.
    static QStringList Sections();

signals:
    // The current row changed: its section, empty when none.
    void SectionChoisie(const QString &aSection);

protected:
    bool eventFilter(QObject *aObjet, QEvent *aEvenement) override;

private:
    TAtelierSpectacle &oModele;
    IDialogues *pDialogues;
    TDepotsMedias oDepots;
    QTableWidget *tblEtapes = nullptr;
    QLineEdit *edPolice = nullptr;
    QMap<QString, QSpinBox *> mapMiams;
    QMap<QString, QCheckBox *> mapCadeaux;
    QMap<QString, QLineEdit *> mapMedias;
};
