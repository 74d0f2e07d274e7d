// The home screen's top bar and top buttons: the bar's presses and taps, the buttons' looks,
// taps and press tint, the shop or sale button, the three badges with the headings they cover,
// the party buttons' state and badge, the button row's caching and the first-party tip.
#include "app/Game.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/reflect/ReflectionUtils.h"
#include "core/value/ClassName.h"
#include "home/HomeScreen.h"
#include "home/HomeScreenTransition.h"
#include "home/PvpListContainer.h"
#include "home/PvpListNotification.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "party/badges/PartyBadge.h"
#include "party/logic/Party.h"
#include "platform/Loop.h"
#include "platform/TextCase.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/PvPController.h"
#include "server/IPackSaleController.h"
#include "server/IPartyManager.h"
#include "server/IPartyService.h"
#include "server/IShopController.h"
#include "server/ISpecialEventScreenController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserCounterController.h"
#include "server/UserStatusService.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/IProfileController.h"
#include "ui/ISettingsController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

constexpr const char* HOME_SOURCE = "home";
constexpr double PRESSED_ALPHA = 0.6;
constexpr double PRESSED_TINT = 0.4;
constexpr const char* HIT_AREA = "hitArea";
constexpr const char* COIN_SALE = "shopBtnCoinSale";
constexpr const char* POWER_UP_SALE = "shopBtnPowerUpSale";
constexpr const char* TICKET_SALE = "shopBtnTicketSale";
constexpr const char* PLAYLIST_SALE = "shopBtnPlaylistsSale";
constexpr const char* REWARD_BUTTON = "partyRewardBtn";
constexpr const char* PARTY_BUTTONS[] = {"partyBtn", "partyNotificationBtn", REWARD_BUTTON, "PartyTicketNewRequests"};
constexpr const char* SALE_BUTTONS[] = {COIN_SALE, POWER_UP_SALE, TICKET_SALE, PLAYLIST_SALE};
// The ten top buttons; the first nine get a taller touch area.
constexpr const char* TOP_BUTTONS[] = {"shopBtn", COIN_SALE,      POWER_UP_SALE, TICKET_SALE, PLAYLIST_SALE,
                                       "homeGirl", "partyBtn", "partyNotificationBtn", REWARD_BUTTON,
                                       "PartyTicketNewRequests"};
constexpr const char* YOUR_TURN_HEADING = "yourTurn";
constexpr const char* GAMES_AMOUNT = "gamesAmount";
// The profile icon's centre in the top bar's art, 640 units wide.
constexpr double PROFILE_ICON_X = 596;

// A name missing from the art is passed over, so callers need not check which children a clip has.
void setShown(const MovieClipPtr& clip, const char* name, bool shown) {
    if (auto child = clip->getDescendant(name)) child->setVisible(shown);
}

bool isPartyButton(const std::string& name) {
    for (const char* party : PARTY_BUTTONS)
        if (name == party) return true;
    return false;
}

// Without a session or a user the answer is false, the same as for a user who has not yet used the
// party button. setupNewPartyBadge and playPartyBadge read it in opposite senses, which keeps
// their two badges apart.
bool hasPartyButtonHit() {
    if (!SessionProxy::exists()) return false;
    const std::shared_ptr<User> user = SessionProxy::instance().getUser();
    return user && user->hasFlag(HomeScreen::PARTY_BUTTON_HIT_FLAG);
}

std::string translated(const std::string& key, const Value& values = {}) {
    ITranslationManager* translations = UIUtils::translationManager();
    // Without a translation manager the key itself is shown.
    return translations ? translations->getText(key, values) : key;
}

ScreenManager* homeScreenTopBarScreenManager() {
    Game* game = Game::current();
    // The running game's own manager comes first, and the installed one is the fallback. The
    // result may be null, which callers have to check.
    if (game && game->screenManager()) return game->screenManager().get();
    return dynamic_cast<ScreenManager*>(IScreenManager::installed());
}

}  // namespace

// --- The top bar

