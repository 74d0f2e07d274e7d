// DailyBonusScreen: the reveal of today's card, the big-reward overlays and the day-28 offers,
// the buttons, the video offer, the claim or trade, the counters and the month completed.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/AdEvent.h"
#include "core/native/IVideoRewardManager.h"
#include "core/native/IVideoRewardService.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/VonoUtil.h"
#include "core/util/TimeUtil.h"
#include "dailyBonus/DailyBonusController.h"
#include "dailyBonus/MasteryBonusView.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "dailyBonus/views/CoinsDay7Overlay.h"
#include "dailyBonus/views/GoldRushOverlay.h"
#include "dailyBonus/views/LastDayBonusItemView.h"
#include "dailyBonus/views/LastDayBonusItemViewV2.h"
#include "dailyBonus/views/MasteryBadgeOverlay.h"
#include "dailyBonus/views/MasteryOfferOverlay.h"
#include "dailyBonus/views/PowerupsDay7Overlay.h"
#include "dailyBonus/views/SeventhDayBonusItemView.h"
#include "dailyBonus/views/SeventhDayBonusItemViewV2.h"
#include "dailyBonus/views/StreakBonusOverlay.h"
#include "dailyBonus/views/ThankYouBadgeOverlay.h"
#include "dailyBonus/views/ThirdDayBonusItemView.h"
#include "dailyBonus/views/TicketsDay7Overlay.h"
#include "dailyBonus/views/VipDay7Overlay.h"
#include "dailyBonus/views/VipMinutesOverlay.h"
#include "dailyBonus/views/VipOfferOverlay.h"
#include "party/hub/PartyTimeOverlay.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "server/IGameHost.h"
#include "server/IShopController.h"
#include "server/IDeviceConsentManager.h"
#include "server/ProfileService.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "server/UserStatusService.h"
#include "shop/vip/VipData.h"
#include "tracking/IPageTracking.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/DailyBonus7Overlay.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {

// Takes today's card from its reveal to the return to the month. showTodaysReward puts a reward
// overlay over the main clip, hands over to the surprise pick or turns the card in place, and
// showCollectButton then offers a video, a trade or a plain collect. The taps end in sendClaim,
// whose answer leads to showCounter and on to counterDone, which shows the month and folds the
// overlay away. _claimSent keeps a second claim from starting, and _overlay decides how the later
// animations run. Callbacks on futures test a life guard before they touch the screen, because
// answers can arrive after it has gone.
ScreenManager* screens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

void dailyBonusScreenClaimShowPart(const DisplayObjectPtr& object, bool visible) {
    if (object) object->setVisible(visible);
}

void setPartAlpha(const DisplayObjectPtr& object, double alpha) {
    if (object) object->setAlpha(alpha);
}

// Without a translation manager the key itself comes back, so a popup still has some text to show.
std::string translated(const std::string& key) {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key) : key;
}

// Sets the object and its children separately: a plain interactive object gets only the first
// switch, a container both, and null or any other object is left as it is.
void setEnabled(const DisplayObjectPtr& button, bool enabled) {
    if (auto touchable = std::dynamic_pointer_cast<InteractiveObject>(button)) touchable->setMouseEnabled(enabled);
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button)) container->setMouseChildren(enabled);
}

// Null when the button is null or is not a container.
std::shared_ptr<TextField> labelOf(const DisplayObjectPtr& button) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
    return container ? container->getDescendantAs<TextField>("text") : nullptr;
}

// TYPE_VIP, TYPE_STREAK and the badge types are not in the list, so for them showCollectButton
// does not lead to the double offer.
bool isDoubleable(const std::string& type) {
    for (const char* kind : {DailyBonusItem::TYPE_COINS, DailyBonusItem::TYPE_TICKETS, DailyBonusItem::TYPE_PARTY_TIME,
                             DailyBonusItem::TYPE_GOLD_RUSH, DailyBonusItem::TYPE_VIP_MINUTES, DailyBonusItem::TYPE_POWERUPS})
        if (type == kind) return true;
    return false;
}

// Goes by the class of the card's view, not by its day or reward, so such a card gets an overlay
// even when its reward is an ordinary one such as coins.
bool isBigRewardView(const IDailyBonusItemViewPtr& view) {
    return std::dynamic_pointer_cast<SeventhDayBonusItemView>(view) ||
           std::dynamic_pointer_cast<SeventhDayBonusItemViewV2>(view) ||
           std::dynamic_pointer_cast<LastDayBonusItemView>(view) || std::dynamic_pointer_cast<LastDayBonusItemViewV2>(view);
}

// Empty when there is no profile or the profile has no VIP data. balanceOf reads it before the
// claim and showCounter after it, so both figures of the VIP animation are worked out in the same
// way.
std::optional<double> vipEndMs() {
    const auto me = ProfileService::me();
    return me && me->vip() ? me->vip()->endDate() : std::nullopt;
}

// The texts of the video offer by action.
const char* readyKey(const std::string& action) {
    if (action == DailyBonusScreen::ACTION_TYPE_REDO) return "REDO";
    if (action == DailyBonusScreen::ACTION_TYPE_REVIVE) return "REVIVE";
    return "CLAIM_DOUBLE";
}
// Declining a double or a redo still means taking the reward as it stands, hence COLLECT; only
// declining a revive has its own text.
const char* declineKey(const std::string& action) {
    return action == DailyBonusScreen::ACTION_TYPE_REVIVE ? "DONT_REVIVE" : "COLLECT";
}

}  // namespace

// Null when the registry, the video service or its manager is absent. updateVideoButton then shows
// the no-video form, and playRewardedVideo treats it as a failed video.
IVideoRewardManager* DailyBonusScreen::videoManager() {
    auto registry = NativeServiceRegistry::instance();
    return registry && registry->videoService() ? registry->videoService()->videoRewardManager() : nullptr;
}

// The connection is held in _footerTaps, so the tap lasts until clearFooterTaps, and the life
// token ties it to the screen as well. A second call for the same button without clearing in
// between stores a second connection.
void DailyBonusScreen::onTap(const DisplayObjectPtr& button, std::function<void()> fn) {
    if (!button) return;
    _footerTaps.emplace_back(button->addEventListener(MouseEvent::CLICK, std::move(fn), _life));
}

