#pragma once

#include <QObject>
#include <QString>
#include <memory>

class IFabriqueLecteurs;
class ILecteurMedia;

// The program's short sounds (the title jingle, the two buzzers, the team
// labels' sound check), played on one sound player: a new sound cuts the one
// playing. Files are looked up under the show folder; playing never waits.
class TSons : public QObject
{
    Q_OBJECT

public:
    // The sound player comes from aLecteurs; without one, nothing plays.
    TSons(const QString &aDossierProgramme, IFabriqueLecteurs *aLecteurs);
    ~TSons();
    TSons(const TSons &) = delete;
    TSons &operator=(const TSons &) = delete;

    // The sound player; null when there is none.
    ILecteurMedia *wmpSon() const { return pLecteurSon.get(); }

    // Plays aNomFichierSon from aSousDossier of the show folder ('\' is read
    // as a folder separator). A missing file, an empty name, a folder or a
    // sound the player refuses: nothing plays and nothing is reported.
    void EmetSonFichier(const QString &aNomFichierSon, const QString &aSousDossier);

    // The sound names, under son/, of buzzer 1 (Ketchup) and buzzer 2
    // (Mayo); empty until set. Other numbers name no buzzer.
    QString SonBuzzer(int aNumero) const;
    void FixeSonBuzzer(int aNumero, const QString &aNomFichierSon);
    // Plays a buzzer's sound.
    void EmetBuzzer(int aNumero);
    // Decodes a buzzer's sound now, so that its first press sounds at once;
    // nothing when its file is missing. Throws as the player does.
    void PrechargeBuzzer(int aNumero);
    // Forgets both buzzer names: the show is over.
    void OublieBuzzers();

    // True while the program's audio output has no device that plays: the
    // buzzers are silent.
    bool SortieMuette() const;

signals:
    // SortieMuette changed.
    void SortieMuetteChangee(bool aMuette);

private:
    // Full path of a sound under the show folder; empty when no such file
    // exists or when the name would lead out of the show folder.
    QString CheminSon(const QString &aNomFichierSon, const QString &aSousDossier) const;

    QString sDossierProgramme;
    std::unique_ptr<ILecteurMedia> pLecteurSon;
    QString sSonBuzzer1;
    QString sSonBuzzer2;
    bool bMuette = false;
};
