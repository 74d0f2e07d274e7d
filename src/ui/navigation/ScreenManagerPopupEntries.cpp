// The screen manager's popup, interstitial and party entries.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/VonoModel.h"
#include "core/value/ClassName.h"
#include "interstitials/Interstitial.h"
#include "interstitials/PlaylistInterstitial.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "server/IPlaylistInformation.h"
#include "server/IShopController.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/navigation/IFinishedView.h"
#include "ui/navigation/IOutcomePopup.h"
#include "ui/navigation/IPartyFTUEScreen.h"
#include "ui/popups/IPartyPopup.h"
#include "ui/navigation/IPartyQuizScreen.h"
#include "ui/navigation/IPlaylistQuizStarter.h"
#include "ui/navigation/ISendMessageStatusScreen.h"
#include "ui/navigation/IVipUpsellScreen.h"
#include "ui/navigation/IYouTubePopUp.h"
#include "ui/navigation/IShopPopupController.h"
#include "ui/navigation/ISongSummary.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/navigation/ScreenFactory.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/popups/BasePopup.h"
#include "ui/screens/transitions/ScreenAnimator.h"

namespace qx {

namespace {

// Turns requests for popups, interstitials and party screens into objects built at run time from a
// class name and a list of Values, then hands them to setCurrentPopUp or setCurrentScreen, which
// put them in place. The file-local show helpers differ in what the caller gets back: nothing, or
// a Future tied to removal, a finished view, an outcome or a destroy signal. Where a helper
// returns a Future, it obtains it before the object is shown, so a signal raised during showing
// still reaches it. A view that cannot be built yields a failed Future or a null pointer, not an
// exception. The entries share the manager's current screen, current popup, screen history and
// cached party header.
constexpr const char* SCREEN_MANAGER_POPUP_ENTRIES_HOME_SCREEN_INTERFACE = "PvpListScreen";
// The same name is used to search the screen history and to build a new list, so both must refer
// to one registered class.
constexpr const char* PARTY_LIST_SCREEN = "PartyListScreen";
constexpr const char* NO_SCREEN_REGISTERED = "no screen registered for ";
constexpr const char* SHOP_POPUP_CONTROLLER = "ShopPopupController";

// Short local names for the animator's transitions; they are passed wherever a screen entry here
// chooses how the change is animated.
constexpr int CUT = ScreenAnimator::TRANSITION_CUT;
constexpr int PUSH = ScreenAnimator::TRANSITION_PUSH;
constexpr int SLIDE = ScreenAnimator::TRANSITION_SLIDE;

// Tests by registered class name, not by C++ type, so the caller needs no header for the concrete
// screen. A null object gives false, which lets callers pass _currentScreen or _currentPopUp
// without checking first.
bool screenManagerPopupEntriesIs(const DisplayObjectPtr& object, const char* name) {
    return object && ClassName::implements(*object, name);
}

// Gives callers an already failed Future carrying the class name, so code that chains on the
// result reaches its failure path instead of dereferencing a null pointer.
FuturePtr notRegistered(const std::string& className) {
    return Future::failed(Value(NO_SCREEN_REGISTERED + className));
}

// The parameter type converts a pointer to a derived display class up to Object before it is
// wrapped, so the Value is made from an object reference.
Value objectValue(const std::shared_ptr<Object>& object) { return Value(object); }

// Builds className with the arguments as an I; a class that is missing or does not offer I is
// logged as unregistered and nothing is built.
template <class I>
std::shared_ptr<DisplayObjectContainer> buildAs(const std::string& className, const std::vector<Value>& arguments,
                                                I*& as) {
    // Keep the returned pointer for as long as the interface pointer is used: as points into the
    // same object and does not own it.
    auto built = ScreenFactory::create(className, arguments);
    // Leaves as untouched, which is why callers initialise their interface pointer to nullptr and
    // test the returned pointer, not as.
    if (!built) return nullptr;
    as = dynamic_cast<I*>(built.get());
    // The class exists but lacks the interface. The built object is released on return, so a view
    // whose result could not be observed is not shown.
    if (!as) {
        Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, NO_SCREEN_REGISTERED + className);
        return nullptr;
    }
    return built;
}

// Does nothing when there is no native registry or it has no video service, so screens can call it
// on a platform without reward videos.
void preloadRewardVideo() {
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->videoService()) registry->videoService()->loadRewardVideo();
}

}  // namespace

// --- Popups without a result