// The video button and the large button keep their connections in members of their own, so
// emptying the vector alone would leave those two live.
void DailyBonusScreen::clearFooterTaps() {
    _footerTaps.clear();
    _videoTap.disconnect();
    _buttonTap.disconnect();
}

// Starts the footer just below the visible height and lets it come to rest 10 units above the
// bottom edge. With _scaledHeight 1000 and a footer 120 high, y runs from 1000 to 870. Null is
// accepted, so showCollectButton can pass on whatever it found.
void DailyBonusScreen::slideUp(const DisplayObjectPtr& footer) {
    if (!footer) return;
    footer->setVisible(true);
    footer->setY(_scaledHeight);
    Tween::to(footer, FADE_SECONDS, {{"y", _scaledHeight - footer->height() - 10}},
              {.ease = "customBounce", .owner = _life.guard()});
}

// --- The reveal

void DailyBonusScreen::showTodaysReward() {
    // This can run twice for the same card: after a declined offer waitForOfferAnswer calls it
    // again while the offer is still in _overlay, and showOverlay relies on finding it there.
    if (!_startingView || !_bonusToCollect || gone()) return;
    dailyBonusScreenClaimShowPart(part("nextReward"), false);
    const Guard alive = _life.guard();
    const std::string type = _bonusToCollect->reward()->type();
    // Gold rush, party time and VIP minutes get an overlay on any day; other rewards only when the
    // card's view is one of the seventh-day or last-day kinds.
    if (isBigRewardView(_startingView) || type == DailyBonusItem::TYPE_GOLD_RUSH ||
        type == DailyBonusItem::TYPE_PARTY_TIME || type == DailyBonusItem::TYPE_VIP_MINUTES) {
        showOverlay();
        // An offer brings no buttons until the player has answered it. Any other overlay, and also
        // the case where none could be made, gets the buttons after BUTTONS_DELAY, so the claim
        // stays reachable.
        if (auto offer = std::dynamic_pointer_cast<DailyBonusOfferOverlay>(_overlay))
            waitForOfferAnswer(offer, std::dynamic_pointer_cast<VipOfferOverlay>(offer) != nullptr);
        else
            Tween::delayedCall(BUTTONS_DELAY, [this] { showCollectButton(); }, {.owner = alive});
        // With an overlay the label, the reward text and the mask take their final state at once;
        // the timed fades further down belong to a card that turns in place.
        setPartAlpha(part("dayText"), 0);
        if (auto reward = part("dayRewardText")) {
            reward->setVisible(true);
            reward->setAlpha(1);
        }
        setPartAlpha(part("fullMonth.fakeAlphaMask"), 1);
        return;
    }
    // The surprise pick brings its own cards and buttons, so this branch leaves before the flip.
    // After a missed day the revive animation has to finish first, and the true argument tells
    // prepareThirdDay that it follows a revive.
    if (std::dynamic_pointer_cast<ThirdDayBonusItemView>(_startingView)) {
        if (_missedDayOverlay) {
            animateMissedDay()->onSuccess([this, alive] {
                // The guard is tested first because gone() reads members, which must not be
                // touched once the screen has been destroyed.
                if (!alive.expired() && !gone()) prepareThirdDay(true);
            });
        } else {
            prepareThirdDay(false);
        }
        return;
    }
    // The fades overlap the flip that starts at 1.5 s: the day label is out by 1.25 + 0.4 = 1.65
    // s, and the reward text and the mask are fully in by 1.25 + 0.8 = 2.05 s.
    if (auto label = part("dayText")) Tween::to(label, 0.4, {{"alpha", 0}}, {.delay = 1.25, .owner = alive});
    if (auto reward = part("dayRewardText")) {
        reward->setVisible(true);
        reward->setAlpha(0);
        Tween::to(reward, FADE_SECONDS, {{"alpha", 1}}, {.delay = 1.25, .ease = "strongIn", .owner = alive});
    }
    if (auto mask = part("fullMonth.fakeAlphaMask"))
        Tween::to(mask, FADE_SECONDS, {{"alpha", 1}}, {.delay = 1.25, .owner = alive});
    // After a missed day the revive animation takes the place of the flip, and the buttons wait
    // for its success. Returning here keeps the card from being turned a second time.
    if (_missedDayOverlay) {
        animateMissedDay()->onSuccess([this, alive] {
            if (!alive.expired() && !gone()) showCollectButton();
        });
        return;
    }
    // Moves the card to the top of the month's children so that its neighbours do not cover it
    // while it turns.
    if (auto month = std::dynamic_pointer_cast<DisplayObjectContainer>(part("fullMonth")); month && _startingView->clip())
        month->setChildIndex(_startingView->clip(), month->numChildren() - 1);
    Tween::delayedCall(1.5, [this, alive] {
        // The starting view is looked at again because 1.5 s have passed since the check at the
        // top, and the screen may have begun to leave in the meantime.
        if (gone() || !_startingView) return;
        _startingView->doFlipAnimation()->onSuccess([this, alive] {
            if (!alive.expired() && !gone()) showCollectButton();
        });
    }, {.owner = alive});
}

// --- Overlays

