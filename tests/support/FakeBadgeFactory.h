#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/async/CancelTrigger.h"
#include "party/badges/IBadgeFactory.h"
#include "party/badges/PartyBadge.h"
#include "platform/display/MovieClip.h"

namespace qx::test {

// Badge art on request, recorded as "id:level": answered at once with an eight-frame clip named
// after the badge, failed for the levels in failingLevels, or left open in pending while hold
// is set.
class FakeBadgeFactory : public IBadgeFactory {
public:
    ~FakeBadgeFactory() override;

    void init() override {}
    bool setupBadge(const MovieClipPtr& clip, const PartyBadge& badge) override {
        if (!clip || clip->name() != badge.genreId()) return false;
        clip->gotoAndStop(badge.badgeLevel() < 1 ? 1 : badge.badgeLevel());
        return true;
    }
    std::shared_ptr<ICancelFuture> getRibbonBadgeDisplayObject(const PartyBadge& badge) override {
        requests.push_back(badge.genreId() + ":" + std::to_string(badge.badgeLevel()));
        auto request = std::make_shared<CancelTrigger>();
        if (failingLevels.count(badge.badgeLevel()))
            request->fail(Value("404"));
        else if (hold)
            pending.push_back(request);
        else
            request->complete(Value(art(badge.genreId(), badge.badgeLevel())));
        return request;
    }

    // A 40 x 60 badge clip of eight levels named after the badge, at the level's frame.
    static MovieClipPtr art(const std::string& id, int level = 1) {
        auto clip = std::make_shared<MovieClip>();
        clip->setTotalFrames(8);
        clip->setName(id);
        clip->graphics().beginFill(0xFD9039);
        clip->graphics().drawRect(-20, -30, 40, 60);
        clip->graphics().endFill();
        clip->gotoAndStop(level < 1 ? 1 : level);
        return clip;
    }

    std::vector<std::string> requests;
    std::set<int> failingLevels;
    bool hold = false;
    std::vector<std::shared_ptr<CancelTrigger>> pending;
};

}  // namespace qx::test
