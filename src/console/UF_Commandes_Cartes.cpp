// Placeholder bodies, replaced by the real handlers.
#include "console/UF_Commandes.h"

void TF_Commandes::ConnecteCartes() {}
void TF_Commandes::ChargeCartesEpreuve(const QString &) {}
QString TF_Commandes::DonneCleCarte(const QString &, const QString &) const { return {}; }
void TF_Commandes::SelectionneCarte(const QString &) {}
void TF_Commandes::cobxCartesChange(QObject *) {}
void TF_Commandes::lstbxCartesClick(QObject *) {}
void TF_Commandes::rdbtnMenuClick(QObject *) {}
void TF_Commandes::But_Details_MenusClick(QObject *) {}
QString TF_Commandes::DonneExtensionAnecdote(const QString &) const { return {}; }
void TF_Commandes::PrepareBoutonAnecdote(const QString &, QPushButton *) {}
void TF_Commandes::AnecdoteClick(QObject *) {}
