/*
 * Shows the ad consent popup and, after an agreement, may run a wait for an interstitial ad that
 * no longer needs the popup. addedToStage chooses the buttons, fits the layout and marks the
 * tappable phrases in the body text. onAgree records the consent, dismisses the popup and then
 * decides from the current page and the VIP state whether to start AdWait. That object lives in a
 * static slot, and both the load result and the close button end it by emptying the slot.
 */
#include "settings/popups/GDPRAdConsentPopUp.h"

#include <algorithm>
#include <memory>

#include "app/config/SupportSettings.h"
#include "core/native/IAdManager.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "platform/InstanceResets.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/QuizController.h"
#include "server/IGameHost.h"
#include "server/IQuizController.h"
#include "server/IShopController.h"
#include "server/UserStatusService.h"
#include "settings/popups/PrivacyConsentPopUp.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/popups/MobilePopUpUtils.h"
#include "ui/popups/PopUpUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(GDPRAdConsentPopUp, "settings.popups", [](const std::vector<qx::Value>& a) {
    // A missing first argument counts as false, which gives the version with the VIP offer.
    return std::make_shared<qx::GDPRAdConsentPopUp>(!a.empty() && a[0].toBool());
});

namespace qx {

namespace {

void gdprAdConsentPopUpTrack(const char* action) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::POPUP, GDPRAdConsentPopUp::TRACKING_NAME, action);
}

// Does nothing when the registry or the device capabilities are missing.
void openUrl(const std::string& url) {
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->deviceCapabilities()) registry->deviceCapabilities()->openURL(url);
}

std::shared_ptr<IAdManager> adManager() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->adManager() : nullptr;
}

void showHome() {
    if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
}

// The wait for an interstitial ad after an agreement: the loading screen, a close button after
// 2 s, then the ad or the home screen. It outlives the popup and ends itself.
class AdWait {
public:
    // The slot owns the current wait, and a non-null pointer is what isWaitingForAd reports as
    // running.
    static std::unique_ptr<AdWait>& running() {
        static std::unique_ptr<AdWait> r;
        return r;
    }
    static void reset() { running().reset(); }

    static void start() {
        // Filling the slot destroys an earlier wait along with its timer and button. The new
        // object is stored before begin runs, because the handlers end the wait through this slot.
        running() = std::make_unique<AdWait>();
        running()->begin();
    }

    ~AdWait() {
        // Ends the lifetime that the listeners are tied to before the button and the back-key
        // callback are taken down.
        _life.end();
        removeCloseButton();
    }

    bool closeButtonShown() const { return _closeButton != nullptr; }

private:
    // Sets up the ways out before asking for an ad. Without an ad manager no load result is
    // subscribed to, and the close button is what leads on to the home screen.
    void begin() {
        if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
        _closeTimer = Loop::current().setTimeout(GDPRAdConsentPopUp::CLOSE_BUTTON_DELAY_MS, [this] { showCloseButton(); });
        auto ads = adManager();
        if (ads) {
            _loadResult = ads->onInterstitialLoadResult().addOnce([this](bool loaded) { onLoadResult(loaded); }, _life);
        }
        // A game flow waiting for an interstitial to close does not go on: the player ends at home.
        if (auto* quiz = dynamic_cast<QuizController*>(IQuizController::installed())) quiz->userHasClosedInterstitial.removeAll();
        // The request comes after the subscription so that an immediate result is not missed. It
        // is also the last statement, because onLoadResult destroys this object and nothing here
        // may touch a member afterwards.
        if (ads) ads->loadInterstitials();
    }

    void showCloseButton() {
        auto button = ClipLibrary::instance().create(GDPRAdConsentPopUp::CLOSE_BUTTON_LINKAGE);
        auto stage = UIUtils::stage();
        // Without the clip or the stage no button appears, and the wait goes on for the load
        // result.
        if (!button || !stage) return;
        button->setScaleX(UIUtils::scaleRatio);
        button->setScaleY(UIUtils::scaleRatio);
        // Uses the width after scaling to align the button with the right edge: on a stage 640
        // wide, a button 50 wide sits at x 590.
        button->setX(UIUtils::stageWidth() - button->width());
        button->setY(MobileDeviceUtil::getPossibleTopOffset());
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(button)) clip->stop();
        ButtonHelper::setupButton(button);
        _closeClick = button->addEventListener(MouseEvent::CLICK, [] { onClose(); }, _life);
        stage->addChild(button);
        _closeButton = button;
        // The callback is kept in a member because unregistering needs the same one that was
        // registered.
        _backKey = NativeApplicationBackButtonUtil::makeCallback([](Event&) { onClose(); });
        NativeApplicationBackButtonUtil::registerDismissCallback(_backKey);
    }

    // Runs from onLoadResult and again from the destructor, so each step has to tolerate being
    // repeated. Cancelling the timer matters when the result comes early: after a result at 1.5 s,
    // the button due at 2 s must not appear.
    void removeCloseButton() {
        _closeTimer.cancel();
        _closeClick.disconnect();
        if (_backKey) NativeApplicationBackButtonUtil::unregisterDismissCallback(_backKey);
        _backKey = nullptr;
        if (_closeButton && _closeButton->parent()) _closeButton->parent()->removeChild(_closeButton);
        _closeButton = nullptr;
    }

    // Static because it destroys the wait it was called for; after the reset it uses no member.
    static void onClose() {
        UIUtils::playClick();
        gdprAdConsentPopUpTrack("close");
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
        running().reset();
        showHome();
    }

    // Takes the button and the loading screen away before going on, whatever the result. The ad
    // manager is fetched into a local, so showing the ad does not depend on this object.
    void onLoadResult(bool loaded) {
        removeCloseButton();
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
        auto ads = adManager();
        running().reset();  // this object is gone from here on
        if (!loaded || !ads) {
            showHome();
            return;
        }
        // Both outcomes of showing the ad lead to the home screen, so a failed ad does not leave
        // the player stuck.
        ads->showInterstitial()->onResult([](const Either&) { showHome(); });
    }

    Lifetime _life;
    Timer _closeTimer;
    ScopedConnection _loadResult;
    ScopedConnection _closeClick;
    DisplayObjectPtr _closeButton;
    NativeApplicationBackButtonUtil::Callback _backKey;
};

