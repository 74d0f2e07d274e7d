#pragma once

#include <functional>
#include <string>

namespace qx {

// The platform layer's warning hook: bad input (an unknown ease, a missing property) is reported
// here and never stops the caller. Writes to stderr unless a handler is installed (tests).
class PlatformWarning {
public:
    using Handler = std::function<void(const std::string&)>;

    // Reports one warning line.
    static void warn(const std::string& text);
    // Installs a handler and returns the previous one; an empty handler restores stderr.
    static Handler setHandler(Handler handler);
};

}  // namespace qx
