#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "tracking/IPageTracking.h"
#include "ui/generic/SafeEventDispatcher.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class AutoScrollScrollController;
class PvPStatus;
class WeeklyOpponent;
class WeeklyResetData;

// The summary of the player's last tournament week, where its prize is collected: the games and
// opponents, the share beaten as a pie, the beaten opponents' pictures; one button collects (one
// power-up per beaten opponent) and a second tap leaves. Registered as "ResetWeeklyScoreAnimation".
class ResetWeeklyScoreAnimation : public SafeEventDispatcher, public ITransitionScreen, public IPageTracking {
public:
    static constexpr int MIN_WON_OPPONENT_FOR_SCROLL = 3;
    static constexpr const char* SHARE_ICON = "weeklyReward_ShareIconAnimation";
    static constexpr const char* TOP = "weeklyReward_RewardTopAnimation";
    static constexpr const char* BOTTOM = "weeklyReward_RewardBottomAnimation";
    static constexpr const char* BUTTON = "weeklyReward_NextButtonAnimation";
    static constexpr const char* SHARE_ID = "nativeShareWeeklyTournament";
    static constexpr const char* COLLECT_ERROR_LOG = "Collect weekly reset: Error occured while processing collect data.";
    static constexpr const char* MISMATCH_LOG = "WeeklyResetData mismatch: ";
    static constexpr double SLOT_WIDTH = 190;

    // What the collect reply gave against the held week data.
    struct CollectCheck {
        bool ok = false;
        // The differences, "" when none.
        std::string mismatch;
        // The reply's power-up total, when it had one.
        std::optional<std::uint32_t> powerups;
    };

    ResetWeeklyScoreAnimation();
    ~ResetWeeklyScoreAnimation() override;

    std::string getTrackingName() const override { return "weekly pvp tournament results"; }
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // The pie frame: 100 × (beaten ÷ opponents), the quotient in double precision, cut and capped.
    static int pieTargetFrame(int beaten, int opponents, int pieFrames);
    // The reply against the held data: fails without held data or a required key.
    static CollectCheck processCollectData(const WeeklyResetData* held, const Value& reply);

    int gamesPlayed() const { return _gamesPlayed; }
    int opponents() const { return _opponents; }
    int beaten() const { return _beaten; }
    bool collected() const { return _collected; }
    std::uint32_t newPowerUpBalance() const { return _newPowerUpBalance; }
    const std::vector<std::shared_ptr<PvPStatus>>& beatenChallenges() const { return _beatenChallenges; }
    const std::vector<std::shared_ptr<WeeklyOpponent>>& pictures() const { return _pictures; }
    const MovieClipPtr& shareIcon() const { return _shareIcon; }
    const MovieClipPtr& top() const { return _top; }
    const MovieClipPtr& bottom() const { return _bottom; }
    const MovieClipPtr& button() const { return _button; }
    const std::shared_ptr<Sprite>& row() const { return _row; }
    const std::shared_ptr<AutoScrollScrollController>& scroller() const { return _scroller; }
    bool buttonActive() const { return _buttonTap.connected(); }

private:
    void addedToStage();
    void removedFromStage();
    void computeData();
    void createClips();
    void place();
    void setupTopAnimation();
    void setupWinLossInfo();
    void setupBottomText();
    void setupBottomButton();
    void addsFriendsPictures();
    void placeRow();
    void startSlidingAnimation();
    void showPowerUp();
    void onCollected(const Value& reply);
    void onCollectFailed(const Value& error);
    void setupPowerUpInfo();
    void setupPowerUpAmount();
    void exitScreen();
    void takeScreenshot();
    void track(const char* action);
    std::string text(const std::string& key, const Value& values = {}) const;

    int _gamesPlayed = 0;
    int _opponents = 0;
    int _beaten = 0;
    std::vector<std::string> _beatenIds;
    std::vector<std::shared_ptr<PvPStatus>> _beatenChallenges;
    bool _collected = false;
    bool _collecting = false;
    std::uint32_t _newPowerUpBalance = 0;
    bool _rowBuilt = false;
    bool _slidingStarted = false;
    bool _left = false;
    std::shared_ptr<AutoScrollScrollController> _scroller;
    std::optional<std::uint32_t> _savedBackground;

    MovieClipPtr _shareIcon;
    MovieClipPtr _top;
    MovieClipPtr _bottom;
    MovieClipPtr _button;
    std::shared_ptr<Sprite> _row;
    std::vector<std::shared_ptr<WeeklyOpponent>> _pictures;

    ScopedConnection _added;
    ScopedConnection _removed;
    ScopedConnection _buttonTap;
    ScopedConnection _shareTap;
    ScopedConnection _orientation;
    ScopedConnection _screenshot;
    Lifetime _lifetime;
};

}  // namespace qx