const InstanceResets::Registration gdprAdConsentPopUpResetRegistration(InstanceResets::Game, &AdWait::reset);

// Gives null when no screen manager is installed or when the installed one is of another type.
ScreenManager* screenManager() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

}  // namespace

GDPRAdConsentPopUp::GDPRAdConsentPopUp(bool agreeOnly) : BasePopup(std::string(TRACKING_NAME)), _agreeOnly(agreeOnly) {}

bool GDPRAdConsentPopUp::isQuietPage(const std::string& pageName) {
    return pageName == "home" || pageName == "vip 2.12 promo" || pageName == "shop coin" || pageName == "daily bonus";
}

std::vector<std::pair<int, int>> GDPRAdConsentPopUp::linkRanges(const std::string& text) {
    std::vector<std::pair<int, int>> ranges;
    const std::string name(SupportSettings::AD_NETWORK_NAME);
    // An empty name would be found at position 0 and produce an empty range, so it is ruled out
    // first.
    if (name.empty()) return ranges;
    // With the name "Foo", the text "Ads by Foo and Foo Partners" gives [7, 10) and [15, 27). If
    // the name occurs just inside the longer phrase, both ranges start at the same place and
    // overlap.
    for (const std::string& phrase : {name, name + " Partners"}) {
        const auto at = text.find(phrase);
        if (at == std::string::npos) continue;
        ranges.emplace_back(static_cast<int>(at), static_cast<int>(at + phrase.size()));
    }
    return ranges;
}

bool GDPRAdConsentPopUp::isWaitingForAd() { return AdWait::running() != nullptr; }

bool GDPRAdConsentPopUp::isCloseButtonShown() { return AdWait::running() && AdWait::running()->closeButtonShown(); }