namespace {

// Shows a popup whose result nobody waits for; any answer comes back through callbacks among the
// arguments. When the factory builds nothing, the current popup is left as it was.
void showPlainPopup(ScreenManager& manager, const std::string& className, const std::vector<Value>& arguments = {},
                    bool withOverlay = true) {
    if (auto popup = ScreenFactory::create(className, arguments)) manager.setCurrentPopUp(popup, withOverlay);
}

// Shows the popup with a new Future that completes on its removed signal.
FuturePtr showUntilRemoved(ScreenManager& manager, const std::string& className,
                           const std::vector<Value>& arguments = {}) {
    BasePopup* base = nullptr;
    auto popup = buildAs(className, arguments, base);
    if (!popup) return notRegistered(className);
    // The removed handler shares ownership of this Future, so it can still be completed after the
    // caller has dropped its own copy.
    auto future = std::make_shared<TriggerFuture>();
    // Connected before the popup is shown; a popup removed while it is being shown would otherwise
    // leave the Future pending.
    base->removed.addOnce([future] { future->complete(); });
    manager.setCurrentPopUp(popup);
    return future;
}

// Shows the popup with a new Future that completes on its removed signal or, once the popup
// has left the screen without its own removal (the loading overlay of a purchase takes it
// away), when its finished Future settles.
FuturePtr showUntilGone(ScreenManager& manager, const std::string& className, const std::vector<Value>& arguments) {
    BasePopup* base = nullptr;
    auto popup = buildAs(className, arguments, base);
    if (!popup) return notRegistered(className);
    auto future = std::make_shared<TriggerFuture>();
    // The ordinary route: the popup's own removal completes the Future. A popup that is not an
    // IFinishedView has this route alone.
    base->removed.addOnce([future] { future->complete(); });
    if (auto* finishing = dynamic_cast<IFinishedView*>(popup.get())) {
        // A raw pointer used just for comparing identity. Capturing the shared pointer in a
        // listener the popup itself holds would form a cycle and keep the popup alive.
        const DisplayObject* target = popup.get();
        // Leaving the stage is not the result yet: with a purchase under way the popup may be gone
        // while the outcome is open. The listener therefore starts waiting on the finished Future
        // at this point and completes the returned one from there.
        popup->addEventListener(DisplayEventType::REMOVED_FROM_STAGE,
                                [future, finished = finishing->finished(), target](Event& e) {
                                    // Events whose target is another object, such as a child of
                                    // the popup, are ignored.
                                    if (e.target() == target) finished->onResult([future] { future->complete(); });
                                });
    }
    manager.setCurrentPopUp(popup);
    return future;
}

// Shows the popup and returns its finished Future.
FuturePtr showUntilFinished(ScreenManager& manager, const std::string& className, const std::vector<Value>& arguments,
                            bool withOverlay = true) {
    IFinishedView* finishing = nullptr;
    auto popup = buildAs(className, arguments, finishing);
    if (!popup) return notRegistered(className);
    // Read while the popup is still local, so the caller receives the Future of exactly this popup
    // even if showing it changes the manager's current popup.
    auto finished = finishing->finished();
    manager.setCurrentPopUp(popup, withOverlay);
    return finished;
}

// Shows the popup and returns its future.
FuturePtr showWithOutcome(ScreenManager& manager, const std::string& className, const std::vector<Value>& arguments) {
    IOutcomePopup* outcome = nullptr;
    auto popup = buildAs(className, arguments, outcome);
    if (!popup) return notRegistered(className);
    // Unlike showUntilRemoved, the popup supplies the Future itself, so its value and the moment
    // it settles are the popup's decision, not tied to removal.
    auto future = outcome->future();
    manager.setCurrentPopUp(popup);
    return future;
}

// Shows the party popup and returns a Future of its one destroy signal.
FuturePtr showUntilDestroyed(ScreenManager& manager, const std::string& className,
                             const std::vector<Value>& arguments) {
    IPartyPopup* party = nullptr;
    auto popup = buildAs(className, arguments, party);
    if (!popup) return notRegistered(className);
    // Subscribes to the next destroy signal before showing; one raised earlier than the
    // subscription would be missed and the Future would stay pending.
    auto future = Future::nextSignal(party->onDestroy());
    manager.setCurrentPopUp(popup);
    return future;
}

}  // namespace

void ScreenManager::showInviteFriendPopUp() { showPlainPopup(*this, "InviteFriendPopUp"); }

void ScreenManager::showInviteFacebookPopUp() { showPlainPopup(*this, "InviteFacebookPopUp"); }

void ScreenManager::showTooManyChallengesPopUp() { showPlainPopup(*this, "TooManyChallengesPopUp"); }

void ScreenManager::showTooManyChallengesVipPopUp() { showPlainPopup(*this, "TooManyChallengesVipPopUp"); }

