#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Object.h"
#include "platform/Signal.h"
#include "results/IConcertLookup.h"
#include "songs/bandsInTown/BandsInTownAPICall.h"
#include "songs/bandsInTown/BandsInTownSearchResults.h"

namespace qx {

// Concert lookups through the game server: each findEvent is one request for all its artists.
// When a request ends, "callOver" comes for each of its artists in order, then "allCallsOver"
// once the number of finished calls reaches expectedNumCalls.
class BandsInTownInterface : public Object, public IConcertLookup {
public:
    static constexpr const char* EVENT_SEARCH_OVER = "callOver";
    static constexpr const char* ALL_EVENTS_SEARCH_OVER = "allCallsOver";

    BandsInTownInterface() = default;
    ~BandsInTownInterface() override;
    BandsInTownInterface(const BandsInTownInterface&) = delete;
    BandsInTownInterface& operator=(const BandsInTownInterface&) = delete;

    void findEvent(const std::vector<std::string>& artists) override;
    // The results for the artist from the first finished call that looked it up by exactly that
    // name; empty otherwise.
    BandsInTownSearchResults getResultsForArtist(const std::string& artist) const;
    // The number of finished calls.
    int getNumResults() const { return _numResults; }
    // The calls in the order they were made.
    const std::vector<std::unique_ptr<BandsInTownAPICall>>& calls() const { return _calls; }

    int expectedNumCalls = 0;
    Signal<> allCallsOver;

private:
    void onCallFinished(BandsInTownAPICall& call);

    std::vector<std::unique_ptr<BandsInTownAPICall>> _calls;
    int _numResults = 0;
    Lifetime _lifetime;
};

}  // namespace qx
