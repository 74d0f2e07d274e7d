#pragma once

#include <memory>

#include "party/badges/PartyBadge.h"
#include "party/badges/PartyBadgeView.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qx {

// The tile of the badge lists, on a tile clip with "badge" (the badge view's holder),
// "badgeName", "newTag" and "upgrade". A badge never earned is drawn faded; a click on a tile
// with a badge is dispatched again by the tile.
class PartyBadgeViewExtended : public EventDispatcher {
public:
    // The opacity of a badge never earned.
    static constexpr double UNEARNED_ALPHA = 0.3;

    explicit PartyBadgeViewExtended(std::shared_ptr<MovieClip> tile);
    ~PartyBadgeViewExtended() override;
    PartyBadgeViewExtended(const PartyBadgeViewExtended&) = delete;
    PartyBadgeViewExtended& operator=(const PartyBadgeViewExtended&) = delete;

    // Shows the badge with its name; none only clears the badge view (the name stays).
    void setBadge(const PartyBadgePtr& badge);
    // "new" wins over "upgradable"; the upgrade icon pulses while shown.
    void setIndicators(bool isNew, bool isUpgradable);
    // The badge view's height plus the top of the "badge" child, times the tile's scale.
    double getHeight() const;

    const PartyBadgePtr& badge() const { return _view->badge(); }
    const std::shared_ptr<MovieClip>& sprite() const { return _tile; }
    const std::shared_ptr<DisplayObjectContainer>& badgeSprite() const { return _badgeSprite; }
    PartyBadgeView& view() { return *_view; }

private:
    std::shared_ptr<MovieClip> _tile;
    std::shared_ptr<DisplayObjectContainer> _badgeSprite;
    std::shared_ptr<TextField> _name;
    DisplayObjectPtr _newTag;
    DisplayObjectPtr _upgrade;
    std::unique_ptr<PartyBadgeView> _view;
    Lifetime _clicks;
    bool _listening = false;
};

}  // namespace qx