// The callback is wrapped as a Value because popup constructors reached by class name take a
// uniform list of Values. The order of the list has to match what the popup's maker expects; the
// compiler cannot check it.
void ScreenManager::showDeleteUserConfirmationPopUp(const Value& pvpStatus, std::function<void()> userDeletedCallback) {
    showPlainPopup(*this, "DeleteUserConfirmationPopup", {pvpStatus, ScreenCallback::wrap(std::move(userDeletedCallback))});
}

void ScreenManager::showUserBlockedPopup(const std::string& opponentName, std::function<void()> clickCallback) {
    showPlainPopup(*this, "UserBlockedPopup",
                   {Value(opponentName), Value("user blocked popup"), ScreenCallback::wrap(std::move(clickCallback))});
}

void ScreenManager::showBlockUserPopup(const Value& pvpStatus) {
    showPlainPopup(*this, "BlockUserPopup", {pvpStatus, Value("block user popup")});
}

void ScreenManager::showChatErasedPopup(const Value& pvpStatus) {
    // The status is an object Value or a model; the popup takes the opponent's name.
    Value name = pvpStatus.isObject() ? pvpStatus.get("opponentName") : Value();
    showPlainPopup(*this, "ChatErasedPopup", {name, Value("chat erased popup"), pvpStatus});
}

void ScreenManager::showEraseChatPopup(const Value& pvpStatus) { showPlainPopup(*this, "EraseChatPopup", {pvpStatus}); }

void ScreenManager::showInfoBannedUserPopup() { showPlainPopup(*this, "InfoBannedUserPopup"); }

void ScreenManager::showUserReportSentPopup(const Value& pvpStatus) {
    // The callback may run long after this call, when the manager might no longer exist. The guard
    // expires with _life, so the raw this is used only while the manager is alive.
    const Guard alive = _life.guard();
    auto goBack = [this, alive] {
        if (!alive.expired()) showPreviousScreen();
    };
    // With a status the dedicated report popup is shown; with null the generic one-button popup
    // takes its place. Both return to the previous screen through the same goBack.
    if (!pvpStatus.isNull()) {
        showPlainPopup(*this, "ReportUserSentPopup",
                       {pvpStatus, Value("user report sent popup"), ScreenCallback::wrap(std::function<void()>(goBack))});
        return;
    }
    showOneButtonPopup(UIUtils::translate("REPORT_USER_REPORT_SENT"),
                       UIUtils::translate("REVIEW_REPORT_POPUP_DESC"), goBack,
                       UIUtils::translate("DONE_BTN"), false, false, std::string("reportUser"));
}

void ScreenManager::showVipPopUp() { showPlainPopup(*this, "WhatIsVipPopup"); }

void ScreenManager::showValidateEmailPopUp() { showPlainPopup(*this, "ValidateEmailPopUp"); }

void ScreenManager::showBonusPopUp(const Value& type, int amount) {
    // The popup's maker builds nothing for a bonus type it has no text for (and says so).
    if (!ClassName::isRegistered("BonusPopUp")) return showPlainPopup(*this, "BonusPopUp");
    // Goes straight to ClassName so that a null for an unknown bonus type is not treated as a
    // missing class; the unregistered case has already gone through the usual factory path.
    auto popup = std::dynamic_pointer_cast<DisplayObjectContainer>(ClassName::create("BonusPopUp", {type, Value(amount)}));
    if (popup) setCurrentPopUp(popup);
}

// The two callbacks sit next to each other in the argument list and have the same type, so
// swapping success and failure would still compile.
void ScreenManager::showBuyPlaylistConfirmationPopup(const Value& genre, std::function<void()> onSuccess,
                                                     std::function<void()> onFail) {
    showPlainPopup(*this, "BuyPlaylistConfirmationPopup",
                   {genre, ScreenCallback::wrap(std::move(onSuccess)), ScreenCallback::wrap(std::move(onFail))});
}

void ScreenManager::showPlaylistBoughtThankYouPopup(const Value& genre, const Value& tracking,
                                                    bool proposeToPlayWithBoughtPlaylist,
                                                    std::function<void()> onClickCallback) {
    // Without the offer to play there is a single callback, and it can be moved. The branch below
    // needs it twice and so copies it.
    if (!proposeToPlayWithBoughtPlaylist) {
        showPlainPopup(*this, "PlaylistBoughtPopup", {genre, tracking, ScreenCallback::wrap(std::move(onClickCallback))});
        return;
    }
    // Captures genre and the callback by value because it runs from the popup, after this method
    // has returned.
    auto play = [genre, onClickCallback] {
        // Clears the shop's flag before the quiz starts, so the offer is already withdrawn by the
        // time the next screen is set up.
        if (auto* shop = IShopController::installed()) shop->setProposeToPlayWithTheBoughtPlaylist(false);
        const auto playlist = genre.as<IPlaylistInformation>();
        // The quiz starts only if a starter is installed and genre really holds playlist
        // information. If either is absent this step is skipped, yet the caller's callback below
        // still runs.
        if (auto* starter = IPlaylistQuizStarter::installed(); starter && playlist)
            starter->startQuizWithPlaylist(playlist->id());
        if (onClickCallback) onClickCallback();
    };
    // The third argument plays and then notifies, the fourth only notifies. In either case the
    // caller's callback is run, so callers must not take it as proof that a quiz started.
    showPlainPopup(*this, "PlayWithBoughtPlaylistPopup",
                   {genre, tracking, ScreenCallback::wrap(std::move(play)), ScreenCallback::wrap(onClickCallback)});
}

