#pragma once

#include <memory>

#include "party/badges/PartyPackOffer.h"
#include "platform/EventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace qx {

// The pack banner as the party screens use it: they make it by the class name "PartyPackBanner"
// with the offer, place its clip, listen to its "click" and "complete" and dispose it.
class IPartyPackBanner {
public:
    static constexpr const char* CLASS_NAME = "PartyPackBanner";
    static constexpr const char* CLICK = "click";
    static constexpr const char* COMPLETE = "complete";

    virtual ~IPartyPackBanner() = default;

    // The banner clip; its "bg" child gives the room it takes.
    virtual const MovieClipPtr& clip() const = 0;
    // The offer shown.
    virtual const PartyPackOfferPtr& offer() const = 0;
    // Where "click" and "complete" are dispatched.
    virtual EventDispatcher& events() = 0;
    // Stops the countdown and the tap and takes the clip off its parent.
    virtual void dispose() = 0;
};

}  // namespace qx
