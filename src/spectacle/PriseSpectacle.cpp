/*
 * Decides at start whether this run may use the show folder, from the lock's state and, at times,
 * the host's answer. A lock not already held lets the run go on at once. Otherwise a local copy
 * that answers ends this start, and in the remaining cases the host's yes leads to a takeover
 * attempt.
 */
#include "spectacle/PriseSpectacle.h"

#include "platform/Plateforme.h"
#include "platform/VerrouSpectacle.h"

#include <QDir>
#include <QLocale>

namespace {

void DitDejaOuvert(IDialogues *aDialogues, const QString &aDossier, bool aRamenees)
{
    if (!aDialogues)
        return;
    // No parent window is given, since this runs before any window exists.
    aDialogues->AfficheErreur(
        nullptr,
        QStringLiteral("Ce spectacle est déjà ouvert : Crokal Tamba tourne déjà sur le "
                       "dossier « ") +
            QDir::toNativeSeparators(aDossier) +
            QStringLiteral(" ». Un spectacle ne s'ouvre qu'une fois à la fois") +
            (aRamenees ? QStringLiteral(" : ses fenêtres ont été ramenées au premier plan.")
                       : QStringLiteral(".")));
}

} // namespace

bool PrendSpectacle(TVerrouSpectacle &aVerrou, const QString &aDossier, IDialogues *aDialogues)
{
    // Only DejaOuvert stops here; every other result, including no lock at all, lets the run go
    // on.
    if (aVerrou.Prend() != TVerrouSpectacle::DejaOuvert)
        return true;
    const TVerrouSpectacle::TTenant oTenant = aVerrou.Tenant();
    // A copy on this computer that answers wins, as it really runs.
    if (oTenant.bCetOrdinateur && aVerrou.DemandePremierPlan()) {
        DitDejaOuvert(aDialogues, aDossier, true);
        return false;
    }
    // Left empty when the lock gives no valid date, so the question still reads as a sentence.
    const QString sDepuis = oTenant.oDepuis.isValid() ? QStringLiteral(" depuis le ") +
            QLocale(QLocale::French, QLocale::France)
                .toString(oTenant.oDepuis, QStringLiteral("d MMMM yyyy 'à' HH:mm"))
                                                      : QString();
    const QString sQuestion = QStringLiteral("Ce spectacle est peut-être ouvert sur "
                                             "l'ordinateur « ") +
        (oTenant.sOrdinateur.isEmpty() ? QStringLiteral("?") : oTenant.sOrdinateur) +
        QStringLiteral(" »") + sDepuis +
        QStringLiteral(" (ou n'y a pas été fermé). L'ouvrir ici ?");
    // With no dialogues nobody can agree to a takeover, so the lock stays untouched.
    if (!aDialogues ||
        !aDialogues->QuestionOuiNon(nullptr, QStringLiteral("Crokal Tamba"), sQuestion))
        return false;
    if (aVerrou.Reprend())
        return true;
    // The lock could not be removed: its copy really holds it.
    DitDejaOuvert(aDialogues, aDossier, false);
    return false;
}