void GDPRAdConsentPopUp::addedToStage() {
    _clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(LINKAGE_NAME));
    if (!_clip) return;
    _clip->stop();
    _view = _clip;
    auto body = _clip->getDescendantAs<TextField>("text");
    if (body) body->setEmbedFonts(true);
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) UIUtils::stopAtFrameLabel(*top, PopUpUtils::GDPR_TYPE);
    auto getVip = _clip->getDescendantAs<DisplayObjectContainer>("getVIPButton");
    auto agree = _clip->getDescendantAs<DisplayObjectContainer>("agreeButton");
    auto accept = _clip->getDescendantAs<DisplayObjectContainer>("acceptButton");
    auto learnHow = _clip->getDescendantAs<DisplayObjectContainer>("learnHow");
    // Stops the clip as well as hiding it. Hidden buttons still get their tap listeners below,
    // which do not depend on the mode.
    auto hide = [](const std::shared_ptr<DisplayObjectContainer>& button) {
        if (!button) return;
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(button)) clip->stop();
        button->setVisible(false);
    };
    if (_agreeOnly) {
        if (accept) ButtonHelper::setupButton(accept);
        hide(getVip);
        hide(agree);
    } else {
        if (getVip) ButtonHelper::setupButton(getVip);
        if (agree) ButtonHelper::setupButton(agree);
        hide(accept);
    }
    if (learnHow) ButtonHelper::setupAlphaButton(learnHow);

    MobilePopUpUtils::sizePopup(*_clip);
    IGameHost* host = IGameHost::installed();
    // Without a game host the player counts as not VIP and gets the full-size layout.
    const bool vip = host && host->isCurrentUserVip();
    if (ITranslationManager* t = UIUtils::translationManager()) {
        t->setText(_clip->getDescendantAs<TextField>("title"), "ABOUT_AD_PRIVACY_TITLE");
        t->setText(body, vip ? "ABOUT_AD_PRIVACY_TEXT_VIP" : "ABOUT_AD_PRIVACY_TEXT", {}, false, false);
        if (learnHow) t->setText(learnHow->getDescendantAs<TextField>("text"), "ABOUT_YOUR_PRIVACY_LEARN");
        if (getVip) t->setText(getVip->getDescendantAs<TextField>("newPrice"), "GET_VIP_CHOICE");
        if (agree) t->setText(agree->getDescendantAs<TextField>("newPrice"), "ABOUT_YOUR_PRIVACY_AGREE");
        if (accept) t->setText(accept->getDescendantAs<TextField>("text"), "ABOUT_YOUR_PRIVACY_AGREE");
    }
    if (vip) {
        // The background loses the same amount as the buttons move up, so their distance to its
        // bottom edge is kept: a button at y 900 goes to 720 while the background ends 180 higher.
        if (auto background = _clip->getChildByName("background")) background->setHeight(background->height() - VIP_SHORTENING);
        for (const auto& moved : {std::static_pointer_cast<DisplayObject>(learnHow), std::static_pointer_cast<DisplayObject>(getVip),
                                  std::static_pointer_cast<DisplayObject>(agree), std::static_pointer_cast<DisplayObject>(accept)})
            if (moved) moved->setY(moved->y() - VIP_SHORTENING);
    }
    if (body) {
        // Must follow setText, because the ranges are positions in the translated text. They are
        // kept in _links so that onBodyTapped tests the same characters that are made bold here.
        _links = linkRanges(body->text());
        TextFormat format;
        format.bold = true;
        if (auto label = learnHow ? learnHow->getDescendantAs<TextField>("text") : nullptr) format.color = label->textColor();
        for (const auto& [begin, end] : _links) body->setTextFormat(format, begin, end);
        if (!_links.empty()) _taps.push_back(body->addEventListener(MouseEvent::CLICK, [this](Event& e) { onBodyTapped(e); }, _life));
    }
    const auto top = _clip->getChildByName("topGraphic");
    // Passes half the height of the top graphic as an extra offset, or 0 when there is none; a
    // graphic 100 high gives 50.
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? top->height() / 2 : 0);
    if (learnHow) _taps.push_back(learnHow->addEventListener(MouseEvent::CLICK, [this] { onLearnHow(); }, _life));
    if (agree) _taps.push_back(agree->addEventListener(MouseEvent::CLICK, [this] { onAgree(); }, _life));
    if (getVip) _taps.push_back(getVip->addEventListener(MouseEvent::CLICK, [this] { onGetVip(); }, _life));
    if (accept) _taps.push_back(accept->addEventListener(MouseEvent::CLICK, [this] { onAgree(); }, _life));
    addChild(_clip);
    animateIn();
}

void GDPRAdConsentPopUp::trackCancelAndDismissPopup(Event* event) {
    if (event) event->stopPropagation();
}

void GDPRAdConsentPopUp::onGetVip() {
    if (isRemoved() || isDisplaced()) return;
    UIUtils::playClick();
    gdprAdConsentPopUpTrack("vip");
    // The popup is dismissed before the shop is opened, and the tracking name passed on is a
    // static constant that does not depend on the popup.
    dismissPopup();
    if (IShopController* shop = IShopController::installed()) shop->openVipShop(TRACKING_NAME, true, true);
}

// Serves both the agree button and the accept button of the agree-only version. Consent is
// recorded before the page and VIP checks, so it is kept even when no ad wait follows.
void GDPRAdConsentPopUp::onAgree() {
    if (isRemoved() || isDisplaced()) return;
    UIUtils::playClick();
    gdprAdConsentPopUpTrack("accept");
    UserStatusService::setDidAcceptGDPRAds();
    dismissPopup();
    ScreenManager* screens = screenManager();
    // An unknown page becomes an empty string, which is not a quiet page, so a non-VIP player then
    // goes on to the ad wait.
    const std::string page = screens ? screens->getCurrentScreenPageTrackingName().value_or("") : "";
    if (isQuietPage(page)) return;
    IGameHost* host = IGameHost::installed();
    if (host && host->isCurrentUserVip()) return;
    AdWait::start();
}

void GDPRAdConsentPopUp::onLearnHow() {
    if (isRemoved() || isDisplaced()) return;
    UIUtils::playClick();
    gdprAdConsentPopUpTrack("learnHow");
    openUrl(PrivacyConsentPopUp::learnHowUrl());
}

// Turns the tap from stage coordinates into the text field's own, then into a character index, and
// looks that up in _links.
void GDPRAdConsentPopUp::onBodyTapped(Event& event) {
    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    auto body = _clip ? _clip->getDescendantAs<TextField>("text") : nullptr;
    if (!mouse || !body) return;
    const Point local = body->globalToLocal(Point{mouse->stageX(), mouse->stageY()});
    const int index = body->getCharIndexAtPoint(local.x, local.y);
    for (const auto& [begin, end] : _links)
        if (index >= begin && index < end) return openUrl(std::string(SupportSettings::AD_PARTNERS_URL));
}

// Disconnects the taps first, so the buttons and links stop reacting before the base class
// dismisses the popup.
bool GDPRAdConsentPopUp::dismissPopup() {
    _taps.clear();
    return BasePopup::dismissPopup();
}

}  // namespace qx
