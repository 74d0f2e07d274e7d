#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/DynamicPool.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Rectangle.h"
#include "playlists/MasteryRaceInfo.h"
#include "ui/IPartyBadgeView.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollList.h"

namespace qx {

// What a playlist's mastery race pays for each band of final ranks: one pooled row per band with
// the rank or the range of ranks and the band's one or two badges. Rebuilt on every arrival and
// after a rotation, scrolled to its top.
class PlaylistMasteryRewardScreen final : public GenericScreen {
public:
    static constexpr const char* TRACKING_NAME = "mastery rewards";
    static constexpr const char* ROW_LINKAGE = "masteryRace_RewardPanel";
    // The first-place row of the party reward table, whose bounds set the row pitch.
    static constexpr const char* MEASURE_LINKAGE = "PartyRewardsPage1st";
    static constexpr const char* REST_FRAME = "rest";

    // Null race data gives an empty table.
    explicit PlaylistMasteryRewardScreen(MasteryRaceInfoPtr masteryRaceInfo);
    ~PlaylistMasteryRewardScreen() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }

    // Fills a row clip for a band (also used for reused rows); views keeps the band's badge views.
    static void fillRow(MovieClip& row, const PartyReward& band, std::vector<std::unique_ptr<IPartyBadgeView>>& views);

    // --- What the screen shows (tests)
    const std::shared_ptr<ScrollList>& list() const { return _list; }
    const Rectangle& rowBounds() const { return _rowBounds; }
    const DynamicPool<MovieClipPtr>& pool() const { return _pool; }

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;

private:
    DisplayObjectPtr createRow(const Value& item);
    void releaseRow(const DisplayObjectPtr& row);
    void takeDown();
    void onOrientationChanged();

    MasteryRaceInfoPtr _race;
    Value _bands;
    Rectangle _rowBounds;
    DynamicPool<MovieClipPtr> _pool;
    std::shared_ptr<ScrollList> _list;
    std::map<const MovieClip*, std::vector<std::unique_ptr<IPartyBadgeView>>> _badgeViews;
    Lifetime _orientationLife;
};

}  // namespace qx
