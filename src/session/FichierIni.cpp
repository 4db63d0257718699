/*
 * Turns settings text into sections of normalised "key=value" lines and looks values up in them.
 * Text and file input share one parser, which goes line by line and adds each pair to the last
 * section opened. A line it cannot use is dropped without a message, and a file that fails to load
 * with EErreur gives an empty list.
 */
#include "session/FichierIni.h"

#include "util/Erreurs.h"
#include "util/FichiersTexte.h"

namespace {

QList<TSectionIni> AnalyseLignesIni(const QStringList &aLignes)
{
    QList<TSectionIni> lstSections;
    for (const QString &sLigneBrute : aLignes) {
        const QString sLigne = sLigneBrute.trimmed();
        if (sLigne.isEmpty() || sLigne.startsWith(QLatin1Char(';'))
            || sLigne.startsWith(QLatin1Char('#')))
            continue;
        if (sLigne.startsWith(QLatin1Char('['))) {
            // The name runs to the first ']' (or to the end of an unclosed header).
            qsizetype iFin = sLigne.indexOf(QLatin1Char(']'), 1);
            if (iFin < 0)
                iFin = sLigne.size();
            // An unclosed "[ Quiz" has iFin = 6, so mid(1, 5) trims to "Quiz". A repeated header
            // opens a second section of that name.
            lstSections.append(TSectionIni{sLigne.mid(1, iFin - 1).trimmed(), {}});
            continue;
        }
        if (lstSections.isEmpty())
            continue;
        // Split at the first '=': "a=b=c" has key "a" and value "b=c".
        const qsizetype iEgal = sLigne.indexOf(QLatin1Char('='));
        if (iEgal < 0)
            continue;
        const QString sCle = sLigne.left(iEgal).trimmed();
        if (sCle.isEmpty())
            continue;
        QString sValeur = sLigne.mid(iEgal + 1).trimmed();
        // Two characters are needed, so a value that is one lone quote mark stays as it is.
        if (sValeur.size() >= 2 && sValeur.startsWith(QLatin1Char('"'))
            && sValeur.endsWith(QLatin1Char('"')))
            sValeur = sValeur.mid(1, sValeur.size() - 2);
        lstSections.last().lstLignes.append(sCle + QLatin1Char('=') + sValeur);
    }
    return lstSections;
}

} // namespace

QList<TSectionIni> AnalyseIni(const QString &aTexte)
{
    return AnalyseLignesIni(DecoupeLignes(aTexte));
}

QList<TSectionIni> LitFichierIni(const QString &aChemin)
{
    try {
        return AnalyseLignesIni(ChargeLignesFichier(aChemin));
    } catch (const EErreur &) {
        return {};
    }
}

bool DonneValeurIni(const QStringList &aLignes, const QString &aCle, QString &aValeur)
{
    for (const QString &sLigne : aLignes) {
        const qsizetype iEgal = sLigne.indexOf(QLatin1Char('='));
        if (iEgal < 0)
            continue;
        if (QString::compare(QStringView(sLigne).left(iEgal).trimmed(), aCle, Qt::CaseInsensitive)
            == 0) {
            aValeur = sLigne.mid(iEgal + 1);
            return true;
        }
    }
    // Without a match aValeur keeps what it held.
    return false;
}
