#pragma once

#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "songs/bandsInTown/BandsInTownSearchResults.h"

namespace qx {

// One concert request for a list of artists. Each attempt waits ATTEMPT_TIMEOUT_MS for its
// reply; a silent attempt is given up and sent again, and after MAX_ATTEMPTS the call finishes
// with no results. A reply to an attempt given up is dropped.
class BandsInTownAPICall {
public:
    static constexpr TimeMs ATTEMPT_TIMEOUT_MS = 10000;
    static constexpr int MAX_ATTEMPTS = 4;

    explicit BandsInTownAPICall(std::vector<std::string> artists) : _artists(std::move(artists)) {}
    BandsInTownAPICall(const BandsInTownAPICall&) = delete;
    BandsInTownAPICall& operator=(const BandsInTownAPICall&) = delete;
    ~BandsInTownAPICall() { _life.end(); }

    // Sends the request (again, after a time-out).
    void attempt();
    // Handles the reply text of the current attempt.
    void handleReply(const std::string& reply);

    const std::vector<std::string>& artists() const { return _artists; }
    // The results for one artist of the call; empty when the reply had none for it.
    BandsInTownSearchResults results(const std::string& artist) const;
    bool callFinished() const { return _callFinished; }
    int attempts() const { return _attempts; }

    // "onCallFinished": the call ended, with or without results.
    Signal<> onCallFinished;

private:
    void onTimeout();
    void finish();

    std::vector<std::string> _artists;
    // Artist name -> concert (null for none).
    Value _results = Value::object();
    bool _callFinished = false;
    int _attempts = 0;
    Timer _timeout;
    Lifetime _life;
};

}  // namespace qx
