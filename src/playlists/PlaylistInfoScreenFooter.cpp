/*
 * Draws the footer of the playlist screen and answers its taps. drawFooter ends _footerLife, hides
 * the named parts, picks one variant from ownership, trial, VIP and game state, and lets that
 * variant's helpers show and wire their parts. Listeners and slides hang on _footerLife, so a
 * redraw drops the old ones instead of stacking them. A tap on the switch changes _genre without
 * waiting for the shop, and the user's record is consulted once the answer arrives. A purchase
 * updates _genre and draws the footer again.
 */
#include "playlists/PlaylistInfoScreen.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "playlists/PickAPlaylistUtil.h"
#include "playlists/PlaylistInfoHelpers.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "server/IGameHost.h"
#include "server/IMusicShopController.h"
#include "server/IPackSaleController.h"
#include "server/IPlaylistPurchaseManager.h"
#include "server/IShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/FeaturedPlaylist.h"
#include "core/log/ErrorType.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

using namespace playlist_info_helpers;

namespace {

bool playlistInfoScreenFooterIsVip() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

// Two kinds of machine carry a model, so both casts are tried. Without a controller the machine is
// null, both casts give null and the caller gets nullptr.
PvPModelPtr playlistInfoScreenFooterRunningGameModel() {
    QuizController* quiz = QuizController::instance();
    const auto machine = quiz ? quiz->stateMachine() : nullptr;
    if (auto pvp = std::dynamic_pointer_cast<PvpMachine>(machine)) return pvp->pvpModel();
    if (auto practice = std::dynamic_pointer_cast<PracticeModeMachine>(machine)) return practice->pvpModel();
    return nullptr;
}

bool gameFlowActive() {
    QuizController* quiz = QuizController::instance();
    return quiz && quiz->isActive();
}

void playlistInfoScreenFooterTrack(const std::function<void(TrackerController&)>& fn) {
    if (TrackerController* tracker = TrackerController::instance()) fn(*tracker);
}

}  // namespace

// --- Derived values

bool PlaylistInfoScreen::disablePick() const {
    // Outside a game there is nothing to pick a playlist for. Inside one, picking is blocked just
    // when a current quiz exists, it is the second player's turn and the user did not create it.
    // With no quiz yet, picking stays possible.
    if (!gameFlowActive()) return true;
    const PvPModelPtr model = playlistInfoScreenFooterRunningGameModel();
    const QuizPtr& quiz = model ? model->currentQuiz : nullptr;
    const std::optional<std::string> me = SessionProxy::instance().getUserId();
    return quiz && quiz->getCreator() != me.value_or("") && quiz->getCurrentState() == Quiz::STATE_SECOND_PLAYER_TURN;
}

// Asks for the same things as genreShouldDisplayADiscount with the VIP test reversed, so the two
// are never true together. A missing genre, playlist or user makes both false.
bool PlaylistInfoScreen::genreCanBeTriedForFree() const {
    const std::shared_ptr<User> user = SessionProxy::instance().getUser();
    return _genre && !_genre->isOwned() && _playlist && !_playlist->isHidden() && user && !user->hasTriedPlaylist(_playlist->getId()) &&
           !playlistInfoScreenFooterIsVip();
}

bool PlaylistInfoScreen::genreShouldDisplayADiscount() const {
    const std::shared_ptr<User> user = SessionProxy::instance().getUser();
    return playlistInfoScreenFooterIsVip() && _genre && !_genre->isOwned() && _playlist && !_playlist->isHidden() && user &&
           !user->hasTriedPlaylist(_playlist->getId());
}

// --- Drawing