void HomeScreen::setupTopBar() {
    _topBarTap = _topAnchor->addEventListener(MouseEvent::CLICK, [this](MouseEvent& e) { onTopBarTap(e); }, _life);
    _topBarPress = _topAnchor->addEventListener(MouseEvent::MOUSE_DOWN, [this](MouseEvent& e) { onTopBarPress(e); }, _life);
    _topBarRelease = _topAnchor->addEventListener(MouseEvent::MOUSE_UP, [this] { onTopBarRelease(); }, _life);
    // Moving off the bar counts as a release, so that the icons do not stay dimmed when the finger
    // is lifted elsewhere.
    _topBarOut = _topAnchor->addEventListener(MouseEvent::MOUSE_OUT, [this] { onTopBarRelease(); }, _life);
    // The indicator starts hidden, until checkNotificationIndicator has an answer.
    setShown(_topAnchor, "indicator", false);
}

// The stage width is divided by the scale to get the bar's own units. With a stage of 2048, a
// scale of 2 and a default width of 640, the bar is 1024 units wide and the icon's centre lands at
// 1024 - (640 - 596) = 980. The indicator and the help bubble are placed from that x, so the icon
// must move first.
void HomeScreen::placeTopBarOnTablets() {
    auto icon = _topAnchor->getDescendant("settingsIcon");
    if (!icon) return;
    // As far from the bar's right end as the art sets it on the phone's 640 units (its centre at
    // 596): half its width and a margin.
    icon->setX(UIUtils::stageWidth() / _scale - (UIUtils::DEFAULT_WIDTH - PROFILE_ICON_X));
    if (auto indicator = _topAnchor->getDescendant("indicator")) indicator->setX(icon->x() - icon->width() / 2);
    if (auto bubble = _topAnchor->getDescendant("helpBubble")) bubble->setX(icon->x() - 0.9 * icon->width());
}

void HomeScreen::checkNotificationIndicator() {
    // The help bubble shows until the user has viewed the help, and not at all for veterans. This
    // part needs no native service and is settled before the early return below.
    const bool helpDone = UserStatusService::hasUserViewdHelpAndTips() ||
                          UserCategory::getUserCategory() == UserCategory::VETERAN;
    setShown(_topAnchor, "helpBubble", !helpDone);
    auto registry = NativeServiceRegistry::instance();
    const auto push = registry ? registry->pushNotificationManager() : nullptr;
    if (!push) return;
    // The answer may come later, so the guard is tested before the screen's members are used.
    push->checkShouldShowNotifSettingsBadge()->onSuccess([this, alive = _life.guard()](const Value& due) {
        if (alive.expired()) return;
        ISettingsController* settings = UIUtils::settingsController();
        // Either reason is enough: a due notification badge or an account without a valid email.
        // Without a settings controller just the first counts.
        const bool shown = due.toBool() || (settings && !settings->hasUserValidEmail());
        auto indicator = _topAnchor->getDescendant("indicator");
        if (!indicator) return;
        indicator->setVisible(shown);
        if (shown)
            if (auto bubble = _topAnchor->getDescendant("helpBubble")) bubble->setX(indicator->x() - 1.5 * indicator->width());
    });
}

// The limits are the same as in onTopBarTap, so what dims is what the tap will act on. A press
// between the coins and the profile areas dims nothing.
void HomeScreen::onTopBarPress(MouseEvent& event) {
    const double x = _topAnchor->globalToLocal(event.stagePoint()).x;
    if (x > TOP_BAR_PROFILE_MIN_X) {
        if (auto icon = _topAnchor->getDescendant("settingsIcon")) icon->setAlpha(PRESSED_ALPHA);
    } else if (x < TOP_BAR_COINS_MAX_X) {
        for (const char* name : {"coinsIcon", "userCoinAmount"})
            if (auto part = _topAnchor->getDescendant(name)) part->setAlpha(PRESSED_ALPHA);
    }
}

