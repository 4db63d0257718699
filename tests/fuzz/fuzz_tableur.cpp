// Spreadsheet tables under libFuzzer: the bytes read as a CSV file and, as
// text, as pasted cells; a table read without error is written as CSV and
// read back to the same rows; every table is read as cards against a small
// catalogue, each row with a status that fits its message.

#include "VerifieFuzz.h"
#include "catalogues/ImportCartes.h"
#include "catalogues/Tableur.h"
#include "catalogues/VerificationShow.h"

namespace {

QString Decrit(const QVector<QStringList> &aLignes)
{
    QString s;
    for (const QStringList &l : aLignes)
        s += l.join(QStringLiteral("¦")) + QStringLiteral("⏎");
    return Visible(s.left(400));
}

void VerifieAnalyse(const TTableau &aTableau)
{
    static const TListeNomValeur oCartes(
        QStringList {QStringLiteral("Toss_1;Culture G"), QStringLiteral("MenusB_1;Aléas")});
    static const TListeNomValeur oMenus(QStringList {QStringLiteral("MenusB_1;Titre")});
    const TApercuImport oApercu = AnalyseImport(aTableau, oCartes, oMenus, NomsCompetencesBilan());
    CT_VERIFIE(oApercu.sErreur.isEmpty() || oApercu.lstLignes.isEmpty(), Visible(oApercu.sErreur));
    for (const TLigneImport &oLigne : oApercu.lstLignes) {
        const bool bErreur = oLigne.eStatut == EStatutImport::Erreur;
        CT_VERIFIE(!bErreur || !oLigne.sMessage.isEmpty(), Decrit(aTableau.vLignes));
        CT_VERIFIE(bErreur ||
                       (!oLigne.sEpreuve.isEmpty() && oLigne.iNumero > 0 &&
                        NomsCompetencesBilan().contains(oLigne.sCompetence)),
                   Visible(oLigne.sMessage));
        CT_VERIFIE(oLigne.sSuggestion.isEmpty() ||
                       NomsCompetencesBilan().contains(oLigne.sSuggestion),
                   Visible(oLigne.sSuggestion));
    }
    // Applying the fixes leaves no row with a suggestion.
    const TApercuImport oCorrige = AnalyseImport(AppliqueSuggestions(aTableau, oApercu), oCartes,
                                                 oMenus, NomsCompetencesBilan());
    for (const TLigneImport &oLigne : oCorrige.lstLignes)
        CT_VERIFIE(oLigne.sSuggestion.isEmpty(), Visible(oLigne.sSuggestion));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDonnees, size_t aTaille)
{
    const QByteArray oOctets = OctetsEntree(aDonnees, aTaille);
    const TTableau oCsv = LitCsv(oOctets);
    const bool bUtf16 = oOctets.startsWith("\xFF\xFE") || oOctets.startsWith("\xFE\xFF");
    if (oCsv.sErreur.isEmpty() && !bUtf16) {
        const TTableau oRelu = LitCsv(EcritCsv(oCsv.vLignes));
        CT_VERIFIE(oRelu.vLignes == oCsv.vLignes,
                   Decrit(oCsv.vLignes) + QStringLiteral(" relu ") + Decrit(oRelu.vLignes));
    }
    VerifieAnalyse(oCsv);
    VerifieAnalyse(LitCollage(QString::fromUtf8(oOctets)));
    return 0;
}
