/*
 * Keeps one handler for the whole process and sends each warning line to it, or to stderr while it
 * is empty.
 */
#include "platform/PlatformWarning.h"

#include <cstdio>
#include <utility>

namespace qx {

namespace {
PlatformWarning::Handler& handler() {
    static PlatformWarning::Handler h;
    return h;
}
}  // namespace

void PlatformWarning::warn(const std::string& text) {
    if (auto& h = handler()) {
        auto copy = h;  // the handler may replace itself
        copy(text);
        return;
    }
    std::fprintf(stderr, "[Warn] - %s\n", text.c_str());
}

// Returning the old handler lets a caller put it back later.
PlatformWarning::Handler PlatformWarning::setHandler(Handler h) { return std::exchange(handler(), std::move(h)); }

}  // namespace qx
