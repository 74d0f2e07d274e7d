// The home screen's row actions: presses, releases and taps on the game rows, the delete button
// behind an open row, and the taps on the Facebook area between the lists.
#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "home/HomeScreen.h"
#include "home/NewPvpListElement.h"
#include "home/PvpDownStatus.h"
#include "home/PvpList.h"
#include "opponents/FriendsHomeList.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "pvp/PvPController.h"
#include "pvp/PvpListElementStates.h"
#include "pvp/PvPStatus.h"
#include "server/IChatController.h"
#include "server/IPvPController.h"
#include "server/IQuizController.h"
#include "server/MobileAuthController.h"
#include "server/SessionController.h"
#include "tracking/TrackerController.h"
#include "ui/IProfileController.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {

constexpr const char* HOME_PAGE = "home";

// With no tracker installed the click goes unrecorded, and the action that caused it carries on.
void trackClick(const char* reference) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageAction(HOME_PAGE, "click", reference);
}

}  // namespace

// --- Row handlers, for exactly as long as a row is materialised

void HomeScreen::addRowHandlers(const std::shared_ptr<NewPvpListElement>& row) {
    // A null row is ignored here and in releaseRow, so callers may pass one on unchecked.
    if (!row) return;
    // The tap and press handlers hold the row weakly: a strong copy in a listener on the row
    // itself could keep the row alive. If the row has gone by the time an event arrives, lock()
    // gives null and nothing runs.
    std::weak_ptr<NewPvpListElement> weak = row;
    // The key is the row's address, so releaseRow has to erase the entry before the row dies, or
    // another row at the same address would find it. Adding the same row twice assigns over its
    // existing entry.
    RowHandlers& handlers = _rowHandlers[row.get()];
    handlers.tap = row->addEventListener(MouseEvent::CLICK,
                                         [this, weak](MouseEvent& e) {
                                             if (auto r = weak.lock()) onRowTap(r, e);
                                         },
                                         _life);
    handlers.press = row->addEventListener(MouseEvent::MOUSE_DOWN,
                                           [this, weak](MouseEvent& e) {
                                               if (auto r = weak.lock()) onRowPress(r, e);
                                           },
                                           _life);
    handlers.release = row->addEventListener(MouseEvent::MOUSE_UP, [this] { onRowRelease(); }, _life);
}

void HomeScreen::releaseRow(const std::shared_ptr<NewPvpListElement>& row) {
    if (row) _rowHandlers.erase(row.get());
}

// 1.
void HomeScreen::onRowPress(const std::shared_ptr<NewPvpListElement>& row, MouseEvent& event) {
    // The press is recorded before the state check below, so a finished game's row is registered
    // too. onDeleteButtonTap later reads this element back to learn which row the button belongs
    // to, and onRowRelease cancels the timer.
    _pvpDownStatus->registerElement(row, event.stageX(), event.stageY());
    prepareDeleteButton();
    if (row->state() == PvpListElementStates::GAME_OVER_STATE) return;
    _deleteButtonTap = _deleteButton->addEventListener(MouseEvent::CLICK, [this] { onDeleteButtonTap(); }, _life);
    ButtonHelper::setupButton(_deleteButton);
    // The row's drawn height: its measured one also counts the hidden picture placeholder, which
    // would lift the button above the row.
    _deleteButton->setY(row->y() - PvpList::CELL_HEIGHT / 2 - DELETE_BUTTON_GAP);
    DisplayObjectContainer* section = row->parent();
    if (!section) return;
    // The button has to leave its parent before the row's index is read. With the button at 2 and
    // the row at 3 in one section, removal moves the row to 2; the button then goes in at 2 and
    // pushes the row back to 3, above it. An index read earlier would be 3 and put the button on
    // top of the row.
    UIUtils::removeFromParent(_deleteButton);
    int at = section->getChildIndex(row);
    // Below the row's snapshot too, which lies right under the row.
    if (NewPvpListElement::USE_BITMAP_OPTIMIZATION) at = std::max(0, at - 1);
    section->addChildAt(_deleteButton, at);
}