void HomeScreen::onTopBarRelease() {
    // All three parts are restored without asking which one was pressed, so a release after any
    // press, or after none, ends in the same state. The carousel's alpha is restored with them.
    for (const char* name : {"settingsIcon", "coinsIcon", "userCoinAmount"})
        if (auto part = _topAnchor->getDescendant(name)) part->setAlpha(1);
    _carousel->setAlpha(1);
}

void HomeScreen::onTopBarTap(MouseEvent& event) {
    // The tap is judged by its x alone, in the bar's own coordinates. One that falls between the
    // two areas does nothing and makes no sound.
    const double x = _topAnchor->globalToLocal(event.stagePoint()).x;
    if (x > TOP_BAR_PROFILE_MIN_X) {
        UIUtils::playClick();
        if (IProfileController* profiles = IProfileController::installed()) profiles->showUserProfile();
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoAction(PromoTypeTracking::SETTINGS, HOME_SOURCE, "click");
    } else if (x < TOP_BAR_COINS_MAX_X) {
        UIUtils::playClick();
        if (IShopController* shop = IShopController::installed()) shop->openCashShop(HOME_SOURCE);
    }
}

// --- The top buttons

void HomeScreen::prepareTopButtons() {
    // 1.
    for (const char* name : {"partyBtn", "partyNotificationBtn"})
        if (auto button = _topButtons->getDescendant(name)) button->setCacheAsBitmap(true);
    // The reward button's animations stay stopped until updatePartyNotification finds a reward to
    // claim.
    if (auto reward = _topButtons->getDescendantAs<MovieClip>(REWARD_BUTTON)) ReflectionUtils::stopChildren(*reward);
    // The default look comes first, with one plain party button and its variants hidden.
    // updatePartyNotification later swaps them according to the party state.
    setShown(_topButtons, "partyBtn", true);
    setShown(_topButtons, "partyNotificationBtn", false);
    setShown(_topButtons, REWARD_BUTTON, false);
    setShown(_topButtons, "PartyTicketNewRequests", false);
    // 2. Touchable 30 units below the art; one layer each, so that tint and alpha apply whole.
    for (std::size_t i = 0; i < std::size(TOP_BUTTONS) - 1; ++i) {
        // The loop ends one short of the array, so the button without the taller touch area has to
        // stay last in the list.
        auto button = _topButtons->getDescendantAs<DisplayObjectContainer>(TOP_BUTTONS[i]);
        if (!button) continue;
        // The child's name marks a button as done, so a second call does not stack hit areas or
        // extend them again.
        if (!button->getChildByName(HIT_AREA)) {
            // The bounds are measured before the hit area is added, so the extra height is counted
            // once. A button 80 high with an extra of 30 gets an area 110 high from the same top.
            const Rectangle local = button->getBounds(button.get());
            auto hit = std::make_shared<Shape>();
            hit->setName(HIT_AREA);
            // The fill has zero alpha: it is not seen, but it gives the shape an area to touch.
            hit->graphics().beginFill(0xFFFFFF, 0);
            hit->graphics().drawRect(local.x, local.y, local.width, local.height + TOP_BUTTON_HIT_EXTRA);
            hit->graphics().endFill();
            button->addChild(hit);
        }
        if (!DeviceUtil::isAndroid()) button->setBlendMode(BlendMode::Layer);
    }
    // 3.
    if (auto shop = _topButtons->getDescendant("shopBtn")) {
        shop->setVisible(true);
        shop->setCacheAsBitmap(true);
    }
    setShown(_topButtons, "shop", true);
    // The button starts as the plain shop; updateShopButton brings out a sale button and its label
    // if a sale is on.
    setShown(_topButtons, "sale", false);
    for (const char* name : SALE_BUTTONS)
        if (auto sale = _topButtons->getDescendant(name)) {
            sale->setVisible(false);
            sale->setCacheAsBitmap(true);
        }
    // 4.
    if (auto newGame = _topButtons->getDescendantAs<MovieClip>("homeGirl")) {
        newGame->gotoAndStop(1);
        // Nested clips are stopped as well as the outer one, because a child that kept animating
        // would have the cached bitmap redrawn again and again.
        UIUtils::stopChildrenAtFirstFrame(*newGame);
        newGame->setCacheAsBitmap(true);
    }
    // 5. and 7.; the taps of steps 3 and 4 too.
    _topButtonHandlers.clear();
    for (const char* name : TOP_BUTTONS) {
        auto button = _topButtons->getDescendant(name);
        if (!button) continue;
        // The lambdas keep their own copy of the name, which routes the press and the tap later.
        const std::string id = name;
        _topButtonHandlers.push_back(
            button->addEventListener(MouseEvent::MOUSE_DOWN, [this, id] { onTopButtonPress(id); }, _life));
        _topButtonHandlers.push_back(button->addEventListener(MouseEvent::CLICK, [this, id] { onTopButtonTap(id); }, _life));
    }
    // 6.
    if (DeviceUtil::isTablet()) centreOnTablets(*_topButtons);
}