std::shared_ptr<DailyBonus7Overlay> DailyBonusScreen::makeOverlay(bool replacedOffer) const {
    // Needs _bonusToCollect to be set, which showTodaysReward has checked. The reward's type picks
    // the overlay, and a type with no branch gives null, which showOverlay accepts.
    const DailyBonusItemPtr& item = _bonusToCollect;
    const std::string type = item->reward()->type();
    if (type == DailyBonusItem::TYPE_COINS) return std::make_shared<CoinsDay7Overlay>(item);
    if (type == DailyBonusItem::TYPE_VIP) return std::make_shared<VipDay7Overlay>(item);
    if (type == DailyBonusItem::TYPE_TICKETS) return std::make_shared<TicketsDay7Overlay>(item);
    if (type == DailyBonusItem::TYPE_POWERUPS) return std::make_shared<PowerupsDay7Overlay>(item);
    if (type == DailyBonusItem::TYPE_STREAK) {
        // The streak overlay is told how much room the footer takes plus 30 units: 150 for a
        // footer 120 high, 30 when there is no footer.
        const auto footer = part("footerButtons");
        return std::make_shared<StreakBonusOverlay>(item, (footer ? footer->height() : 0) + 30);
    }
    if (type == DailyBonusItem::TYPE_THANK_YOU_BADGE) return std::make_shared<ThankYouBadgeOverlay>(item);
    if (type == DailyBonusItem::TYPE_MASTERY_BADGE) return std::make_shared<MasteryBadgeOverlay>(item);
    if (type == DailyBonusItem::TYPE_PARTY_TIME) return std::make_shared<PartyTimeOverlay>(item);
    if (type == DailyBonusItem::TYPE_GOLD_RUSH) return std::make_shared<GoldRushOverlay>(item);
    if (type == DailyBonusItem::TYPE_VIP_MINUTES) {
        // On the last day of the month VIP minutes first come as an offer: the mastery one for a
        // player at tier 6, the VIP one for other tiers or without a user. replacedOffer is true
        // once an offer has been declined; without it the second pass would show the same offer
        // again instead of the minutes.
        if (item->dayIndex() == DailyBonus::DAYS_IN_MONTH - 1 && !replacedOffer) {
            const auto& user = SessionProxy::instance().currentUser();
            if (user && user->masteryBonusTier() == 6) return std::make_shared<MasteryOfferOverlay>(item);
            return std::make_shared<VipOfferOverlay>(item);
        }
        return std::make_shared<VipMinutesOverlay>(item);
    }
    return nullptr;
}

// _overlay is cleared only after the removal, so the raw pointer passed to removeChild is still
// valid. The safe-area bands take their colours from the overlay's picture, so they are hidden
// together with it.
void DailyBonusScreen::dropOverlay() {
    if (!_overlay) return;
    _overlay->destroy();
    if (DisplayObjectContainer* parent = _overlay->parent()) parent->removeChild(_overlay.get());
    _overlay = nullptr;
    hideSafeAreaBands();
}

void DailyBonusScreen::showOverlay() {
    // Has to be read before dropOverlay, which clears _overlay and with it the only sign that an
    // offer was just declined.
    const bool replacedOffer = std::dynamic_pointer_cast<DailyBonusOfferOverlay>(_overlay) != nullptr;
    dropOverlay();
    _overlay = makeOverlay(replacedOffer);
    if (!_overlay) return;
    // Finds the lowest of the four footers so that the overlay goes in beneath all of them and the
    // buttons stay on top. With 12 children and footers at 8, 9 and 11 the index is 8; with no
    // footer found it stays 12, which is the top.
    int index = _main->numChildren();
    for (const char* name : {"reviveFooter", "footerButtons", "claim2xFooter", "collectButton"})
        if (auto footer = part(name)) index = std::min(index, _main->getChildIndex(footer));
    _main->addChildAt(_overlay, index);
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addSafeAreaBands(std::dynamic_pointer_cast<StreakBonusOverlay>(_overlay) != nullptr);
    UIUtils::playSound(SoundBundler::RevealBonus7thDay);
}

// Fills the safe-area strips with the colour found at the overlay's edge. The main clip is drawn
// into a bitmap and sampled near the left side, so the overlay must already be a child of _main,
// as showOverlay sees to.
void DailyBonusScreen::addSafeAreaBands(bool bottomToo) {
    hideSafeAreaBands();
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
    const auto& clip = _overlay->clip();
    // At least 2 by 2 pixels, so that the samples at (1, 1) and (1, height - 1) lie inside the
    // bitmap even when the clip measures next to nothing.
    const int width = std::max(2, static_cast<int>(std::lround(clip ? clip->width() : UIUtils::stageWidth())));
    const int height = std::max(2, static_cast<int>(std::lround((clip ? clip->height() : UIUtils::stageHeight()) - top - bottom)));
    BitmapData picture(width, height, false);
    picture.draw(*_main);
    auto band = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), top, picture.getPixel(1, 1) & 0xFFFFFF);
    addChild(band);
    _safeAreaBands.push_back(band);
    if (bottomToo) {
        // The lower band reaches 18 units above the bottom offset: an offset of 34 gives a band 52
        // high that ends at the stage's bottom edge.
        const double tall = bottom + 18;
        auto low = UIUtils::createIPhoneXPaddingShape(UIUtils::stageHeight() - tall, UIUtils::stageWidth(), tall,
                                                      picture.getPixel(1, height - 1) & 0xFFFFFF);
        addChild(low);
        _safeAreaBands.push_back(low);
    }
}

// Only turns the bands invisible and keeps them in the vector, so a call with no bands, or with
// bands already hidden, changes nothing.
void DailyBonusScreen::hideSafeAreaBands() {
    for (const auto& band : _safeAreaBands) band->setVisible(false);
}

void DailyBonusScreen::waitForOfferAnswer(const std::shared_ptr<DailyBonusOfferOverlay>& offer, bool vipOffer) {
    const Guard alive = _life.guard();
    // The callbacks hold the offer weakly, since the offer owns the future and a strong copy
    // inside its callbacks would make a cycle. Comparing it with _overlay drops an answer that
    // arrives after another overlay has taken the offer's place.
    const std::weak_ptr<DailyBonusOfferOverlay> weak = offer;
    offer->doneFuture->onSuccess([this, alive, weak] {
        if (alive.expired() || gone() || weak.lock() != _overlay) return;
        // Accepting the offer sends no claim here: the overlay goes and the VIP shop opens in its
        // place.
        dropOverlay();
        if (IShopController* shop = IShopController::installed()) shop->openVipShop(TRACKING_NAME, true, true);
    });
    offer->doneFuture->onError([this, alive, weak, vipOffer](const Value&) {
        if (alive.expired() || gone() || weak.lock() != _overlay) return;
        // A missing screen manager is turned into a failed popup, so the step after the popup is
        // written once and does not depend on whether one could be shown.
        ScreenManager* manager = screens();
        FuturePtr popup = !manager   ? Future::failed(Value("no screen manager"))
                          : vipOffer ? manager->showDeclineVipOfferPopUp()
                                     : manager->showDeclineMasteryOfferPopUp();
        popup->onResult([this, alive] {
            // Tests _destroyed and not gone(), because a screen that is only leaving still has to
            // drop its overlay in the else branch.
            if (alive.expired() || _destroyed) return;
            ScreenManager* current = screens();
            const auto page = current ? std::dynamic_pointer_cast<IPageTracking>(current->getCurrentScreen()) : nullptr;
            // The popup may have taken the player elsewhere, so the reveal is repeated only while
            // the current screen still carries this tracking name. The declined offer stays in
            // _overlay until then; showOverlay reads it and picks the VIP minutes instead.
            if (!_leaving && page && page->getTrackingName() == TRACKING_NAME)
                showTodaysReward();
            else
                dropOverlay();
        });
    });
}

