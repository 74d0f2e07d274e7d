#include "songs/bandsInTown/BandsInTownInterface.h"

#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "core/value/Json.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"

QX_REGISTER_CLASS(BandsInTownInterface, "bandsInTown");
QX_REGISTER_INTERFACE(BandsInTownInterface, IConcertLookup);

namespace qx {

namespace {
constexpr const char* LOG_TITLE = "BandsInTown data";
}

BandsInTownInterface::~BandsInTownInterface() = default;

void BandsInTownInterface::findEvent(const std::vector<std::string>& artists) {
    Value names = Value::list();
    for (const auto& artist : artists) names.push(Value(artist));
    const std::size_t index = _calls.size();
    _calls.push_back({artists});
    const Guard alive = _lifetime.guard();
    // A transfer that fails for good is only logged by the call layer: the call never finishes.
    ServerCallManager::instance().getBandsInTownInfo(names, [this, alive, index](const ServerCallEventPtr& event) {
        if (!alive.expired()) onCallFinished(index, event ? event->target.data : std::string());
    });
}

void BandsInTownInterface::onCallFinished(std::size_t index, const std::string& reply) {
    if (index >= _calls.size() || _calls[index].callFinished) return;
    Call& call = _calls[index];
    call.callFinished = true;
    const Either parsed = Json::parse(reply);
    if (parsed.isRight() && parsed.value().isObject()) {
        const Value& answer = parsed.value();
        if (answer.has("error"))
            Logger::deprecatedError(LOG_TITLE, "Unexpected data received" + Json::stringify(answer.get("error")));
        else if (answer.get("data").isObject())
            call.results = answer.get("data");
        else
            Logger::deprecatedError(LOG_TITLE, "Unexpected data received");
    } else if (parsed.isRight()) {
        Logger::deprecatedError(LOG_TITLE, "Unexpected data received");
    } else {
        Logger::deprecatedError(LOG_TITLE, "Wrong data sent");
        Logger::deprecatedError(LOG_TITLE, "Wrong Data Received");
    }
    ++_numResults;
    // Listeners may drop this lookup: work on copies.
    const std::vector<std::string> artists = call.artists;
    const Value results = call.results;
    const Guard alive = _lifetime.guard();
    for (const auto& artist : artists) {
        const BandsInTownSearchResults found(results.get(artist));
        callOver.dispatch(artist, found.count() > 0 ? std::optional<int>(found.count()) : std::nullopt);
        if (alive.expired()) return;
    }
    if (_numResults == expectedNumCalls) allCallsOver.dispatch();
}

BandsInTownSearchResults BandsInTownInterface::getResultsForArtist(const std::string& artist) const {
    for (const auto& call : _calls) {
        if (!call.callFinished) continue;
        for (const auto& name : call.artists)
            if (name == artist) return BandsInTownSearchResults(call.results.get(artist));
    }
    return {};
}

}  // namespace qx