void ScreenManager::showSocialFeaturePopUp(const std::string& type, bool isSignedOnFB, const Value& data,
                                           std::function<void()> closeCallback) {
    // Created through ClassName and cast here; when the result is null or not a container, nothing
    // is shown and closeCallback is not called from this method.
    auto popup = std::dynamic_pointer_cast<DisplayObjectContainer>(ClassName::create(
        "SocialFeaturePopUp", {Value(type), Value(isSignedOnFB), data, ScreenCallback::wrap(std::move(closeCallback))}));
    if (popup) setCurrentPopUp(popup);
}

void ScreenManager::showYouTubeVideo(const std::shared_ptr<ISongSummary>& song, const Value&,
                                     std::function<void()> onCloseCallback) {
    // A null song is accepted: artist and title become default Values and the popup is still
    // requested.
    const Value artist = song ? Value(song->getArtist()) : Value();
    const Value title = song ? Value(song->getTitle()) : Value();
    showPlainPopup(*this, "YouTubePopUp", {artist, title, ScreenCallback::wrap(std::move(onCloseCallback))});
}

void ScreenManager::removeYoutubeVideo() {
    // Checks that the current popup is the video one, so a late call cannot close some other popup
    // that has since replaced it. It also covers having no popup at all.
    if (!screenManagerPopupEntriesIs(_currentPopUp, "YouTubePopUp")) return;
    if (auto* video = dynamic_cast<IYouTubePopUp*>(_currentPopUp.get())) video->closeVideo();
}

// --- Popups with a result

FuturePtr ScreenManager::showYouAreVipPopUp(std::function<void()> buttonClickCallback) {
    return showUntilFinished(*this, "YouAreVipPopUp", {ScreenCallback::wrap(std::move(buttonClickCallback))});
}

FuturePtr ScreenManager::showGotFreeTicketPopUp() { return showUntilFinished(*this, "GotFreeTicketPopUp", {}); }

// Has no class of its own: the generic one-button popup is filled with translated texts and
// provides the Future.
FuturePtr ScreenManager::showFirstTimeVideoAdPopUp() {
    return showOneButtonPopupWithFuture(UIUtils::translate("VIDEO_AD_POPUP_TITLE"),
                                        UIUtils::translate("VIDEO_AD_POPUP_DESC"),
                                        UIUtils::translate("OK_BTN"), false, false, std::string("videoAD"));
}

// Uses showUntilGone because a purchase started from this popup can take it off the screen before
// the result is known. Waiting for the removed signal alone could leave the caller hanging.
FuturePtr ScreenManager::showFreePowerUpsPopup(const Value& pack) {
    return showUntilGone(*this, "FreePowerUpsPopUp", {pack});
}

FuturePtr ScreenManager::showPowerUpSalePopup(const Value& pack) {
    return showUntilGone(*this, "PowerupPackPopUp", {pack});
}

// The consent popups report just that they were removed. The Future completes without a value, so
// the choice made in the popup has to be read elsewhere.
FuturePtr ScreenManager::showGDPRConsentPopUp() { return showUntilRemoved(*this, "GDPRConsentPopUp"); }

FuturePtr ScreenManager::showAgeGenderPopUp() { return showUntilRemoved(*this, "AgeGenderPopUp"); }

FuturePtr ScreenManager::showUSAConsentPopUp() { return showUntilRemoved(*this, "USAConsentPopUp"); }

FuturePtr ScreenManager::showGDPRAdConsentPopUp(bool agreeOnly) {
    return showUntilRemoved(*this, "GDPRAdConsentPopUp", {Value(agreeOnly)});
}

FuturePtr ScreenManager::showDeclineVipOfferPopUp() { return showUntilRemoved(*this, "DeclineVipOfferPopUp"); }

FuturePtr ScreenManager::showDeclineMasteryOfferPopUp() { return showUntilRemoved(*this, "DeclineMasteryOfferPopUp"); }

