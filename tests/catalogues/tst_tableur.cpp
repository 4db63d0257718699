// Tables from spreadsheets: pasted cells, CSV files in their usual encodings
// and separators, the CSV written for export, and the rows read as cards.

#include "catalogues/ImportCartes.h"
#include "catalogues/Tableur.h"
#include "catalogues/VerificationShow.h"

#include <QTest>

using TLignes = QVector<QStringList>;

namespace {

// The literals are decoded as UTF-8, so accented cells compare the same whatever 8-bit encoding
// the platform uses. Rows may have different lengths, and the comparisons check those lengths as
// well as the texts.
TLignes T(std::initializer_list<std::initializer_list<const char *>> aLignes)
{
    TLignes v;
    for (const auto &lstLigne : aLignes) {
        QStringList lst;
        for (const char *s : lstLigne)
            lst.append(QString::fromUtf8(s));
        v.append(lst);
    }
    return v;
}

// One flat list decoded the same way; the expected previews are written with it, one string per
// row.
QStringList L(std::initializer_list<const char *> aTextes)
{
    QStringList lst;
    for (const char *s : aTextes)
        lst.append(QString::fromUtf8(s));
    return lst;
}

// A row of the import preview as one line, for readable comparisons.
QString Resume(const TLigneImport &aLigne)
{
    // The status is used as an index, so these names must stay in the order of the enumerators of
    // EStatutImport. A new enumerator needs its name here, or the lookup reads past the array.
    static const char *const kStatuts[] = {"nouvelle", "remplace", "inchangée", "erreur"};
    return QString::number(aLigne.iLigne) + QLatin1Char('|') +
        QString::fromUtf8(kStatuts[int(aLigne.eStatut)]) + QLatin1Char('|') +
        (aLigne.sEpreuve.isEmpty() || aLigne.iNumero == 0 ? QString() : aLigne.Cle()) +
        QLatin1Char('|') + aLigne.sCompetence + QLatin1Char('|') + aLigne.sTitre +
        QLatin1Char('|') + aLigne.sSuggestion + QLatin1Char('|') + aLigne.sMessage;
}

// Keeps the order of the preview rows. The error of the whole table is not included, so a test
// that cares about it compares sErreur separately.
QStringList Resumes(const TApercuImport &aApercu)
{
    QStringList lst;
    for (const TLigneImport &oLigne : aApercu.lstLignes)
        lst.append(Resume(oLigne));
    return lst;
}

// The catalogue already in place, against which imported rows count as new, replacing or
// unchanged. The last entry has no card before its semicolon, and exportEtModele relies on it
// giving no exported row.
const TListeNomValeur kCartes(
    QStringList({QStringLiteral("Toss_1;Culture G"), QStringLiteral("Toss_2;Aléas"),
                 QStringLiteral("MenusB_1;Prévention"), QStringLiteral("MenusR_1;Rôle des acteurs"),
                 QStringLiteral("; une note")}));
// Titles of the two menu cards above. An import row for one of these cards is compared with its
// title as well as its competence.
const TListeNomValeur kMenus(QStringList({QStringLiteral("MenusB_1;Les volcans"),
                                          QStringLiteral("MenusR_1;Le menu rouge")}));

} // namespace

// Qt Test runs the private slots in turn and calls each "_data" slot first, to fill the rows that
// the slot of the same name then fetches one at a time.
class TstTableur : public QObject
{
    Q_OBJECT

private slots:
    void collage_data();
    void collage();
    void csv_data();
    void csv();
    void csvAllerRetour();
    void analyse_data();
    void analyse();
    void suggestions();
    void exportEtModele();
};

void TstTableur::collage_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<TLignes>("lignes");
    QTest::addColumn<QString>("erreur");

    // The final CR LF ends the last row; it must not add an empty third one.
    QTest::addRow("Excel, CR LF final") << QStringLiteral("Épreuve\tN°\r\nToss\t1\r\n")
                                        << T({{"Épreuve", "N°"}, {"Toss", "1"}}) << "";
    // Inside quotes a line end and a tab are part of the cell, and a doubled quote stands for one:
    // "dit ""oui""" reads as dit "oui".
    QTest::addRow("cellules entre guillemets")
        << QStringLiteral("a\t\"deux\nlignes\"\r\n\"dit \"\"oui\"\"\"\t\"tab\tici\"\r\n")
        << T({{"a", "deux\nlignes"}, {"dit \"oui\"", "tab\tici"}}) << "";
    // A quote opens a quoted cell only at the start of the cell; after the 5 it is an ordinary
    // character.
    QTest::addRow("guillemet au milieu d'une cellule")
        << QStringLiteral("5\" pouces\tx") << T({{"5\" pouces", "x"}}) << "";
    // The blank row between a and b stays, as one empty cell, so the rows after it keep their
    // numbers. At the end, the blank line and the line holding just a tab are both dropped.
    QTest::addRow("cellules vides, LF, lignes vides à la fin")
        << QStringLiteral("a\t\t\n\nb\n\n\t\n") << T({{"a", "", ""}, {""}, {"b"}}) << "";
    QTest::addRow("vide") << QString() << TLignes() << "";
    // The rows are still returned beside the error: the tab and the line end after the open quote
    // go into one cell, "c\td\ne".
    QTest::addRow("guillemet jamais fermé")
        << QStringLiteral("a\tb\n\"c\td\ne") << T({{"a", "b"}, {"c\td\ne"}})
        << "guillemet ouvert ligne 2 et jamais fermé : toute la suite a été lue comme une "
           "seule cellule";
}