// --- The buttons

void DailyBonusScreen::showCollectButton(bool forceCollect) {
    // The order of the choices matters: a doubleable reward without a redo gets the double offer,
    // a card with a redo reward gets the redo buttons, a trade value gets the two-button footer,
    // and the rest get the large button. forceCollect skips the first two, which is how a failed
    // video ends in a plain collect.
    if (gone() || !_bonusToCollect || _claimSent) return;
    const auto& item = _bonusToCollect;
    const bool redo = item->redoReward() != nullptr;
    if (!forceCollect && !redo && isDoubleable(item->reward()->type())) {
        showDoubleRewardButtons();
        return;
    }
    if (!forceCollect && redo) {
        // Once the amount has been doubled the redo is no longer offered, and the card goes on to
        // the trade or the large button.
        if (!_doubleAmount) {
            showRedoPickButtons();
            return;
        }
    }
    DisplayObjectPtr shown;
    if (item->tradeValue() != 0) {
        auto footer = clipPart("footerButtons");
        if (footer) {
            auto trade = footer->getChildByName("tradeButton");
            auto collect = footer->getChildByName("collectButton");
            setKey(labelOf(trade), "DAILYBONUS_TRADE_FOR");
            if (auto value = footer->getDescendantAs<TextField>("tradeButton.valueText"))
                value->setText(UIUtils::getFormattedNumber(item->tradeValue()));
            setKey(labelOf(collect), "LEAGUE_POPUP_COLLECT");
            onTap(trade, [this] { tradeClicked(); });
            onTap(collect, [this] { collectClicked(); });
            shown = footer;
        }
    }
    // Reached without a trade value, and also when the trade footer's clip is missing, so the
    // reward can still be collected. The mode is set before applyButtonMode because the text and
    // the tap are derived from it.
    if (!shown && _collectButton) {
        _collectButtonMode = COLLECT_BUTTON_COLLECT;
        applyButtonMode();
        if (_collectButton->alpha() < 1) _collectButton->setAlpha(1);
        shown = _collectButton;
    }
    slideUp(shown);
}

void DailyBonusScreen::showDoubleRewardButtons() {
    // The other button groups are hidden first so that only one set of buttons is on screen.
    dailyBonusScreenClaimShowPart(_collectButton, false);
    dailyBonusScreenClaimShowPart(part("reviveFooter"), false);
    dailyBonusScreenClaimShowPart(part("footerButtons"), false);
    auto footer = clipPart("claim2xFooter");
    if (!footer) return;
    slideUp(footer);
    auto collect = footer->getChildByName("collectButton");
    auto video = footer->getChildByName("videoButton");
    onTap(collect, [this] { collectClicked(); });
    // Held apart from _footerTaps because the video tap is dropped or replaced on its own, by
    // showNoVideoForm and playRewardedVideo, while the collect button keeps its tap.
    _videoTap = video ? video->addEventListener(MouseEvent::CLICK, [this] {
        track("click", "video double");
        playRewardedVideo(VideoStep::Double);
    }, _life) : Connection();
    // Comes after the tap is connected: with no video to be had, this call goes straight to
    // showNoVideoForm, which puts another action on the button, and a later assignment would
    // overwrite it.
    updateVideoButton(ACTION_TYPE_DOUBLE, collect, video);
}

// --- The video offer

void DailyBonusScreen::trackVideo(const std::string& interaction) {
    // Reports under _videoAction, so that member has to be set before any step of the offer is
    // tracked.
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::REWARDED_VIDEO, _videoAction, interaction);
}