FuturePtr ScreenManager::showNoDailyBonusVideosPopUp() { return showUntilRemoved(*this, "NoVideosAvailablePopUp"); }

namespace {

// Shows the shop popup that make returns and hands back future; failed when there is no shop
// popup controller or it makes no popup.
FuturePtr showShopPopup(ScreenManager& manager, const FuturePtr& future,
                        const std::function<DisplayObjectPtr(IShopPopupController&)>& make) {
    // A missing controller and a controller that makes no popup are handled alike, with one log
    // entry and one failed Future.
    auto* controller = manager.shopPopupController();
    DisplayObjectPtr popup = controller ? make(*controller) : nullptr;
    if (!popup) {
        Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, std::string(NO_SCREEN_REGISTERED) + SHOP_POPUP_CONTROLLER);
        // Returns a different Future from the one passed in, which stays unsettled here. Callers
        // must go on with the returned Future, even when they supplied their own.
        return notRegistered(SHOP_POPUP_CONTROLLER);
    }
    manager.setCurrentPopUp(popup);
    return future;
}

}  // namespace

// Names the screen a shop popup was opened from. With no current screen it returns the literal
// text "null", so the shop always receives a string.
std::string ScreenManager::shopPopupSource() const {
    return _currentScreen ? ScreenFactory::textOf(*_currentScreen) : std::string("null");
}

FuturePtr ScreenManager::showBuyCoinsPopUp(const Value& purchase) {
    auto future = std::make_shared<TriggerFuture>();
    const std::string source = shopPopupSource();
    // The lambda may capture locals by reference because showShopPopup calls make before it
    // returns and does not store it. The same Future goes to the shop popup and back to the
    // caller, which links the two.
    return showShopPopup(*this, future, [&](IShopPopupController& shop) {
        return shop.getCoinPopup(future, purchase, source);
    });
}

FuturePtr ScreenManager::showPromoBuyCoinsPopUp(const Value& purchase, const Value& coinPack,
                                                std::function<void()> purchaseCallback) {
    auto future = std::make_shared<TriggerFuture>();
    const std::string source = shopPopupSource();
    return showShopPopup(*this, future, [&](IShopPopupController& shop) {
        // Moving out of the captured callback is possible because make is called at most once per
        // request.
        return shop.getPromoCoinPopup(future, purchase, coinPack, source, std::move(purchaseCallback));
    });
}

FuturePtr ScreenManager::showBuyPowerUpsPopUp(FuturePtr previousFuture) {
    // Continues a Future the caller is already waiting on, so a chain of shop popups can settle
    // one result; null starts a new one. The shop popup and the caller must share this same
    // object.
    FuturePtr future = previousFuture ? std::move(previousFuture) : std::make_shared<TriggerFuture>();
    const std::string source = shopPopupSource();
    return showShopPopup(*this, future,
                         [&](IShopPopupController& shop) { return shop.getPowerupPopup(future, source); });
}

FuturePtr ScreenManager::showBuyTicketsPopUp(FuturePtr previousFuture) {
    // Follows the power-up variant: a Future passed in is reused, and a new one is made only for
    // null.
    FuturePtr future = previousFuture ? std::move(previousFuture) : std::make_shared<TriggerFuture>();
    const std::string source = shopPopupSource();
    return showShopPopup(*this, future,
                         [&](IShopPopupController& shop) { return shop.getTicketPopup(future, source); });
}

FuturePtr ScreenManager::showTicketPackThankYouPopUp(int startingTickets, int boughtTickets) {
    // Passes the starting balance and the purchase separately, not their sum: with 5 tickets and
    // 10 bought, the popup receives 5 and 10, not 15.
    return showUntilFinished(*this, "ThankYouBadgeTicketsPopup", {Value(startingTickets), Value(boughtTickets)});
}

FuturePtr ScreenManager::showCoinPackThankYouPopUp(int startingCoins, int boughtCoins) {
    return showUntilFinished(*this, "ThankYouBadgeCoinsPopup", {Value(startingCoins), Value(boughtCoins)});
}

FuturePtr ScreenManager::showGlobalPackThankYouPopUp(const Value& offer, std::function<void()> preExitCallback) {
    // The false turns off the overlay that showUntilFinished otherwise asks for.
    return showUntilFinished(*this, "GlobalPackThankYouPopUp", {offer, ScreenCallback::wrap(std::move(preExitCallback))},
                             false);
}

// --- Interstitials

namespace {

std::string displayClassOf(const Value& interstitial) {
    // The interstitial record itself names the class to show. If no record can be obtained, the
    // name is empty and showScreen is still called with it.
    const InterstitialPtr record = Interstitial::from(interstitial);
    return record ? record->displayClass : std::string();
}

}  // namespace

