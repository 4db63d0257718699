// Placeholder, replaced by the real dialog.
#include "console/UF_ValideReponse.h"

TdlgValideReponse::TdlgValideReponse(QWidget *aParent) : QDialog(aParent) {}
void TdlgValideReponse::btnNonClick() { done(ResultatNon); }
