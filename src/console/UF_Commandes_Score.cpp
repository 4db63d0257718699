// Placeholder bodies, replaced by the real handlers.
#include "console/UF_Commandes.h"

void TF_Commandes::ConnecteScore() {}
void TF_Commandes::SetEquipeRepondante(const QString &) {}
void TF_Commandes::rdgpEquipeClick(QObject *) {}
void TF_Commandes::rdgpOkKoClick(QObject *) {}
void TF_Commandes::btnScoreKetchupPlusClick(QObject *) {}
void TF_Commandes::btnScoreKetchupMoinsClick(QObject *) {}
void TF_Commandes::btnScoreMayoPlusClick(QObject *) {}
void TF_Commandes::btnScoreMayoMoinsClick(QObject *) {}
void TF_Commandes::cobxPointsQuestionSelect(QObject *) {}
void TF_Commandes::edNbMiamsManuelChange(QObject *) {}
void TF_Commandes::btnInversionClick(QObject *) {}
void TF_Commandes::cbDosAffichageClick(QObject *) {}
void TF_Commandes::EffaceEquipeRepondante() {}
void TF_Commandes::ChoisitEquipeRepondante(int) {}
void TF_Commandes::DemandeValidationReponse() {}
int TF_Commandes::AttribueMiams(const QString &, int) { return 0; }
void TF_Commandes::AfficheScoreEquipe(const QString &, int) {}
void TF_Commandes::InverseEquipes() {}
