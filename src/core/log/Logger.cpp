#include "core/log/Logger.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <iostream>

#include "core/log/VonoLogger.h"
#include "core/value/ValueErrors.h"
#include "platform/Connection.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Core, &Logger::reset);

// What values and JSON refuse goes out as a client error.
const bool reportsValueErrors = (ValueErrors::setReporter(+[](const std::string& message) {
                                     Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, message);
                                 }),
                                 true);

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

constexpr std::array<std::string_view, 8> kCredentialKeys = {"authToken",    "token",           "fbToken",     "fbAccessToken",
                                                             "passwordHash", "newPasswordHash", "deviceToken", "access_token"};

bool isIdentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The length of the credential key that starts at i as a whole word, in any case, or 0.
std::size_t credentialKeyAt(std::string_view text, std::size_t i) {
    if (i > 0 && isIdentChar(text[i - 1])) return 0;
    for (auto key : kCredentialKeys) {
        const std::size_t end = i + key.size();
        if (end > text.size() || !equalsIgnoringCase(text.substr(i, key.size()), key)) continue;
        if (end < text.size() && isIdentChar(text[end])) continue;
        return key.size();
    }
    return 0;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One character of the text as it reads after `depth` rounds of JSON string unescaping (depth 1
// is the content of a JSON string holding JSON, as "{\"a\":1}"), from pos, which moves past it.
// Nothing at the end of the text or, below the top, at the quote that closes the enclosing string.
std::optional<char> readAt(std::string_view text, std::size_t& pos, int depth) {
    if (depth == 0) {
        if (pos >= text.size()) return std::nullopt;
        return text[pos++];
    }
    std::size_t p = pos;
    const auto c = readAt(text, p, depth - 1);
    if (!c || *c == '"') return std::nullopt;
    if (*c != '\\') {
        pos = p;
        return c;
    }
    const auto e = readAt(text, p, depth - 1);
    if (!e) return std::nullopt;
    char out = *e;
    switch (*e) {
        case 'n': out = '\n'; break;
        case 'r': out = '\r'; break;
        case 't': out = '\t'; break;
        case 'b': out = '\b'; break;
        case 'f': out = '\f'; break;
        case 'u': {
            std::size_t q = p;
            unsigned code = 0;
            int digits = 0;
            for (; digits < 4; ++digits) {
                const auto h = readAt(text, q, depth - 1);
                if (!h || hexDigit(*h) < 0) break;
                code = code * 16 + static_cast<unsigned>(hexDigit(*h));
            }
            if (digits == 4) {
                p = q;
                out = code < 0x80 ? static_cast<char>(code) : '?';
            }
            break;
        }
        default: break;
    }
    pos = p;
    return out;
}

// Moves pos past the blanks and line breaks at that depth.
void skipSpaces(std::string_view text, std::size_t& pos, int depth) {
    for (std::size_t p = pos;; pos = p) {
        const auto c = readAt(text, p, depth);
        if (!c || !isSpace(*c)) return;
    }
}

// The escaping depth of a run of backslashes before a quote: 2^d - 1 of them make depth d.
std::optional<int> depthOfBackslashes(std::size_t count) {
    if ((count & (count + 1)) != 0) return std::nullopt;
    return static_cast<int>(std::bit_width(count));
}

// Moves pos past a quoted text whose opening quote it has just passed; false when the text
// ends first. end is where the closing quote starts (or where reading stopped).
bool skipQuoted(std::string_view text, std::size_t& pos, int depth, char quote, std::size_t& end) {
    for (;;) {
        end = pos;
        const auto c = readAt(text, pos, depth);
        if (!c) return false;
        if (*c == quote) return true;
        if (*c == '\\' && !readAt(text, pos, depth)) return false;
    }
}

// Moves pos past the object or list whose opening bracket starts at pos, strings inside
// included; where reading stops when it is not closed.
void skipBalanced(std::string_view text, std::size_t& pos, int depth) {
    std::size_t nesting = 0;
    for (;;) {
        const std::size_t before = pos;
        const auto c = readAt(text, pos, depth);
        if (!c) {
            pos = before;
            return;
        }
        std::size_t end = 0;
        if ((*c == '"' || (depth == 0 && *c == '\'')) && !skipQuoted(text, pos, depth, *c, end)) {
            pos = end;
            return;
        }
        if (*c == '{' || *c == '[') ++nesting;
        if ((*c == '}' || *c == ']') && --nesting == 0) return;
    }
}

bool endsBareValue(char c) {
    return c == '&' || c == ',' || c == '}' || c == ']' || c == ';' || c == '"' || c == '\'' || c == '\\' || isSpace(c);
}

// The raw range [start, end) of the value that starts at pos, read at depth; pos moves past it.
// A quoted text gives its content, an object or list itself whole, anything else a bare word.
void valueRange(std::string_view text, std::size_t& pos, int depth, std::size_t& start, std::size_t& end) {
    std::size_t p = pos;
    const auto c = readAt(text, p, depth);
    start = end = pos;
    if (!c) return;
    if (*c == '"' || (depth == 0 && *c == '\'')) {
        start = p;
        skipQuoted(text, p, depth, *c, end);
        pos = p;
        return;
    }
    if (*c == '{' || *c == '[') {
        skipBalanced(text, pos, depth);
        end = pos;
        return;
    }
    for (std::size_t q = pos;; pos = q) {
        const auto b = readAt(text, q, depth);
        if (!b || endsBareValue(*b)) break;
    }
    end = pos;
}

// After a key that is not quoted (form data, "key: value", or such text inside a string): blanks,
// line breaks and their escapes ("\n") between it and its value.
void skipLooseSpaces(std::string_view text, std::size_t& pos) {
    while (pos < text.size()) {
        if (isSpace(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t p = pos;
        while (p < text.size() && text[p] == '\\') ++p;
        if (p == pos || p >= text.size() || (text[p] != 'n' && text[p] != 'r' && text[p] != 't')) return;
        pos = p + 1;
    }
}

// Finds the value of the credential key at [i, keyEnd): its raw range, and where scanning goes on.
// False when the key is not followed by ':' or '='.
bool credentialValue(std::string_view text, std::size_t i, std::size_t keyEnd, std::size_t& start, std::size_t& end,
                     std::size_t& next) {
    // A quoted key at its depth: "key", \"key\", 'key'.
    if (i > 0 && (text[i - 1] == '"' || text[i - 1] == '\'')) {
        const char quote = text[i - 1];
        std::optional<int> depth = 0;
        if (quote == '"') {
            std::size_t slashes = 0;
            while (slashes + 1 < i && text[i - 2 - slashes] == '\\') ++slashes;
            depth = depthOfBackslashes(slashes);
        }
        std::size_t p = keyEnd;
        if (depth && readAt(text, p, *depth) == quote) {
            skipSpaces(text, p, *depth);
            const auto sep = readAt(text, p, *depth);
            if (sep != ':' && sep != '=') return false;
            skipSpaces(text, p, *depth);
            valueRange(text, p, *depth, start, end);
            next = p;
            return true;
        }
    }
    // A bare key; its value may still be quoted at any depth.
    std::size_t p = keyEnd;
    skipLooseSpaces(text, p);
    if (p >= text.size() || (text[p] != ':' && text[p] != '=')) return false;
    ++p;
    skipLooseSpaces(text, p);
    std::size_t slashes = 0;
    while (p + slashes < text.size() && text[p + slashes] == '\\') ++slashes;
    const bool quoted = p + slashes < text.size() && text[p + slashes] == '"';
    valueRange(text, p, quoted ? depthOfBackslashes(slashes).value_or(0) : 0, start, end);
    next = p;
    return true;
}

// The e-mailed auto-login link: "/autoLogin/" and a path segment holding the player id, "_" and
// a one-time login token (or the token alone).
constexpr std::string_view AUTO_LOGIN = "autologin";

// The length of the path separator that starts at i: "/", "/" escaped in JSON ("\\/", at any
// depth) or "%2F" of a form body; 0 when there is none.
std::size_t pathSeparatorAt(std::string_view text, std::size_t i) {
    std::size_t p = i;
    while (p < text.size() && text[p] == '\\') ++p;
    if (p < text.size() && text[p] == '/') return p + 1 - i;
    if (i + 3 <= text.size() && text[i] == '%' && text[i + 1] == '2' && lower(text[i + 2]) == 'f') return 3;
    return 0;
}

// Whether a path separator ends just before i.
bool followsPathSeparator(std::string_view text, std::size_t i) {
    if (i > 0 && text[i - 1] == '/') return true;
    return i >= 3 && text[i - 3] == '%' && text[i - 2] == '2' && lower(text[i - 1]) == 'f';
}

// Whether the path segment of a link stops at i: a separator, an escape, a quote, a blank or
// what ends a link in a query, a form body or a JSON text.
bool endsPathSegment(std::string_view text, std::size_t i) {
    const char c = text[i];
    return pathSeparatorAt(text, i) > 0 || c == '\\' || c == '"' || c == '\'' || isSpace(c) || c == '&' || c == '?' ||
           c == '#' || c == ',' || c == ';' || c == '}' || c == ']' || c == ')' || c == '<' || c == '>';
}

// The text with the token of every auto-login link replaced by REDACTED: in the segment after
// "autoLogin/" (any case), what follows its first "_" (the whole segment when it has none).
std::string redactAutoLoginTokens(std::string text) {
    std::string out;
    std::size_t copied = 0;
    for (std::size_t i = 0; i + AUTO_LOGIN.size() < text.size(); ++i) {
        if (!followsPathSeparator(text, i) || !equalsIgnoringCase(std::string_view(text).substr(i, AUTO_LOGIN.size()), AUTO_LOGIN))
            continue;
        const std::size_t separator = pathSeparatorAt(text, i + AUTO_LOGIN.size());
        if (separator == 0) continue;
        const std::size_t start = i + AUTO_LOGIN.size() + separator;
        std::size_t end = start;
        while (end < text.size() && !endsPathSegment(text, end)) ++end;
        std::size_t tokenStart = start;
        if (const std::size_t underscore = text.find('_', start); underscore < end) tokenStart = underscore + 1;
        if (end > tokenStart) {
            out.append(text, copied, tokenStart - copied);
            out.append(Logger::REDACTED);
            copied = end;
        }
        i = end - 1;
    }
    if (copied == 0) return text;
    out.append(text, copied, std::string::npos);
    return out;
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
        if (equalsIgnoringCase(k, key)) return true;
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
                    copy.set(key, isCredentialKey(key) ? Value(REDACTED) : self(self, item, depth + 1));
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

namespace {

// The text with the value after every credential key replaced by REDACTED.
std::string redactCredentialValues(std::string_view text) {
    std::string out;
    std::size_t copied = 0;  // text before this index is already in out
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t keyLength = credentialKeyAt(text, i);
        if (keyLength == 0) {
            ++i;
            continue;
        }
        std::size_t start = 0;
        std::size_t end = 0;
        std::size_t next = 0;
        if (!credentialValue(text, i, i + keyLength, start, end, next)) {
            i += keyLength;
            continue;
        }
        if (end > start) {
            out.append(text.substr(copied, start - copied));
            out.append(Logger::REDACTED);
            copied = end;
        }
        i = std::max(next, i + keyLength);
    }
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

}  // namespace

std::string Logger::redactText(std::string_view text) { return redactAutoLoginTokens(redactCredentialValues(text)); }

}  // namespace qx