ScreenManager::ScreenPtr ScreenManager::showInterstitial(const Value& interstitial) {
    return showScreen(displayClassOf(interstitial), {interstitial}, false, CUT);
}

ScreenManager::ScreenPtr ScreenManager::showQX1Interstitial(const Value& interstitial) {
    // Differs from showInterstitial only in the third argument, true here and false there; class
    // lookup, arguments and transition are the same.
    return showScreen(displayClassOf(interstitial), {interstitial}, true, CUT);
}

ScreenManager::ScreenPtr ScreenManager::showInterstitials() { return showScreen("InterstitialList", {}, true, CUT); }

void ScreenManager::showSendMessageError() {
    // Forwards the error only if the screen now showing can display it. If the user has moved on
    // to another kind of screen, the call has no effect.
    if (auto screen = std::dynamic_pointer_cast<ISendMessageStatusScreen>(_currentScreen)) screen->showSendMessageError();
}

namespace {

ScreenManager::ScreenPtr showStandaloneSale(ScreenManager& manager, const std::string& className, const Value& interstitial) {
    auto screen = manager.showScreen(className, {interstitial}, false, CUT);
    // The preloader goes only once a sale screen has been obtained; if none was built, it is left
    // in place.
    if (screen) manager.removePreloaderIfNeeded();
    return screen;
}

FuturePtr showUpsell(ScreenManager& manager, const std::string& className, const Value& interstitial) {
    IVipUpsellScreen* upsell = nullptr;
    auto screen = buildAs(className, {interstitial}, upsell);
    if (!screen) return notRegistered(className);
    // Taken before the screen becomes current, while the local pointer guarantees that upsell is
    // still valid.
    auto finish = upsell->finish();
    // Passes true for keeping the previous screen, in contrast to the party screens below that
    // pass false.
    manager.setCurrentScreen(screen, true, CUT);
    return finish;
}

}  // namespace

// This and the four sale entries after it differ only in the class name; the shared steps live in
// showStandaloneSale.
ScreenManager::ScreenPtr ScreenManager::showStandalonePowerupPackSaleInterstitial(const Value& interstitial) {
    return showStandaloneSale(*this, "PowerupPackSaleInterstitial", interstitial);
}

ScreenManager::ScreenPtr ScreenManager::showStandaloneTicketPackSaleInterstitial(const Value& interstitial) {
    return showStandaloneSale(*this, "TicketPackSaleInterstitial", interstitial);
}

ScreenManager::ScreenPtr ScreenManager::showStandalonePlaylistPackSaleInterstitial(const Value& interstitial) {
    return showStandaloneSale(*this, "PlaylistPackSaleInterstitial", interstitial);
}

ScreenManager::ScreenPtr ScreenManager::showStandalonePackSaleInterstitial(const Value& interstitial) {
    return showStandaloneSale(*this, "PackSaleInterstitial", interstitial);
}

ScreenManager::ScreenPtr ScreenManager::showStandaloneGlobalPackInterstitial(const Value& interstitial) {
    return showStandaloneSale(*this, "GlobalPackInterstitial", interstitial);
}

void ScreenManager::showVipVsShuffleInterstitial(const Value& interstitial) {
    // Goes through showScreen and returns nothing, so unlike the showUpsell entries that follow, a
    // caller cannot wait for the user's decision here.
    showScreen("VipVsShuffleInterstitial", {interstitial}, true, CUT);
}

// The Future is the upsell screen's own finish, or a failed one if the class is missing or is not
// an IVipUpsellScreen. The entries down to the limited-playlists one work the same way.
FuturePtr ScreenManager::showVipVsBuyAccessInterstitial(const Value& interstitial) {
    return showUpsell(*this, "VipVsBuyAccessInterstitial", interstitial);
}

FuturePtr ScreenManager::showVipVsAdsInterstitial(const Value& interstitial) {
    return showUpsell(*this, "VipVsAdsInterstitial", interstitial);
}

FuturePtr ScreenManager::showVipVsMasteryInterstitial(const Value& interstitial) {
    return showUpsell(*this, "VipVsMasteryInterstitial", interstitial);
}

FuturePtr ScreenManager::showVipVsNormalClipsInterstitial(const Value& interstitial) {
    return showUpsell(*this, "VipVsNormalClipsInterstitial", interstitial);
}

FuturePtr ScreenManager::showVipVsDeleteGamesInterstitial(const Value& interstitial) {
    return showUpsell(*this, "VipVsDeleteGamesInterstitial", interstitial);
}

FuturePtr ScreenManager::showVipVsChooseInterstitial(const Value& interstitial) {
    return showUpsell(*this, "VipVsChooseInterstitial", interstitial);
}