void HomeScreen::setTopButtonLabels() {
    ITranslationManager* translations = UIUtils::translationManager();
    // Without translations the labels keep the text they already have.
    if (!translations) return;
    const std::pair<const char*, const char*> labels[] = {
        {"shop", "SHOP_BTN"}, {"sale", "SALE_BTN"}, {"startGame", "START_A_GAME_BTN"}, {"party", "PARTY_BTN"}};
    for (const auto& [name, key] : labels)
        if (auto field = _topButtons->getDescendantAs<TextField>(name)) translations->setText(field, key, {}, true, false);
}

void HomeScreen::onTopButtonPress(const std::string& name) {
    // White is mixed in at PRESSED_TINT strength; releaseTopButtonPress undoes it with a tint of
    // strength 0.
    const ColorTransform tint = ColorTransform::tint(0xFFFFFF, PRESSED_TINT);
    auto tintShown = [&](const char* button) {
        // Hidden buttons are left alone, so a variant that comes into view during the press does
        // not appear tinted.
        if (auto b = _topButtons->getDescendant(button); b && b->visible()) b->setColorTransform(tint);
    };
    if (isPartyButton(name)) {
        // The party button is drawn by several clips that take turns, so the press goes to all of
        // them and the visible ones take the tint.
        for (const char* party : PARTY_BUTTONS) tintShown(party);
    } else {
        tintShown(name.c_str());
    }
    // The release is heard on the stage and not on the button, so the tint also goes when the
    // finger is lifted somewhere else.
    if (const auto& s = UIUtils::stage())
        _topButtonRelease = s->addEventListener(MouseEvent::MOUSE_UP, [this] { releaseTopButtonPress(); }, _life);
}

void HomeScreen::releaseTopButtonPress() {
    // The stage listener serves one press and is dropped here; the next press adds a new one.
    _topButtonRelease.disconnect();
    for (const char* name : TOP_BUTTONS)
        if (auto button = _topButtons->getDescendant(name)) {
            // All top buttons are cleared, not just the pressed one, since the visible variant may
            // have changed since the press. Alpha is put back on visible ones alone.
            button->setColorTransform(ColorTransform::tint(0xFFFFFF, 0));
            if (button->visible()) button->setAlpha(1);
        }
}

// The click sounds first, and a missing controller then means that nothing opens. The playlist
// sale shares onShopTap with the plain shop and so completes the shop tip too, while the other
// three sales open their own shops and leave the tip alone.
void HomeScreen::onTopButtonTap(const std::string& name) {
    UIUtils::playClick();
    IShopController* shop = IShopController::installed();
    if (name == "shopBtn" || name == PLAYLIST_SALE) {
        onShopTap();
    } else if (name == COIN_SALE) {
        if (shop) shop->openCashShop(HOME_SOURCE);
    } else if (name == POWER_UP_SALE) {
        if (shop) shop->openPowerupShop(HOME_SOURCE);
    } else if (name == TICKET_SALE) {
        if (shop) shop->openTicketShop(HOME_SOURCE);
    } else if (name == "homeGirl") {
        if (PvPController* pvp = PvPController::instance()) pvp->showCreateGameScreen();
    } else if (isPartyButton(name)) {
        if (IPartyManager* parties = IPartyManager::installed()) parties->openPartyList(true);
    }
}

