/*
 * Keeps the one environment string that set() overwrites, current() returns by reference, and the
 * callback registered with InstanceResets empties.
 */
#include "core/util/VonoEnvironment.h"

#include <utility>

#include "platform/InstanceResets.h"

namespace qx {

namespace {
std::string& environment() {
    static std::string e;
    return e;
}

const InstanceResets::Registration registration(InstanceResets::Core, +[] { environment().clear(); });
}  // namespace

const std::string& VonoEnvironment::current() { return environment(); }

void VonoEnvironment::set(std::string e) { environment() = std::move(e); }

}  // namespace qx
