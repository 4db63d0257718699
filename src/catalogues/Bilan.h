#pragma once

#include <QList>
#include <QStringList>

class TListeCompetences;
class TListeNomValeur;

// Counts the played cards of each competence from the memo lines: every
// Valorisation is reset to 0, then each line whose card (first catalogue
// entry with that key, case ignored) names a competence of the list (case
// ignored) adds 1 to it. Other lines, blank ones included, count for nothing.
void CompteCartesJouees(const QStringList &aLignesMemo, const TListeNomValeur &aCartes,
                        TListeCompetences &aCompetences);

// For each competence in list order, whether it is suggested: its count is at
// most the whole-number average of all counts (remainder dropped). Empty when
// the list is empty.
QList<bool> DonneSuggestions(const TListeCompetences &aCompetences);
