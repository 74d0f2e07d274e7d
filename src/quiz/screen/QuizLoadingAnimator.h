#pragma once

#include <memory>

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Timeline.h"

namespace qx {

class QuizScreen;

// The quiz screen's loading scene: the panels' entrance (slide-in, or the retrieving entrance
// followed by a move-up or an exit), the playlist name's reveal, the loading wheel, the VIP
// animation, and the gate that lets the countdown start once the name is revealed, the round
// is ready and a started VIP animation has ended.
class QuizLoadingAnimator {
public:
    static constexpr int RETRIEVING_ANIMATION = 0;
    static constexpr int RETRIEVING_ANIMATION_PICTURE = 1;
    static constexpr int DONE_LOADING_SONGS = 2;
    static constexpr const char* VIP_ANIMATION_OPPONENT = "loading_VipAnimationTop";
    static constexpr const char* VIP_ANIMATION_USER = "loading_VipAnimationTop2";
    static constexpr const char* SHARED_VIP_PERK = "SharedVIPperk";
    static constexpr int VS_HIDE_FRAME = 16;
    static constexpr int VS_SHOW_FRAME = 96;

    QuizLoadingAnimator(const std::shared_ptr<QuizScreen>& quizScreen, bool isNewQuizCreated, bool isPractice);
    ~QuizLoadingAnimator();
    QuizLoadingAnimator(const QuizLoadingAnimator&) = delete;
    QuizLoadingAnimator& operator=(const QuizLoadingAnimator&) = delete;

    bool canStartTransition() const { return _canStartTransition; }
    // The round's data has arrived: the panels move up once the retrieving entrance is over.
    void transitionUp();
    // The round's data was already loaded: the panels slide in.
    void slideInto();
    // An earlier round must be shown first; completes when the screen may change.
    FuturePtr transitionOut(bool shouldSpeedUpRetrievingAnimation);
    // Plays the VIP animation once the panels are in place.
    void startVipAnimation(bool isOpponentVip);
    // count song clips are loaded.
    void updateLoadingProgress(int count);
    // The round is ready; completes when the countdown may start.
    FuturePtr onQuizReady();
    void removeSharedVipPerk();
    // After it no pending step acts on the screen and the gate never opens.
    void cleanUp();

    int phase() const { return _phase; }
    const MovieClipPtr& vipAnimation() const { return _vipAnimation; }
    const MovieClipPtr& sharedVipPerk() const { return _sharedVipPerk; }

private:
    std::shared_ptr<QuizScreen> liveScreen() const;
    void startRetrievingEntrance();
    void moveUp();
    void playSlideIn();
    void logSlidingFailure(const std::string& message);
    void reveal();
    void startWheel();
    void stopWheel();
    void playVipAnimation();
    void placeSharedVipPerk(QuizScreen& screen);
    void endVipAnimation();
    void checkGate();
    TriggerFuturePtr& slidingTrigger();

    std::weak_ptr<QuizScreen> _screen;
    bool _isPractice;
    bool _isOpponentVip = false;
    bool _vipRequested = false;
    int _phase = RETRIEVING_ANIMATION;
    bool _canStartTransition = true;
    bool _cleanedUp = false;
    Timeline _timeline;
    MovieClipPtr _vipAnimation;
    MovieClipPtr _sharedVipPerk;
    MovieClipPtr _wheel;
    TriggerFuturePtr _retrieving;
    TriggerFuturePtr _sliding;
    TriggerFuturePtr _playlistRevealed;
    TriggerFuturePtr _vipAnimationDone;
    TriggerFuturePtr _quizReady;
    TriggerFuturePtr _complete;
    ScopedConnection _skipListener;
    Lifetime _life;
};

}  // namespace qx
