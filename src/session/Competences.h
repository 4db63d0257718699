#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// Colour as a 24-bit RGB value with red in the low byte.
using TColor = quint32;
constexpr TColor RGBCouleur(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
// The teams' colours: the font colours of the console's team labels, also
// the display's title strip and the score pictures the workshop draws.
constexpr TColor kCouleurKetchup = RGBCouleur(200, 57, 43);
constexpr TColor kCouleurMayo = RGBCouleur(229, 201, 55);

// A named, coloured skill with a value (the number of cards played of it).
class TCompetence
{
public:
    TCompetence(const QString &aNom, TColor aCouleur);
    virtual ~TCompetence() = default;

    virtual void ChangeValorisation(qint32 aValeur);
    virtual void Ameliore(qint32 aValeur);
    virtual void Regresse(qint32 aValeur);

    QString Nom;
    TColor Couleur = 0;
    qint32 Valorisation = 0;
};

// Ordered list of (name, owned record) entries: insertion order, repeated
// names allowed, lookups by name ignore letter case and take the first match.
template<typename T>
class TListeNommee
{
public:
    int Count() const { return int(lstEntrees.size()); }
    QString Names(int aIndex) const { return lstEntrees.at(size_t(aIndex)).first; }
    T *Objects(int aIndex) const { return lstEntrees.at(size_t(aIndex)).second.get(); }
    int IndexOf(const QString &aNom) const
    {
        for (int i = 0; i < Count(); ++i) {
            if (QString::compare(lstEntrees[size_t(i)].first, aNom, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    T *DonneParPosition(int aNum) const
    {
        return (aNum >= 0 && aNum < Count()) ? Objects(aNum) : nullptr;
    }
    T *DonneParNom(const QString &aNom) const
    {
        const int i = IndexOf(aNom);
        return i >= 0 ? Objects(i) : nullptr;
    }
    int AjouteEntree(const QString &aNom, std::unique_ptr<T> aObjet)
    {
        lstEntrees.emplace_back(aNom, std::move(aObjet));
        return Count() - 1;
    }
    void Clear() { lstEntrees.clear(); }

private:
    std::vector<std::pair<QString, std::unique_ptr<T>>> lstEntrees;
};

class TListeCompetences : public TListeNommee<TCompetence>
{
public:
    TListeCompetences() = default;
    virtual ~TListeCompetences() = default;

    virtual int Ajoute(const QString &aNom, TColor aCouleur);
    virtual int Ajoute(std::unique_ptr<TCompetence> aCompetence);
    virtual TCompetence *DonneCompetence(int aNum) const;
    virtual TCompetence *DonneCompetence(const QString &aNom) const;
    virtual qint32 DonneValorisation(const QString &aNomCompetence) const;
};

class TEquipe
{
public:
    explicit TEquipe(const QString &aNom);
    virtual ~TEquipe() = default;

    virtual qint32 GetNombre() const;
    virtual qint32 GetScore() const;
    qint32 Nb() const { return GetNombre(); }
    void SetNb(qint32 aNombre) { Nombre = aNombre; }
    qint32 Score() const { return GetScore(); }

    QString Nom;
    qint32 Nombre = 0;
    TListeCompetences lstCompetencesSucces;
    TListeCompetences lstCompetencesEchec;
};

// One named part of the show, read from one section of the settings file.
class TPhaseApprentissage
{
public:
    TPhaseApprentissage(const QString &aNom, qint32 aValeur, bool aEchecPenalise, qint32 aNbItems);
    // From a section's "key=value" lines; throws EErreur when "NbMiams" is not
    // a whole number.
    TPhaseApprentissage(const QStringList &aSectionIni, const QString &aNomPhase);
    virtual ~TPhaseApprentissage() = default;

    QString Nom;
    qint32 Valorisation = 0;
    bool EchecPenalise = false;
    qint32 NbItems = 0;
    QString NomFichierVideo;
};

class TSessionPedagogique
{
public:
    explicit TSessionPedagogique(const QString &aNom);
    virtual ~TSessionPedagogique();

    virtual int Ajoute(std::unique_ptr<TPhaseApprentissage> aPhase);
    virtual TPhaseApprentissage *DonnePhase(int aNum) const;
    virtual TPhaseApprentissage *DonnePhase(const QString &aNom) const;
    virtual TEquipe *DonneEquipe(int aNum) const;
    virtual TEquipe *DonneEquipe(const QString &aNom) const;

    QString Nom;
    // Owned; destroyed teams first, then competences, then phases.
    std::unique_ptr<TListeNommee<TPhaseApprentissage>> lstPhases;
    std::unique_ptr<TListeCompetences> lstCompetences;
    std::unique_ptr<TListeNommee<TEquipe>> lstEquipes;
};

class TFaceFace : public TSessionPedagogique
{
public:
    explicit TFaceFace(const QString &aNom);
    virtual TEquipe *DonneEquipe1() const;
    virtual TEquipe *DonneEquipe2() const;
    TEquipe *Equipe1() const { return DonneEquipe1(); }
    TEquipe *Equipe2() const { return DonneEquipe2(); }
};

class TCrokalTamba : public TFaceFace
{
public:
    TCrokalTamba();
    TEquipe *EquipeKetchup() const { return DonneEquipe1(); }
    TEquipe *EquipeMayo() const { return DonneEquipe2(); }
};

// The settings file path: the executable path whose file name's ".exe"
// suffix (any letter case, as Windows names files) becomes ".ini"; a file
// name without that suffix gets ".ini" appended, so that the program binary
// itself is never read as settings. Folder names are left as they are.
QString DonneCheminIni(const QString &aCheminExecutable);

// Reads the settings file into the session, one phase per section in file
// order. A missing or unreadable file adds nothing. A section whose
// "NbMiams" is not a whole number is skipped; the conversion messages of all
// such sections are returned (empty when everything loaded).
QStringList ChargePhases(TSessionPedagogique &aSession, const QString &aCheminIni);
