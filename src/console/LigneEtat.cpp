/*
 * Shows a set of keyed messages in one label, one under the other in order of arrival.
 * AfficheMessage and EffaceMessage edit the list, then Redessine rebuilds the text, the accessible
 * description and the visibility from it, so the label is derived from the list alone.
 */
#include "console/LigneEtat.h"

TLigneEtat::TLigneEtat(QWidget *aParent)
    : QLabel(aParent)
{
    setObjectName(QStringLiteral("lblLigneEtat"));
    setAccessibleName(QStringLiteral("Ligne d'état"));
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setMargin(3);
    // As wide as the console, never wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    setStyleSheet(QStringLiteral("background-color: #fff4c2; color: #3a2a00;"));
    hide();
}

void TLigneEtat::AfficheMessage(const QString &aCle, const QString &aTexte)
{
    // An empty text counts as clearing the key, so no blank line is kept for it.
    if (aTexte.isEmpty()) {
        EffaceMessage(aCle);
        return;
    }
    for (QPair<QString, QString> &oMessage : lstMessages) {
        if (oMessage.first == aCle) {
            // Replacing in place keeps the message's position and keeps each key unique, which
            // lets the other searches stop at the first match.
            oMessage.second = aTexte;
            Redessine();
            return;
        }
    }
    lstMessages.append({aCle, aTexte});
    Redessine();
}

void TLigneEtat::EffaceMessage(const QString &aCle)
{
    for (qsizetype i = 0; i < lstMessages.size(); ++i) {
        if (lstMessages.at(i).first == aCle) {
            lstMessages.removeAt(i);
            Redessine();
            return;
        }
    }
}

QString TLigneEtat::Message(const QString &aCle) const
{
    for (const QPair<QString, QString> &oMessage : lstMessages) {
        if (oMessage.first == aCle)
            return oMessage.second;
    }
    return {};
}

void TLigneEtat::Redessine()
{
    QStringList lstTextes;
    for (const QPair<QString, QString> &oMessage : std::as_const(lstMessages))
        lstTextes << oMessage.second;
    setText(lstTextes.join(QLatin1Char('\n')));
    setAccessibleDescription(text());
    setVisible(!lstMessages.isEmpty());
}
