/*
 * Converts delimited text to rows of cells and back. LitCollage and LitCsv both end in Decoupe,
 * the first with a tab, the second after decoding the bytes and letting DevineSeparateur choose
 * from the first row. Decoupe goes through the text once from left to right, keeps the rows it
 * could read and notes the first problem in sErreur. EcritCsv writes with semicolons and quotes
 * the cells that a reader could otherwise split or misread.
 */
#include "catalogues/Tableur.h"

#include "util/FichiersTexte.h"

namespace {

// Rows at most, and cells per row: more is no card catalogue.
constexpr int kMaxLignes = 100000;
constexpr int kMaxCellules = 1000;

bool EstFinLigne(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Splits delimited text into rows of cells. A cell that starts with a quote
// runs to the next lone quote ("" is a quote inside); text right after its
// closing quote is kept as written. CR LF, LF and CR end a row.
TTableau Decoupe(const QString &aTexte, QChar aSeparateur)
{
    TTableau oTableau;
    const qsizetype n = aTexte.size();
    qsizetype i = 0;
    QStringList lstLigne;
    QString sCellule;
    // True from the first character of a row to its end. A last row without a line end is thus
    // still stored after the loop: "a;b" gives its row, and "a;" gives the cells "a" and an empty
    // one.
    bool bLigneCommencee = false;
    int iLigneGuillemet = 0;
    const auto FinLigne = [&]() {
        lstLigne.append(sCellule);
        sCellule.clear();
        if (oTableau.vLignes.size() < kMaxLignes)
            oTableau.vLignes.append(lstLigne);
        else if (oTableau.sErreur.isEmpty())
            oTableau.sErreur = QStringLiteral("plus de ") + QString::number(kMaxLignes) +
                QStringLiteral(" lignes : la suite est ignorée");
        lstLigne.clear();
        bLigneCommencee = false;
    };
    while (i < n) {
        // One cell.
        bLigneCommencee = true;
        if (aTexte.at(i) == QLatin1Char('"')) {
            // Counts rows of the table, not lines of text: a line end inside a quoted cell does
            // not advance it.
            const int iLigneDebut = int(oTableau.vLignes.size()) + 1;
            ++i;
            bool bFerme = false;
            while (i < n) {
                const QChar c = aTexte.at(i);
                if (c == QLatin1Char('"')) {
                    // A doubled quote gives one quote and stays in the cell: "a""b" between its
                    // outer quotes reads as a"b.
                    if (i + 1 < n && aTexte.at(i + 1) == QLatin1Char('"')) {
                        sCellule += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    bFerme = true;
                    break;
                }
                sCellule += c;
                ++i;
            }
            if (!bFerme && iLigneGuillemet == 0)
                iLigneGuillemet = iLigneDebut;
        }
        // Reads a whole unquoted cell, or what follows a closing quote. A quote met here is an
        // ordinary character, since quoting starts only at the beginning of a cell.
        while (i < n && aTexte.at(i) != aSeparateur && !EstFinLigne(aTexte.at(i)))
            sCellule += aTexte.at(i++);
        if (i >= n)
            break;
        if (aTexte.at(i) == aSeparateur) {
            ++i;
            if (lstLigne.size() < kMaxCellules)
                lstLigne.append(sCellule);
            sCellule.clear();
            continue;
        }
        // End of row: CR LF counts once.
        if (aTexte.at(i) == QLatin1Char('\r') && i + 1 < n && aTexte.at(i + 1) == QLatin1Char('\n'))
            ++i;
        ++i;
        FinLigne();
    }
    if (bLigneCommencee)
        FinLigne();
    // Empty rows at the end (a final line end, blank lines).
    while (!oTableau.vLignes.isEmpty()) {
        const QStringList &lstDerniere = oTableau.vLignes.constLast();
        bool bVide = true;
        for (const QString &s : lstDerniere)
            bVide = bVide && s.trimmed().isEmpty();
        if (!bVide)
            break;
        oTableau.vLignes.removeLast();
    }
    if (iLigneGuillemet > 0 && oTableau.sErreur.isEmpty())
        oTableau.sErreur = QStringLiteral("guillemet ouvert ligne ") +
            QString::number(iLigneGuillemet) +
            QStringLiteral(" et jamais fermé : toute la suite a été lue comme une seule "
                           "cellule");
    return oTableau;
}

// The separator that the first row uses most, quoted cells skipped.
QChar DevineSeparateur(const QString &aTexte)
{
    int iPointVirgule = 0, iTab = 0, iVirgule = 0;
    bool bGuillemets = false;
    // A doubled quote flips the state twice and leaves it as it was, so quoted cells need no
    // special case here.
    for (const QChar c : aTexte) {
        if (c == QLatin1Char('"'))
            bGuillemets = !bGuillemets;
        else if (bGuillemets)
            continue;
        else if (EstFinLigne(c))
            break;
        else if (c == QLatin1Char(';'))
            ++iPointVirgule;
        else if (c == QLatin1Char('\t'))
            ++iTab;
        else if (c == QLatin1Char(','))
            ++iVirgule;
    }
    // A tie goes to the semicolon first, then to the tab: two tabs, two commas and one semicolon
    // give the tab, while two commas and two semicolons give the semicolon.
    if (iTab > iPointVirgule && iTab >= iVirgule)
        return QLatin1Char('\t');
    if (iVirgule > iPointVirgule && iVirgule > iTab)
        return QLatin1Char(',');
    return QLatin1Char(';');
}

} // namespace

TTableau LitCollage(const QString &aTexte)
{
    return Decoupe(aTexte, QLatin1Char('\t'));
}

TTableau LitCsv(const QByteArray &aDonnees)
{
    const QString sTexte = DecodeTexte(aDonnees);
    return Decoupe(sTexte, DevineSeparateur(sTexte));
}

QByteArray EcritCsv(const QVector<QStringList> &aLignes)
{
    QString sTexte;
    for (const QStringList &lstLigne : aLignes) {
        for (int i = 0; i < lstLigne.size(); ++i) {
            if (i > 0)
                sTexte += QLatin1Char(';');
            const QString &sCellule = lstLigne.at(i);
            // Tabs and commas are quoted too, although the separator is ';': DevineSeparateur
            // counts them outside quotes, and a first row made of the single cell a,b would
            // otherwise be read back as two cells.
            const bool bGuillemets = sCellule.contains(QLatin1Char(';')) ||
                sCellule.contains(QLatin1Char('"')) || sCellule.contains(QLatin1Char('\n')) ||
                sCellule.contains(QLatin1Char('\r')) || sCellule.contains(QLatin1Char('\t')) ||
                sCellule.contains(QLatin1Char(',')) || sCellule != sCellule.trimmed() ||
                // A first cell that begins with U+FEFF would read back as the BOM.
                sCellule.startsWith(QChar(0xFEFF));
            if (bGuillemets)
                sTexte += QLatin1Char('"') +
                    QString(sCellule).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                    QLatin1Char('"');
            else
                sTexte += sCellule;
        }
        sTexte += QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + sTexte.toUtf8();
}
