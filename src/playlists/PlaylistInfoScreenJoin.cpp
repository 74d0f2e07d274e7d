/*
 * Takes the user through joining a mastery race that costs powerups: tap, popup, balance check,
 * server call, then the update of local data and views. Too small a balance leads to the powerup
 * shop and from there back to the popup, so the user confirms again before paying. The callbacks
 * of this path check a guard of _joinLife before they touch the screen, and _joinSent blocks a new
 * tap or call while one is unanswered.
 */
#include "playlists/PlaylistInfoScreen.h"

#include "core/log/Logger.h"
#include "playlists/MasteryManager.h"
#include "playlists/PlaylistInfoHelpers.h"
#include "server/IGameHost.h"
#include "server/IMusicShopController.h"
#include "server/ProfileProxy.h"
#include "server/ServerCallManager.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

using namespace playlist_info_helpers;

void PlaylistInfoScreen::onJoinTap(const MovieClipPtr& button) {
    // 10.1
    if (_joinSent) return;
    _joinButton = button;
    UIUtils::playClick();
    showJoinPopup();
}

void PlaylistInfoScreen::showJoinPopup() {
    ScreenManager* manager = screens();
    if (!manager) return;
    Guard guard = _joinLife.guard();
    Value seeRewards = ScreenCallback::wrap([this, guard] {
        if (guard.expired()) return;
        if (ScreenManager* m = screens())
            m->showPlaylistMasteryRewards(_raceInfo ? Value(_raceInfo) : Value(std::make_shared<MasteryRaceInfo>(Value::object())));
    });
    manager->showPopUpWithFuture("JoinRacePopup", {_playlist ? Value(_playlist) : Value(), seeRewards})->onSuccess([this, guard](const Value&) {
        if (!guard.expired()) confirmJoin();
    });
}

void PlaylistInfoScreen::confirmJoin() {
    // 10.3
    const std::shared_ptr<User> user = SessionProxy::instance().getUser();
    // A balance equal to the cost is enough. Without a user the balance is unknown, and the path
    // goes to the shop instead of the server.
    if (user && user->powerups() >= JOIN_COST)
        sendJoin();
    else
        showPowerUpShopThenJoin();
}

void PlaylistInfoScreen::showPowerUpShopThenJoin() {
    ScreenManager* manager = screens();
    if (!manager) return;
    Guard guard = _joinLife.guard();
    // The popup returns whether or not the shop visit succeeded; confirmJoin then checks the
    // balance afresh, so no outcome has to be read here.
    manager->showBuyPowerUpsPopUp()->onResult([this, guard](const Either&) {
        if (!guard.expired()) showJoinPopup();
    });
}

void PlaylistInfoScreen::sendJoin() {
    // 11. One join at a time: a second one while the first is answered would pay twice.
    if (_joinSent) return;
    _joinSent = true;
    Guard guard = _joinLife.guard();
    FuturePtr request = ServerCallManager::instance().joinRereleasedPlaylistMasteryRace(_playlistId);
    request->onSuccess([this, guard](const Value& reply) {
        if (guard.expired()) return;
        // Cleared before the outcome is handled, since a failure can lead through the shop to
        // another sendJoin, which would return at once with the flag still set.
        _joinSent = false;
        onJoined(reply);
    });
    request->onError([this, guard](const Value& error) {
        if (guard.expired()) return;
        _joinSent = false;
        onJoinFailed(error);
    });
}

void PlaylistInfoScreen::onJoined(const Value& reply) {
    // 10.4 The server's count after the entry when the reply gives it, else the local one less
    // the cost.
    const std::shared_ptr<User> user = SessionProxy::instance().getUser();
    if (!reply.isNull() && user) {
        // A reply with powerups 7 sets 7. A reply without that number, a local balance of 10 and a
        // cost of 3 also give 7. A null reply leaves the balance alone.
        const Value& left = reply.get("powerups");
        user->updateAndCachePowerups(left.isNumber() ? static_cast<int>(left.toInt()) : user->powerups() - JOIN_COST);
    }
    if (TrackerController* tracker = TrackerController::instance()) tracker->joinRereleaseRaceTransaction(_playlistId, JOIN_COST);
    if (_playlist) _playlist->changeProperty("_hasJoinedMasteryRace", Value(true));
    MasteryManager::updateUserGenreMastery(_playlistId, 0);
    if (_genre) _genre->setXp(0);
    ProfileProxy::instance().purge();
    if (IMusicShopController* catalogue = IMusicShopController::installed()) catalogue->refreshPlaylistsCatalogIfNecessary(true, false);
    // The data above is updated even when the view is not built; from here on there must be
    // something to draw on.
    if (!_content || !_genre) return;
    drawActionsBar();
    if (!_joinButton) return;
    MovieClipPtr button = _joinButton;
    button->play();
    // The button is removed after its clip has played through at 60 frames a second: 30 frames
    // wait 0.5 s.
    Tween::delayedCall(static_cast<double>(button->totalFrames()) / 60.0, [this, button] { finishJoinButton(); },
                       {.owner = _drawLife.guard()});
}

void PlaylistInfoScreen::finishJoinButton() {
    if (_joinButton) {
        _joinButton->stop();
        UIUtils::removeFromParent(_joinButton);
    }
    _joinButton.reset();
    if (_pages.empty()) return;
    Page& mine = _pages.back();
    // The xp is held in two places, the page and _pageInfos, and both are zeroed so that they
    // agree. The last entry of both lists must be the user's own page.
    mine.info.xp = 0;
    _pageInfos.back().xp = 0;
    drawJoinStatus(mine);
    drawMastery(mine);
    drawRankBlock(mine);
}

void PlaylistInfoScreen::onJoinFailed(const Value& error) {
    const std::string code = ServerError::textOf(error);
    // Returns before _joinButton is reset, because a join after the shop still needs the button
    // for its closing animation.
    if (code == "INSUFFICIENT_FUNDS") {
        showPowerUpShopThenJoin();
        return;
    }
    _joinButton.reset();
    IGameHost* host = IGameHost::installed();
    if (code == "already_reset") {
        if (host) host->showErrorPopup(translate("ALREADY_JOINED_TITLE"), translate("ALREADY_JOINED_DESC"), nullptr);
        IMusicShopController* catalogue = IMusicShopController::installed();
        if (!catalogue) return;
        Guard guard = _joinLife.guard();
        catalogue->refreshPlaylistsCatalogIfNecessary(true, false)->onSuccess([this, guard](const Value&) {
            if (guard.expired()) return;
            // Frames count from 1 and pages from 0, so page 0 shows frame 1.
            if (_pages.size() > 1 && _dots)
                if (auto dots = _dots->getDescendantAs<MovieClip>("dots")) dots->gotoAndStop(_currentPage + 1);
            afterPageChange();
        });
        return;
    }
    // The code is for the log (the request's), not for the player.
    if (host) host->showServerErrorPopup("");
}

}  // namespace qx
