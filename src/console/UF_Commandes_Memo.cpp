// Placeholder bodies, replaced by the real handlers.
#include "console/UF_Commandes.h"

void TF_Commandes::ConnecteMemo() {}
void TF_Commandes::SauveMemo(bool) {}
void TF_Commandes::btnSauveMemoClick(QObject *) {}
QString TF_Commandes::DonneNomMemoParDefaut() const { return {}; }
