#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/DynamicPool.h"
#include "platform/Connection.h"
#include "platform/DateTimeFormatter.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"
#include "playlists/MasteryRaceInfo.h"
#include "quiz/Genre.h"
#include "ui/IPartyBadgeView.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollList.h"

namespace qx {

class TextFieldProperties;

// The global ranking of one playlist's mastery race: the first place in the winner panel, every
// other entry as a row of a list below it (the player's own entry as a row with the rewards the
// player earned). Shown as an ordinary screen with a back button, or embedded by the race result
// screen with an entrance, the list scrolled to its end and a footer whose continue sends
// "masterRewardCollected" once.
class MasteryRaceLeaderboardScreen final : public GenericScreen {
public:
    static constexpr const char* TRACKING_NAME = "mastery leaderboard";
    static constexpr const char* WINNER_LINKAGE = "masteryRace_LeaderboardWinner";
    static constexpr const char* ROW_LINKAGE = "masteryRace_LeaderboardRow";
    static constexpr const char* PLAYER_ROW_LINKAGE = "masteryRace_LeaderboardPlayerRow";
    static constexpr const char* FOOTER_LINKAGE = "masteryRace_LeaderboardFooter";
    static constexpr std::uint32_t SHARE_BACKGROUND = 0x2DA9F9;
    static constexpr const char* SHARE_REF = "masteryRanking";
    static constexpr double ROW_WIDTH = 640;
    static constexpr double ROW_HEIGHT = 170;
    static constexpr double WINNER_PICTURE_SIZE = 210;
    static constexpr double ROW_PICTURE_SIZE = 100;
    // Where the list's area begins below the top, in width-scaled units.
    static constexpr double LIST_TOP = 402;
    static constexpr double FOOTER_OVERLAP = 20;
    static constexpr double FADE_DURATION = 0.5;
    static constexpr double WINNER_DELAY = 0.8;
    static constexpr double WINNER_DURATION = 0.5;
    static constexpr double LIST_DELAY = 1.5;

    MasteryRaceLeaderboardScreen(GenrePtr genre, MasteryRaceInfoPtr masteryRaceInfo, bool displayFooter = false);
    ~MasteryRaceLeaderboardScreen() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }

    // --- What the screen shows (tests)
    bool displayFooter() const { return _displayFooter; }
    bool animated() const { return _animated; }
    const MovieClipPtr& winnerPanel() const { return _winner; }
    const MovieClipPtr& footer() const { return _footer; }
    const std::shared_ptr<ScrollList>& list() const { return _list; }
    const Value& listData() const { return _entries; }
    const Point& rememberedScroll() const { return _scrollPosition; }
    // The user id a shown row remembers; empty for none.
    std::string rowUser(const DisplayObject& row) const;

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;

private:
    // A row and what it shows beyond its clip.
    struct RowState {
        std::shared_ptr<std::string> user = std::make_shared<std::string>();
        std::vector<std::unique_ptr<IPartyBadgeView>> rewardBadges;
        std::unique_ptr<IPartyBadgeView> profileBadge;
        bool player = false;
    };

    MovieClipPtr makeRow();
    void buildWinner();
    void playEntrance();
    void buildList();
    void buildFooter();
    DisplayObjectPtr createRow(const Value& entry);
    void releaseRow(const DisplayObjectPtr& row);
    void onRowTap(const Value& entry);
    void openProfile(const Value& entry, bool fromList);
    void onContinue();
    void onShare();
    void showProfileBadge(const Value& entry, const MovieClipPtr& clip, std::unique_ptr<IPartyBadgeView>& view);
    void loadPicture(const Value& entry, const MovieClipPtr& clip, const std::shared_ptr<std::string>& user, double size);
    std::string formatTime(const Value& entry) const;
    void takeDown();
    void onOrientationChanged();

    GenrePtr _genre;
    MasteryRaceInfoPtr _race;
    bool _displayFooter;
    bool _animated;
    bool _continued = false;
    DateTimeFormatter _formatter;
    Value _entries;
    Value _winnerEntry;
    Point _scrollPosition{0, 0};
    MovieClipPtr _winner;
    std::unique_ptr<IPartyBadgeView> _winnerBadge;
    MovieClipPtr _footer;
    std::shared_ptr<ScrollList> _list;
    std::map<const DisplayObject*, std::unique_ptr<TextFieldProperties>> _nameLayouts;
    DynamicPool<MovieClipPtr> _rowPool;
    std::map<const DisplayObject*, RowState> _rows;
    Connection _screenshot;
    Lifetime _buildLife;
};

}  // namespace qx