void PlaylistInfoScreen::drawFooter() {
    // 1.1
    _footerLife.end();
    // The clip is built once and reused by later redraws, so scale, x and divider are set just
    // here. At scale 0.8 the footer is 512 wide and x is 64, which centres it in the 640 column.
    // The divider gets x -80 and width 800, which after scaling covers 0 to 640 again.
    if (!_footer) {
        _footer = clipOrEmpty(FOOTER_LINKAGE);
        _footer->setScaleX(_footerScale);
        _footer->setScaleY(_footerScale);
        _footer->setX((640 - 640 * _footerScale) / 2);
        if (_footerScale < 1)
            if (auto divider = _footer->getChildByName("divider")) {
                divider->setX(-_footer->x() / _footerScale);
                divider->setWidth(640 / _footerScale);
            }
    }
    // Drawn again over new details, the content was emptied.
    if (_footer->parent() != _content.get()) _content->addChild(_footer);
    if (DeviceUtil::isTablet()) spanStageOnTablet(*_footer);
    // The resting place: the bottom of the visible area less the bottom margin and the height.
    const double scale = _content->scaleY() > 0 ? _content->scaleY() : 1;
    // Stage lengths are turned into the content's own units, because the footer's y is set inside
    // _content. Stage height 1200, content y 100 and scale 2 give 550; a bottom offset of 40 then
    // takes off 20.
    const double visibleBottom = (UIUtils::stageHeight() - _content->y()) / scale;
    const double footerHeight = _footer->height();
    _footerRestY = visibleBottom - MobileDeviceUtil::getPossibleBottomOffset() / scale - footerHeight;
    // 1.2
    const bool pick = !disablePick();
    // The clip outlives a redraw and the helpers below show just their own parts, so what the last
    // variant left visible has to be hidden first.
    for (const char* name : {"playButton", "activationSwitch", "statusText", "tryButton", "purchaseButton", "salePurchaseButton",
                             "saleTextGroup", "vipAccessButton", "vipBadge", "explanationText"})
        if (auto part = _footer->getChildByName(name)) part->setVisible(false);
    // Ownership is tested first, so an owned playlist gets no offer. _genre must be set by now.
    // This branch and the last stop the countdown themselves; the two between leave that to
    // drawPurchasePart.
    if (_genre->isOwned()) {
        _footerVariant = FooterVariant::Owned;
        _footer->gotoAndStop("owned");
        stopSaleCountdown();
        drawOwnedFooter();
    } else if (genreCanBeTriedForFree() && pick) {
        // A trial is offered just while a playlist can be picked. Otherwise a playlist that could
        // be tried falls through to the next branch and shows the VIP part instead.
        _footerVariant = FooterVariant::TryOrBuy;
        _footer->gotoAndStop("notOwned");
        drawTryButton();
        drawPurchasePart();
    } else if (_playlist && !_playlist->isHidden()) {
        _footerVariant = FooterVariant::VipOrBuy;
        _footer->gotoAndStop(playlistInfoScreenFooterIsVip() ? "vip" : "notOwnedTried");
        drawVipPart();
        drawPurchasePart();
    } else {
        _footerVariant = FooterVariant::None;
        stopSaleCountdown();
    }
    // 1.3
    Tween::killTweensOf(_footer, {"y"});
    _footer->setVisible(true);
    // A footer with a variant is placed at once, without a slide. With None it starts one height
    // lower, so rest 900 and height 150 give 1050, and slides up if picking is possible.
    if (_footerVariant != FooterVariant::None) {
        _footer->setY(_footerRestY);
    } else {
        _footer->setY(_footerRestY + footerHeight);
        if (pick) slideFooterTo(_footerRestY);
    }
    // 1.4
    if (_footerVariant == FooterVariant::Owned && _profileDetails && _currentPage == 0 && !pick)
        _footer->setY(_footerRestY + footerHeight);
}

// An owned playlist gets a play button while it can be picked, else the activation switch with its
// status text. The two exclude each other, hence the early return.
void PlaylistInfoScreen::drawOwnedFooter() {
    // 2.
    auto play = _footer->getDescendantAs<MovieClip>("playButton");
    auto toggle = _footer->getDescendantAs<MovieClip>("activationSwitch");
    if (!disablePick()) {
        if (play) {
            play->setVisible(true);
            setText(play, "text", translate("START_CHALLENGE_BUTTON"));
            ButtonHelper::setupButton(play);
            play->addEventListener(MouseEvent::CLICK, [this] {
                UIUtils::playClick();
                if (_playlist) PickAPlaylistUtil::startQuizWithPlaylist(_playlistId, nullptr, false);
            }, _footerLife);
        }
        return;
    }
    if (toggle) {
        toggle->setVisible(true);
        toggle->addEventListener(MouseEvent::CLICK, [this] { onSwitchTap(); }, _footerLife);
    }
    if (auto status = _footer->getChildByName("statusText")) status->setVisible(true);
    drawSwitch(_genre->isActivated(), false);
}