void TstTableur::collage()
{
    QFETCH(QString, texte);
    QFETCH(TLignes, lignes);
    QFETCH(QString, erreur);
    const TTableau oTableau = LitCollage(texte);
    // Rows and error are compared in every case, because an unclosed quote fills both.
    QCOMPARE(oTableau.vLignes, lignes);
    QCOMPARE(oTableau.sErreur, erreur);
}

void TstTableur::csv_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<TLignes>("lignes");

    // One table expected from four byte sequences, so that encoding and separator are the sole
    // differences between those rows.
    const TLignes oAttendu = T({{"Épreuve", "N°"}, {"Sel ou Poivre", "12"}});
    // The three BOM bytes must not end up in the first cell, or the heading "Épreuve" would no
    // longer match.
    QTest::addRow("UTF-8 avec BOM, point-virgule")
        << QByteArray("\xEF\xBB\xBF\xC3\x89preuve;N\xC2\xB0\r\nSel ou Poivre;12\r\n") << oAttendu;
    QTest::addRow("UTF-8 sans BOM, virgule")
        << QByteArray("\xC3\x89preuve,N\xC2\xB0\nSel ou Poivre,12\n") << oAttendu;
    // In UTF-8 the byte C9 has to be followed by a continuation byte, and "p" is not one. The
    // reader must then take Windows-1252, where C9 is É and B0 is °.
    QTest::addRow("Windows-1252, tabulation")
        << QByteArray("\xC9preuve\tN\xB0\r\nSel ou Poivre\t12\r\n") << oAttendu;
    // The size is given in bytes, two per UTF-16 unit, because the zero bytes inside would cut a
    // plain C string short. FF FE announces little-endian order, so the row expects a
    // little-endian machine.
    QTest::addRow("UTF-16 avec BOM (texte Unicode d'Excel)") << []() -> QByteArray {
        const QString s = QStringLiteral("Épreuve\tN°\r\nSel ou Poivre\t12\r\n");
        return QByteArray("\xFF\xFE") +
            QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
    }() << oAttendu;
    // The comma inside the quotes must not win the choice of separator, and the quoted semicolon
    // must not split "d;e".
    QTest::addRow("séparateur dans une cellule entre guillemets")
        << QByteArray("\"a,b\";c\r\n\"d;e\";\"f\"\"g\"\r\n") << T({{"a,b", "c"}, {"d;e", "f\"g"}});
    // With no separator in the text, each line is a row of one cell; the last one needs no line
    // end.
    QTest::addRow("une seule colonne") << QByteArray("Toss\nNuggets") << T({{"Toss"}, {"Nuggets"}});
    // A separator at the end of a line opens one more empty cell: "a;b;" has three cells.
    QTest::addRow("point-virgule final") << QByteArray("a;b;\r\n") << T({{"a", "b", ""}});
}

void TstTableur::csv()
{
    QFETCH(QByteArray, octets);
    QFETCH(TLignes, lignes);
    const TTableau oTableau = LitCsv(octets);
    QCOMPARE(oTableau.vLignes, lignes);
    QCOMPARE(oTableau.sErreur, QString());
}

void TstTableur::csvAllerRetour()
{
    // Cells that a careless writer or reader would alter: quotes, the separator, a CR LF inside a
    // cell, a leading space, empty cells and a tab.
    const TLignes oLignes = T({{"Épreuve", "N°", "Compétence", "Titre"},
                               {"Menus bleu", "1", "Règlementation, dispositifs et plans",
                                "Le \"grand\" menu ; deux\r\nlignes"},
                               {" espace", "", "", "tab\there"}});
    const QByteArray oCsv = EcritCsv(oLignes);
    QVERIFY(oCsv.startsWith("\xEF\xBB\xBF\xC3\x89preuve;N\xC2\xB0;Comp\xC3\xA9tence;Titre\r\n"));
    QVERIFY(oCsv.contains("\"Le \"\"grand\"\" menu ; deux\r\nlignes\""));
    // Equal only if nothing is trimmed or normalised on the way, down to the CR LF inside the
    // title.
    QCOMPARE(LitCsv(oCsv).vLignes, oLignes);
}

