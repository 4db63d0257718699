#include "display/PageMenus.h"

#include "catalogues/Menus.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>

QLabel *CreeLigneMenu(QWidget *aPage, const QString &aNom, const QString &aTexte,
                      const QString &aFamille)
{
    auto *pLigne = new QLabel(aTexte, aPage);
    pLigne->setObjectName(aNom);
    QFont oPolice(aFamille);
    oPolice.setPixelSize(kPixelsLigneMenu);
    pLigne->setFont(oPolice);
    pLigne->setAlignment(Qt::AlignCenter);
    QPalette oPalette = pLigne->palette();
    oPalette.setColor(QPalette::WindowText, Qt::white);
    pLigne->setPalette(oPalette);
    // Menu titles come from the menus catalogue: shown as written, never
    // read as markup (an <img> tag would load any file of the computer).
    pLigne->setTextFormat(Qt::PlainText);
    pLigne->setWordWrap(true);
    return pLigne;
}

int HauteurLigneMenu(const QLabel &aLigne, int aLargeur)
{
    return qMax(aLigne.heightForWidth(aLargeur), aLigne.fontMetrics().height());
}

int NbLignesMenu(const QLabel &aLigne, int aLargeur)
{
    // Against one line as the label itself lays it out: its text across a
    // width without limit (the font the text is drawn in may not be the one
    // asked for).
    const int iUneLigne = aLigne.heightForWidth(QWIDGETSIZE_MAX);
    if (iUneLigne <= 0)
        return 1;
    return qMax(1, (aLigne.heightForWidth(aLargeur) + iUneLigne / 2) / iUneLigne);
}

QStringList MotsTropLargesMenu(const QLabel &aLigne, int aLargeur)
{
    QStringList lstMots;
    const QFontMetrics oMesures = aLigne.fontMetrics();
    const QStringList lstTous =
        aLigne.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &sMot : lstTous) {
        if (oMesures.horizontalAdvance(sMot) > aLargeur)
            lstMots.append(sMot);
    }
    return lstMots;
}

void DisposeLignesMenus(QLabel &aLigne1, QLabel &aLigne2, QLabel &aLigne3, const QSize &aPage,
                        const QSize &aFenetre)
{
    // Each line is as high as its word-wrapped text across the page, so
    // that a text just written is measured, not the previous one.
    const int iLargeur = aPage.width();
    const int iHaut1 = HauteurLigneMenu(aLigne1, iLargeur);
    const int iHaut2 = HauteurLigneMenu(aLigne2, iLargeur);
    const int iHaut3 = HauteurLigneMenu(aLigne3, iLargeur);
    aLigne1.setGeometry(0, 0, iLargeur, iHaut1);
    aLigne3.setGeometry(0, aPage.height() - iHaut3, iLargeur, iHaut3);
    aLigne2.setGeometry((aFenetre.width() - iLargeur) / 2,
                        DonneHautMenuCentral(aFenetre.height(), iHaut1, iHaut2, iHaut3), iLargeur,
                        iHaut2);
}
