/*
 * Keeps the current clock manager as a plain pointer that is never deleted here, so its
 * implementer must stay alive until it is removed or replaced.
 */
#include "server/IBestMatchesClockUIManager.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IBestMatchesClockUIManager*& current() {
    static IBestMatchesClockUIManager* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IBestMatchesClockUIManager* IBestMatchesClockUIManager::installed() { return current(); }

void IBestMatchesClockUIManager::install(IBestMatchesClockUIManager* value) { current() = value; }

}  // namespace qx