void PlaylistInfoScreen::drawTryButton() {
    // 3.
    auto button = _footer->getDescendantAs<MovieClip>("tryButton");
    IMusicShopController* catalogue = IMusicShopController::installed();
    if (!button || !_playlist || (catalogue && catalogue->isInSavedList(_playlist->getId()))) return;
    button->setVisible(true);
    const std::string text = translate("TRY_IT");
    if (auto field = button->getDescendantAs<TextField>("text")) {
        FontManager::setFormatedText(field, text);
        if (text.size() > TRY_IT_MAX_CHARS) {
            field->setMultiline(true);
            field->setWordWrap(true);
            field->setHeight(80);
            UIUtils::setTextSize(*field, 30);
            field->setY((button->height() - 80) / 2);
        }
    }
    ButtonHelper::setupButton(button);
    button->addEventListener(MouseEvent::CLICK, [this] { onTryTap(); }, _footerLife);
}

// There are three outcomes: a VIP who cannot pick gets a badge without a listener, a VIP who can
// pick gets a button that starts the quiz, and a user without VIP gets that button with other
// texts, leading to the shop.
void PlaylistInfoScreen::drawVipPart() {
    // 4.
    auto access = _footer->getDescendantAs<MovieClip>("vipAccessButton");
    auto badge = _footer->getDescendantAs<MovieClip>("vipBadge");
    if (playlistInfoScreenFooterIsVip()) {
        if (disablePick()) {
            if (badge) {
                badge->setVisible(true);
                setText(badge, "text", translate("PLAYLIST_DETAIL_YOUR_VIP_BTN"));
                setText(badge, "subText", translate("PLAYLIST_DETAIL_YOUR_VIP_BTN_SUBTEXT_NOT_ENABLED"));
            }
            return;
        }
        if (!access) return;
        access->setVisible(true);
        setText(access, "text", translate("PLAYLIST_DETAIL_YOUR_VIP_BTN"));
        setText(access, "subText", translate("PLAYLIST_DETAIL_YOUR_VIP_BTN_SUBTEXT"));
        ButtonHelper::setupButton(access);
        access->addEventListener(MouseEvent::CLICK, [this] {
            UIUtils::playClick();
            // The test runs at the tap, not when the button was drawn, so a trial is registered
            // just for a playlist that is neither owned nor tried by then.
            if (genreShouldDisplayADiscount()) registerTrial();
            PickAPlaylistUtil::startQuizWithPlaylist(_playlistId, nullptr, true);
        }, _footerLife);
        return;
    }
    if (!access) return;
    access->setVisible(true);
    setText(access, "text", translate("PLAYLIST_DETAIL_ACCESS_VIP_BTN"));
    setText(access, "subText", translate("PLAYLIST_DETAIL_ACCESS_VIP_BTN_SUBTEXT"));
    ButtonHelper::setupButton(access);
    access->addEventListener(MouseEvent::CLICK, [] {
        UIUtils::playClick();
        if (IShopController* shop = IShopController::installed()) shop->openVipShop(TRACKING_NAME);
    }, _footerLife);
}

