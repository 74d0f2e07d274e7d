/*
 * Holds the installed weekly tournament controller in a static pointer that install overwrites and
 * a registered Game reset clears.
 */
#include "server/IWeeklyTournamentController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IWeeklyTournamentController*& current() {
    static IWeeklyTournamentController* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

// Callers must check for null, which is the answer before installation and after removal.
IWeeklyTournamentController* IWeeklyTournamentController::installed() { return current(); }

void IWeeklyTournamentController::install(IWeeklyTournamentController* value) { current() = value; }

}  // namespace qx
