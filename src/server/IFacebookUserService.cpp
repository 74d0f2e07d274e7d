/*
 * Holds the social friends service pointer shared by install, installed and the clearing function
 * registered under InstanceResets::Game.
 */
#include "server/IFacebookUserService.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IFacebookUserService*& current() {
    static IFacebookUserService* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IFacebookUserService* IFacebookUserService::installed() { return current(); }

// The last call wins: a second service replaces the first, and nullptr leaves none installed.
void IFacebookUserService::install(IFacebookUserService* value) { current() = value; }

}  // namespace qx
