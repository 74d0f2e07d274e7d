#pragma once

#include <string>
#include <vector>

namespace qx {

// A call stack taken as return addresses only; its frames are named when they are read, so that
// taking one costs little (naming walks the modules' symbol tables).
class CapturedStack {
public:
    CapturedStack() = default;

    bool empty() const { return _addresses.empty(); }
    // The frames as StackTrace::frames gives them for the same call.
    std::vector<std::string> frames() const;

private:
    friend class StackTrace;
    std::vector<void*> _addresses;
    // Unused where the platform has no stack walk.
    [[maybe_unused]] int _skip = 0;
    [[maybe_unused]] int _maxFrames = 0;
};

// The call stack of the running thread, as the platform reports it.
class StackTrace {
public:
    StackTrace() = delete;

    // The frames of the caller's stack, innermost first, after skipping skip frames of the
    // caller's own; each a readable function name ("qx::Logger::customError(...)"), or the
    // module and offset when the platform knows no name. Empty where the platform has no
    // stack walk.
    static std::vector<std::string> frames(int skip = 0, int maxFrames = 64);
    // The same stack, taken now and named later (CapturedStack::frames).
    static CapturedStack capture(int skip = 0, int maxFrames = 64);
};

}  // namespace qx
