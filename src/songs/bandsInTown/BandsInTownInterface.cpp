/*
 * Runs concert requests and announces their results. Each findEvent starts a call and keeps it;
 * when the call ends, its artists are announced one by one, and the end of the batch follows when
 * the number of ended calls equals expectedNumCalls. Later questions about an artist are answered
 * from the kept calls, by the first finished one that names the artist, even if it found no
 * concerts.
 */
#include "songs/bandsInTown/BandsInTownInterface.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS(BandsInTownInterface, "bandsInTown");
QX_REGISTER_INTERFACE(BandsInTownInterface, IConcertLookup);

namespace qx {

BandsInTownInterface::~BandsInTownInterface() { _lifetime.end(); }

void BandsInTownInterface::findEvent(const std::vector<std::string>& artists) {
    // Held by pointer, so the reference captured below stays valid when the vector grows.
    _calls.push_back(std::make_unique<BandsInTownAPICall>(artists));
    BandsInTownAPICall& call = *_calls.back();
    call.onCallFinished.add([this, &call] { onCallFinished(call); }, _lifetime);
    call.attempt();
}

void BandsInTownInterface::onCallFinished(BandsInTownAPICall& call) {
    ++_numResults;
    // Listeners may drop this lookup: work on copies.
    const std::vector<std::string> artists = call.artists();
    std::vector<int> counts;
    for (const auto& artist : artists) counts.push_back(call.results(artist).count());
    const Guard alive = _lifetime.guard();
    for (std::size_t i = 0; i < artists.size(); ++i) {
        callOver.dispatch(artists[i], counts[i] > 0 ? std::optional<int>(counts[i]) : std::nullopt);
        if (alive.expired()) return;
    }
    if (_numResults == expectedNumCalls) allCallsOver.dispatch();
}

BandsInTownSearchResults BandsInTownInterface::getResultsForArtist(const std::string& artist) const {
    for (const auto& call : _calls) {
        if (!call->callFinished()) continue;
        for (const auto& name : call->artists())
            if (name == artist) return call->results(artist);
    }
    return {};
}

}  // namespace qx