void HomeScreen::onShopTap() {
    IShopController* shop = IShopController::installed();
    ISpecialEventScreenController* events = ISpecialEventScreenController::installed();
    // While the tutorial stands at the shop tip, the tap opens the VIP shop in place of the
    // playlist shop.
    if (events && events->ftueCurrentStateName() == SHOP_TIP_STATE) {
        if (shop) shop->openVipShop(HOME_SOURCE, false, true);
    } else if (shop) {
        shop->openPlaylistShop(HOME_SOURCE);
    }
    // Called for its side effect: it creates the future if nobody has asked for it yet, so the
    // pointer read next is not null. The tip then completes even with no shop installed.
    getShopTipCompleted();
    if (const TriggerFuturePtr tip = _shopTipCompleteFuture; !tip->isComplete()) tip->complete();
}

// --- The shop or sale button

void HomeScreen::updateShopButton() {
    // All sale buttons are hidden first, so at most one is visible at the end, also when one kind
    // of sale has replaced another.
    for (const char* name : SALE_BUTTONS) setShown(_topButtons, name, false);
    // The plain look is needed twice: when no sale has started, and when one has started but no
    // kind of it is still running.
    auto plainShop = [this] {
        setShown(_topButtons, "shopBtn", true);
        setShown(_topButtons, "shop", true);
        setShown(_topButtons, "sale", false);
    };
    IPackSaleController* sale = IPackSaleController::installed();
    if (!sale || !sale->hasSaleStarted()) {
        plainShop();
        return;
    }
    setShown(_topButtons, "shopBtn", false);
    setShown(_topButtons, "shop", false);
    const ColorTransform colour = sale->getSaleColor();
    if (auto label = _topButtons->getDescendant("sale")) {
        label->setVisible(true);
        label->setColorTransform(colour);
    }
    const char* button = nullptr;
    int percentOff = 0;
    // The order sets the priority when several kinds are on sale: coins, power-ups, tickets,
    // playlists. A kind that has ended is passed over, so with coins over and power-ups still
    // running the power-up button shows. The playlist sale has no end check of its own here.
    if (sale->isCoinSale() && !sale->hasSaleForCoinsEnded()) {
        button = COIN_SALE, percentOff = sale->getPercentageOffForCoins();
    } else if (sale->isPowerupSale() && !sale->hasSaleForPowerUpsEnded()) {
        button = POWER_UP_SALE, percentOff = sale->getPercentageOffForPowerups();
    } else if (sale->isTicketSale() && !sale->hasSaleForTicketsEnded()) {
        button = TICKET_SALE, percentOff = sale->getPercentageOffForTickets();
    } else if (sale->isPlaylistSale()) {
        button = PLAYLIST_SALE, percentOff = sale->getPercentageOffForPlaylists();
    }
    // The sale label and colour are already set at this point, so the plain look has to be
    // restored in full.
    if (!button) {
        plainShop();
        return;
    }
    auto shown = _topButtons->getDescendantAs<DisplayObjectContainer>(button);
    if (!shown) return;
    shown->setVisible(true);
    if (auto background = shown->getDescendant("hand.background")) background->setColorTransform(colour);
    // The percentage is passed on as a positive number and the minus sign is put in front of the
    // formatted text.
    if (auto percentage = shown->getDescendantAs<TextField>("hand.percentage"))
        percentage->setText("-" + UIUtils::formatPercent(percentOff));
}

// --- The badges and the headings they cover

