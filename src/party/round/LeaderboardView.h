#pragma once

#include <map>
#include <memory>
#include <optional>

#include "party/round/LeaderboardEntryViewTop3.h"
#include "party/round/LeaderboardViewBase.h"

namespace qx {

// The live leaderboard of a party: ranks 1 to 3 as top-3 rows with their rank's rewards, the
// other entries as pooled ordinary rows under their bands' section rows; the first fill opens
// scrolled so that the player's row is in the middle (or at a given place), later fills keep
// the scroll position.
class LeaderboardView : public LeaderboardViewBase {
public:
    using LeaderboardViewBase::LeaderboardViewBase;
    ~LeaderboardView() override;

    void setData(const PartyPtr& party, const std::vector<LeaderboardEntry>& entries,
                 const std::optional<Point>& stageLoc = std::nullopt) override;
    // Scrolls, without animation, so that the middle of the player's row stands at stageLoc
    // (relative to the viewport's top left), else in the viewport's middle; clamped to the list.
    virtual void scrollToMe(const std::optional<Point>& stageLoc = std::nullopt);

    // The last entry of the leading run of ranks 3 or better; null when none.
    const std::shared_ptr<LeaderboardEntry>& lastTop3Entry() const { return _lastTop3Entry; }
    std::size_t shownTop3Views() const { return _top3Views.size(); }

protected:
    Rectangle getElementBounds(const Value& item) override;
    DisplayObjectPtr createElement(const Value& item) override;
    void releaseElement(const DisplayObjectPtr& row) override;
    void dispose() override;
    // The top-3 row view shown in that clip, or null.
    LeaderboardEntryViewTop3* top3ViewOf(const DisplayObject* clip) const;
    const std::map<const DisplayObject*, std::unique_ptr<LeaderboardEntryViewTop3>>& top3Views() const {
        return _top3Views;
    }

    bool _firstFill = true;

private:
    std::shared_ptr<LeaderboardEntry> _lastTop3Entry;
    std::map<const DisplayObject*, std::unique_ptr<LeaderboardEntryViewTop3>> _top3Views;
};

}  // namespace qx
