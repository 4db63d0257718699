// Spreadsheet files under libFuzzer: any bytes read as an .xlsx or .ods file
// give a table within the caps, or a message; never a crash or a hang.

#include "VerifieFuzz.h"
#include "platform/Classeur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDonnees, size_t aTaille)
{
    const TTableau oTableau = LitClasseurOctets(OctetsEntree(aDonnees, aTaille));
    CT_VERIFIE(oTableau.vLignes.size() <= 100000, Visible(oTableau.sErreur));
    for (const QStringList &lstLigne : oTableau.vLignes)
        CT_VERIFIE(lstLigne.size() <= 1000, Visible(oTableau.sErreur));
    return 0;
}