void HomeScreen::updateShopNotification() {
    const std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().getUser() : nullptr;
    // No session or no user counts as nothing unseen, which clears the badge.
    const int unseen = user ? user->getNumUnseenPlaylistIds() : 0;
    auto anchor = _topButtons->getDescendant("shop");
    // Clearing also ends a badge that is playing. Its future completes and the handler below
    // brings the heading back, so this path need not touch the heading.
    if (_hideBadges || unseen <= 0 || !anchor) {
        _shopNotification->clear();
        return;
    }
    // The flag has to be set before hideHeadingsUnderBadges, which hides just the headings whose
    // flag is on.
    _isContentInvisibleForLeftSide = true;
    hideHeadingsUnderBadges();
    _shopNotification->play(anchor, translated("HOME_PLAYLIST_NEW", Value::object({{"count", unseen}})))
        ->onSuccess([this, alive = _life.guard()] {
            if (alive.expired()) return;
            // The flag goes down before the fade, so a later call of hideHeadingsUnderBadges for
            // the other side does not hide this heading again.
            _isContentInvisibleForLeftSide = false;
            fadeInHeading(YOUR_TURN_HEADING);
        });
}

void HomeScreen::setupNewPartyBadge() {
    auto anchor = _topButtons->getDescendant("party");
    // The badge for newcomers plays until the party button has been used once. It shares its
    // anchor with the party badge, which is therefore cleared before this one plays.
    if (_hideBadges || hasPartyButtonHit() || !anchor) {
        _newNotification->clear();
        return;
    }
    _partyNotification->clear();
    _newNotification->play(anchor, TextCase::toUpper(translated("NEW_EXCLAMATION")));
}

void HomeScreen::playPartyBadge(const std::string& state) {
    auto anchor = _topButtons->getDescendant("party");
    // This badge gives way to the newcomers' badge and waits until the party button has been used,
    // so the two do not cover the same label at once.
    if (_hideBadges || _newNotification->isPlaying() || !hasPartyButtonHit() || !anchor) {
        _partyNotification->clear();
        return;
    }
    // The right side works as the shop badge does on the left: flag on, heading hidden, and both
    // undone when the badge's future completes.
    _isContentInvisibleForRightSide = true;
    hideHeadingsUnderBadges();
    // A reward state names the reward; any other state passed in gets the challenge text.
    const std::string key = state == PARTY_REWARD_STATE ? "PARTY_REWARD" : "START_CHALLENGE_BUTTON";
    _partyNotification->play(anchor, TextCase::toUpper(translated(key)))->onSuccess([this, alive = _life.guard()] {
        if (alive.expired()) return;
        _isContentInvisibleForRightSide = false;
        fadeInHeading(GAMES_AMOUNT);
    });
}

void HomeScreen::hideHeadingsUnderBadges() {
    auto yourTurn = std::dynamic_pointer_cast<PvpListContainer>(_yourTurnContainer);
    // Without a your-turn list there are no headings to hide. The flags stay set, so a later call
    // can still hide them once the list exists.
    if (!yourTurn) return;
    if (_isContentInvisibleForLeftSide && yourTurn->title()) {
        // A fade still running from an earlier badge is stopped, so it does not go on changing the
        // alpha of a heading that is now hidden.
        _leftHeadingFade.kill();
        yourTurn->title()->setVisible(false);
    }
    if (_isContentInvisibleForRightSide && yourTurn->gamesAmount()) {
        _rightHeadingFade.kill();
        yourTurn->gamesAmount()->setVisible(false);
    }
}

void HomeScreen::fadeInHeading(const char* name) {
    auto yourTurn = std::dynamic_pointer_cast<PvpListContainer>(_yourTurnContainer);
    if (!yourTurn) return;
    // The string view makes this a comparison of the text; two plain char pointers would be
    // compared by address. Any name other than the your-turn one means the games amount.
    const bool left = std::string_view(name) == YOUR_TURN_HEADING;
    const std::shared_ptr<TextField>& heading = left ? yourTurn->title() : yourTurn->gamesAmount();
    if (!heading) return;
    // The heading is made visible at alpha 0 at once, so it stays unseen through the delay and
    // then fades in. The tween is kept per side, so that hiding one heading does not kill the
    // other's fade.
    heading->setVisible(true);
    heading->setAlpha(0);
    (left ? _leftHeadingFade : _rightHeadingFade) =
        Tween::to(heading, HEADING_FADE_TIME, {{"alpha", 1}},
                  {.delay = HEADING_FADE_DELAY, .ease = "linear", .owner = _life.guard()});
}

