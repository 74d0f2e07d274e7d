/*
 * Routes the end of play. Without a newly mastered playlist, or off mobile, it raises the results
 * trigger at once; otherwise it opens the mastery race screen and waits for the reward event,
 * which raises the same trigger. On that second path the quiz finish future also reports the
 * badges won, whenever it succeeds.
 */
#include "quiz/QuizStatePostGame.h"

#include "app/config/GameConstants.h"
#include "quiz/QuizMachine.h"
#include "quiz/QuizStateEvent.h"
#include "server/IPartyService.h"
#include "ui/IProfileController.h"
#include "ui/navigation/ScreenManager.h"
#include "platform/display/DisplayObject.h"

namespace qx {

void QuizStatePostGame::onEnter(const Value&) {
    _entry.end();
    const QuizPresenterPtr presenter = getPresenter();
    if (!presenter->hasMasteredPlaylist || !GameConstants::isMobile) {
        getMachine().handleTrigger(QuizMachine::TRIGGER_SHOW_RESULT);
        return;
    }
    if (IProfileController* profiles = IProfileController::installed()) profiles->resetUserProfile();
    ScreenManager* screens = screenManager();
    if (screens) screens->showMasterRace(Value(std::static_pointer_cast<Object>(presenter)), getQuizCompleteFuture());
    std::shared_ptr<DisplayObject> screen = screens ? screens->getCurrentScreen() : nullptr;
    _screen = screen;
    if (screen) {
        // Disconnects itself, so the machine announces only the first request made on this screen.
        _facebookListener = screen->addEventListener(QuizStateEvent::FACEBOOK_REQUEST_SENT, [this](Event& e) {
            _facebookListener.disconnect();
            getMachine().facebookRequestSent.dispatch(QuizStateEvent::dataOf(e));
        });
        _rewardListener = screen->addEventListener(QuizStateEvent::MASTER_REWARD_COLLECTED, [this] {
            _facebookListener.disconnect();
            _rewardListener.disconnect();
            getMachine().handleTrigger(QuizMachine::TRIGGER_SHOW_RESULT);
        });
    }
    Guard guard = _entry.guard();
    std::weak_ptr<QuizPresenter> weakPresenter = presenter;
    // The callback can run after this state is left, so it captures no this and holds the
    // presenter weakly. masteryRaceInfo is looked up when the future succeeds, not at entry, and a
    // round without it reports nothing.
    getQuizCompleteFuture()->onSuccess([guard, weakPresenter](const Value&) {
        auto p = weakPresenter.lock();
        if (!p || !p->masteryRaceInfo) return;
        IPartyService* party = IPartyService::installed();
        if (!party) return;
        for (const PartyBadgePtr& badge : p->masteryRaceInfo->userLeaderboardReward()) {
            if (badge) party->hasWonBadgeThisSession(badge->genreId(), badge->badgeLevel());
        }
    });
}

void QuizStatePostGame::onExit(const Value&) {
    _facebookListener.disconnect();
    _rewardListener.disconnect();
    _screen.reset();
    _entry.end();
}

}  // namespace qx
