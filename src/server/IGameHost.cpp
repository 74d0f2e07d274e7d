/*
 * Keeps the game host pointer that server code looks up, and registers its clearing under
 * InstanceResets::Game.
 */
#include "server/IGameHost.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IGameHost*& host() {
    static IGameHost* h = nullptr;
    return h;
}

// Has the same effect as install(nullptr).
void removeHost() { host() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeHost);

}  // namespace

IGameHost* IGameHost::installed() { return host(); }

void IGameHost::install(IGameHost* h) { host() = h; }

}  // namespace qx
