#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "playlists/MasteryRaceInfo.h"
#include "quiz/Genre.h"
#include "quiz/QuizPresenter.h"
#include "tracking/IPageTracking.h"
#include "ui/IPartyBadgeView.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class FacebookRequestSender;
class MasteryRaceLeaderboardScreen;
class TextNumberAnimator;

// The celebration between a round's last answer and its results when the round mastered its
// playlist: waits for the round's result, shows the playlist as mastered with the player's race
// statistics and the new count of mastered playlists, then (race open) presents the race's
// rewards, collects them and ends, through the race leaderboard when the player ranks in the top
// 100. Every tween, delayed call and firework ends with the screen. MasteryRaceScreen.cpp holds
// the waiting and the mastered reveal; MasteryRaceScreenRewards.cpp the reward and collect
// sequence.
class MasteryRaceScreen final : public Sprite, public ITransitionScreen, public IPageTracking {
public:
    static constexpr const char* TRACKING_NAME = "mastery race";
    static constexpr const char* HEADER_LINKAGE = "masteryRace_MasteryHeader";
    static constexpr const char* PLAYLIST_LINKAGE = "masteryRace_PlaylistMastered";
    static constexpr const char* RANKING_LINKAGE = "masteryRace_RankingInfo";
    static constexpr const char* NO_RANKING_LINKAGE = "masteryRace_NoRankingInfo";
    static constexpr const char* FOOTER_LINKAGE = "masteryRace_CollectButtons";
    static constexpr const char* FIREWORK2_LINKAGE = "CorrectFireworkAnim2";
    static constexpr const char* FIREWORK3_LINKAGE = "CorrectFireworkAnim3";
    static constexpr const char* BADGE_HOLDER_LINKAGE = "PartyBadgeRibbonMCContainer";
    static constexpr const char* BAG_LINKAGE = "masteryRace_PowerUpbag";
    static constexpr const char* CONFETTI_LINKAGE = "masteryRace_ConfettiAnimation";
    static constexpr const char* RANKING_BUTTON_LINKAGE = "masteryRace_GlobalRankingButton";
    static constexpr const char* POWERUP_HEADER_LINKAGE = "masteryRace_PowerUpHeader";
    static constexpr const char* PICTURE_LINKAGE = "masteryRace_ProfilePictureAnimation";
    static constexpr const char* WHITE_LINKAGE = "masteryRace_WhiteBackground";
    static constexpr std::uint32_t STAGE_COLOR = 0x2DA8F8;
    static constexpr std::uint32_t SHARE_BACKGROUND = 0x2DA9F9;
    static constexpr const char* SHARE_REF = "masteryReward";
    // Ranks below this one get the automatic leaderboard.
    static constexpr int LEADERBOARD_RANKS = 101;
    static constexpr int MAX_COPIES = 5;
    static constexpr double TITLE_NAME_HEIGHT = 124;
    static constexpr int TITLE_SHRINK_STEPS = 5;

    // The phases of the screen.
    enum class Phase { Waiting, Reveal, RankTransition, RewardReveal, CollectAvailable, Collect, Exit, Leaderboard, Finished };

    MasteryRaceScreen(QuizPresenterPtr presenter, FuturePtr completeFuture);
    ~MasteryRaceScreen() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    void prepareForTransitionIn() override;
    void prepareForTransitionOut() override;
    void prepareForTransitionAsComplete() override {}

