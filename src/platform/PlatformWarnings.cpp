/*
 * Builds one line from place and message and passes it to the shared handler, or to standard error
 * while none is set.
 */
#include "platform/PlatformWarnings.h"

#include <cstdio>
#include "platform/InstanceResets.h"

namespace qx {

namespace {
// The + turns the captureless lambda into a plain function pointer.
const InstanceResets::Registration registration(InstanceResets::Platform, +[] { PlatformWarnings::setHandler(nullptr); });

PlatformWarnings::Handler& handler() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static PlatformWarnings::Handler h;
    return h;
}
}  // namespace

void PlatformWarnings::warn(std::string_view where, std::string_view message) {
    std::string line = "[";
    line.append(where).append("] ").append(message);
    if (auto& h = handler()) {
        h(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void PlatformWarnings::setHandler(Handler h) { handler() = std::move(h); }

}  // namespace qx
