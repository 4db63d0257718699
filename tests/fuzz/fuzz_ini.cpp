// Settings file under libFuzzer: the bytes are read as a settings file is at
// start-up (decoding, line splitting, sections and keys), written to disk and
// read back through the file reader, and every section becomes a phase of a
// game session with the section constructor.

#include "VerifieFuzz.h"
#include "session/Competences.h"
#include "session/FichierIni.h"
#include "util/CheminsMedias.h"
#include "util/Erreurs.h"
#include "util/FichiersTexte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

const QString &CheminFichierEssai()
{
    static QTemporaryDir oDossier;
    static const QString sChemin = oDossier.filePath(QStringLiteral("crokaltamba.ini"));
    return sChemin;
}

void EcritFichier(const QString &aChemin, const QByteArray &aOctets)
{
    QFile oFichier(aChemin);
    CT_VERIFIE(oFichier.open(QIODevice::WriteOnly | QIODevice::Truncate), aChemin);
    CT_VERIFIE(oFichier.write(aOctets) == aOctets.size(), aChemin);
}

void VerifieLignes(const QString &aTexte, const QStringList &aLignes)
{
    qsizetype iLongueur = 0;
    for (const QString &sLigne : aLignes) {
        CT_VERIFIE(!sLigne.contains(QLatin1Char('\n')) && !sLigne.contains(QLatin1Char('\r')),
                   Visible(sLigne));
        iLongueur += sLigne.size();
    }
    // Only line ends are dropped: one or two characters per line at most.
    CT_VERIFIE(iLongueur <= aTexte.size() && aTexte.size() <= iLongueur + 2 * aLignes.size(),
               Visible(aTexte));
}

void VerifieEntier(const QString &aTexte)
{
    int iValeur = 0;
    if (!TryStrToInt(aTexte, iValeur))
        return;
    bool bOk = false;
    CT_VERIFIE(aTexte.toInt(&bOk) == iValeur && bOk, Visible(aTexte));
    int iRelu = 0;
    CT_VERIFIE(TryStrToInt(QString::number(iValeur), iRelu) && iRelu == iValeur, Visible(aTexte));
}

void VerifieSection(const TSectionIni &aSection)
{
    CT_VERIFIE(aSection.sNom == aSection.sNom.trimmed(), Visible(aSection.sNom));
    for (const QString &sLigne : aSection.lstLignes) {
        const qsizetype iEgal = sLigne.indexOf(QLatin1Char('='));
        CT_VERIFIE(iEgal > 0, Visible(sLigne));
        const QString sCle = sLigne.left(iEgal);
        CT_VERIFIE(sCle == sCle.trimmed(), Visible(sLigne));
        QString sValeur;
        CT_VERIFIE(DonneValeurIni(aSection.lstLignes, sCle, sValeur), Visible(sLigne));
        VerifieEntier(sLigne.mid(iEgal + 1));
    }
}

// A media name read from the settings file never leads out of its subfolder
// of the show folder.
void VerifieCheminMedia(const QString &aNom)
{
    for (const QString &sSousDossier : {QStringLiteral("vid/"), QStringLiteral("son/")}) {
        const QString sRelatif = CheminRelatifSur(sSousDossier, aNom);
        if (sRelatif.isEmpty())
            continue;
        const QString sDossier = QStringLiteral("/spectacle/") + sSousDossier;
        const QString sChemin = QDir::cleanPath(sDossier + sRelatif.mid(sSousDossier.size()));
        CT_VERIFIE(sRelatif.startsWith(sSousDossier) &&
                       (sChemin.startsWith(sDossier) || sChemin + QLatin1Char('/') == sDossier),
                   Visible(aNom) + QStringLiteral(" -> ") + Visible(sChemin));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDonnees, size_t aTaille)
{
    const QByteArray oOctets = OctetsEntree(aDonnees, aTaille);
    const QString sTexte = DecodeTexte(oOctets);
    VerifieLignes(sTexte, DecoupeLignes(sTexte));

    const QList<TSectionIni> lstSections = AnalyseIni(sTexte);
    for (const TSectionIni &oSection : lstSections)
        VerifieSection(oSection);

    // The file reader gives what the text parser gives, and start-up's own
    // loader the phases built below. Writing and reading a file costs more
    // than the rest of the run: one input in eight, chosen by its content so
    // that a run is repeatable, goes through the disk.
    const bool bParFichier = qHash(oOctets) % 8 == 0;
    const QString &sChemin = CheminFichierEssai();
    if (bParFichier) {
        EcritFichier(sChemin, oOctets);
        CT_VERIFIE(LitFichierIni(sChemin) == lstSections, Visible(sTexte.left(200)));
    }

    // Every section becomes a phase, or names its unreadable "NbMiams".
    TCrokalTamba oSession;
    int iEchecs = 0;
    for (const TSectionIni &oSection : lstSections) {
        QString sMiams;
        const bool bMiams = DonneValeurIni(oSection.lstLignes, QStringLiteral("NbMiams"), sMiams);
        int iMiams = 0;
        const bool bMiamsEntier = bMiams && TryStrToInt(sMiams, iMiams);
        try {
            auto pPhase = std::make_unique<TPhaseApprentissage>(oSection.lstLignes, oSection.sNom);
            CT_VERIFIE(!bMiams || bMiamsEntier, Visible(sMiams));
            CT_VERIFIE(pPhase->Valorisation == iMiams, Visible(sMiams));
            CT_VERIFIE(pPhase->Nom == oSection.sNom, Visible(oSection.sNom));
            VerifieCheminMedia(pPhase->NomFichierVideo);
            oSession.Ajoute(std::move(pPhase));
        } catch (const EErreur &e) {
            CT_VERIFIE(bMiams && !bMiamsEntier, Visible(sMiams));
            CT_VERIFIE(e.Message().contains(sMiams), e.Message());
            ++iEchecs;
        }
    }
    CT_VERIFIE(oSession.lstPhases->Count() + iEchecs == lstSections.size(),
               QString::number(iEchecs));

    if (bParFichier) {
        TCrokalTamba oSessionFichier;
        const QStringList lstMessages = ChargePhases(oSessionFichier, sChemin);
        CT_VERIFIE(lstMessages.size() == iEchecs, QString::number(lstMessages.size()));
        CT_VERIFIE(oSessionFichier.lstPhases->Count() == oSession.lstPhases->Count(),
                   QString::number(oSessionFichier.lstPhases->Count()));
    }
    // Every phase is found by its name.
    for (int i = 0; i < oSession.lstPhases->Count(); ++i) {
        const QString sNom = oSession.lstPhases->Names(i);
        const TPhaseApprentissage *pPhase = oSession.DonnePhase(sNom);
        CT_VERIFIE(pPhase && QString::compare(pPhase->Nom, sNom, Qt::CaseInsensitive) == 0,
                   Visible(sNom));
    }
    for (const QString &sNom : {QStringLiteral("Generique"), QStringLiteral("Buzzer1"),
                                QStringLiteral("Buzzer2"), QStringLiteral("Menus")}) {
        if (const TPhaseApprentissage *pPhase = oSession.DonnePhase(sNom))
            CT_VERIFIE(QString::compare(pPhase->Nom, sNom, Qt::CaseInsensitive) == 0,
                       Visible(pPhase->Nom));
    }
    return 0;
}