    // --- What the screen shows (tests)
    Phase phase() const { return _phase; }
    bool rendered() const { return _rendered; }
    bool fireworksStopped() const { return _fireworksHasBeenStopped; }
    bool finishSent() const { return _finishSent; }
    const std::shared_ptr<Sprite>& loadingWheel() const { return _wheel; }
    const FacebookRequestSender* requestSender() const { return _requestSender.get(); }
    const MovieClipPtr& titleHeader() const { return _titleHeader; }
    const MovieClipPtr& playlistPanel() const { return _playlistPanel; }
    const MovieClipPtr& statsPanel() const { return _statsPanel; }
    const MovieClipPtr& footer() const { return _footer; }
    const MovieClipPtr& firework(int index) const { return index == 2 ? _firework2 : _firework3; }
    const MovieClipPtr& rewardsHeader() const { return _rewardsHeader; }
    const MovieClipPtr& majorBadge() const { return _majorHolder; }
    const MovieClipPtr& minorBadge() const { return _minorHolder; }
    const MovieClipPtr& bag() const { return _bag; }
    const MovieClipPtr& confetti() const { return _confetti; }
    const MovieClipPtr& rankingButton() const { return _rankingButton; }
    const MovieClipPtr& powerUpHeader() const { return _powerUpHeader; }
    const std::vector<MovieClipPtr>& copies() const { return _copies; }
    const MovieClipPtr& pictureAnimation() const { return _picture; }
    const MovieClipPtr& whitePanel() const { return _white; }
    const std::shared_ptr<MasteryRaceLeaderboardScreen>& leaderboard() const { return _leaderboard; }

private:
    // --- MasteryRaceScreen.cpp
    void onAddedToStage();
    void startSocialRequest();
    void render();
    void finish();
    void dispatchNextFrame(const std::string& type, Value data = {});
    void buildTitleHeader();
    void buildPlaylistPanel();
    void buildStatsPanel();
    void buildNoRankingPanel();
    void buildFooter();
    void setUpFooterControls();
    void playReveal();
    void playPanelReveal();
    void playCountChange();
    void placeFireworks(bool first);
    void burst();
    void endBurst();
    void stopFireworks();
    void onShare();
    void onContinue();
    void onOrientationChanged();
    // Fades a part in over 0.5 s from time on.
    void fadeIn(const DisplayObjectPtr& part, double time, double alpha = 1);
    MovieClipPtr countRow() const;
    // --- MasteryRaceScreenRewards.cpp
    void startRankTransition();
    void startRewardReveal();
    void makeRewardObjects();
    void collectAvailable();
    void makeRankingButton();
    void onCollect();
    void badgeFlight();
    void arcToPicture(const MovieClipPtr& holder, double delay);
    void exitSequence();
    void showAutomaticLeaderboard();
    double canvasMargin() const;
    // The stage rectangle's top-right corner of a part of the statistics panel.
    Point topRightOf(const char* part) const;

    QuizPresenterPtr _presenter;
    FuturePtr _completeFuture;
    GenrePtr _genre;
    MasteryRaceInfoPtr _race;
    Phase _phase = Phase::Waiting;
    bool _arrived = false;
    bool _rendered = false;
    bool _finishSent = false;
    bool _fireworksHasBeenStopped = false;
    bool _firstPlacement = true;
    double _footerRestY = 0;
    double _renderedAt = 0;
    std::unique_ptr<FacebookRequestSender> _requestSender;
    std::shared_ptr<Sprite> _wheel;
    MovieClipPtr _titleHeader;
    MovieClipPtr _playlistPanel;
    MovieClipPtr _statsPanel;
    MovieClipPtr _footer;
    MovieClipPtr _firework2;
    MovieClipPtr _firework3;
    MovieClipPtr _rewardsHeader;
    MovieClipPtr _majorHolder;
    MovieClipPtr _minorHolder;
    std::vector<std::unique_ptr<IPartyBadgeView>> _badgeViews;
    MovieClipPtr _bag;
    MovieClipPtr _confetti;
    MovieClipPtr _rankingButton;
    MovieClipPtr _powerUpHeader;
    std::shared_ptr<TextNumberAnimator> _counter;
    std::vector<MovieClipPtr> _copies;
    MovieClipPtr _picture;
    MovieClipPtr _white;
    std::shared_ptr<MasteryRaceLeaderboardScreen> _leaderboard;
    Connection _screenshot;
    Connection _shareTap;
    Connection _continueTap;
    Connection _rankingTap;
    Lifetime _orientationLife;
    // Every tween, delayed call and listener of the screen.
    Lifetime _life;
};

}  // namespace qx