// --- The party buttons

void HomeScreen::updatePartyNotification() {
    // 1.
    IPartyService* parties = IPartyService::installed();
    // Without the party service there are no rewards and no party, which leads to the default
    // state.
    const int rewards = parties ? parties->numRewardsToClaim() : 0;
    const std::shared_ptr<Party> party = parties ? parties->getOpenPartyImInterestedIn() : nullptr;
    setShown(_topButtons, "PartyTicketNewRequests", false);
    // 2.
    _partyState = rewards > 0 ? PARTY_REWARD_STATE : party ? PARTY_PREFERENCE_STATE : PARTY_DEFAULT_STATE;
    // Rewards outrank an open party: with 2 rewards and an open party the state is the reward one,
    // and the party shows after the rewards are claimed. The branches below set the visibility of
    // all three buttons, so the former state does not matter.
    auto reward = _topButtons->getDescendantAs<MovieClip>(REWARD_BUTTON);
    if (_partyState == PARTY_DEFAULT_STATE) {
        setShown(_topButtons, "partyBtn", true);
        setShown(_topButtons, "partyNotificationBtn", false);
        if (reward) {
            reward->setVisible(false);
            // A hidden reward button is also stopped, so its clips do not keep animating out of
            // sight.
            ReflectionUtils::stopChildren(*reward);
        }
        _partyNotification->clear();
    } else if (_partyState == PARTY_PREFERENCE_STATE) {
        setShown(_topButtons, "partyNotificationBtn", true);
        // The party cannot be null here, because this state is chosen just when one was found.
        showPartyBadge(party->badgeId());
        setShown(_topButtons, "partyBtn", false);
        if (reward) {
            reward->setVisible(false);
            ReflectionUtils::stopChildren(*reward);
        }
        playPartyBadge(_partyState);
    } else {
        if (reward) {
            reward->setVisible(true);
            reward->play();
            // The sparkles are clips of their own, which were stopped along with the button's
            // other children and have to be started again by name.
            for (const char* sparkle : {"sparkle0", "sparkle1"})
                if (auto s = reward->getDescendantAs<MovieClip>(sparkle)) s->play();
        }
        setShown(_topButtons, "partyBtn", false);
        setShown(_topButtons, "partyNotificationBtn", false);
        playPartyBadge(_partyState);
    }
    // 3.
    cacheAsBitmapTopButtonIfNothingIsPlaying();
    checkPartyTip();
}

void HomeScreen::showPartyBadge(const std::string& badgeId) {
    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(_partyIcon);
    IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
    auto logMissing = [] {
        Logger::customError(ErrorType::ERROR_LOADING_BADGE, "Badge clip null in HomeScreen.onLoadedBadgeClip");
    };
    // A missing holder and a missing factory are logged as the same error as a badge that fails to
    // load; the rest of the party update goes on without the picture.
    if (!holder || !factory) {
        logMissing();
        return;
    }
    // The view is made once and kept; later calls just give it another badge.
    if (!_partyBadgeView) _partyBadgeView = factory->create(holder);
    if (!_partyBadgeView) {
        logMissing();
        return;
    }
    // The badge may fail after the screen has ended, and then nothing is logged.
    _partyBadgeView->setBadge(std::make_shared<PartyBadge>(badgeId, 0, 0, 0))->onError([alive = _life.guard(), logMissing] {
        if (!alive.expired()) logMissing();
    });
}

// --- Caching and the first-party tip

