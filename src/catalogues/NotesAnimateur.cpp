/*
 * Builds the script and the refereeing rule shown to the host, from fixed French texts chosen by
 * round name. DonneNotesAnimateur starts from default texts, then a chain of exact name
 * comparisons replaces the script, and for some rounds the rule too. Only the Menus round varies
 * from one call to the next: its opening comes from the list of DonneOuverturesMenus, at the
 * position drawn by the function that the caller passes.
 */
#include "catalogues/NotesAnimateur.h"

namespace {

// Shared by Lignes and by the Menus branch, which joins its lines by hand, so that the scripts
// break their lines in the same way.
const QString kFinLigne = QStringLiteral("\r\n");

// The line end goes between the lines only: three lines give two CR LF, and the script does not
// end with one.
QString Lignes(const QStringList &aLignes)
{
    return aLignes.join(kFinLigne);
}

} // namespace

// The list is built at the first call and lives until the program ends, so a caller may keep the
// reference.
const QStringList &DonneOuverturesMenus()
{
    // The position in this list is the number drawn, and the first text also serves when there is
    // no usable draw. The space at the end separates the opening from the sentence that
    // DonneNotesAnimateur appends to it.
    static const QStringList lstOuvertures = {
            QStringLiteral("Les menus que vous propose l’équipe du Crokal Tamba aujourd’hui sont "
                           "les suivants... "),
            QStringLiteral("Trois menus, les menus du jour, les voici... "),
            QStringLiteral("Vous avez 3 menus à votre disposition comme tous les jours... "),
            QStringLiteral("Au programme du jour, trois menus équilibrés. Et il y en a pour tous "
                           "les goûts... "),
            QStringLiteral("Aujourd'hui, le Chef a travaillé sur trois menus thématiques... "),
            QStringLiteral("J'ai 2 menus Cordons Bleus et 1 menu Cordon Rouge à vous proposer... "),
    };
    return lstOuvertures;
}

TNotesAnimateur DonneNotesAnimateur(const QString &aNomEpreuve,
                                    const std::function<int(int)> &aHasard)
{
    // These defaults hold for an unknown name. They also show through in part: the Toss and Crokal
    // de la Mort branches set sNotes alone, so their rule stays "Grand Miam".
    TNotesAnimateur oNotes {QStringLiteral("à voir avec le Grand Miam !"),
                            QStringLiteral("Grand Miam")};
    const QString sJingle = QStringLiteral("<jingle>");

    // The comparisons count letter case and spaces: "toss" or "SelouPoivre" matches no branch and
    // keeps both defaults.
    if (aNomEpreuve == QStringLiteral("Toss")) {
        oNotes.sNotes = Lignes(
                {QStringLiteral(
                         "<oreillette> Ah, on me dit que le Toss du Jour va vous être servi"),
                 sJingle,
                 QStringLiteral(
                         "Je vais demander à un joueur par équipe de me rejoindre. Celui de "
                         "vous 2 qui remporte le Toss va permettre à son équipe de prendre la "
                         "main et pourra choisir de jouer sous la couleur de son choix : "
                         "Ketchup ou Mayo. Est-ce que vous êtes prêts ? Le Grand Miam est-il "
                         "prêt ?")});
    } else if (aNomEpreuve == QStringLiteral("Nuggets")) {
        oNotes.sNotes = Lignes(
                {QStringLiteral("On va commencer par les nuggets"), sJingle,
                 QStringLiteral(
                         "Pour les nuggets, c'est 1 question, 4 propositions et 1 seule bonne "
                         "réponse. Ce n'est pas une question de rapidité et vous pouvez vous "
                         "concerter.")});
        oNotes.sArbitrage = QStringLiteral("3 cartes par équipe. 1 Miam par bonne réponse. Le "
                                           "Miam ne va pas à l'équipe adverse.");
    } else if (aNomEpreuve == QStringLiteral("Sel ou Poivre")) {
        oNotes.sNotes = Lignes(
                {QStringLiteral("Maintenant le Sel ou Poivre"), sJingle,
                 QStringLiteral(
                         "Ici, il va y avoir 7 questions sur ce thème... <carte>. Ce sont des "
                         "questions de rapidité. Vous allez me dire si c'est ... ou ... ou les "
                         "2. Si vous pensez avoir la bonne réponse, vous cheesebuzzez. Si vous "
                         "donnez la bonne réponse, c'est 1 Miam, sinon le Miam va a l'équipe "
                         "adverse. C'est la 1ère réponse donnée qui compte.")});
        oNotes.sArbitrage = QStringLiteral("1 seule carte. 1 Miam par bonne réponse. Le Miam va "
                                           "à l'équipe adverse sinon.");
    } else if (aNomEpreuve == QStringLiteral("Menus")) {
        const QStringList &lstOuvertures = DonneOuverturesMenus();
        // Calling an empty std::function would throw, so without a generator the draw is 0. The
        // generator receives 6, the size of the list, and 0 to 5 are usable: a draw of 6 or -1
        // becomes 0.
        int iTirage = aHasard ? aHasard(int(lstOuvertures.size())) : 0;
        // A draw outside the list (a faulty generator) falls back to the first opening.
        if (iTirage < 0 || iTirage >= lstOuvertures.size())
            iTirage = 0;
        // Lignes is not used here because the opening and the sentences after it form a single
        // line: the script has three lines, the third being the opening, the advice and the stage
        // direction in a row.
        oNotes.sNotes = QStringLiteral("<oreillette> Ah ! Les menus sont prêts !") + kFinLigne
                + sJingle + kFinLigne + lstOuvertures.at(iTirage)
                + QStringLiteral("C'est pas un questionnaire de rapidité... Et si vous "
                                 "voulez un avant goût, demandez-moi ! ")
                + QStringLiteral("(parcourir le menu dur à la fin).");
        oNotes.sArbitrage = QStringLiteral("2 Bleus - 1 Rouge. 1 Miam par bonne réponse. Le Miam "
                                           "ne va pas à l'équipe adverse.");
    } else if (aNomEpreuve == QStringLiteral("Addition")) {
        oNotes.sNotes = Lignes(
                {QStringLiteral("Je vous envoie l'Addition"), sJingle,
                 QStringLiteral(
                         "Ce sont des questions de rapidité. Vous cheesebuzzez. Si vous donnez "
                         "la bonne réponse, vous avez 3 Miams, sinon les 3 Miams vont a "
                         "l'équipe adverse. C'est la 1ère réponse donnée qui compte. "
                         "Attention ! Si vous cheezebuzzez avant la fin de la question, vous "
                         "devez donner l'intitulé exact de la question avant de répondre.")});
        oNotes.sArbitrage = QStringLiteral("Autant de cartes que néc. 3 Miams par bonne réponse. "
                                           "Les 3 Miams vont à l'équipe adverse sinon.");
    } else if (aNomEpreuve == QStringLiteral("Crokal de la Mort")) {
        oNotes.sNotes = Lignes(
                {QStringLiteral("Bravo ! C’est l’heure maintenant du Crokal de la Mort"), sJingle,
                 QStringLiteral(
                         "Je vais poser 10 questions. Vous n’avez pas le droit de me répondre "
                         "avant la fin des 10 questions. A la fin des 10 questions, vous devez "
                         "me donner les 10 réponses dans l’ordre. Pour les autres, il est "
                         "interdit d’aider, de souffler les réponses... Est-ce que c’est "
                         "compris ?")});
    }
    return oNotes;
}
