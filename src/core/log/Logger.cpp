#include "core/log/Logger.h"

#include <array>
#include <climits>
#include <iostream>

#include "core/log/VonoLogger.h"
#include "platform/Connection.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Core, &Logger::reset);


struct LoggerState {
    std::optional<LogLevel> traceLevel;
    LogLevel trackingLevel = LogLevel::ERROR;
    IClientLogSink* sink = nullptr;
    std::function<void(const std::string&)> console;
    ScopedConnection sdkBridge;
};

LoggerState& state() {
    static LoggerState s;
    return s;
}

void print(const std::string& line) {
    auto& s = state();
    if (s.console)
        s.console(line);
    else
        std::cerr << line << '\n';
}

std::string prefix(const LogLevel& level) {
    switch (level.value()) {
        case 2: return "[Debug] - ";
        case 3: return "[Warn] - ";
        case 4: return "[Error] - ";
        case 5: return "[Critical] - ";
        default: return "[Info] - ";
    }
}

std::string errorTitle(const Error& error) {
    return "Error: " + std::to_string(error.errorID()) + "::" + error.name();
}

// The error with its message and stack cleaned of credentials.
Error redactedError(const Error& error) {
    Error copy(Logger::redactText(error.message()), error.errorID(), error.name());
    copy.setStackTrace(Logger::redactText(error.stackTrace()));
    return copy;
}

// Turns one broadcast of the SDK's log into an entry of this one.
void onSdkLog(const std::string& title, const std::string& details, int level) {
    if (level == VonoLogger::ERROR)
        Logger::customError(ErrorType::ERROR_VONO_SDK, title + " :: " + details);
    else
        Logger::log("[VonoSdk] - " + title, details, LogLevel::fromVonoLogLevel(level));
}

constexpr std::array<std::string_view, 7> kCredentialKeys = {
    "authToken", "token", "fbToken", "fbAccessToken", "passwordHash", "newPasswordHash", "deviceToken"};

bool isIdentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// The length of the credential key that starts at i as a whole word, or 0.
std::size_t credentialKeyAt(std::string_view text, std::size_t i) {
    if (i > 0 && isIdentChar(text[i - 1])) return 0;
    for (auto key : kCredentialKeys) {
        if (text.compare(i, key.size(), key) != 0) continue;
        const std::size_t end = i + key.size();
        if (end < text.size() && isIdentChar(text[end])) continue;
        return key.size();
    }
    return 0;
}

// The length of a quote at i: 1 for " or ', 2 for an escaped \", 0 for none.
std::size_t quoteAt(std::string_view text, std::size_t i) {
    if (i >= text.size()) return 0;
    if (text[i] == '"' || text[i] == '\'') return 1;
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') return 2;
    return 0;
}

}  // namespace

void Logger::init(std::optional<LogLevel> traceLevel, const LogLevel& trackingLevel) {
    auto& s = state();
    s.traceLevel = std::move(traceLevel);
    s.trackingLevel = trackingLevel;
    s.sdkBridge = VonoLogger::broadcastLog().add(&onSdkLog);
    VonoLogger::traceLevel = INT_MAX;
}

void Logger::setClientLogSink(IClientLogSink* sink) { state().sink = sink; }

IClientLogSink* Logger::clientLogSink() { return state().sink; }

void Logger::setConsole(std::function<void(const std::string&)> console) { state().console = std::move(console); }

void Logger::reset() { state() = LoggerState{}; }

void Logger::info(const std::string& title, const std::string& details) { log(title, details, LogLevel::INFO); }
void Logger::debug(const std::string& title, const std::string& details) { log(title, details, LogLevel::DEBUG); }
void Logger::warn(const std::string& title, const std::string& details) { log(title, details, LogLevel::WARN); }

void Logger::customError(const ErrorType& errorType, const std::string& message) {
    if (auto* sink = state().sink) sink->logCustomError(errorType, redactText(message), false);
    log("Error: " + errorType.toString(), message, LogLevel::ERROR);
}

void Logger::caughtError(const Error& error, bool isCritical, const std::optional<std::string>& message) {
    if (auto* sink = state().sink) sink->logASError(redactedError(error), isCritical);
    log(errorTitle(error), message ? *message : error.message(), isCritical ? LogLevel::CRITICAL : LogLevel::ERROR);
}

void Logger::uncaughtError(const Error& error) {
    if (auto* sink = state().sink) sink->logASError(redactedError(error), true);
    log(errorTitle(error), error.message(), LogLevel::CRITICAL);
}

