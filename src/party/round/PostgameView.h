#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "party/logic/IPostgameView.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/round/ILevelXPView.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Timeline.h"

namespace qx {

class MeProgressView;
class PlayerProgressView;
class ResultsLeaderboardView;
class TextField;

// What follows the last question of a party round, in two phases the round controller starts
// one after the other. The first celebrates the round: the opponents leave, the player's
// portrait settles, the rank's feedback plays, the placing bonus joins the score and the level
// meter runs. The second moves the portrait into the party's results leaderboard, lets it climb
// and brings up the footer with Next. A tap anywhere skips to the end of the running phase.
class PostgameView : public IPostgameView {
public:
    static constexpr double PORTRAIT_Y = 220;
    static constexpr std::uint32_t HEADER_COLOR = 0x0060D1;
    static constexpr double LEVEL_TABLET_DROP_LANDSCAPE = 300;
    static constexpr double LEVEL_TABLET_DROP_PORTRAIT = 400;
    static constexpr const char* HEADER_CLIP = "PartyLeaderboardResultsHeader";
    static constexpr const char* LEADERBOARD_CLIP = "PartyLeaderboardSprite";

    PostgameView(MovieClipPtr postgameClip, std::shared_ptr<DisplayObjectContainer> avatarLayer,
                 std::shared_ptr<MeProgressView> meView, std::vector<std::shared_ptr<PlayerProgressView>> opponentViews);
    ~PostgameView() override;
    PostgameView(const PostgameView&) = delete;
    PostgameView& operator=(const PostgameView&) = delete;

    // The first phase; completes at its end.
    FuturePtr startPostgame(const PartyQuizPlaythroughPtr& round) override;
    // The second phase; completes once the move to the leaderboard has played.
    FuturePtr finishPostgame() override;
    Signal<>& onNextClicked() override { return _onNextClicked; }
    Signal<std::string>& onProfileClicked() override { return _onProfileClicked; }
    const MovieClipPtr& sprite() const { return _clip; }
    void dispose();

    // --- For the screen and tests
    bool skipping() const { return _skippingToEnd; }
    bool startedFinishing() const { return _startedFinishing; }
    bool listeningForTaps() const { return _stageTap.connected(); }
    double finalPortraitScale() const { return _finalPortraitScale; }
    const MovieClipPtr& currentFeedback() const { return _currentFeedbackText; }
    ResultsLeaderboardView* leaderboardView() const { return _leaderboardView.get(); }
    const MovieClipPtr& leaderboardHeader() const { return _leaderboardHeader; }
    const MovieClipPtr& leaderboardSprite() const { return _leaderboardSprite; }
    const ILevelXPViewPtr& levelView() const { return _levelProgressView; }
    MovieClipPtr child(const std::string& name) const;
    const Timeline& timeline() const { return _timeline; }
    // The footer, wherever it stands.
    const MovieClipPtr& footer() const { return _footer; }
    // How many times the footer was brought up.
    int footerShownCount() const { return _footerShownCount; }

private:
    void listenForTaps();
    void stopListeningForTaps();
    void onStageTap();
    void hideChildren();
    void showFeedback();
    void appendLevelProgress();
    void renewTimelineIfDone();
    void buildLeaderboard(bool forRotation);
    std::optional<Rectangle> portraitTargetOf() const;
    void appendMoveToLeaderboard();
    void showFooter(bool animated);
    void onOrientationChanged();
    void resetX(const MovieClipPtr& clip);
    void centreX(const DisplayObjectPtr& object) const;
    std::shared_ptr<TextField> text(const std::string& path) const;
    DisplayObjectContainer* screen() const;

    MovieClipPtr _clip;
    std::shared_ptr<DisplayObjectContainer> _avatarLayer;
    std::shared_ptr<MeProgressView> _meView;
    std::vector<std::shared_ptr<PlayerProgressView>> _opponentViews;
    double _portraitY = PORTRAIT_Y;
    std::map<std::string, double> _startingXPositions;
    double _finalPortraitScale = 1;
    double _distanceX = 0;
    double _levelInfoY = 0;
    double _levelDrawnY = 0;
    double _footerBgInitialWidth = 0;
    double _footerBgDrawnX = 0;
    ILevelXPViewPtr _levelProgressView;
    PartyQuizPlaythroughPtr _playthrough;
    MovieClipPtr _currentFeedbackText;
    bool _skippingToEnd = false;
    bool _startedFinishing = false;
    bool _nextClicked = false;
    int _footerShownCount = 0;
    // Counts the leaderboards built, so that a replaced one's climb is told apart.
    int _leaderboardGeneration = 0;
    Timeline _timeline;
    Timeline _portraitBounceTimeline;
    std::unique_ptr<ResultsLeaderboardView> _leaderboardView;
    MovieClipPtr _leaderboardHeader;
    MovieClipPtr _leaderboardSprite;
    MovieClipPtr _footer;
    std::shared_ptr<DisplayObject> _footerFiller;
    TriggerFuturePtr _phaseDone;
    Signal<> _onNextClicked;
    Signal<std::string> _onProfileClicked;
    ScopedConnection _stageTap;
    ScopedConnection _orientation;
    ScopedConnection _nextClick;
    ScopedConnection _headerClick;
    bool _disposed = false;
    Lifetime _life;
};

}  // namespace qx