void TstTableur::analyse_data()
{
    QTest::addColumn<TLignes>("lignes");
    QTest::addColumn<QStringList>("attendus");
    QTest::addColumn<QString>("erreur");

    // Row 1 holds the headings, so cards start at 2. The blank row 5 gives no result but still
    // counts, which is why "Menus bleu" is 6. Names match without regard to case or outer spaces
    // and come out in the catalogue's spelling. An empty title for MenusR_1 keeps the present one,
    // so that card is unchanged.
    QTest::addRow("nouvelles, remplacées, inchangées")
        << T({{"Épreuve", "N°", "Compétence", "Titre"},
              {"Toss", "3", "culture g", ""},
              {"toss", " 1 ", "Culture G", ""},
              {"Toss", "2", "Prévention", ""},
              {"", "", "", ""},
              {"Menus bleu", "1", "Prévention", "Les volcans d'Auvergne"},
              {"MenusR", "1", "Rôle des acteurs", ""},
              {"Sel ou Poivre", "100", "Aléas", "sans titre"}})
        << L({"2|nouvelle|Toss_3|Culture G|||",
              "3|inchangée|Toss_1|Culture G|||carte Toss_1 déjà ainsi",
              "4|remplace|Toss_2|Prévention|||remplace la carte Toss_2 (Aléas → "
              "Prévention)",
              "6|remplace|MenusB_1|Prévention|Les volcans d'Auvergne||remplace la "
              "carte MenusB_1 (titre « Les volcans » → « Les volcans d'Auvergne »)",
              "7|inchangée|MenusR_1|Rôle des acteurs|Le menu rouge||carte MenusR_1 "
              "déjà ainsi",
              "8|nouvelle|SelouPoivre_100|Aléas|||titre ignoré : seules les cartes "
              "Menus ont un titre"})
        << "";
    // The headings may stand below other text, in another order and spelling; the row numbers
    // still count from the top of the table.
    QTest::addRow("titres des colonnes en variantes, sous une ligne de titre")
        << T({{"Mes cartes"},
              {"NUMÉRO", "compétences", "Epreuve"},
              {"4", "Aléas", "Crokal de la Mort"}})
        << L({"3|nouvelle|CrokaldelaMort_4|Aléas|||"}) << "";
    // Faults of one row are joined with " ; ". "05" reads as 5, so the last row repeats Nuggets_5:
    // the first occurrence stands and the later one is refused.
    QTest::addRow("erreurs")
        << T({{"Épreuve", "No", "Compétence"},
              {"Quiz", "1", "Aléas"},
              {"Menus", "2", "Aléas"},
              {"Nuggets", "deux", ""},
              {"Nuggets", "0", "Magie"},
              {"Nuggets", "5", "Aléas"},
              {"nuggets", "05", "Aléas"}})
        << L({"2|erreur||Aléas|||épreuve inconnue « Quiz » (épreuves : Toss, Nuggets, Sel ou "
              "Poivre, Menus bleu, Menus rouge, Addition, Crokal de la Mort)",
              "3|erreur||Aléas|||épreuve « Menus » : écrivez Menus bleu ou Menus rouge",
              "4|erreur|||||numéro « deux » : un nombre entier de 1 à 9999 est attendu ; "
              "compétence vide",
              "5|erreur|||||numéro « 0 » : un nombre entier de 1 à 9999 est attendu ; "
              "compétence inconnue « Magie » (compétences : Culture G, Prévention, Commune "
              "d'Ostrelle, Aléas, Retours d'expérience, Cellule de crise, Rôle des acteurs, "
              "Règlementation, dispositifs et plans)",
              "6|nouvelle|Nuggets_5|Aléas|||",
              "7|erreur|Nuggets_5|Aléas|||la carte Nuggets_5 est déjà donnée ligne 6"})
        << "";
    // A near miss is not corrected silently: the row stays an error with an empty competence, and
    // the proposed name goes into the suggestion field.
    QTest::addRow("compétences presque justes")
        << T({{"Épreuve", "N°", "Compétence"},
              {"Toss", "4", "Prevention"},
              {"Toss", "5", "Role des  acteurs"},
              {"Toss", "6", "Réglementation"},
              {"Toss", "7", "Cellule de crises"},
              {"Toss", "8", "Culture générale"}})
        << L({"2|erreur|Toss_4|||Prévention|compétence inconnue « Prevention » : vouliez-vous "
              "dire « Prévention » ?",
              "3|erreur|Toss_5|||Rôle des acteurs|compétence inconnue « Role des  acteurs » : "
              "vouliez-vous dire « Rôle des acteurs » ?",
              "4|erreur|Toss_6|||Règlementation, dispositifs et plans|compétence inconnue « "
              "Réglementation » : vouliez-vous dire « Règlementation, dispositifs et plans » ?",
              "5|erreur|Toss_7|||Cellule de crise|compétence inconnue « Cellule de crises » : "
              "vouliez-vous dire « Cellule de crise » ?",
              "6|erreur|Toss_8|||Culture G|compétence inconnue « Culture générale » : "
              "vouliez-vous dire « Culture G » ?"})
        << "";
    QTest::addRow("sans ligne des titres")
        << T({{"Toss", "1", "Aléas"}}) << QStringList()
        << "ligne des titres introuvable : une des premières lignes doit nommer les colonnes "
           "Épreuve, N° et Compétence (et Titre pour les menus), comme le modèle";
    QTest::addRow("tableau vide") << TLignes() << QStringList() << "le tableau est vide";
}

