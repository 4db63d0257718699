// Media format check under libFuzzer: any bytes get a verdict, a message
// whenever the file does not play everywhere, and one codec name per track.

#include "VerifieFuzz.h"
#include "catalogues/FormatMedia.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDonnees, size_t aTaille)
{
    const TVerdictMedia oVerdict = VerifieFormatMediaOctets(OctetsEntree(aDonnees, aTaille));
    const bool bPartout = oVerdict.eVerdict == EVerdictMedia::JouePartout;
    CT_VERIFIE(bPartout == oVerdict.sMessage.isEmpty(), Visible(DecritVerdict(oVerdict)));
    CT_VERIFIE(!bPartout || !oVerdict.lstCodecs.isEmpty(), Visible(DecritVerdict(oVerdict)));
    CT_VERIFIE(oVerdict.eVerdict == EVerdictMedia::Illisible || !oVerdict.sConteneur.isEmpty(),
               Visible(DecritVerdict(oVerdict)));
    for (const QString &sCodec : oVerdict.lstCodecs)
        CT_VERIFIE(!sCodec.isEmpty() && sCodec.size() <= 80, Visible(DecritVerdict(oVerdict)));
    return 0;
}
