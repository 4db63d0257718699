// Placeholder bodies, replaced by the real handlers.
#include "console/UF_Commandes.h"

void TF_Commandes::ConnecteBilan() {}
void TF_Commandes::Actualiser_Graphique(QObject *) {}
void TF_Commandes::SuggererDesThemes(QObject *) {}
void TF_Commandes::btnUpdateSuiviClick(QObject *) {}
void TF_Commandes::btnDetailsSuiviFichesClick(QObject *) {}
