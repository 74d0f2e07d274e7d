// The home screen's tip hooks: where the tutorial's home tip cuts out the first row, when it is
// complete, the badges kept quiet while it shows, and the shop tip's completion.
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "home/HomeScreen.h"
#include "home/ListElementDefinition.h"
#include "home/NewPvpListElement.h"
#include "home/PvpList.h"
#include "home/PvpListContainer.h"
#include "home/PvpListNotification.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/PvPStatus.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

// The cut-out's top above the your-turn heading, pixels.
constexpr double CUTOUT_ABOVE_HEADING = 10;

}  // namespace

// The cut-out applies in whatever state the tutorial passes in; whether there is a rectangle to
// cut is settled by getCutoutRectangle.
bool HomeScreen::shouldShowCutout(const std::string& state) {
    (void)state;
    return true;
}

std::optional<Rectangle> HomeScreen::getCutoutRectangle(const std::string& state) {
    (void)state;
    const ListElementDefinition* first = _pvpList ? _pvpList->getFirstElement() : nullptr;
    // Without a row on the stage there are no global coordinates to give. The empty result also
    // passes through getMouseEnabledRectangle and getTipPositionGlobal, which build on this one.
    if (!first || !first->elementSprite || !first->elementSprite->stage()) return std::nullopt;
    const DisplayObject* stageSpace = first->elementSprite->stage();
    // The row's drawn band around its origin; its measured bounds also count a hidden placeholder.
    const Point top = first->elementSprite->localToGlobal({0, -PvpList::CELL_HEIGHT / 2});
    const Point bottom = first->elementSprite->localToGlobal({0, PvpList::CELL_HEIGHT / 2});
    // The band spans the full stage width from x 0, whatever the row's own x; just its top and
    // height come from the row.
    Rectangle cutout{0, top.y, static_cast<double>(UIUtils::stageWidth()), bottom.y - top.y};
    if (auto yourTurn = std::dynamic_pointer_cast<PvpListContainer>(_yourTurnContainer); yourTurn && yourTurn->title()) {
        // The top moves up while the bottom stays put. With a row from 300 to 400 and a heading at
        // 250, the new top is 240, the height grows by 60 to 160 and the bottom is still 400. The
        // height must change first, since it needs the old top.
        const double top = yourTurn->title()->getBounds(stageSpace).y - CUTOUT_ABOVE_HEADING;
        cutout.height += cutout.y - top;
        cutout.y = top;
    }
    return cutout;
}

// Touches are let through in the right half of the cut-out: one that is 640 wide from x 0 gives x
// 320 and width 320, with top and height unchanged.
std::optional<Rectangle> HomeScreen::getMouseEnabledRectangle(const std::string& state) {
    std::optional<Rectangle> cutout = getCutoutRectangle(state);
    if (!cutout) return std::nullopt;
    const double half = cutout->width / 2;
    cutout->x += half;
    cutout->width = half;
    return cutout;
}

std::optional<Point> HomeScreen::getTipPositionGlobal(const std::string& state) {
    const std::optional<Rectangle> cutout = getCutoutRectangle(state);
    if (!cutout) return std::nullopt;
    // The tip is anchored at the cut-out's bottom right corner.
    return Point{cutout->x + cutout->width, cutout->y + cutout->height};
}

double HomeScreen::getTipScale(const std::string& state) {
    (void)state;
    return UIUtils::widthScaleRatio;
}

FuturePtr HomeScreen::getTipCompleted(const std::string& state) {
    (void)state;
    // The future is made once and then shared with forceTipCompletion, so a caller who asks after
    // completion gets the one already complete.
    if (!_tipCompleteFuture) _tipCompleteFuture = std::make_shared<TriggerFuture>();
    // The next game started from a row completes the tip, just before it starts.
    _tipGameStarted = startGameFromPvPListScreen.addOnce(
        [this] {
            // The local copy holds the future while its listeners run, and the check keeps it from
            // being completed twice.
            if (const TriggerFuturePtr tip = _tipCompleteFuture; !tip->isComplete()) tip->complete();
        },
        _life);
    return _tipCompleteFuture;
}

void HomeScreen::forceTipCompletion() {
    // The future is made even if nobody has asked for it yet, so that a later getTipCompleted
    // returns a completed one. The wait for a started game is dropped before completing.
    if (!_tipCompleteFuture) _tipCompleteFuture = std::make_shared<TriggerFuture>();
    _tipGameStarted.disconnect();
    if (const TriggerFuturePtr tip = _tipCompleteFuture; !tip->isComplete()) tip->complete();
}

void HomeScreen::onShowTip(const std::string& state) {
    (void)state;
    // 1.
    if (const ListElementDefinition* first = _pvpList ? _pvpList->getFirstElement() : nullptr) {
        // The tip needs a first row whose game awaits the user. If the row has no game, or it is
        // the opponent's turn, the tip completes at once and the badges stay as they are. An empty
        // list passes this check and goes on to step 2.
        if (!first->pvpStatus) {
            Logger::customError(ErrorType::ERROR_GAME_STATE_FTUE_HOME_TIP_NO_PVP, "there are no pvps");
            forceTipCompletion();
            return;
        }
        if (!first->pvpStatus->getIsUserTurn()) {
            Logger::customError(ErrorType::ERROR_GAME_STATE_FTUE_HOME_TIP_NO_PVP,
                                "there are pvps, but not in My Turn state");
            forceTipCompletion();
            return;
        }
    }
    // 2. Cleared badges complete their futures, which shows the headings again.
    _hideBadges = true;
    _newNotification->clear();
    _partyNotification->clear();
    _shopNotification->clear();
}

void HomeScreen::onRemoveTip(const std::string& state) {
    (void)state;
    // This permits badges again but plays none; they return with their next update.
    _hideBadges = false;
    _tipNeedsUpdateLayout.reset();
}

void HomeScreen::setPageScrollingEnabled(bool enabled) { _scrollController->setVerticalScrollingEnabled(enabled); }

FuturePtr HomeScreen::getShopTipCompleted() {
    // onShopTap completes this same future. It may be created by either side, so a tap on the shop
    // before the tip asks still counts.
    if (!_shopTipCompleteFuture) _shopTipCompleteFuture = std::make_shared<TriggerFuture>();
    return _shopTipCompleteFuture;
}

}  // namespace qx