void PlaylistInfoScreen::drawPurchasePart() {
    // 5.1
    const std::shared_ptr<User> user = SessionProxy::instance().getUser();
    IPackSaleController* sales = IPackSaleController::installed();
    std::string price;
    if (user && user->getNumberOfFreePlaylistsAvailable() > 0) {
        price = translate("FEATURED_FREE");
    } else if (_playlist) {
        price = std::to_string(sales ? sales->getCurrentPlaylistPrice(*_playlist) : _playlist->basePrice());
        _genre->fillFromPlaylist(*_playlist);
    } else {
        price = std::to_string(_genre->getPrice());
    }
    // 5.2
    const bool onSale = _playlist && sales && sales->isPlaylistOnSale(*_playlist);
    // drawFooter hid both buttons, so just the chosen one can appear. onSale also implies that
    // _playlist and sales are not null, which the sale branch below relies on.
    auto button = _footer->getDescendantAs<MovieClip>(onSale ? "salePurchaseButton" : "purchaseButton");
    if (button) {
        button->setVisible(true);
        if (auto field = button->getDescendantAs<TextField>("text")) {
            FontManager::setFormatedText(field, price);
            UIUtils::reduceFontSizeIfWidthTooBig(field);
        }
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this] { onBuyTap(); }, _footerLife);
    }
    auto saleGroup = _footer->getDescendantAs<MovieClip>("saleTextGroup");
    auto explanation = _footer->getDescendantAs<TextField>("explanationText");
    if (onSale) {
        // 5.3
        const ColorTransform colour = sales->getSaleColor();
        if (button) {
            for (const char* part : {"background", "stroke", "oldPrice"})
                if (auto child = button->getChildByName(part)) child->setColorTransform(colour);
            setText(button, "oldPrice", UIUtils::getFormattedNumber(_playlist->basePrice()));
        }
        if (saleGroup) {
            saleGroup->setVisible(true);
            setText(saleGroup, "saleText", translate("PLAYLIST_SALES_ENDS_INS"));
            if (auto label = saleGroup->getDescendantAs<TextField>("saleText")) {
                widenSaleText(*saleGroup, *label);
                UIUtils::autosize(label);  // a longer language, where the stage has no more room
            }
            auto expiration = saleGroup->getDescendantAs<TextField>("expirationText");
            if (expiration) {
                expiration->setColorTransform(colour);
                startSaleCountdown(expiration);
            }
        }
        if (explanation) explanation->setVisible(false);
    } else {
        // 5.4
        stopSaleCountdown();
        if (explanation) {
            explanation->setVisible(true);
            FontManager::setFormatedText(explanation, translate("ERROR_GENRE_NOT_AVAILABLE"));
        }
    }
}

void PlaylistInfoScreen::widenSaleText(MovieClip& group, TextField& label) {
    // The first width and x are remembered because this method changes both. Later calls start
    // again from them; otherwise repeated redraws would push the group further and further left.
    if (_saleTextWidth <= 0) {
        _saleTextWidth = label.width();
        _saleGroupX = group.x();
    }
    label.setWidth(_saleTextWidth);
    group.setX(_saleGroupX);
    const double needed = label.textWidth() + 2 * TextEngine::GUTTER + 1;
    if (needed <= _saleTextWidth || !_content || !_footer) return;
    // A longer text takes the room that a wider stage (a turned tablet) gives right of the
    // column, up to a margin from the stage's edge, in the footer's units. Where the column
    // itself reaches that margin (a phone), the label and its time start further left, by as
    // much as the margin at most, and the label keeps the margin.
    const double scale = _content->scaleX() > 0 ? _content->scaleX() : 1;
    const double footerScale = _footer->scaleX() > 0 ? _footer->scaleX() : 1;
    // Works inwards from the stage, taking off each parent's x and dividing by its scale. Stage
    // width 800, content x 80 at scale 1 and footer x 64 at scale 0.8 give (720 - 64) / 0.8 = 820.
    const double stageRight = ((UIUtils::stageWidth() - _content->x()) / scale - _footer->x()) / footerScale;
    const double room = stageRight - SALE_TEXT_MARGIN - group.x() - label.x();
    if (room <= 0) return;
    // With a margin of 20 and room 290, a text that needs 300 shifts the group by 10 and gets its
    // 300. One that needs 330 shifts by the full 20 and gets 310; the caller's autosize handles
    // the rest.
    const double shift = std::clamp(needed - room, 0.0, SALE_TEXT_MARGIN);
    group.setX(group.x() - shift);
    label.setWidth(std::min(std::max(_saleTextWidth, needed), room + shift));
}