void DailyBonusScreen::updateVideoButton(const std::string& action, const DisplayObjectPtr& declineButton,
                                         const DisplayObjectPtr& acceptButton) {
    if (gone()) return;
    // The action and both buttons are remembered because the load events and the timeout arrive
    // without them. The alpha goes back to 1 since an earlier showNoVideoForm may have dimmed the
    // button to 0.5.
    _videoAction = action;
    _videoDecline = declineButton;
    _videoAccept = acceptButton;
    setPartAlpha(declineButton, 1);
    setPartAlpha(acceptButton, 1);
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    if (consent && consent->isDeviceLocationInEU() && !UserStatusService::getDidAcceptGDPRAds()) {
        // No video before the player agrees.
        setEnabled(acceptButton, false);
        // The accept button stays disabled until the popup is answered. Without a consent manager
        // the question is skipped altogether.
        ScreenManager* manager = screens();
        FuturePtr popup = manager ? manager->showGDPRAdConsentPopUp(true) : Future::failed(Value("no screen manager"));
        const Guard alive = _life.guard();
        // A popup that cannot be shown settles at once: the offer then has no video.
        if (popup->isComplete()) {
            showNoVideoForm();
            return;
        }
        // Agreement runs the whole method again, so the stored consent is read afresh before a
        // video is looked for. A refusal ends in the no-video form.
        popup->onSuccess([this, alive, action, declineButton, acceptButton] {
            if (!alive.expired() && !gone()) updateVideoButton(action, declineButton, acceptButton);
        });
        popup->onError([this, alive](const Value&) {
            if (!alive.expired() && !gone()) showNoVideoForm();
        });
        return;
    }
    if (auto label = labelOf(declineButton)) {
        setKey(label, declineKey(action));
        TranslationManager::adjustLocalizedTextfield(label, true);
    }
    setEnabled(declineButton, true);
    IVideoRewardManager* manager = videoManager();
    if (!manager) {
        trackVideo("load_failed");
        showNoVideoForm();
        return;
    }
    auto accept = labelOf(acceptButton);
    // A video that is already loaded makes the button live at once; no timer or load listener is
    // needed.
    if (manager->hasFill()) {
        trackVideo("displayed");
        setKey(accept, readyKey(action));
        TranslationManager::adjustLocalizedTextfield(accept, true);
        setEnabled(acceptButton, true);
        return;
    }
    // A load that was already under way is not asked for again; its success or failure event
    // serves this offer too.
    const bool running = manager->isLoading();
    // The wait is shown and timed before the load is asked for: a load refused within the call
    // ends the wait at once, and nothing after it writes the wait again.
    setKey(accept, "LOADING_DATA");
    TranslationManager::adjustLocalizedTextfield(accept, true);
    setEnabled(acceptButton, false);
    _videoTimeout.cancel();
    // Three things can end the wait: success, failure or 10 seconds without either. The first to
    // come calls onVideoLoadEnded, which calls off the other two, so one offer is settled once.
    _videoTimeout = Loop::current().setTimeout(VIDEO_LOAD_TIMEOUT_MS, [this] { onVideoLoadEnded(false, true); });
    _loadSuccess = manager->addEventListener(AdEvent::LOAD_SUCCESS, [this] { onVideoLoadEnded(true, false); }, _life);
    _loadFailure = manager->addEventListener(AdEvent::LOAD_FAILURE, [this] { onVideoLoadEnded(false, false); }, _life);
    if (!running) manager->loadRewardVideo();
}

void DailyBonusScreen::stopVideoWait() {
    // Harmless when no wait is running, which matters because a failed load passes through here
    // twice: from onVideoLoadEnded and again from showNoVideoForm.
    _videoTimeout.cancel();
    _loadSuccess.disconnect();
    _loadFailure.disconnect();
}

void DailyBonusScreen::onVideoLoadEnded(bool success, bool timedOut) {
    // The wait is stopped before the check for a leaving screen, so the timer and the listeners
    // end in either case.
    stopVideoWait();
    if (gone()) return;
    if (success) {
        auto accept = labelOf(_videoAccept);
        setKey(accept, readyKey(_videoAction));
        TranslationManager::adjustLocalizedTextfield(accept, true);
        setEnabled(_videoAccept, true);
        trackVideo("displayed");
        return;
    }
    trackVideo(timedOut ? "load_timeout" : "load_failed");
    showNoVideoForm();
}

void DailyBonusScreen::showNoVideoForm() {
    stopVideoWait();
    if (!_videoAccept) return;
    // The tap that would play a video goes first; otherwise the button would keep it beside the
    // new action.
    _videoTap.disconnect();
    auto accept = labelOf(_videoAccept);
    // With no video a revive is given free: the button changes its text and tap, and
    // _rewardedRevive is set although nothing was watched, so the claim carries it. For double and
    // redo the button is dimmed but still takes taps, and each tap explains through a popup that
    // there is no video.
    if (_videoAction == ACTION_TYPE_REVIVE) {
        _rewardedRevive = true;
        setKey(accept, "DAILYBONUS_FREE_REVIVE");
        _videoTap = _videoAccept->addEventListener(MouseEvent::CLICK, [this] { onFreeReviveClicked(); }, _life);
    } else {
        setKey(accept, "NO_VIDEO");
        _videoAccept->setAlpha(0.5);
        _videoTap = _videoAccept->addEventListener(MouseEvent::CLICK, [] {
            if (ScreenManager* manager = screens()) manager->showNoDailyBonusVideosPopUp();
        }, _life);
    }
    TranslationManager::adjustLocalizedTextfield(accept, true);
    // The button may have been disabled by the consent question or the loading wait, so it is
    // switched on again whatever the action.
    setEnabled(_videoAccept, true);
}

void DailyBonusScreen::playRewardedVideo(VideoStep step) {
    if (gone() || _claimSent) return;
    _videoAction = step == VideoStep::Double ? ACTION_TYPE_DOUBLE : step == VideoStep::Redo ? ACTION_TYPE_REDO : ACTION_TYPE_REVIVE;
    // One video at a time: the button takes taps again only through a new offer.
    _videoTap.disconnect();
    IVideoRewardManager* manager = videoManager();
    // A missing manager becomes a failed future and shares the error path, with its popup and its
    // way on without a video.
    FuturePtr played = manager ? manager->playVideo() : Future::failed(Value("no rewarded video"));
    const Guard alive = _life.guard();
    played->onSuccess([this, alive, step] {
        if (alive.expired() || gone()) return;
        IVideoRewardManager* current = videoManager();
        // Success can arrive while the ad still covers the screen. The step then waits for the ad
        // to close, so that its animations are not played unseen; with no ad showing it runs at
        // once.
        if (current && current->isAdShowing()) {
            _adClosed = current->addEventListener(AdEvent::AD_WAS_CLOSED, [this, step] {
                _adClosed.disconnect();
                if (!gone()) afterVideo(step);
            }, _life);
            return;
        }
        afterVideo(step);
    });
    played->onError([this, alive, step](const Value&) {
        if (alive.expired() || gone()) return;
        trackVideo("errored");
        if (ScreenManager* screensNow = screens())
            screensNow->showErrorPopup(translated("REWARDED_VIDEO_ERROR_TITLE"), translated("SOMETHING_WENT_WRONG"));
        // Both video footers and their taps are cleared before the replacement is shown. A failed
        // revive video turns into the free revive, and a failed double or redo into a plain
        // collect, where the true argument stops the same video offer from coming back.
        dailyBonusScreenClaimShowPart(part("claim2xFooter"), false);
        dailyBonusScreenClaimShowPart(part("reviveFooter"), false);
        clearFooterTaps();
        if (step == VideoStep::Revive) {
            _rewardedRevive = true;
            showFreeReviveButton();
        } else {
            showCollectButton(true);
        }
    });
}

