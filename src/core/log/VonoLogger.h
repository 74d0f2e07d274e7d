#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace qx {

// The in-house SDK's own logger: every entry is broadcast (the app's Logger turns the
// broadcasts into its own entries) and printed when at or above the trace level.
class VonoLogger {
public:
    static constexpr int INFO = 0;
    static constexpr int WARN = 1;
    static constexpr int ERROR = 2;

    // Entries at or above it are printed by the SDK; 0 by default.
    static int traceLevel;
    // (title, details, level) of every entry.
    static Signal<const std::string&, const std::string&, int>& broadcastLog();

    static void info(const std::string& title, const std::vector<std::string>& details = {});
    static void warn(const std::string& title, const std::vector<std::string>& details = {});
    static void error(const std::string& title, const std::vector<std::string>& details = {});

    // Where the SDK prints its lines (the debug console by default).
    static void setConsole(std::function<void(const std::string&)> console);

    // Back to the default trace level and console with no listeners (tests).
    static void reset();

private:
    static void log(int level, const std::string& title, const std::vector<std::string>& details);
};

}  // namespace qx
