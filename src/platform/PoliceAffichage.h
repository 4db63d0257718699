#pragma once

#include <QString>

// The display font, registered from a file for the program's lifetime.
class TPoliceAffichage
{
public:
    TPoliceAffichage() = default;
    ~TPoliceAffichage();
    TPoliceAffichage(const TPoliceAffichage &) = delete;
    TPoliceAffichage &operator=(const TPoliceAffichage &) = delete;

    // Registers the file; a missing or unusable file is ignored (false).
    bool Enregistre(const QString &aChemin);
    void Retire();
    // The family the file brings, or empty when nothing is registered.
    QString Famille() const { return sFamille; }

private:
    int iId = -1;
    QString sFamille;
};
