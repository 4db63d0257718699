#pragma once

#include <QString>

#include <exception>

// An error that leaves an event handler and is shown to the host in a message
// box titled "Crokal Tamba" (see platform/Dialogues.h, ExecuteProtege).
class EErreur : public std::exception
{
public:
    explicit EErreur(QString aMessage);
    const QString &Message() const noexcept { return sMessage; }
    const char *what() const noexcept override;

private:
    QString sMessage;
    QByteArray sUtf8;
};

// Converts decimal text (leading spaces and a sign allowed) to a 32-bit integer;
// throws EErreur("''<text>'' n'est pas une valeur entière valide") otherwise.
int StrToInt(const QString &aTexte);
// The same, without throwing: false when the text is not a whole number.
bool TryStrToInt(const QString &aTexte, int &aValeur);
// The message of a file that cannot be opened, naming the path and the reason.
QString MessageOuvertureFichier(const QString &aChemin, const QString &aRaison);
