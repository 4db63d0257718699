// Placeholder bodies, replaced by the real handlers.
#include "console/UF_Commandes.h"

void TF_Commandes::ConnecteEpreuve() {}
void TF_Commandes::ChoixEpreuve(QObject *) {}
void TF_Commandes::AfficheNotesAnimateur(const QString &) {}
void TF_Commandes::btnJingleClick(QObject *) {}
void TF_Commandes::btnChargementClick(QObject *) {}
void TF_Commandes::btnGeneriqueClick(QObject *) {}
void TF_Commandes::btnPresentationClick(QObject *) {}
void TF_Commandes::btnVoirScoreClick(QObject *) {}
