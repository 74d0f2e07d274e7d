#pragma once

#include <string>

#include "platform/Event.h"

namespace qx {

// An event of an ad unit, named after the step of its life; it never bubbles and cannot be
// cancelled, whatever it is given.
class AdEvent : public Event {
public:
    static constexpr const char* WILL_LOAD = "adWillLoad";
    static constexpr const char* INFO_LOADED = "adInfoLoaded";
    static constexpr const char* LOAD_SUCCESS = "adLoadSuccess";
    static constexpr const char* LOAD_FAILURE = "adLoadFailure";
    static constexpr const char* NOT_READY = "adNotReady";
    static constexpr const char* CANNOT_SHOW = "adCannotShow";
    static constexpr const char* WILL_SHOW = "adWillShow";
    static constexpr const char* SHOW_FAILED = "adShowFailed";
    static constexpr const char* WAS_CLICKED = "adWasClicked";
    static constexpr const char* WAS_CLOSED = "adWasClosed";
    static constexpr const char* WAS_COMPLETED = "adWasCompleted";
    static constexpr const char* WAS_FORCE_COMPLETED = "adWasForceCompleted";
    static constexpr const char* WAS_CANCELED = "adWasCancelled";
    static constexpr const char* ERROR = "adError";
    static constexpr const char* READY = "adReady";
    // The name the rewarded-video callers use for WAS_CLOSED.
    static constexpr const char* AD_WAS_CLOSED = WAS_CLOSED;

    explicit AdEvent(std::string type, bool /*bubbles*/ = false, bool /*cancelable*/ = false)
        : Event(std::move(type), false, false) {}
};

}  // namespace qx
