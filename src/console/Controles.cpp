#include "console/Controles.h"

#include "session/Competences.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>

// ---------------------------------------------------------------------------
// TRadioGroup

TRadioGroup::TRadioGroup(const QStringList &aItems, int aColonnes, QWidget *aParent)
    : QGroupBox(aParent), pGroupe(new QButtonGroup(this))
{
    auto *oGrille = new QGridLayout(this);
    oGrille->setContentsMargins(6, 4, 6, 4);
    oGrille->setSpacing(4);
    setProperty("colonnes", qMax(1, aColonnes));
    pGroupe->setExclusive(true);
    // Every change of the checked button, by mouse or keyboard.
    connect(pGroupe, &QButtonGroup::idToggled, this, [this](int aId, bool aCoche) {
        if (aCoche && aId != iIndex) {
            iIndex = aId;
            emit Click();
        }
    });
    SetItems(aItems);
}

QStringList TRadioGroup::Items() const
{
    QStringList lstItems;
    for (const QRadioButton *oBouton : lstBoutons)
        lstItems.append(oBouton->text());
    return lstItems;
}

void TRadioGroup::SetItems(const QStringList &aItems)
{
    if (aItems.size() == lstBoutons.size()) {
        // Same count: the captions change, the selected position stays.
        for (int i = 0; i < aItems.size(); ++i)
            lstBoutons[i]->setText(aItems.at(i));
        return;
    }
    for (QRadioButton *oBouton : std::as_const(lstBoutons)) {
        pGroupe->removeButton(oBouton);
        delete oBouton;
    }
    lstBoutons.clear();
    auto *oGrille = static_cast<QGridLayout *>(layout());
    const int iColonnes = property("colonnes").toInt();
    for (int i = 0; i < aItems.size(); ++i) {
        auto *oBouton = new QRadioButton(aItems.at(i), this);
        lstBoutons.append(oBouton);
        pGroupe->addButton(oBouton, i);
        oGrille->addWidget(oBouton, i / iColonnes, i % iColonnes);
    }
    const int iAncien = iIndex;
    iIndex = -1;
    if (iAncien >= 0 && iAncien < lstBoutons.size()) {
        iIndex = iAncien;
        const QSignalBlocker oBloque(pGroupe);
        lstBoutons[iAncien]->setChecked(true);
    }
}

QString TRadioGroup::Item(int aIndex) const
{
    return aIndex >= 0 && aIndex < lstBoutons.size() ? lstBoutons[aIndex]->text() : QString();
}

int TRadioGroup::ItemIndex() const
{
    return iIndex;
}

void TRadioGroup::SetItemIndex(int aIndex)
{
    if (aIndex < -1 || aIndex >= lstBoutons.size())
        aIndex = -1;
    if (aIndex == iIndex)
        return;
    iIndex = aIndex;
    {
        const QSignalBlocker oBloque(pGroupe);
        if (aIndex < 0) {
            // An exclusive group keeps one button checked: lift the rule to
            // clear the selection.
            pGroupe->setExclusive(false);
            for (QRadioButton *oBouton : std::as_const(lstBoutons))
                oBouton->setChecked(false);
            pGroupe->setExclusive(true);
        } else {
            lstBoutons[aIndex]->setChecked(true);
        }
    }
    emit Click();
}

QRadioButton *TRadioGroup::Bouton(int aIndex) const
{
    return aIndex >= 0 && aIndex < lstBoutons.size() ? lstBoutons[aIndex] : nullptr;
}

void TRadioGroup::SetCouleur(const QColor &aCouleur)
{
    cCouleur = aCouleur;
    QPalette oPalette = palette();
    oPalette.setColor(QPalette::Window, aCouleur);
    setPalette(oPalette);
    setAutoFillBackground(aCouleur.isValid());
}

QColor TRadioGroup::Couleur() const
{
    return cCouleur.isValid() ? cCouleur : palette().color(QPalette::Window);
}

// ---------------------------------------------------------------------------
// TShape

TShape::TShape(QWidget *aParent) : QWidget(aParent)
{
    setFixedSize(17, 17);
    setAccessibleName(QStringLiteral("Suggestion"));
}

void TShape::SetBrush(const QColor &aCouleur)
{
    if (aCouleur == cRemplissage)
        return;
    cRemplissage = aCouleur;
    update();
}

void TShape::SetHint(const QString &aHint)
{
    setToolTip(aHint);
    setAccessibleDescription(aHint);
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter oPeintre(this);
    oPeintre.setRenderHint(QPainter::Antialiasing);
    oPeintre.setPen(QPen(Qt::black, 1));
    oPeintre.setBrush(cRemplissage);
    oPeintre.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// ---------------------------------------------------------------------------
// Colours

QColor VersQColor(quint32 aCouleur)
{
    return QColor(int(aCouleur & 0xFF), int((aCouleur >> 8) & 0xFF), int((aCouleur >> 16) & 0xFF));
}

quint32 DepuisQColor(const QColor &aCouleur)
{
    return RGBCouleur(aCouleur.red(), aCouleur.green(), aCouleur.blue());
}
