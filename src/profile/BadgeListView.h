#pragma once

#include <memory>
#include <vector>

#include "party/badges/IBadgeListView.h"
#include "party/badges/PartyBadgeViewExtended.h"
#include "platform/Lifetime.h"
#include "platform/Object.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace qx {

// A badge collection in a container clip: the special, collectible and rare sections, each
// under its title ("specialHeader" with "title", "starLeft" and "starRight"; "normalTitle";
// "rareTitle") and description, in three columns of tiles; owned badges first, then by name.
// On the player's own list the tiles show the new and upgrade marks.
class BadgeListView : public Object, public IBadgeListView {
public:
    // The tile clip of each badge.
    static constexpr const char* TILE_LINKAGE = "badges_BadgeTile";
    static constexpr double COLUMN_GAP = 30;

    BadgeListView(std::shared_ptr<DisplayObjectContainer> container, bool isMe);
    ~BadgeListView() override;
    BadgeListView(const BadgeListView&) = delete;
    BadgeListView& operator=(const BadgeListView&) = delete;

    void setBadges(const std::vector<PartyBadgePtr>& badges) override;
    Signal<std::shared_ptr<PartyBadgeViewExtended>>& badgeClicked() override { return _badgeClicked; }
    void destroy() override;

    const std::vector<std::shared_ptr<PartyBadgeViewExtended>>& cells() const { return _cells; }
    double leftColumnX() const { return _leftX; }

private:
    using Cells = std::vector<std::shared_ptr<PartyBadgeViewExtended>>;
    void resizeCells(std::size_t count);
    // Lays the section's badges out from top + offset, taking cells from the end of pool.
    void layoutSection(const std::vector<PartyBadgePtr>& badges, Cells& pool, double top, double& offset);
    std::shared_ptr<TextField> text(const char* name) const;
    void centreOnTablets(const DisplayObjectPtr& object) const;

    std::shared_ptr<DisplayObjectContainer> _container;
    bool _isMe;
    Cells _cells;
    double _cellWidth = 150;
    double _leftX = 0;
    Signal<std::shared_ptr<PartyBadgeViewExtended>> _badgeClicked;
    Lifetime _taps;
};

}  // namespace qx