// The old interval is cancelled first, so at most one runs. The callback holds the field weakly:
// it does not keep a discarded text field alive, and writes nothing once the field is gone.
void PlaylistInfoScreen::startSaleCountdown(const std::shared_ptr<TextField>& field) {
    stopSaleCountdown();
    std::weak_ptr<TextField> weak = field;
    auto write = [weak] {
        auto text = weak.lock();
        IPackSaleController* sales = IPackSaleController::installed();
        if (text && sales) FontManager::setFormatedText(text, sales->getTimestampExpirationText());
    };
    write();
    _saleCountdown.emplace(Loop::current().setInterval(SALE_COUNTDOWN_MS, write));
}

void PlaylistInfoScreen::stopSaleCountdown() {
    if (_saleCountdown) _saleCountdown->cancel();
    _saleCountdown.reset();
}

// --- Position

void PlaylistInfoScreen::slideFooterTo(double y) {
    if (!_footer) return;
    // y is in the content's units, like _footerRestY. The tween is owned by _footerLife, so a
    // slide from an earlier drawing does not carry on after drawFooter has placed the footer anew.
    Tween::to(_footer, FOOTER_SLIDE, {{"y", y}}, {.ease = "popUp", .owner = _footerLife.guard()});
}

// Follows a page change for an owned playlist; the offers stay where drawFooter put them. On page
// 1 the footer jumps below its resting place and slides up, even when picking is disabled. On
// other pages it rests in view while a playlist can be picked, else it slides out.
void PlaylistInfoScreen::updateFooterVisibility() {
    // 8.
    if (!_footer || _footerVariant != FooterVariant::Owned) return;
    const double hidden = _footerRestY + _footer->height();
    if (_currentPage == 1) {
        _footer->setY(hidden);
        _footer->setVisible(true);
        slideFooterTo(_footerRestY);
    } else {
        slideFooterTo(disablePick() ? hidden : _footerRestY);
    }
}

// --- Taps

void PlaylistInfoScreen::onSwitchTap() {
    // 7.1
    if (_switchLocked || !_genre) return;
    UIUtils::playClick();
    const bool wanted = !_genre->isActivated();
    IShopController* shop = IShopController::installed();
    FuturePtr request = shop ? shop->setPlaylistActivation(_genre, wanted) : Future::failed(Value("no shop controller"));
    playlistInfoScreenFooterTrack([&](TrackerController& t) { t.pageAction(TRACKING_NAME, "toggle", wanted ? "on" : "off"); });
    showActivationState(wanted);
    Guard guard = _lifetime.guard();
    // Success and failure are handled alike: the user's record, not the reply, gives the state
    // passed on. A missing user or record counts as off.
    request->onResult([this, guard](const Either&) {
        if (guard.expired()) return;
        const std::shared_ptr<User> user = SessionProxy::instance().getUser();
        const auto record = user ? user->getOwnedPlaylistInfo(_playlistId) : nullptr;
        showActivationState(record && record->activated());
    });
}

// Returns false when _genre already has the state, so an answer that confirms what is shown starts
// no second animation and no new lock.
bool PlaylistInfoScreen::showActivationState(bool activated, bool animated) {
    if (!_genre || activated == _genre->isActivated()) return false;
    drawSwitch(activated, animated);
    return true;
}

