/*
 * Keeps at most one application font registered with Qt, its id and family set and cleared
 * together, and drops it on replacement or destruction.
 */
#include "platform/PoliceAffichage.h"

#include <QFileInfo>
#include <QFontDatabase>

TPoliceAffichage::~TPoliceAffichage()
{
    Retire();
}

bool TPoliceAffichage::Enregistre(const QString &aChemin)
{
    // A file that cannot be used changes nothing, the font in place included.
    if (!QFileInfo(aChemin).isFile())
        return false;
    const int iNouvelId = QFontDatabase::addApplicationFont(aChemin);
    if (iNouvelId < 0)
        return false;
    const QStringList lstFamilles = QFontDatabase::applicationFontFamilies(iNouvelId);
    if (lstFamilles.isEmpty()) {
        // Returning without this would lose the id, leaving the font registered with nothing able
        // to remove it.
        QFontDatabase::removeApplicationFont(iNouvelId);
        return false;
    }
    // Must come before the new id is stored, since it removes whatever iId holds.
    Retire();
    iId = iNouvelId;
    sFamille = lstFamilles.first();
    return true;
}

void TPoliceAffichage::Retire()
{
    if (iId >= 0)
        QFontDatabase::removeApplicationFont(iId);
    // With -1 back in place, a repeated call, such as the destructor's, removes nothing.
    iId = -1;
    sFamille.clear();
}
