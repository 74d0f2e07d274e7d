// The playlist line of the result header and the action that fits the player's relation to
// the round's playlist.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/Genre.h"
#include "quiz/QuizPresenter.h"
#include "quiz/SoundBundler.h"
#include "results/GameHeader.h"
#include "server/IMusicShopController.h"
#include "server/IPackSaleController.h"
#include "server/IPlaylistPurchaseManager.h"
#include "server/IShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/Playlist.h"
#include "shop/UserPlaylistInfo.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/SavePlaylistButtonHelper.h"

namespace qx {
namespace {

constexpr const char* DEACTIVATE_PL = "DEACTIVATE_PL";
constexpr const char* YOU_ACTIVATED_PL = "YOU_ACTIVATED_PL";
constexpr const char* YOU_DEACTIVATED_PL = "YOU_DEACTIVATED_PL";
constexpr const char* SALE_PLAYLISTS_TITLE = "SALE_PLAYLISTS_TITLE";
// These are frame labels in the switch's clip, not translation keys: onSwitchClick passes them to
// the tween.
constexpr const char* ON_LABEL = "On";
constexpr const char* OFF_LABEL = "Off";

std::shared_ptr<User> gameHeaderTopElementsCurrentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

}  // namespace

// Reads the player's relation to the playlist afresh and shows one of three layouts. It runs from
// setup and again after a purchase, so it has to replace what an earlier run left. Without a quiz
// it changes nothing.
void GameHeader::setupTopElements() {
    const QuizPtr quiz = _presenter ? _presenter->quizModel() : nullptr;
    if (!quiz) return;
    const std::string id = quiz->getPlaylistId();
    const auto user = gameHeaderTopElementsCurrentUser();
    const bool owns = user && user->isOwningGenreId(id);
    IMusicShopController* catalogue = IMusicShopController::installed();
    const bool shoppable = catalogue && catalogue->isPlaylistShoppable(id);
    int activeCount = 0;
    std::shared_ptr<UserPlaylistInfo> record;
    if (user) {
        for (const auto& info : user->getUserPlaylistInfos())
            if (info && info->activated()) ++activeCount;
        record = user->getUserPlaylistInfo(id);
    }
    IShopController* shop = IShopController::installed();
    // A playlist on trial counts whichever it is; its id is not compared with this round's.
    const bool isTryingPlaylist = shop && shop->getPlaylistToTry() != nullptr;

    _genre = quiz->getGenre();
    // The user's record decides the switch state, and _genre gets a copy for onSwitchClick to
    // read. No record counts as off, which rules out the switch-off layout.
    if (record && _genre) _genre->setActivated(record->activated());
    const bool isOn = record && record->activated();

    // Old taps go before a layout is chosen, because the owned layout connects none: after a
    // purchase the buy buttons would otherwise keep their listeners.
    _switchTap.disconnect();
    _buyTap.disconnect();
    _saleBuyTap.disconnect();
    // With 6 playlists on, 6 > 6 fails and the owned layout is shown; with 7 the switch appears.
    if (owns && _presenter->hasMasteredPlaylist && activeCount > MAX_ACTIVE_PLAYLISTS && isOn)
        showSwitchOffHeader();
    else if (owns)
        showOwnedHeader(isTryingPlaylist);
    else
        showPurchaseHeader(shoppable);

    // Each run builds a new helper. It is complete before the assignment destroys the old one, so
    // both exist for a moment.
    if (auto save = clip("savePlaylistButton")) _saveButtonHelper = std::make_unique<SavePlaylistButtonHelper>(save, id);
}

// The order matters: make room, set the text, reduce the font if it is still too wide, then let
// the field close in on its text so that the mark can follow it. Callers set the visibility of the
// controls first, since the room depends on it.
void GameHeader::fillPlaylistLine() {
    auto name = field("playlistName.playlistName");
    if (!name) return;
    widenPlaylistLine(*name);
    FontManager::setFormatedText(name, _genre ? _genre->getName() : std::string());
    UIUtils::reduceFontSizeIfWidthTooBig(name);
    name->setAutoSize(TextAutoSize::Left);
    if (auto mark = child("playlistName.checkmark")) mark->setX(name->x() + name->width() + CHECKMARK_GAP);
}

void GameHeader::widenPlaylistLine(TextField& name) const {
    auto line = child("playlistName");
    if (!line || !_view) return;
    // The first control shown to the line's right ends its room, less the ownership mark.
    double limit = std::numeric_limits<double>::infinity();
    // The leftmost visible control sets the limit. With none visible it stays infinite and the
    // field keeps its width.
    for (const char* control : {"buyPlaylist", "buyPlaylistSale", "notAvailable", "switchOnOff", "savePlaylistButton"})
        if (auto shown = child(control); shown && shown->visible()) limit = std::min(limit, shown->getBounds(_view.get()).x);
    if (!std::isfinite(limit)) return;
    // A control at 500, the line at 30 and the field at 10 within it leave 500 - 12 - 30 - 10 =
    // 448; a visible mark 24 wide takes off another 34, leaving 414. Adding the two x values
    // relies on the line being an unscaled, direct child of the view.
    double room = limit - PLAYLIST_LINE_MARGIN - line->x() - name.x();
    if (auto mark = child("playlistName.checkmark"); mark && mark->visible()) room -= CHECKMARK_GAP + mark->width();
    if (room > name.width()) name.setWidth(room);
}

void GameHeader::showSwitchOffHeader() {
    showChild("switchOnOff", true);
    showChild("deactivate", true);
    for (const char* name : {"buyPlaylist", "buyPlaylistSale", "notAvailable", "results"}) showChild(name, false);
    fillPlaylistLine();
    translateInto(field("deactivate.textfield"), DEACTIVATE_PL);
    if (auto toggle = clip("switchOnOff")) {
        toggle->gotoAndStop(1);
        toggle->setMouseChildren(false);
        toggle->setMouseEnabled(true);
        _switchTap = toggle->addEventListener(MouseEvent::CLICK, [this] { onSwitchClick(); });
    }
}

void GameHeader::showOwnedHeader(bool isTryingPlaylist) {
    showChild("results", true);
    showChild("playlistName", true);
    for (const char* name : {"buyPlaylist", "buyPlaylistSale", "notAvailable", "deactivate", "switchOnOff"})
        showChild(name, false);
    // Decided before fillPlaylistLine, because a visible mark takes room from the name.
    showChild("playlistName.checkmark", !isTryingPlaylist);
    fillPlaylistLine();
}

void GameHeader::showPurchaseHeader(bool isShoppable) {
    showChild("results", true);
    for (const char* name : {"playlistName.checkmark", "deactivate", "switchOnOff"}) showChild(name, false);
    if (isShoppable) {
        const std::string id = _genre ? _genre->getId() : std::string();
        IMusicShopController* catalogue = IMusicShopController::installed();
        const PlaylistPtr playlist = catalogue ? catalogue->getPlaylistById(id) : nullptr;
        IPackSaleController* sales = IPackSaleController::installed();
        // True only with both a playlist and a sale controller, so the sale branch uses them
        // untested.
        const bool onSale = playlist && sales && sales->isPlaylistOnSale(*playlist);
        if (onSale) {
            showChild("buyPlaylist", false);
            showChild("buyPlaylistSale", true);
            if (auto price = field("buyPlaylistSale.newPrice"))
                FontManager::setFormatedText(price, std::to_string(sales->getCurrentPlaylistPrice(*playlist)));
            if (auto price = field("buyPlaylistSale.oldPrice"))
                FontManager::setFormatedText(price, std::to_string(playlist->basePrice()));
            const ColorTransform tint = sales->getSaleColor();
            for (const char* name : {"buyPlaylistSale.oldPrice", "buyPlaylistSale.stroke", "buyPlaylistSale.background"})
                if (auto part = child(name)) part->setColorTransform(tint);
            if (auto heading = field("results.playlistName")) {
                translateInto(heading, SALE_PLAYLISTS_TITLE);
                // Applied after the title is set, since it formats the characters already in the
                // field. Only the colour is given, so the rest of the format stays.
                TextFormat yellow;
                yellow.color = SALE_TITLE_COLOR;
                heading->setTextFormat(yellow);
            }
        } else {
            showChild("buyPlaylistSale", false);
            showChild("buyPlaylist", true);
            if (auto price = field("buyPlaylist.priceTextfield"))
                FontManager::setFormatedText(price, std::to_string(_genre ? _genre->getPrice() : 0));
        }
        // Both buttons are connected whichever is shown, each through its own member, and both
        // lead to the same purchase.
        for (auto [name, tap] : {std::pair{"buyPlaylist", &_buyTap}, std::pair{"buyPlaylistSale", &_saleBuyTap}}) {
            auto button = _view->getDescendantAs<DisplayObjectContainer>(name);
            if (!button) continue;
            button->setMouseChildren(false);
            button->setMouseEnabled(true);
            *tap = button->addEventListener(MouseEvent::CLICK, [this] { onBuyClick(); });
        }
        showChild("notAvailable", false);
        showChild("savePlaylistButton", true);
        setMouseEnabled(true);
        _view->setMouseEnabled(true);
    } else {
        for (const char* name : {"buyPlaylist", "buyPlaylistSale", "savePlaylistButton"}) showChild(name, false);
        showChild("notAvailable", true);
    }
    fillPlaylistLine();
}

// Flips the state but keeps the layout: setupTopElements is not run again, so the player can
// switch straight back.
void GameHeader::onSwitchClick() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (!_genre) return;
    const bool turnOn = !_genre->isActivated();
    // The shop is told first, so _genre still holds the old state during this call.
    if (IShopController* shop = IShopController::installed()) shop->setPlaylistActivation(_genre, turnOn);
    if (TrackerController* tracker = TrackerController::instance())
        tracker->pageAction(PAGE_NAME, "toggle", turnOn ? "on" : "off");
    _genre->setActivated(turnOn);
    if (auto toggle = clip("switchOnOff"))
        Tween::to(toggle, SWITCH_DURATION, {{"frameLabel", turnOn ? ON_LABEL : OFF_LABEL}},
                  {.ease = "linear", .owner = _lifetime.guard()});
    translateInto(field("deactivate.textfield"), turnOn ? YOU_ACTIVATED_PL : YOU_DEACTIVATED_PL);
}

void GameHeader::onBuyClick() {
    if (IShopController* shop = IShopController::installed()) shop->setProposeToPlayWithTheBoughtPlaylist(false);
    IPlaylistPurchaseManager* purchases = IPlaylistPurchaseManager::installed();
    if (!purchases || !_genre) return;
    // The purchase may finish after the header is gone; the guard then stops the callback before
    // it uses this.
    const Guard alive = _lifetime.guard();
    purchases->makePlaylistPurchaseWithFuture(_genre, PURCHASE_SCREEN, PURCHASE_SCENARIO, PURCHASE_SOURCE)
        ->onSuccess([this, alive] {
            if (alive.expired()) return;
            // The header is brought up to date before the callback runs.
            setupTopElements();
            // Emptied before the call, so a second purchase finds nothing to run. The local copy
            // also stays valid if the callback destroys the header.
            if (auto callback = std::exchange(_afterPurchaseCallback, nullptr)) callback();
        });
}

}  // namespace qx