// On a phone with a button at hand this does nothing. Otherwise the former clip loses its handlers
// and its place on the screen before the new one replaces it, so no stray button stays behind.
void HomeScreen::prepareDeleteButton() {
    // Phones reuse one button; tablets make a new one at every press.
    if (_deleteButton && !DeviceUtil::isTablet()) return;
    removeDeleteButton();
    _deleteButton = ClipLibrary::instance().create(DELETE_BUTTON_LINKAGE_NAME);
    // The button's parts take no mouse events of their own, so a tap targets the button as a
    // whole.
    _deleteButton->setMouseChildren(false);
    _deleteButton->setCacheAsBitmap(true);
    // The widening adds to the clip's present size, so it must be applied once per clip; on
    // tablets a new clip is made first. With an extra of 40, the first part grows by 40 and starts
    // at -20, and the second moves 20 to the right.
    if (DeviceUtil::isTablet() && DeviceUtil::isLandscape()) {
        const auto& parts = _deleteButton->children();
        if (parts.size() > 0) {
            parts[0]->setWidth(parts[0]->width() + DELETE_BUTTON_LANDSCAPE_EXTRA);
            parts[0]->setX(-DELETE_BUTTON_LANDSCAPE_EXTRA / 2);
        }
        if (parts.size() > 1) parts[1]->setX(parts[1]->x() + DELETE_BUTTON_LANDSCAPE_EXTRA / 2);
    }
}

// The clip is detached but the pointer is kept, which lets a phone reuse it: the next press adds
// the tap listener and the button set-up again.
void HomeScreen::removeDeleteButton() {
    _deleteButtonTap.disconnect();
    if (!_deleteButton) return;
    ButtonHelper::removeExistingHandlers(_deleteButton.get());
    UIUtils::removeFromParent(_deleteButton);
}

// 2.
void HomeScreen::onRowRelease() { _pvpDownStatus->cancelTimer(); }

// 3.
void HomeScreen::onRowTap(const std::shared_ptr<NewPvpListElement>& row, MouseEvent& event) {
    // The order of the checks decides what a tap means: an open row is closed first, then come the
    // picture, the action button and last the deleted row. A row without a status takes no action
    // at all.
    const PvPStatusPtr status = row->pvpStatus();
    if (!status) return;
    // Just the horizontal position is needed, taken in the row's own coordinates, because the
    // picture and the action button are told apart by x.
    const double x = row->globalToLocal({event.stageX(), event.stageY()}).x;
    // While the row is open, a tap anywhere on it just slides it back, even over the picture or
    // the action button.
    if (row->shouldDelete()) {
        PvpDownStatus::slideRow(row, PvpDownStatus::DEFAULT_POSITION);
        row->toggleDelete(false);
        return;
    }
    const std::string opponentId = status->getOpponentId();
    const std::string pvpId = status->getPvpId();
    if (NewPvpListElement::hasClickedPicture(x)) {
        UIUtils::playClick();
        saveScrollPosition();
        if (IProfileController* profiles = IProfileController::installed()) profiles->showProfileFromPvpStatus(status);
        return;
    }
    // The first matching case wins: delete, then nudge, then play. A tap on the button that fits
    // none of them falls through to the deleted-row check at the end.
    if (row->hasClickedActionButton(x)) {
        const std::string& state = row->state();
        if (row->shouldGameOver()) {
            UIUtils::playClick();
            showDeleteConfirmation(opponentId, pvpId);
            trackClick("delete opponent");
            return;
        }
        if (row->shouldNudge()) {
            UIUtils::playClick();
            trackClick("nudge opponent");
            if (IChatController* chat = IChatController::installed()) chat->nudgeUser(opponentId, pvpId);
            row->setModel(status);
            return;
        }
        if (state == PvpListElementStates::ACCEPT_STATE || state == PvpListElementStates::PLAY_STATE) {
            UIUtils::playClick();
            IQuizController* quiz = IQuizController::installed();
            // The opponent's id is preferred, and the game's own id stands in when that is empty.
            // The signal goes out before the quiz starts, because the home tip completes on it,
            // and it goes out even with no quiz controller installed.
            if (!opponentId.empty()) {
                startGameFromPvPListScreen.dispatch(opponentId);
                if (quiz) quiz->playChallengeWithUserId(opponentId);
            } else {
                startGameFromPvPListScreen.dispatch(pvpId);
                if (quiz) quiz->playChallengeWithPvpId(pvpId);
            }
            return;
        }
    }
    if (row->isDeleted()) SessionController::instance().showPreviousOpponents();
}