FuturePtr ScreenManager::showVipVsLimitedPartiesInterstitial(const Value& interstitial) {
    return showUpsell(*this, "VipVsLimitedPartiesInterstitial", interstitial);
}

FuturePtr ScreenManager::showVipVsAllAdsInterstitial(const Value& interstitial) {
    return showUpsell(*this, "VipVsAllAdsInterstitial", interstitial);
}

FuturePtr ScreenManager::showVipVsRaceXPInterstitial(const Value& interstitial) {
    return showUpsell(*this, "VipVsRaceXPInterstitial", interstitial);
}

FuturePtr ScreenManager::showVipVsLimitedPlaylistsInterstitial(const Value& interstitial) {
    return showUpsell(*this, "VipVsLimitedPlaylistsInterstitial", interstitial);
}

ScreenManager::ScreenPtr ScreenManager::showPlaylistInterstitial(const std::shared_ptr<PlaylistInterstitial>& interstitial) {
    // The cast up to Object selects the object form of Value; the screen receives the interstitial
    // as a single argument.
    return showScreen("PlaylistInterstitialScreen", {Value(std::static_pointer_cast<Object>(interstitial))}, false, CUT);
}

// --- Party screens

ScreenManager::ScreenPtr ScreenManager::showPartyListScreen() {
    // Trims the history first, because the test below looks only at its last item and would miss a
    // list lying deeper.
    clearPreviousScreensUntil(PARTY_LIST_SCREEN);
    ScreenPtr list;
    int transition = PUSH;
    bool backwards = false;
    if (!_screenHistoryItems.empty() && _screenHistoryItems.back().isOf(PARTY_LIST_SCREEN)) {
        // Reuses the existing list instead of building another. The pointer is copied out before
        // pop_back destroys the history item, and popping keeps the list from being both current
        // and in its own history.
        list = _screenHistoryItems.back().screen();
        _screenHistoryItems.pop_back();
        backwards = true;
    } else {
        list = ScreenFactory::create(PARTY_LIST_SCREEN);
        // Coming from the PartyFTUEScreen the list appears with a cut; from elsewhere a new list
        // is pushed in.
        if (screenManagerPopupEntriesIs(_currentScreen, "PartyFTUEScreen")) transition = CUT;
        // The songs and details screens count as lying behind the list, so even a newly built list
        // moves backwards from them. For example, from PartySongsScreen with no list in the
        // history the result is PUSH with backwards true; from an unrelated screen it is PUSH with
        // backwards false.
        backwards = screenManagerPopupEntriesIs(_currentScreen, "PartySongsScreen") || screenManagerPopupEntriesIs(_currentScreen, "PartyDetailsScreen");
    }
    preloadRewardVideo();
    // A list that could not be built leaves the current screen in place, and the method returns
    // null.
    if (list) setCurrentScreen(list, false, transition, backwards, backwards);
    return list;
}

FuturePtr ScreenManager::showPartyFTUEScreen() {
    IPartyFTUEScreen* ftue = nullptr;
    auto screen = buildAs("PartyFTUEScreen", {}, ftue);
    if (!screen) return notRegistered("PartyFTUEScreen");
    // Obtained before the slide begins, so a click made as soon as the screen appears is not lost.
    auto clicked = ftue->onButtonClicked();
    setCurrentScreen(screen, false, SLIDE);
    return clicked;
}

ScreenManager::ScreenPtr ScreenManager::setupPartyQuizScreen(const Value& party) {
    IPartyQuizScreen* quiz = nullptr;
    auto screen = buildAs("PartyQuizScreen", {}, quiz);
    if (!screen) return nullptr;
    // Done only after the quiz screen has been built, so a failed build leaves the history intact.
    clearPreviousScreensUntil(SCREEN_MANAGER_POPUP_ENTRIES_HOME_SCREEN_INTERFACE);
    // A party object's "id", or the id of a party model.
    Value id = party.isObject() ? party.get("id") : Value();
    // A model takes precedence over the value read from an object. If party is neither, id stays a
    // default Value and goes through the text conversion below.
    if (const auto model = party.isRef() ? party.as<VonoModel>() : nullptr) id = Value(model->id());
    // Text ids are used unchanged and others are converted, so a numeric id also arrives as a
    // string. The id is set before the screen becomes current, so the screen already knows its
    // party when shown.
    quiz->setTournamentId(id.isText() ? id.text() : id.toText());
    setCurrentScreen(screen, false, CUT);
    MobileUIUtils::makeGameAudibleWhenSilentModeEnabled(2);
    return screen;
}

