/*
 * Turns log calls and error reports into one-line texts for a console and a client sink, using
 * settings held in one shared state. The plain level methods go straight to log(), which checks
 * each target's threshold. The error methods first hand the error itself to the sink, whatever the
 * thresholds, and then call log() for the printed line.
 */
#include "core/Logger.h"

#include <iostream>

namespace qx {

namespace {

struct LoggerState {
    // Empty means nothing is printed, at any level.
    std::optional<LogLevel> traceLevel;
    LogLevel trackingLevel = LogLevel::ERROR;
    // Held as a raw pointer and not deleted here, so the sink must stay alive until it is replaced
    // or reset() runs.
    IClientLogSink* sink = nullptr;
    std::function<void(const std::string&)> console;
};

LoggerState& state() {
    // Built on first use, so logging also works while other static objects are still being
    // initialised.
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
        // Info, and any value outside 2 to 5, gets this prefix.
        default: return "[Info] - ";
    }
}

std::string errorTitle(const Error& error) {
    return "Error: " + std::to_string(error.errorID()) + "::" + error.name();
}

}  // namespace

void Logger::init(std::optional<LogLevel> traceLevel, const LogLevel& trackingLevel) {
    state().traceLevel = std::move(traceLevel);
    state().trackingLevel = trackingLevel;
}

void Logger::setClientLogSink(IClientLogSink* sink) { state().sink = sink; }

IClientLogSink* Logger::clientLogSink() { return state().sink; }

void Logger::setConsole(std::function<void(const std::string&)> console) { state().console = std::move(console); }

void Logger::reset() { state() = LoggerState{}; }

void Logger::info(const std::string& title, const std::string& details) { log(title, details, LogLevel::INFO); }
void Logger::debug(const std::string& title, const std::string& details) { log(title, details, LogLevel::DEBUG); }
void Logger::warn(const std::string& title, const std::string& details) { log(title, details, LogLevel::WARN); }

void Logger::customError(const ErrorType& errorType, const std::string& message) {
    if (auto* sink = state().sink) sink->logCustomError(errorType, message, false);
    log("Error: " + errorType.toString(), message, LogLevel::ERROR);
}

void Logger::caughtError(const Error& error, bool isCritical, const std::optional<std::string>& message) {
    if (auto* sink = state().sink) sink->logASError(error, isCritical);
    // The given message replaces the error's own text in the printed line only; the sink has
    // already received the error object.
    log(errorTitle(error), message ? *message : error.message(), isCritical ? LogLevel::CRITICAL : LogLevel::ERROR);
}

void Logger::uncaughtError(const Error& error) {
    if (auto* sink = state().sink) sink->logASError(error, true);
    log(errorTitle(error), error.message(), LogLevel::CRITICAL);
}

void Logger::deprecatedError(const std::string& title, const std::string& details) {
    customError(ErrorType::ERROR_GAME_STATE_GENERAL, title + " :: " + details);
}

// Empty details leave out the second separator: at level value 3, "Net" with "down" gives "[Warn]
// - Net - down", and "Net" alone gives "[Warn] - Net".
std::string Logger::formatLine(const std::string& title, const std::string& details, const LogLevel& level) {
    std::string line = prefix(level) + title;
    if (!details.empty()) line += " - " + details;
    return line;
}

void Logger::log(const std::string& title, const std::string& details, const LogLevel& level) {
    auto& s = state();
    const bool printed = s.traceLevel && level >= *s.traceLevel;
    const bool tracked = level >= s.trackingLevel;
    // Returns before the line is built when neither target wants it.
    if (!printed && !tracked) return;
    const std::string line = formatLine(title, details, level);
    if (printed) print(line);
    // Errors and above are held back here because the error methods have already passed them to
    // the sink; sending the line too would report them twice.
    if (level < LogLevel::ERROR && tracked && s.sink) s.sink->log(level, line, 0);
}

}  // namespace qx
