#pragma once

#include <memory>
#include <string>

#include "party/badges/PartyPackOffer.h"
#include "platform/Connection.h"
#include "platform/EventDispatcher.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "party/hub/IPartyPackBanner.h"

namespace qx {

// The banner of the current party pack offer: the layout its globalId picks, the saving or a
// promotional line, and a countdown to the offer's end. Dispatches "click" for each tap on the
// clip and "complete" once when the countdown reaches 0.
class PartyPackBanner : public EventDispatcher, public IPartyPackBanner {
public:
    static constexpr TimeMs TICK_MS = 1000;

    explicit PartyPackBanner(PartyPackOfferPtr offer);
    ~PartyPackBanner() override;
    PartyPackBanner(const PartyPackBanner&) = delete;
    PartyPackBanner& operator=(const PartyPackBanner&) = delete;

    // The library name of the banner clip for an offer layout.
    static std::string clipNameFor(const std::string& globalId);

    const MovieClipPtr& clip() const override { return _clip; }
    const PartyPackOfferPtr& offer() const override { return _offer; }
    EventDispatcher& events() override { return *this; }
    // Stops the countdown, stops listening to the clip and takes it off its parent.
    void dispose() override;
    // Whether the countdown still runs.
    bool running() const { return _timer.active(); }

private:
    void updateTime();

    PartyPackOfferPtr _offer;
    MovieClipPtr _clip;
    Timer _timer;
    ScopedConnection _tap;
    bool _completed = false;
};

}  // namespace qx
