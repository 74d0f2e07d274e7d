#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Object.h"
#include "platform/Signal.h"
#include "results/IConcertLookup.h"
#include "songs/bandsInTown/BandsInTownSearchResults.h"

namespace qx {

// Concert lookups through the game server: each findEvent is one request for all its artists.
// When a request ends, "callOver" comes for each of its artists in order, then "allCallsOver"
// once the number of finished calls reaches expectedNumCalls.
class BandsInTownInterface : public Object, public IConcertLookup {
public:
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
    // Handles the reply text of the call at index (the server's answer to that call).
    void onCallFinished(std::size_t index, const std::string& reply);

    int expectedNumCalls = 0;
    Signal<> allCallsOver;

private:
    struct Call {
        std::vector<std::string> artists;
        // Artist name -> concert (null for none); only filled once the call finished.
        Value results = Value::object();
        bool callFinished = false;
    };
    std::vector<Call> _calls;
    int _numResults = 0;
    Lifetime _lifetime;
};

}  // namespace qx