void HomeScreen::cacheAsBitmapTopButtonIfNothingIsPlaying() {
    // The row is cached as one bitmap just while it stands still. A playing badge or the animated
    // reward button would force that bitmap to be redrawn with the animation, so caching is off
    // for as long.
    const bool playing = _newNotification->isPlaying() || _shopNotification->isPlaying() || _partyNotification->isPlaying();
    auto reward = _topButtons->getDescendant(REWARD_BUTTON);
    const bool cache = !playing && (!reward || !reward->visible());
    // The last setting is remembered, so repeated updates with the same answer leave the clip
    // alone.
    if (_topButtonsCached == cache) return;
    _topButtonsCached = cache;
    _topButtons->setCacheAsBitmap(cache);
}

// The cheap checks come first, and any one of them ends the attempt. No harm comes from calling it
// often: updatePartyNotification does so at the end of each update.
void HomeScreen::checkPartyTip() {
    ScreenManager* screens = homeScreenTopBarScreenManager();
    // A party update can arrive while another screen is in front, and the tip must not open behind
    // it.
    if (!screens || screens->getCurrentScreen().get() != this) return;
    // removePartyTip leaves _partyTipShown set, so the tip does not come back after it has been
    // closed. A pending transition puts it off to a later update.
    if (_partyTip || _partyTipShown || _transition->isTransitionPending()) return;
    if (!UserCategory::isFTUEComplete() || hasPartyButtonHit()) return;
    // The limit itself is enough: with a minimum of 3, a user with 2 games is passed over and one
    // with 3 gets the tip.
    if (UserCounterController::instance().getCounterValue(PLAYED_COUNTER) < PARTY_TIP_MIN_GAMES) return;
    IPartyService* parties = IPartyService::installed();
    const std::shared_ptr<Party> party = parties ? parties->getOpenPartyImInterestedIn() : nullptr;
    if (!party) return;
    // The tip is created by its class name and given the party's name. The result is null if the
    // class is not registered or does not give a container.
    auto tip = std::dynamic_pointer_cast<DisplayObjectContainer>(ClassName::create(PARTY_TIP_CLASS, {Value(party->name())}));
    if (!tip) {
        Logger::warn("HomeScreen.checkPartyTip", "no class registered for PartyTipFirstTime");
        return;
    }
    // The tip has no controls: it lets every touch through, so the party button under it still
    // takes the tap that ends it.
    tip->setMouseEnabled(false);
    tip->setMouseChildren(false);
    // The pause is paired with the resume in removePartyTip, so there must be no way out of the
    // tip that goes round that method.
    _scrollController->pauseScrolling();
    addChild(tip);
    _carousel->stopAutoscroll();
    _partyTip = tip;
    _partyTipShown = true;
    // A tap anywhere closes it once what lies under it took the tap; the back key closes it too.
    // The stage hears taps from the next turn of the loop: the tap that brought home (a result's
    // home button, an interstitial's close) is still on its way up to the stage now.
    Loop::current().callLater(
        0,
        [this] {
            // The stage is looked up when the call runs, and may be gone by then. Both the delayed
            // call and the listener are tied to _partyTipLife, so closing the tip ends them
            // together, even if the call has not run yet.
            if (std::shared_ptr<Stage> s = UIUtils::stage())
                s->addEventListener(MouseEvent::CLICK, [this] { removePartyTip(); }, _partyTipLife);
        },
        _partyTipLife);
    // The callback is kept in a member because the same object is needed to unregister it.
    _partyTipBack = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { removePartyTip(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_partyTipBack);
}

void HomeScreen::removePartyTip() {
    // A tap and the back key can both lead here. The first call clears _partyTip, so a second one
    // returns before it could unregister or resume again.
    if (!_partyTip) return;
    // Ending this life first drops the stage listener, and the delayed call if it is still
    // waiting, before the tip is taken down.
    _partyTipLife.end();
    NativeApplicationBackButtonUtil::unregisterBackCallback(_partyTipBack);
    _partyTipBack.reset();
    UIUtils::removeFromParent(_partyTip);
    _partyTip.reset();
    _scrollController->resumeScrolling();
}

}  // namespace qx
