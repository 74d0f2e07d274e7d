#pragma once

#include <string>
#include <vector>

namespace qx {

// The call stack of the running thread, as the platform reports it.
class StackTrace {
public:
    StackTrace() = delete;

    // The frames of the caller's stack, innermost first, after skipping skip frames of the
    // caller's own; each a readable function name ("qx::Logger::customError(...)"), or the
    // module and offset when the platform knows no name. Empty where the platform has no
    // stack walk.
    static std::vector<std::string> frames(int skip = 0, int maxFrames = 64);
};

}  // namespace qx
