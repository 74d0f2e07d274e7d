/*
 * Keeps one process-wide reporter in a function-local static and passes messages to it, or to
 * standard error while it is null.
 */
#include "core/value/ValueErrors.h"

#include <cstdio>

namespace qx {

namespace {
ValueErrors::Reporter& reporter() {
    static ValueErrors::Reporter r = nullptr;
    return r;
}
}  // namespace

void ValueErrors::setReporter(Reporter r) { reporter() = r; }

void ValueErrors::report(const std::string& message) {
    if (auto r = reporter()) {
        r(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

}  // namespace qx
