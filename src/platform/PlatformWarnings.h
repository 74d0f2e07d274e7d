#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Where platform code reports bad input and recoverable faults (platform cannot reach the
// logger of the layers above). Warnings go to standard error until a handler is set.
class PlatformWarnings {
public:
    using Handler = std::function<void(const std::string& message)>;

    // Reports one problem, prefixed with where it was found: "[where] message".
    static void warn(std::string_view where, std::string_view message);
    // Sends the warnings to handler instead (nullptr restores standard error).
    static void setHandler(Handler handler);
};

// Collects the warnings reported while it lives, instead of printing them (tests).
class PlatformWarningCapture {
public:
    PlatformWarningCapture() {
        PlatformWarnings::setHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~PlatformWarningCapture() { PlatformWarnings::setHandler(nullptr); }
    PlatformWarningCapture(const PlatformWarningCapture&) = delete;
    PlatformWarningCapture& operator=(const PlatformWarningCapture&) = delete;

    // Whether some warning contains the text.
    bool contains(std::string_view text) const {
        for (const auto& m : messages)
            if (m.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> messages;  // the warnings, oldest first
};

}  // namespace qx
