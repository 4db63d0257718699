/*
 * Holds the teams, skills and phases of a session in owning lists, reached by position or by name;
 * a lookup that finds nothing gives a null pointer. A team's score is not stored: it is summed on
 * demand, its successes less its failures. Phases come from the settings file through
 * ChargePhases, one per section. The pointers handed out stay owned by the lists, so they must not
 * be deleted or kept beyond the session.
 */
#include "session/Competences.h"

#include "session/FichierIni.h"
#include "util/Erreurs.h"

#include <limits>

namespace {

// Values are 32-bit and wrap around like two's-complement 32-bit arithmetic;
// sums are computed in 64 bits and narrowed here, so no overflow is undefined.
qint32 Enroule(qint64 aValeur)
{
    const quint32 u = quint32(quint64(aValeur));
    if (u <= quint32(std::numeric_limits<qint32>::max()))
        return qint32(u);
    // Above the 32-bit maximum the result is negative: a sum of 2147483648 gives u = 0x80000000
    // and ~u = 2147483647, hence -2147483647 - 1 = -2147483648. No step leaves the signed range.
    return -qint32(~u) - 1;
}

// |aValeur|, with the most negative value (whose magnitude has no 32-bit
// form) saturated to the largest one.
qint32 Magnitude(qint32 aValeur)
{
    if (aValeur == std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::max();
    return aValeur < 0 ? -aValeur : aValeur;
}

} // namespace

TCompetence::TCompetence(const QString &aNom, TColor aCouleur) : Nom(aNom), Couleur(aCouleur) { }

void TCompetence::ChangeValorisation(qint32 aValeur)
{
    Valorisation = Enroule(qint64(Valorisation) + aValeur);
}

void TCompetence::Ameliore(qint32 aValeur)
{
    // The sign of the argument is ignored: Ameliore(-3) adds 3, just as Ameliore(3) does.
    ChangeValorisation(Magnitude(aValeur));
}

void TCompetence::Regresse(qint32 aValeur)
{
    ChangeValorisation(-Magnitude(aValeur));
}

int TListeCompetences::Ajoute(const QString &aNom, TColor aCouleur)
{
    return Ajoute(std::make_unique<TCompetence>(aNom, aCouleur));
}

int TListeCompetences::Ajoute(std::unique_ptr<TCompetence> aCompetence)
{
    if (!aCompetence)
        return -1;
    // Copied before the move: AjouteEntree takes the name by reference, and naming
    // aCompetence->Nom in the same call could read through a pointer already moved from.
    const QString sNom = aCompetence->Nom;
    return AjouteEntree(sNom, std::move(aCompetence));
}

TCompetence *TListeCompetences::DonneCompetence(int aNum) const
{
    return DonneParPosition(aNum);
}

TCompetence *TListeCompetences::DonneCompetence(const QString &aNom) const
{
    return DonneParNom(aNom);
}

qint32 TListeCompetences::DonneValorisation(const QString &aNomCompetence) const
{
    // An empty name asks for the total of the list. An unknown name gives 0, and of several skills
    // with the same name the first one alone is read.
    if (!aNomCompetence.isEmpty()) {
        const TCompetence *pCompetence = DonneCompetence(aNomCompetence);
        return pCompetence ? pCompetence->Valorisation : 0;
    }
    qint64 iSomme = 0;
    for (int i = 0;; ++i) {
        const TCompetence *pCompetence = DonneCompetence(i);
        if (!pCompetence)
            break;
        iSomme += pCompetence->Valorisation;
    }
    return Enroule(iSomme);
}

TEquipe::TEquipe(const QString &aNom) : Nom(aNom) { }

qint32 TEquipe::GetNombre() const
{
    return Nombre;
}

qint32 TEquipe::GetScore() const
{
    // Each total has already wrapped to 32 bits; the difference is taken in 64 bits and wrapped
    // again. Successes worth 7 and failures worth 2 give 5.
    return Enroule(qint64(lstCompetencesSucces.DonneValorisation(QString()))
                   - lstCompetencesEchec.DonneValorisation(QString()));
}

TPhaseApprentissage::TPhaseApprentissage(const QString &aNom, qint32 aValeur, bool aEchecPenalise,
                                         qint32 aNbItems)
    : Nom(aNom), Valorisation(aValeur), EchecPenalise(aEchecPenalise),
      NbItems(aNbItems > 1 ? 1 : aNbItems)
{ }

TPhaseApprentissage::TPhaseApprentissage(const QStringList &aSectionIni, const QString &aNomPhase)
    : Nom(aNomPhase)
{
    QString sValeur;
    // An absent key leaves the member's default. When StrToInt throws, the constructor does not
    // complete and there is no phase to add.
    if (DonneValeurIni(aSectionIni, QStringLiteral("NbMiams"), sValeur))
        Valorisation = StrToInt(sValeur);
    if (DonneValeurIni(aSectionIni, QStringLiteral("Cadeau"), sValeur))
        EchecPenalise = sValeur == QStringLiteral("Oui");
    if (DonneValeurIni(aSectionIni, QStringLiteral("Video"), sValeur))
        NomFichierVideo = sValeur;
}

TSessionPedagogique::TSessionPedagogique(const QString &aNom)
    : Nom(aNom), lstPhases(std::make_unique<TListeNommee<TPhaseApprentissage>>()),
      lstCompetences(std::make_unique<TListeCompetences>()),
      lstEquipes(std::make_unique<TListeNommee<TEquipe>>())
{ }

TSessionPedagogique::~TSessionPedagogique()
{
    lstEquipes.reset();
    lstCompetences.reset();
    lstPhases.reset();
}

int TSessionPedagogique::Ajoute(std::unique_ptr<TPhaseApprentissage> aPhase)
{
    if (!aPhase)
        return -1;
    const QString sNom = aPhase->Nom;
    return lstPhases->AjouteEntree(sNom, std::move(aPhase));
}

TPhaseApprentissage *TSessionPedagogique::DonnePhase(int aNum) const
{
    return lstPhases->DonneParPosition(aNum);
}

TPhaseApprentissage *TSessionPedagogique::DonnePhase(const QString &aNom) const
{
    return lstPhases->DonneParNom(aNom);
}

TEquipe *TSessionPedagogique::DonneEquipe(int aNum) const
{
    return lstEquipes->DonneParPosition(aNum);
}

TEquipe *TSessionPedagogique::DonneEquipe(const QString &aNom) const
{
    return lstEquipes->DonneParNom(aNom);
}

TFaceFace::TFaceFace(const QString &aNom) : TSessionPedagogique(aNom)
{
    // The order counts: DonneEquipe1 and DonneEquipe2 read positions 0 and 1.
    const QString sEquipe1 = QStringLiteral("Equipe1");
    const QString sEquipe2 = QStringLiteral("Equipe2");
    lstEquipes->AjouteEntree(sEquipe1, std::make_unique<TEquipe>(sEquipe1));
    lstEquipes->AjouteEntree(sEquipe2, std::make_unique<TEquipe>(sEquipe2));
}

TEquipe *TFaceFace::DonneEquipe1() const
{
    return DonneEquipe(0);
}

TEquipe *TFaceFace::DonneEquipe2() const
{
    return DonneEquipe(1);
}

TCrokalTamba::TCrokalTamba() : TFaceFace(QStringLiteral("Crokal Tamba"))
{
    // Only the record's Nom changes. The list still files this team under "Equipe1", so
    // DonneEquipe("Equipe1") finds it and DonneEquipe("Ketchup") gives null.
    DonneEquipe1()->Nom = QStringLiteral("Ketchup");
    DonneEquipe2()->Nom = QStringLiteral("Mayo");
}

QString DonneCheminIni(const QString &aCheminExecutable)
{
    // Only the program's own file name changes: a folder named "jeux.exe"
    // stays as it is.
    const QString sExe = QStringLiteral(".exe");
    // C:/jeux.exe/Jeu.EXE loses its last 4 characters and becomes C:/jeux.exe/Jeu.ini; /opt/jeu
    // becomes /opt/jeu.ini.
    if (aCheminExecutable.endsWith(sExe, Qt::CaseInsensitive))
        return aCheminExecutable.chopped(sExe.size()) + QStringLiteral(".ini");
    return aCheminExecutable + QStringLiteral(".ini");
}

QStringList ChargePhases(TSessionPedagogique &aSession, const QString &aCheminIni)
{
    QStringList lstMessages;
    const QList<TSectionIni> lstSections = LitFichierIni(aCheminIni);
    for (const TSectionIni &oSection : lstSections) {
        // The try sits inside the loop, so a section that throws costs only itself and the later
        // ones still load.
        try {
            aSession.Ajoute(
                    std::make_unique<TPhaseApprentissage>(oSection.lstLignes, oSection.sNom));
        } catch (const EErreur &e) {
            lstMessages.append(e.Message());
        }
    }
    return lstMessages;
}