void DailyBonusScreen::afterVideo(VideoStep step) {
    trackVideo("completed");
    // Done before the step, because the steps continue the claim or put up controls of their own,
    // and the old taps must not answer beside them.
    clearFooterTaps();
    if (step == VideoStep::Double)
        doDoubleReward();
    else if (step == VideoStep::Redo)
        doRedoPick();
    else
        doRewardedVideoRevive();
}

void DailyBonusScreen::doDoubleReward() {
    dailyBonusScreenClaimShowPart(part("reviveFooter"), false);
    dailyBonusScreenClaimShowPart(_collectButton, false);
    // The reward itself is doubled before the claim goes out, since the card, the overlay and
    // later the counter read its amount: 50 coins become 100, and a balance of 200 then counts up
    // to 300. _doubleAmount passes the doubling on to claimBonus.
    _doubleAmount = true;
    const auto& reward = _bonusToCollect->reward();
    reward->setAmount(reward->amount() * 2);
    reward->setDouble(true);
    if (_startingView) _startingView->updateTextTitle();
    if (_overlay) _overlay->updateAmount();
    track("success", "double");
    collectClicked();
}

// --- Collect and trade

void DailyBonusScreen::collectClicked() {
    // Taps, a finished video and a repeated call all meet here, and only the first one gets past
    // the checks. The taps are removed before anything else so that no second button can answer.
    if (gone() || _claimSent || !_bonusToCollect) return;
    clearFooterTaps();
    // A surprise pick has to put the picked card in the calendar before the claim. The zoom is
    // left out when the reward was doubled.
    if (_bonusToCollect->redoReward()) endPick(!_doubleAmount);
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    for (const char* name : {"reviveFooter", "claim2xFooter", "footerButtons"}) dailyBonusScreenClaimShowPart(part(name), false);
    track("click", "collect");
    sendClaim(false);
}

void DailyBonusScreen::tradeClicked() {
    if (gone() || _claimSent || !_bonusToCollect) return;
    track("click", ("trade " + _bonusToCollect->reward()->type()).c_str());
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    clearFooterTaps();
    // Sends the same claim with the trade flag, which changes the currency counted and leaves
    // revive and doubling out.
    sendClaim(true);
}

// The balance from which the counter starts. Without a user the currencies count as 0, VIP is
// measured in whole days or minutes left, and a type with no balance returns the current
// _startingAmount, so sendClaim leaves it unchanged.
int DailyBonusScreen::balanceOf(const std::string& type) const {
    const auto& user = SessionProxy::instance().currentUser();
    if (type == DailyBonusItem::TYPE_COINS) return user ? user->cash() : 0;
    if (type == DailyBonusItem::TYPE_POWERUPS) return user ? user->powerups() : 0;
    if (type == DailyBonusItem::TYPE_TICKETS) return user ? user->tickets() : 0;
    if (type == DailyBonusItem::TYPE_VIP) return static_cast<int>(VonoUtil::getRemainingVipDays(vipEndMs()));
    if (type == DailyBonusItem::TYPE_VIP_MINUTES) return static_cast<int>(VonoUtil::getRemainingVipMinutes(vipEndMs()));
    return _startingAmount;
}

// Callers must have checked _claimSent and _bonusToCollect, since the reward is used here without
// a test.
void DailyBonusScreen::sendClaim(bool trade) {
    DailyBonusController* controller = DailyBonusController::instance();
    // Set before the request goes out, so a tap or a video that comes while the answer is pending
    // is turned away by the checks in showCollectButton, playRewardedVideo, collectClicked and
    // tradeClicked.
    _claimSent = true;
    if (ScreenManager* manager = screens()) manager->showLoadingScreen();
    dailyBonusScreenClaimShowPart(_collectButton, false);
    FuturePtr prepared = Future::completed();
    // The overlay gets ready while the claim is on its way, so the two overlap. Without an overlay
    // the future is complete from the start. The VIP flag stores the server time, and only when
    // the VIP days are taken and not traded.
    if (_overlay) {
        if (!trade && std::dynamic_pointer_cast<VipDay7Overlay>(_overlay))
            UserFlagsController::instance().setFlag(VIP_DAY_AWARDED_FLAG, Value(TimeUtil::serverTime()));
        prepared = _overlay->prepareForCoinsAnimation();
    }
    const auto& reward = _bonusToCollect->reward();
    // The type as it is now, whatever the claim does to the player's VIP state.
    reward->setType(reward->type());
    // A trade grants the trade's currency: its counter starts from that balance.
    _startingAmount = balanceOf(trade ? _bonusToCollect->tradeCurrency() : reward->type());
    // The balance has been read by now, because after the claim it could already include the
    // reward. A trade sends false for both the revive and the doubling, whatever the player did
    // before.
    FuturePtr claim = controller ? controller->claimBonus(_bonusToCollect, trade, trade ? false : _rewardedRevive,
                                                          trade ? false : _doubleAmount)
                                 : Future::failed(Value("no daily bonus controller"));
    const Guard alive = _life.guard();
    claim->onSuccess([this, alive, trade, prepared] {
        // Only _destroyed is tested, not leaving: the reward has been granted, and _awarded has to
        // say so even while the screen is on its way out.
        if (alive.expired() || _destroyed) return;
        _awarded = true;
        dailyBonusScreenClaimShowPart(part("footerButtons"), false);
        dailyBonusScreenClaimShowPart(_collectButton, false);
        if (trade && _startingView) _startingView->updateItem();
        if (ScreenManager* manager = screens()) manager->removeLoadingScreen();
        // Three ways lead to the counter: at once without an overlay, after the overlay's own
        // animation for a trade, and otherwise once the preparation started in sendClaim has
        // settled, with either result.
        if (!_overlay) {
            showCounter();
        } else if (trade) {
            _overlay->showTradeAnimation([this, alive] {
                if (!alive.expired() && !_destroyed) showCounter();
            });
        } else {
            prepared->onResult([this, alive] {
                if (!alive.expired() && !_destroyed) showCounter();
            });
        }
    });
    claim->onError([this, alive](const Value& error) {
        if (!alive.expired() && !_destroyed) onClaimRefused(error);
    });
}

