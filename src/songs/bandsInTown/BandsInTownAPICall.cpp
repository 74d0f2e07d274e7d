/*
 * Asks the server for the concerts of several artists, repeats a silent request and keeps the
 * answer by artist name. An attempt arms a timer and sends the request; either the reply is
 * parsed, or the time-out sends again or gives up. Both ways end in finish(), and the finished
 * flag makes later replies and time-outs do nothing.
 */
#include "songs/bandsInTown/BandsInTownAPICall.h"

#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"

namespace qx {

namespace {
constexpr const char* LOG_TITLE = "BandsInTown data";
}

void BandsInTownAPICall::attempt() {
    if (_callFinished) return;
    // The number ties a reply to its attempt: once a time-out has raised the count to 2, a reply
    // carrying 1 is dropped.
    const int number = ++_attempts;
    Value names = Value::list();
    for (const auto& artist : _artists) names.push(Value(artist));
    const Guard alive = _life.guard();
    _timeout = Loop::current().setTimeout(ATTEMPT_TIMEOUT_MS, [this, alive] {
        if (!alive.expired()) onTimeout();
    });
    // A transfer that fails for good is only logged by the call layer; the time-out ends it.
    ServerCallManager::instance().getBandsInTownInfo(names, [this, alive, number](const ServerCallEventPtr& event) {
        if (alive.expired() || number != _attempts) return;
        handleReply(event ? event->target.data : std::string());
    });
}

void BandsInTownAPICall::onTimeout() {
    if (_callFinished) return;
    if (_attempts < MAX_ATTEMPTS) {
        attempt();
        return;
    }
    Logger::warn(LOG_TITLE, "no reply after " + std::to_string(MAX_ATTEMPTS) + " attempts");
    finish();
}

void BandsInTownAPICall::handleReply(const std::string& reply) {
    if (_callFinished) return;
    const Either parsed = Json::parse(reply);
    // A reply that can't be used also ends the call, with the results left empty; only silence
    // leads to another attempt.
    if (parsed.isRight() && parsed.value().isObject()) {
        const Value& answer = parsed.value();
        if (answer.has("error"))
            Logger::deprecatedError(LOG_TITLE, "Unexpected data received" + Json::stringify(answer.get("error")));
        else if (answer.get("data").isObject())
            _results = answer.get("data");
        else
            Logger::deprecatedError(LOG_TITLE, "Unexpected data received");
    } else if (parsed.isRight()) {
        Logger::deprecatedError(LOG_TITLE, "Unexpected data received");
    } else {
        Logger::deprecatedError(LOG_TITLE, "Wrong data sent");
        Logger::deprecatedError(LOG_TITLE, "Wrong Data Received");
    }
    finish();
}

void BandsInTownAPICall::finish() {
    // Set before the dispatch, because listeners may read the results at once and the lookup
    // passes over unfinished calls.
    _callFinished = true;
    _timeout.cancel();
    onCallFinished.dispatch();
}

BandsInTownSearchResults BandsInTownAPICall::results(const std::string& artist) const {
    return BandsInTownSearchResults(_results.get(artist));
}

}  // namespace qx
