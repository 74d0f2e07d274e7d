/*
 * Wraps an event in a one-element batch and posts it through a MiniRequest, and shortens stack
 * trace texts. The session id comes from the start-up loader and is null until that loader has set
 * one.
 */
#include "app/preloader/PreloaderTracking.h"

#include <cmath>
#include <memory>

#include "app/preloader/MiniRequest.h"
#include "app/preloader/QuavixStartupLoader.h"
#include "app/preloader/StartupLoaderUrls.h"
#include "platform/Loop.h"

namespace qx {

namespace {

std::int64_t nowInSeconds() { return static_cast<std::int64_t>(std::floor(Loop::current().epochMs() / 1000)); }

}  // namespace

void PreloaderTracking::trackEvent(const std::string& name, const Value& data) const {
    const std::optional<std::string>& session = QuavixStartupLoader::instance().sessionId();
    const Value sessionId = session ? Value(*session) : Value();
    std::string eventName = name;
    if (const std::size_t blank = eventName.find(' '); blank != std::string::npos) eventName[blank] = '_';

    // Works on a copy, so the caller's data stays unchanged; the three fields set next replace any
    // of the same name in it.
    Value event = data.isObject() ? data.deepCopy() : Value::object();
    event.set("eventName", eventName);
    event.set("eventTime", nowInSeconds());
    event.set("sessionId", sessionId);
    const Value batch = Value::object(
        {{"eventData", Value::list({event})}, {"appId", "Quavix"}, {"sessionId", sessionId}, {"batchTime", nowInSeconds()}});
    // trackErrors stays off here, so a failed report does not produce another report.
    std::make_shared<MiniRequest>(StartupLoaderUrls::urlOf("api/v3/analytics/events"), batch)->call();
}

std::string PreloaderTracking::createStackTrace(const std::string& stackTrace) {
    std::string out;
    std::size_t start = 0;
    // Piece 0 is the first line, pieces 1 to 5 are frames: "E\n\tat a\n\tat b" gives "E,a,b", and
    // a sixth frame is dropped.
    for (int piece = 0; piece <= STACK_LIMIT; ++piece) {
        const std::size_t end = stackTrace.find(STACK_DELIMITER, start);
        if (piece > 0) out += ",";
        out += stackTrace.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + STACK_DELIMITER.size();
    }
    return out;
}

}  // namespace qx
