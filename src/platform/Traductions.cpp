/*
 * Tries three catalogues in turn and installs those that load; a missing one does not stop the
 * others.
 */
#include "platform/Traductions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

void ChargeTraductions(QCoreApplication &aApplication)
{
    const QString sDossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QStringList lstCatalogues = {QStringLiteral("qtbase_fr"), QStringLiteral("qt_fr"),
                                       QStringLiteral("qtmultimedia_fr")};
    // Order matters: Qt asks the translator installed last first, so qtmultimedia_fr comes before
    // qt_fr and qtbase_fr.
    for (const QString &sCatalogue : lstCatalogues) {
        // Parented to the application, so they live as long as it does.
        auto *pTraducteur = new QTranslator(&aApplication);
        if (pTraducteur->load(sCatalogue, sDossier))
            aApplication.installTranslator(pTraducteur);
        else
            delete pTraducteur;
    }
}