ScreenManager::ScreenPtr ScreenManager::setupPartyNotificationSettingsScreen() {
    return showScreen("PartyNotificationSettingsScreen", {}, true, PUSH);
}

ScreenManager::ScreenPtr ScreenManager::showSpecialPartyInterstitial(const Value& party) {
    // The first argument stands where other interstitials pass their record: a small object
    // holding only an id. The party follows as the second argument.
    return showScreen("SpecialPartyInterstitial", {Value::object({{"id", Value("special_party")}}), party}, false, CUT);
}

FuturePtr ScreenManager::showPartyPackInterstitial(const Value& offer, const Value& src, bool keepPrevious) {
    IFinishedView* finishing = nullptr;
    auto screen = buildAs("PartyPackInterstitialScreen", {offer, src}, finishing);
    if (!screen) return notRegistered("PartyPackInterstitialScreen");
    auto finished = finishing->finished();
    // Here the caller decides whether the previous screen is kept; the Future returned is the same
    // either way.
    setCurrentScreen(screen, keepPrevious, CUT);
    return finished;
}

// --- Party popups

FuturePtr ScreenManager::showGrandWinnerPartyPopup(const Value& party) {
    // The party is passed through as it is, and the popup's own Future tells the caller how it
    // ended; the round popups below follow the same pattern.
    return showWithOutcome(*this, "GrandWinnerPartyPopUp", {party});
}

void ScreenManager::showBoostDescription(const std::vector<std::string>& boosts) {
    Value::List list;
    // Keeps the order of the input. The texts are packed into one list argument, so two boosts
    // still make a single constructor argument, and an empty vector passes an empty list and shows
    // the popup all the same.
    for (const auto& boost : boosts) list.emplace_back(boost);
    showPlainPopup(*this, "BoostDescriptionPopUp", {Value::list(std::move(list))});
}

FuturePtr ScreenManager::showEnterRoundsPopup(const Value& party) {
    return showWithOutcome(*this, "PartyEnterRoundsPopup", {party});
}

FuturePtr ScreenManager::showRedoRoundsPopup(const Value& party) {
    return showWithOutcome(*this, "PartyRedoRoundsPopUp", {party});
}

FuturePtr ScreenManager::showRoundsNotEnoughPopup(const Value& party) {
    return showWithOutcome(*this, "PartyRoundsNotEnoughPopup", {party});
}

DisplayObjectPtr ScreenManager::getLevelRewardPopup() {
    auto popup = ScreenFactory::create("PartyLevelRewardPopup");
    // The popup is shown before it is returned, so the caller configures one already handed to the
    // manager. The result is null if it could not be built.
    if (popup) setCurrentPopUp(popup);
    return popup;
}

FuturePtr ScreenManager::showNewLeaguePopup(const Value& newLeague, const Value& reward) {
    // The league and badge popups settle on the destroy signal of IPartyPopup, not on the removed
    // signal of BasePopup that the consent popups use.
    return showUntilDestroyed(*this, "PartyNewLeaguePopUp", {newLeague, reward});
}

FuturePtr ScreenManager::showFTUELeaguePopup(const Value& league) {
    return showUntilDestroyed(*this, "FirstTimeLeaguePopup", {league});
}

FuturePtr ScreenManager::showPartyBadgeCraftingPopup(const Value& badgeName, const Value& badgeId,
                                                     const Value& badgeLevelData, int fromLevel,
                                                     std::function<void()> badgeCraftedCallback) {
    // badgeCraftedCallback and the returned Future are separate notices: the first is the popup's
    // to call, the second follows its destroy signal.
    return showUntilDestroyed(*this, "PartyBadgeCraftingPopup",
                              {badgeName, badgeId, badgeLevelData, Value(fromLevel),
                               ScreenCallback::wrap(std::move(badgeCraftedCallback))});
}

FuturePtr ScreenManager::showPartyPackThankYouPopUp(const Value& offer) {
    return showUntilFinished(*this, "PartyPackThankYouPopUp", {offer}, false);
}

DisplayObjectPtr ScreenManager::getPartyHeader() {
    // One header is shared by all callers, so changes made to it through one screen are seen by
    // the next. Only a successful build is remembered; after a failed one the pointer stays null
    // and the next call tries again.
    if (_partyHeader) return _partyHeader;
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(ClipLibrary::instance().create("PartyHeaderContainer"));
    Value clip;
    // Takes the first child out of the library container, not the container itself. If the
    // container is missing or empty, clip stays a default Value and the header view is still
    // requested with it.
    if (container && container->numChildren() > 0) clip = objectValue(container->getChildAt(0));
    _partyHeader = ScreenFactory::create("PartyHeaderView", {clip});
    return _partyHeader;
}

}  // namespace qx