void TstTableur::analyse()
{
    QFETCH(TLignes, lignes);
    QFETCH(QStringList, attendus);
    QFETCH(QString, erreur);
    TTableau oTableau;
    oTableau.vLignes = lignes;
    const TApercuImport oApercu = AnalyseImport(oTableau, kCartes, kMenus, NomsCompetencesBilan());
    const QStringList lstObtenus = Resumes(oApercu);
    // Prints the whole list, since QCOMPARE reports just the first difference between two lists.
    if (lstObtenus != attendus)
        qWarning("%s", qPrintable(lstObtenus.join(QLatin1Char('\n'))));
    QCOMPARE(lstObtenus, attendus);
    QCOMPARE(oApercu.sErreur, erreur);
}

// The one-click fix writes the suggested competence into the table; the rows
// read again are new cards, the others unchanged.
void TstTableur::suggestions()
{
    TTableau oTableau;
    oTableau.vLignes = T({{"Épreuve", "N°", "Compétence"},
                          {"Toss", "4", "Prevention"},
                          {"Toss", "5", "Alea"},
                          {"Toss", "6", "Magie"}});
    const TApercuImport oApercu = AnalyseImport(oTableau, kCartes, kMenus, NomsCompetencesBilan());
    // The number is the position in the preview, from 0. Position 1 is Toss 5, found at index 2 of
    // the table because the headings take index 0.
    const TTableau oUne = AppliqueSuggestions(oTableau, oApercu, {1});
    QCOMPARE(oUne.vLignes.at(1).at(2), QStringLiteral("Prevention"));
    QCOMPARE(oUne.vLignes.at(2).at(2), QStringLiteral("Aléas"));
    // Without a list of positions, each row that has a suggestion is changed. "Magie" has none and
    // stays an error.
    const TTableau oToutes = AppliqueSuggestions(oTableau, oApercu);
    const QStringList lstObtenus =
        Resumes(AnalyseImport(oToutes, kCartes, kMenus, NomsCompetencesBilan()));
    QCOMPARE(lstObtenus.at(0), QStringLiteral("2|nouvelle|Toss_4|Prévention|||"));
    QCOMPARE(lstObtenus.at(1), QStringLiteral("3|nouvelle|Toss_5|Aléas|||"));
    QVERIFY(lstObtenus.at(2).startsWith(QStringLiteral("4|erreur|Toss_6|")));
}

void TstTableur::exportEtModele()
{
    QCOMPARE(ModeleImportCsv(),
             QByteArray("\xEF\xBB\xBF\xC3\x89preuve;N\xC2\xB0;Comp\xC3\xA9tence;Titre\r\n"));
    const QByteArray oExport = ExporteCartesCsv(kCartes, kMenus);
    QVERIFY(oExport.startsWith("\xEF\xBB\xBF"));
    // Skips the three BOM bytes checked above. Events are written by their readable names (MenusB
    // as "Menus bleu"), and cards without a title end with an empty cell.
    QCOMPARE(QString::fromUtf8(oExport.mid(3)),
             QStringLiteral("Épreuve;N°;Compétence;Titre\r\n"
                            "Toss;1;Culture G;\r\n"
                            "Toss;2;Aléas;\r\n"
                            "Menus bleu;1;Prévention;Les volcans\r\n"
                            "Menus rouge;1;Rôle des acteurs;Le menu rouge\r\n"));
    // Imported back, every card is already there as it is.
    const TApercuImport oApercu =
        AnalyseImport(LitCsv(oExport), kCartes, kMenus, NomsCompetencesBilan());
    // The count comes first, because the loop below would pass on an empty preview.
    QCOMPARE(oApercu.lstLignes.size(), 4);
    for (const TLigneImport &oLigne : oApercu.lstLignes)
        QVERIFY2(oLigne.eStatut == EStatutImport::Inchangee, qPrintable(Resume(oLigne)));
}

// The class is declared in this .cpp, so the moc output has to be included here for its slots to
// be known.
QTEST_APPLESS_MAIN(TstTableur)
#include "tst_tableur.moc"