void DailyBonusScreen::onClaimRefused(const Value& error) {
    if (ScreenManager* manager = screens()) manager->removeLoadingScreen();
    IGameHost* host = IGameHost::installed();
    // The code is for the log, not for the player.
    Logger::warn("DailyBonusScreen", "claim refused: " + ServerError::textOf(error));
    FuturePtr popup = host ? host->showServerErrorPopup("") : Future::failed(Value("no game"));
    const Guard alive = _life.guard();
    popup->onResult([this, alive] {
        // A refused claim is not offered again on this screen; closing the popup leads back,
        // unless the screen is already leaving.
        if (!alive.expired() && !_destroyed && !_leaving) goBack();
    });
}

// --- Counters

void DailyBonusScreen::showCounter() {
    dailyBonusScreenClaimShowPart(_collectButton, false);
    if (_overlay) _overlay->hideStuffForAnimation();
    const Guard alive = _life.guard();
    const auto& reward = _bonusToCollect->reward();
    const std::string type = reward->type();
    // A null counterName marks a reward without a currency counter and sends it on to the VIP
    // animation or straight to counterDone.
    const char* counterName = nullptr;
    const char* valueName = "cashValue";
    const char* icon = nullptr;
    double seconds = 0.75;
    if (type == DailyBonusItem::TYPE_COINS) {
        counterName = "coins";
        icon = "DailyBonusAnimatedCoin";
        seconds = 1;
    } else if (type == DailyBonusItem::TYPE_POWERUPS) {
        counterName = "powerUps";
        icon = "DailyBonusAnimatedPowerup";
    } else if (type == DailyBonusItem::TYPE_TICKETS) {
        counterName = "tickets";
        valueName = "numTicketsText";
        icon = "DailyBonusAnimatedTicket";
    }
    if (counterName) {
        auto counter = clipPart(counterName);
        if (counter) {
            counter->setVisible(true);
            if (auto field = counter->getDescendantAs<TextField>(valueName)) {
                field->setText(UIUtils::getFormattedNumber(_startingAmount));
                TranslationManager::adjustLocalizedTextfield(field, true);
                _counter = TextNumberAnimator::create(field, _startingAmount, {}, true);
                // Counts from the balance read before the claim, not from the player's present
                // one: a start of 120 and a reward of 30 end at 150.
                _counter->animateTo(_startingAmount + reward->amount(), seconds);
            }
            animateIcons(reward->amount(), counter, icon);
        }
        // Comes after a fixed 2 seconds even if the counter's clip is missing, so the sequence
        // cannot stall. That is long enough for the icons: the seventh starts at 6 × 0.15 = 0.9 s
        // and lands at 1.65 s.
        Tween::delayedCall(COUNTER_SECONDS, [this] { counterDone(); }, {.owner = alive});
        return;
    }
    if (type == DailyBonusItem::TYPE_VIP || type == DailyBonusItem::TYPE_VIP_MINUTES) {
        if (auto vip = clipPart("vipAnimation")) {
            vip->setVisible(true);
            if (auto picture = vip->getChildByName("picture")) ProfilePicture::replaceMyPicture(picture, std::string("normal"));
            // Less than one day or minute left before the claim counts as new VIP, which needs no
            // figures.
            if (_startingAmount < 1) {
                vip->gotoAndPlay("newVIP");
            } else {
                vip->gotoAndPlay("alreadyVIP");
                const bool minutes = type == DailyBonusItem::TYPE_VIP_MINUTES;
                // The second figure is read again from the profile's end date and not added up, so
                // it shows what the player really has after the claim.
                const int now = minutes ? static_cast<int>(VonoUtil::getRemainingVipMinutes(vipEndMs()))
                                        : static_cast<int>(VonoUtil::getRemainingVipDays(vipEndMs()));
                auto before = vip->getDescendantAs<TextField>("days.player");
                auto after = vip->getDescendantAs<TextField>("addedDays.player");
                if (minutes) {
                    setKey(before, "NB_MINS", Value::object({{"nb", Value(_startingAmount)}}));
                    setKey(after, "NB_MINS", Value::object({{"nb", Value(now)}}));
                } else {
                    if (_startingAmount == 1)
                        setKey(before, "VIP_DURATION_ONE_DAY");
                    else
                        setKey(before, "VIP_DURATION_DAYS", Value::object({{"amount", Value(_startingAmount)}}));
                    setKey(after, "VIP_DURATION_DAYS", Value::object({{"amount", Value(now)}}));
                }
            }
        }
        Tween::delayedCall(COUNTER_SECONDS, [this] { counterDone(); }, {.owner = alive});
        return;
    }
    // Streaks, badges, party time and gold rush have nothing to count, so the sequence ends at
    // once.
    counterDone();
}