// 4.
void HomeScreen::onDeleteButtonTap() {
    auto row = _pvpDownStatus->element();
    // The registered row may be missing, closed again or without a status by the time the button
    // is tapped; then nothing is deleted and no click sounds.
    if (!row || !row->shouldDelete() || !row->pvpStatus()) return;
    UIUtils::playClick();
    showDeleteConfirmation(row->pvpStatus()->getOpponentId(), row->pvpStatus()->getPvpId());
}

void HomeScreen::showDeleteConfirmation(const std::string& opponentId, const std::string& pvpId) {
    PvPController* pvp = PvPController::instance();
    if (!pvp) return;
    // The layout runs at once on yes, before the game goes.
    pvp->showDeleteConfirmationPopup(opponentId, pvpId, [this, alive = _life.guard()] {
        // The popup may be answered after this screen has ended, so the guard is tested before any
        // member is touched.
        if (!alive.expired()) updateLayout();
    });
}

// --- The Facebook area

void HomeScreen::wireFriendsArea() {
    // Both former listeners go first, so the method can be called again whenever the area is
    // replaced. Afterwards at most one of the two taps is wired; with no area, or one that is not
    // a container, neither is.
    _seeAllTap.disconnect();
    _connectTap.disconnect();
    auto area = std::dynamic_pointer_cast<DisplayObjectContainer>(_friendsArea);
    if (!area) return;
    // The area may itself be the connect button, in which case the whole of it is the target.
    // Otherwise the see-all button is looked up inside it, and an area without one stays unwired.
    if (area == _friendsHomeList->connectButton()) {
        _connectTap = area->addEventListener(MouseEvent::CLICK, [this] { onConnectTap(); }, _life);
    } else if (auto seeAll = area->getDescendant("seeAllButton")) {
        _seeAllTap = seeAll->addEventListener(MouseEvent::CLICK, [this] { onSeeAllTap(); }, _life);
    }
}

// 5.
void HomeScreen::onSuggestedFriendTap(const std::shared_ptr<FacebookFriend>& facebookFriend) {
    UIUtils::playClick();
    IPvPController* pvp = IPvPController::installed();
    // A refusal ends the tap here. Without a PvP controller there is nothing to ask, and the
    // challenge goes straight to the quiz controller.
    if (pvp && !pvp->checkCanStartNewChallenge(true)) return;
    if (IQuizController* quiz = IQuizController::installed()) quiz->playChallengeWithSuggestedFacebookFriend(facebookFriend);
}

// 6.
void HomeScreen::onSeeAllTap() {
    UIUtils::playClick();
    saveScrollPosition();
    SessionController::instance().showFriendList();
}

// 7.
void HomeScreen::onConnectTap() {
    UIUtils::playClick();
    FuturePtr pairing = MobileAuthController::instance().pairWithFacebook();
    // Pairing may give no future, and then there is no result to wait for and no rebuild.
    if (!pairing) return;
    auto rebuild = [this, alive = _life.guard()] {
        if (!alive.expired()) markUpdate();
    };
    // The result is ignored on purpose of the rebuild: the screen is marked for update whatever
    // the pairing brought, provided it is still alive.
    pairing->onResult([rebuild](const Either&) { rebuild(); });
}

}  // namespace qx
