#pragma once

#include <QLabel>
#include <QList>
#include <QPair>
#include <QString>

// The console's status line, "lblLigneEtat", at its bottom: what the host
// should know while playing, said without a box that would stop the game
// (the buzzers keep working). Each message has a key of its own (the
// journal's writes, the sound output…): set again it replaces its text,
// cleared it goes. Hidden while it has nothing to say; never takes the
// focus.
class TLigneEtat : public QLabel
{
    Q_OBJECT
public:
    explicit TLigneEtat(QWidget *aParent = nullptr);

    void AfficheMessage(const QString &aCle, const QString &aTexte);
    void EffaceMessage(const QString &aCle);
    // The text shown for aCle; empty when none.
    QString Message(const QString &aCle) const;

private:
    void Redessine();

    QList<QPair<QString, QString>> lstMessages; // in the order they came
};