// Writes the state to _genre as well as to the views, so the two change together. While the lock
// holds, the whole call is dropped, _genre included.
void PlaylistInfoScreen::drawSwitch(bool activated, bool animated) {
    // 7.2
    if (_switchLocked) return;
    _genre->setActivated(activated);
    auto toggle = _footer ? _footer->getDescendantAs<MovieClip>("activationSwitch") : nullptr;
    if (toggle) {
        toggle->gotoAndStop(activated ? "On" : "Off");
        if (animated) {
            _switchLocked = true;
            toggle->setMouseEnabled(false);
            auto knob = toggle->getChildByName("knob");
            // The knob already stands where the new frame puts it, and the tween brings it there
            // from the other side: from 0 when switching on, from 40 further right when switching
            // off, so a knob at 5 starts at 45.
            if (knob) Tween::from(knob, SWITCH_MOVE, {{"x", activated ? 0.0 : knob->x() + 40}}, {.owner = _footerLife.guard()});
            std::weak_ptr<MovieClip> weak = toggle;
            // The unlock hangs on _lifetime, not on _footerLife: a redraw during the animation
            // ends _footerLife, and the lock would then stay set. SWITCH_LOCK is in seconds, so
            // 0.3 becomes 300 ms.
            Loop::current().callLater(static_cast<TimeMs>(SWITCH_LOCK * 1000), [this, weak] {
                _switchLocked = false;
                if (auto clip = weak.lock()) clip->setMouseEnabled(true);
            }, _lifetime);
        }
    }
    if (_footer) setText(_footer, "statusText", translate(activated ? "PL_IS_ACTIVATED" : "PL_IS_DEACTIVATED"));
    if (!_pages.empty())
        if (auto picture = _pages.back().view->getChildByName("playlistPicture")) {
            picture->setAlpha(activated ? 1 : 0.5);
            picture->setCacheAsBitmap(!activated);
        }
}

void PlaylistInfoScreen::registerTrial() {
    const std::shared_ptr<User> user = SessionProxy::instance().getUser();
    if (!_playlist || !user) return;
    auto featured = FeaturedPlaylist::createFromPlaylist(*_playlist, false, 1);
    user->addTriedPlaylist(_playlist->getId());
    if (IShopController* shop = IShopController::installed()) shop->setPlaylistToTry(featured);
}

void PlaylistInfoScreen::onTryTap() {
    // 3.
    UIUtils::playClick();
    if (!_playlist) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "Playlist doesn't exist in selectPlaylistToPlayChallenge()");
        return;
    }
    if (!gameFlowActive()) return;
    PickAPlaylistUtil::startQuizWithPlaylist(_playlist->getId(), nullptr, false);
    registerTrial();
    playlistInfoScreenFooterTrack([&](TrackerController& t) { t.discoverPlaylist(discoverySource(), _playlist->getId(), "trial_now"); });
}

void PlaylistInfoScreen::onBuyTap() {
    // 6.
    const TimeMs now = Loop::current().now();
    // The limit itself still counts as too soon: with 1000 ms and a tap at 5000, one at 6000 is
    // dropped and one at 6001 passes. A dropped tap does not set _lastBuyTap, so it does not
    // lengthen the wait.
    if (_lastBuyTap && now - *_lastBuyTap <= BUY_DEBOUNCE_MS) return;
    UIUtils::playClick();
    if (IPlaylistPurchaseManager* purchases = IPlaylistPurchaseManager::installed())
        purchases->makePlaylistPurchaseWithFuture(_genre, TRACKING_NAME, "DefaultPurchaseScenario", _refScreen);
    _lastBuyTap = now;
    playlistInfoScreenFooterTrack([&](TrackerController& t) { t.discoverPlaylist(discoverySource(), _playlistId, "purchase"); });
}

// A value that is not a Genre is ignored. An existing _genre is updated in place, so other holders
// of the same object see the new ownership too.
void PlaylistInfoScreen::hasBoughtPlaylist(const Value& genre) {
    // 9.
    auto bought = genre.as<Genre>();
    if (!bought) return;
    if (_genre) {
        _genre->setActivated(bought->isActivated());
        _genre->setIsOwned(bought->isOwned());
    } else {
        _genre = bought;
    }
    if (!_content || !_footer) return;
    drawFooter();
    // A playlist owned now is no longer offered at its discount.
    if (_genre->isOwned())
        for (const Page& page : _pages)
            if (auto badge = page.view ? page.view->getDescendantAs<MovieClip>("saleBadge") : nullptr) {
                badge->stop();
                badge->setVisible(false);
            }
    // After the purchase the picture loses its filters, unless it is the playerPicture of the
    // first page while _profileDetails is set: that one belongs to a player, not to the playlist.
    if (auto picture = _greyPicture.lock()) {
        const bool opponents = _profileDetails && !_pages.empty() && _pages.front().view->getChildByName("playerPicture") == picture;
        if (!opponents) picture->setFilters({});
    }
}

}  // namespace qx
