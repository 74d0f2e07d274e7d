#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "profile/ChosenPlaylist.h"

namespace qx {

class GraphPoint;
class PvPStatus;
class PvPWeeklyStats;
class StatsTooltip;
class TextField;

// The scrolling page of the head-to-head stats: the playlists each side chose most (this week
// or all time, by tab), then the games won: the all-time panel with its pie, the sums of the
// last five weeks and the five-week graph, whose points show their values in a tooltip. Laid
// out on the 640-unit design width and rebuilt from the top on every update and tab switch.
class StatsScreenContent : public Sprite {
public:
    static constexpr const char* CURRENT_WEEK_STATE = "currentWeekState";
    static constexpr const char* ALL_TIME_STATE = "allTimeState";
    static constexpr double VERTICAL_PADDING = 10;
    static constexpr double SENT_PLAYLIST_HEIGHT = 78.5;
    static constexpr std::size_t MAX_BARS = 4;
    static constexpr double CANVAS_HEIGHT = 172;
    static constexpr std::size_t GRAPH_WEEKS = 5;
    static constexpr double WEEK_SPACING = 90;
    static constexpr double FIRST_WEEK_X = 50;
    static constexpr double PLOT_LEFT = 60;
    static constexpr double PLOT_WIDTH = 480;
    static constexpr double COLLISION_DISTANCE = 20;

    static constexpr const char* HEAD_TO_HEAD_LINKAGE = "profile_StatsHeadToHead";
    static constexpr const char* TAB_LINKAGE = "profile_StatsTab";
    static constexpr const char* USER_ROW_LINKAGE = "profile_StatsUserRow";
    static constexpr const char* OPPONENT_ROW_LINKAGE = "profile_StatsOpponentRow";
    static constexpr const char* DIVIDER_LINKAGE = "profile_StatsDivider";
    static constexpr const char* ALL_TIME_PANEL_LINKAGE = "profile_StatsAllTimePanel";
    static constexpr const char* FIVE_WEEK_PANEL_LINKAGE = "profile_StatsFiveWeekPanel";

    using History = std::vector<std::shared_ptr<PvPWeeklyStats>>;

    // The graph's vertical scale over a whole history.
    struct GraphScale {
        std::int32_t top = 5;
        std::int32_t step = 1;
        std::int32_t floor = 0;
        // Units per win.
        double scale = CANVAS_HEIGHT / 5;
        double offset = 0;
    };
    // Both sides' lists, most chosen first.
    struct SideLists {
        std::vector<ChosenPlaylist> user;
        std::vector<ChosenPlaylist> opponent;
    };

    explicit StatsScreenContent(std::shared_ptr<PvPStatus> pvpStatus);
    ~StatsScreenContent() override;

    // Keeps the history (oldest first, the last the current week) and builds the content.
    void update(History history);
    // Removes the open tooltip.
    void cleanupTooltip();
    // Sets the tab state and builds the content again.
    void setState(const std::string& state);
    const std::string& state() const { return _state; }

    // --- The rules, for the views and tests

    static GraphScale graphScale(const History& history);
    // The centre's distance from the plot's top for a score.
    static std::int32_t pointY(const GraphScale& scale, std::int32_t score);
    // The pie frame of the player's share of the all-time wins.
    static int pieFrame(std::int32_t userWins, std::int32_t opponentWins, int totalFrames);
    // The fill frame of a playlist row.
    static int barFrame(std::int32_t count, std::int32_t largest, int totalFrames);
    // The count as a row shows it: "+999" above 999.
    static std::string countText(std::int32_t count);
    // Every week's choices added up by playlist key; a key keeps its earliest name.
    static SideLists allTimeLists(const History& history);
    // The player's and the opponent's wins over the last five weeks.
    static std::pair<std::int32_t, std::int32_t> lastFiveWeekSums(const History& history);
    // A time (ms) on the coming Sunday in local time; now when today is Sunday.
    static double comingSunday(double nowMs, int timezoneOffsetMinutes);

    // --- What is drawn

    const History& history() const { return _history; }
    const std::vector<std::shared_ptr<GraphPoint>>& points() const { return _points; }
    const std::vector<std::shared_ptr<TextField>>& bandLabels() const { return _bandLabels; }
    const std::vector<std::shared_ptr<TextField>>& weekLabels() const { return _weekLabels; }
    const std::vector<MovieClipPtr>& userRows() const { return _userRows; }
    const std::vector<MovieClipPtr>& opponentRows() const { return _opponentRows; }
    const std::shared_ptr<TextField>& noChallengeText() const { return _noChallengeText; }
    const MovieClipPtr& currentWeekTab() const { return _currentWeekTab; }
    const MovieClipPtr& allTimeTab() const { return _allTimeTab; }
    const MovieClipPtr& allTimePanel() const { return _allTimePanel; }
    const MovieClipPtr& fiveWeekPanel() const { return _fiveWeekPanel; }
    const std::shared_ptr<Sprite>& graph() const { return _graph; }
    const std::shared_ptr<StatsTooltip>& tooltip() const { return _tooltip; }
    std::int32_t userScore() const { return _userScore; }
    std::int32_t opponentScore() const { return _opponentScore; }

private:
    void build();
    double addTitle(const std::string& key, double y, std::uint32_t colour);
    double buildPlaylistsBlock(double y);
    void addTab(MovieClipPtr& tab, const char* key, const char* state, double x, double y);
    void addRows(const std::vector<ChosenPlaylist>& list, bool isUser, double y, std::int32_t largest);
    // The games-won section; the bottom of what it drew.
    double buildGamesWon(double y);
    void fillAllTimePanel();
    void fillFiveWeekPanel();
    void buildGraph();
    void onPointTapped(const std::shared_ptr<GraphPoint>& point);

    std::shared_ptr<PvPStatus> _pvpStatus;
    History _history;
    std::string _state = ALL_TIME_STATE;
    SideLists _allTime;
    bool _allTimeComputed = false;
    std::shared_ptr<StatsTooltip> _tooltip;
    std::int32_t _userScore = 0;
    std::int32_t _opponentScore = 0;

    std::vector<std::shared_ptr<GraphPoint>> _points;
    std::vector<std::shared_ptr<TextField>> _bandLabels;
    std::vector<std::shared_ptr<TextField>> _weekLabels;
    std::vector<MovieClipPtr> _userRows;
    std::vector<MovieClipPtr> _opponentRows;
    std::shared_ptr<TextField> _noChallengeText;
    MovieClipPtr _currentWeekTab;
    MovieClipPtr _allTimeTab;
    MovieClipPtr _allTimePanel;
    MovieClipPtr _fiveWeekPanel;
    std::shared_ptr<Sprite> _graph;
    // The listeners of one build, ended by the next.
    Lifetime _buildLife;
    Lifetime _lifetime;
};

}  // namespace qx
