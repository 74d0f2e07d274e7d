#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/log/Error.h"
#include "core/log/ErrorType.h"
#include "core/log/IClientLogSink.h"
#include "core/log/LogLevel.h"
#include "core/value/Value.h"

namespace qx {

// The app's log. Entries at or above the trace level are printed on the debug console; entries
// below ERROR and at or above the tracking level become client logs. Errors have their own entry
// points, which always send a client log. No credential reaches a printed line or a client log.
class Logger {
public:
    // What a credential's value is replaced with in logged data.
    static constexpr const char* REDACTED = "***";

    // Sets the two levels (the build configuration's; trace none and tracking ERROR when shipped),
    // bridges the SDK's log into this one and silences the SDK's own printing.
    static void init(std::optional<LogLevel> traceLevel, const LogLevel& trackingLevel);
    // Where client logs go; none until the analytics side connects one.
    static void setClientLogSink(IClientLogSink* sink);
    static IClientLogSink* clientLogSink();
    // Where printed lines go (the debug console by default).
    static void setConsole(std::function<void(const std::string&)> console);
    // Back to the shipped levels, the default console, no sink and no SDK bridge (tests).
    static void reset();

    static void info(const std::string& title, const std::string& details = {});
    static void debug(const std::string& title, const std::string& details = {});
    static void warn(const std::string& title, const std::string& details = {});

    // A client error of that type with the message, then an ERROR entry
    // "Error: #<id> :: <name>" with the message as details.
    static void customError(const ErrorType& errorType, const std::string& message);
    // A client log of the error at ERROR (CRITICAL when isCritical), then an entry titled
    // "Error: <id>::<name>" with message (or the error's own message) as details.
    static void caughtError(const Error& error, bool isCritical = false, const std::optional<std::string>& message = {});
    // A CRITICAL client log of the error, then a CRITICAL entry.
    static void uncaughtError(const Error& error);
    // A custom error of type ERROR_GAME_STATE_GENERAL: "<title> :: <details>".
    static void deprecatedError(const std::string& title, const std::string& details = {});

    // One entry at any level (the drop, print and send rules above).
    static void log(const std::string& title, const std::string& details, const LogLevel& level);
    // The printed form of an entry: "[Warn] - title - details".
    static std::string formatLine(const std::string& title, const std::string& details, const LogLevel& level);

    // A deep copy of data with the value of every credential key (authToken, token, fbToken,
    // fbAccessToken, passwordHash, newPasswordHash, deviceToken, access_token, in any case)
    // replaced by REDACTED whatever its kind, in nested objects and lists too; texts inside are
    // cleaned as by redactText. Use it on any request, reply or data object before it is logged.
    // Null, with an error logged, for data nested deeper than Value::MAX_DEPTH.
    static Value redact(const Value& data);
    // The text with the value after every credential key replaced by REDACTED: JSON texts
    // ("authToken":"…"), escaped JSON inside JSON texts, form data (authToken=…) and "key: value",
    // with any blanks or line breaks around the ':' or '='. A quoted value loses its content, an
    // object or list value goes whole, a bare word goes. The auto-login link's token goes too:
    // in the path segment after "autoLogin/" (any case, with its slashes plain, escaped in JSON
    // or as "%2F"), what follows the first "_" (the player id before it stays), or the whole
    // segment without one. Everything else is kept as it was.
    static std::string redactText(std::string_view text);
    // Whether key names a credential, in any case.
    static bool isCredentialKey(std::string_view key);
};

}  // namespace qx