void DailyBonusScreen::animateIcons(int num, const MovieClipPtr& container, const char* cls) {
    if (!container || !cls) return;
    // The icons start from the overlay's icon, else the card's icon, else the card itself. With
    // none of these nothing flies, and the counter still runs.
    DisplayObjectPtr source = _overlay ? _overlay->getIcon() : nullptr;
    if (!source && _startingView) source = _startingView->getIcon();
    if (!source && _startingView) source = _startingView->clip();
    if (!source) return;
    // Measured in the container's coordinates because the flying icons become its children. The
    // start is the centre of that box: x 40 and width 60 give 100 / 2 + 20 = 70.
    const Rectangle from = source->getBounds(container.get());
    const double startX = from.x + from.width / 2, startY = from.y + from.height / 2;
    const auto target = container->getChildByName("icon");
    const double toX = target ? target->x() : 0, toY = target ? target->y() : 0;
    const double toHeight = target ? target->height() : container->height();
    const Guard alive = _life.guard();
    // One icon for each unit up to seven: 3 tickets send 3, 500 coins send 7, and a negative
    // amount sends none.
    const int count = std::min(std::max(num, 0), MAX_FLYING_ICONS);
    for (int k = 0; k < count; ++k) {
        MovieClipPtr icon = ClipLibrary::instance().create(cls);
        if (!icon) continue;
        ++_flyingIconsSent;
        icon->setVisible(false);
        container->addChild(icon);
        // Held weakly so that the delayed calls do not keep an icon alive once its container has
        // let go of it.
        const std::weak_ptr<MovieClip> weak = icon;
        Tween::delayedCall(k * 0.15, [weak, startX, startY, toX, toY, toHeight, alive] {
            auto flying = weak.lock();
            if (!flying) return;
            flying->setScaleX(1.5);
            flying->setScaleY(1.5);
            flying->setX(startX);
            flying->setY(startY);
            flying->setVisible(true);
            // The height is read while the icon is scaled by 1.5, so dividing gives its natural
            // height. Measured 120 means 80, and a target 40 high gives a final scale of 0.5. A
            // zero height on either side falls back to 1 and avoids the division.
            const double height = flying->height() / 1.5;
            const double scale = height > 0 && toHeight > 0 ? toHeight / height : 1;
            Tween::to(flying, 0.75, {{"x", toX}, {"y", toY}, {"scaleX", scale}, {"scaleY", scale}},
                      {.ease = "strongOut", .owner = alive, .onComplete = [weak] {
                           if (auto done = weak.lock(); done && done->parent()) done->parent()->removeChild(done.get());
                           UIUtils::playSound(SoundBundler::DailyBonusCounter);
                       }});
        }, {.owner = alive});
    }
}

void DailyBonusScreen::counterDone() {
    if (_destroyed) return;
    for (const char* name : {"coins", "powerUps", "tickets", "vipAnimation"}) dailyBonusScreenClaimShowPart(part(name), false);
    // The card is refreshed before the month is shown and before the overlay folds away, so what
    // appears beneath is already the collected state.
    if (_startingView) _startingView->updateItem();
    showMonth();
    if (!_overlay) return;
    const Guard alive = _life.guard();
    // Works on a local copy because _overlay is cleared at the end of this method, while the
    // collapse may still be running.
    auto overlay = _overlay;
    const auto clip = _startingView ? _startingView->clip() : nullptr;
    // Hidden while the overlay shrinks towards it, so the two are not seen together; for an
    // ordinary day the collapse callback shows it again.
    dailyBonusScreenClaimShowPart(clip, false);
    // The V2 last-day view ends the month only with a streak reward, while the older last-day view
    // does so with any reward.
    const bool monthOver = std::dynamic_pointer_cast<LastDayBonusItemView>(_startingView) ||
                           (std::dynamic_pointer_cast<LastDayBonusItemViewV2>(_startingView) &&
                            _bonusToCollect->reward()->type() == DailyBonusItem::TYPE_STREAK);
    if (monthOver && _masteryBonusView) {
        if (auto label = part("dayText")) {
            // A fade still running on the label would otherwise go on writing its alpha after it
            // is set to 0.
            Tween::killTweensOf(label);
            label->setAlpha(0);
        }
        _masteryBonusView->update();
        // The tier chosen here prepares what showEndOfTheMonthAnimation plays: tier 1 starts with
        // the streak hidden for the first-time animation, and other tiers start from a partial
        // streak that is later shown in full.
        const auto& user = SessionProxy::instance().currentUser();
        const int tier = user ? user->masteryBonusTier() : 0;
        if (tier == 1)
            _masteryBonusView->hideStreak();
        else
            _masteryBonusView->showPartialStreak(tier);
        overlay->collapse([this, alive] {
            if (!alive.expired() && !_destroyed) showEndOfTheMonthAnimation();
        }, _masteryBonusView->getCurrentCard());
    } else {
        overlay->collapse([this, alive, clip] {
            if (alive.expired() || _destroyed) return;
            if (clip) {
                clip->setVisible(true);
                clip->setAlpha(1);
            }
            dailyBonusScreenClaimShowPart(_missedDayOverlay, false);
        }, clip);
    }
    // Cleared as soon as the collapse has been started, so a later counterDone or dropOverlay no
    // longer acts on this overlay.
    _overlay = nullptr;
    hideSafeAreaBands();
}

void DailyBonusScreen::showEndOfTheMonthAnimation() {
    const auto& user = SessionProxy::instance().currentUser();
    const int tier = user ? user->masteryBonusTier() : 0;
    if (_masteryBonusView) {
        if (tier == 1)
            _masteryBonusView->firstTimeAnimation();
        else
            _masteryBonusView->showStreak();
    }
    // Takes away the clip of an earlier call, so repeating the animation leaves one clip on the
    // screen.
    if (_monthCompleted && _monthCompleted->parent()) _monthCompleted->parent()->removeChild(_monthCompleted.get());
    _monthCompleted = ClipLibrary::instance().create("MonthCompleted");
    if (!_monthCompleted) return;
    _monthCompleted->setX(319);
    _monthCompleted->setY(616);
    _monthCompleted->setAlpha(0);
    _monthCompleted->setScaleX(0.5);
    _monthCompleted->setScaleY(0.5);
    // Counts whole months from the running day index, which starts at 0: with 28 days to a month,
    // index 27 gives 28 / 28 = 1 and index 55 gives 2. Without a bonus the number is 0.
    const int month = _bonusToCollect ? (_bonusToCollect->fullDayIndex() + 1) / DailyBonus::DAYS_IN_MONTH : 0;
    setKey(_monthCompleted->getDescendantAs<TextField>("textField"), "DAILY_BONUS_MONTH_X_COMPLETED",
           Value::object({{"monthNum", Value(month)}}));
    _main->addChild(_monthCompleted);
    // Grows and fades in from half size; at tier 1 it waits half a second so that the first-time
    // animation can begin before it.
    Tween::to(_monthCompleted, FADE_SECONDS, {{"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}},
              {.delay = tier == 1 ? 0.5 : 0, .ease = "strongOut", .owner = _life.guard()});
}

}  // namespace qx
