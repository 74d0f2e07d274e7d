#pragma once

#include <memory>
#include <string>

#include "core/async/CancelTrigger.h"
#include "party/badges/PartyBadge.h"
#include "platform/display/MovieClip.h"

namespace qx {

// The app's one badge art factory, installed with BadgeConfig::setBadgeFactory; badge views
// reach it through BadgeConfig::badgeFactory.
class IBadgeFactory {
public:
    // The error of a request for art that no library holds.
    static constexpr const char* NO_BADGE_ART = "noBadgeArt";

    virtual ~IBadgeFactory() = default;
    // Starts loading the built-in and rare badge art; called once after start-up.
    virtual void init() = 0;
    // Sets a badge clip to the badge's frame and level; false when the clip has neither.
    virtual bool setupBadge(const MovieClipPtr&, const PartyBadge&) { return false; }
    // The same with the plain frame ("old") of the badge.
    virtual bool setupSimpleBadge(const MovieClipPtr&, const std::string&) { return false; }
    // A new badge clip set to the badge, which the caller then owns; fails when no art holds
    // the badge, and never completes once cancelled.
    virtual std::shared_ptr<ICancelFuture> getRibbonBadgeDisplayObject(const PartyBadge&) {
        auto request = std::make_shared<CancelTrigger>();
        request->fail(Value(NO_BADGE_ART));
        return request;
    }
    // Releases what a clip of getRibbonBadgeDisplayObject holds.
    virtual void disposeRibbonBadgeDisplayObject(const MovieClipPtr&) {}
};

}  // namespace qx