void Logger::deprecatedError(const std::string& title, const std::string& details) {
    customError(ErrorType::ERROR_GAME_STATE_GENERAL, title + " :: " + details);
}

std::string Logger::formatLine(const std::string& title, const std::string& details, const LogLevel& level) {
    std::string line = prefix(level) + title;
    if (!details.empty()) line += " - " + details;
    return line;
}

void Logger::log(const std::string& title, const std::string& details, const LogLevel& level) {
    auto& s = state();
    const bool printed = s.traceLevel && level >= *s.traceLevel;
    const bool tracked = level >= s.trackingLevel;
    if (!printed && !tracked) return;
    const std::string line = redactText(formatLine(title, details, level));
    if (printed) print(line);
    if (level < LogLevel::ERROR && tracked && s.sink) s.sink->log(level, line, 0);
}

bool Logger::isCredentialKey(std::string_view key) {
    for (auto k : kCredentialKeys)
        if (k == key) return true;
    return false;
}

Value Logger::redact(const Value& data) {
    bool tooDeep = false;
    // The redacted copy of value, which lies inside depth lists and objects; null past the limit.
    const auto copyOf = [&tooDeep](const auto& self, const Value& value, int depth) -> Value {
        if ((value.isList() || value.isObject()) && depth >= Value::MAX_DEPTH) tooDeep = true;
        if (tooDeep) return {};
        switch (value.type()) {
            case Value::Type::Text: return Value(redactText(value.text()));
            case Value::Type::List: {
                Value::List items;
                items.reserve(value.size());
                for (const auto& item : *value.asList()) items.push_back(self(self, item, depth + 1));
                return tooDeep ? Value() : Value::list(std::move(items));
            }
            case Value::Type::Object: {
                Value copy = Value::object();
                for (const auto& [key, item] : *value.asObject())
                    copy.set(key, isCredentialKey(key) && !item.isNull() ? Value(REDACTED) : self(self, item, depth + 1));
                return tooDeep ? Value() : copy;
            }
            default: return value;
        }
    };
    Value copy = copyOf(copyOf, data, 0);
    if (tooDeep)
        customError(ErrorType::ERROR_GAME_STATE_GENERAL, "[Logger.redact()] value nested deeper than " +
                                                             std::to_string(Value::MAX_DEPTH) +
                                                             " levels (or holding itself); nothing kept");
    return copy;
}

std::string Logger::redactText(std::string_view text) {
    std::string out;
    std::size_t copied = 0;  // text before this index is already in out
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t keyLength = credentialKeyAt(text, i);
        if (keyLength == 0) {
            ++i;
            continue;
        }
        // The key, its closing quote when it is quoted, blanks, then ':' or '='.
        std::size_t j = i + keyLength;
        std::size_t openQuote = 0;
        if (i >= 2 && text[i - 2] == '\\' && text[i - 1] == '"')
            openQuote = 2;
        else if (i >= 1 && (text[i - 1] == '"' || text[i - 1] == '\''))
            openQuote = 1;
        if (openQuote && quoteAt(text, j) == openQuote) j += openQuote;
        while (j < text.size() && isSpace(text[j])) ++j;
        if (j >= text.size() || (text[j] != ':' && text[j] != '=')) {
            i += keyLength;
            continue;
        }
        ++j;
        while (j < text.size() && isSpace(text[j])) ++j;
        // The value: a quoted text up to its closing quote, else a bare word.
        std::size_t start = j;
        std::size_t end = j;
        if (const std::size_t q = quoteAt(text, j)) {
            start = j + q;
            end = start;
            const char quote = text[j + q - 1];
            while (end < text.size()) {
                if (q == 2 ? text.compare(end, 2, "\\\"") == 0 : text[end] == quote) break;
                if (q == 1 && text[end] == '\\' && end + 1 < text.size()) ++end;
                ++end;
            }
        } else {
            while (end < text.size()) {
                const char c = text[end];
                if (c == '&' || c == ',' || c == '}' || c == ']' || c == ';' || c == '"' || c == '\'' || c == '\\' ||
                    c == ' ' || c == '\t' || c == '\r' || c == '\n')
                    break;
                ++end;
            }
        }
        if (end > start && text.substr(start, end - start) != "null") {
            out.append(text.substr(copied, start - copied));
            out.append(REDACTED);
            copied = end;
        }
        i = end > j ? end : j;
    }
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

}  // namespace qx
