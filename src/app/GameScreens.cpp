// The game object's forwarding to the screen manager: popups, the loading screen, screens and the
// no-network popup's wiring.

#include "app/Game.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "app/GameHelpers.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/util/Translations.h"
#include "platform/Loop.h"
#include "server/IBestMatchesClockUIManager.h"
#include "server/IChatController.h"
#include "server/IPreviousOpponentsScreen.h"
#include "server/IVipTimeUIManager.h"
#include "ui/ClockUIManager.h"
#include "ui/navigation/IAgeGenderAnswers.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/screens/transitions/ScreenAnimator.h"

namespace qx {

namespace {

using game_helpers::registry;

}  // namespace

void Game::showErrorPopup(const std::string& title, const std::string& message, std::function<void()> callback) {
    // The message is wrapped in an optional that holds a value, so even an empty text is shown as
    // given and not replaced by the default body. The last argument, false, asks for the popup
    // that is not native.
    showErrorPopup(title, std::optional<std::string>(message), std::move(callback), false);
}

void Game::showErrorPopup(const std::string& title, const std::optional<std::string>& message,
                          std::function<void()> callback, bool useNative) {
    // Without a screen manager nothing is shown and the callback is dropped without being called,
    // so no caller may rely on it to continue. The one-button and two-button popups behave the
    // same way.
    if (!screenManager()) return;
    // Only an absent message gets the translated default: nullopt shows the authentication error
    // text, while "" stays "".
    screenManager()->showErrorPopup(title, message ? *message : Translations::getText("AUTHENTICATION_ERROR_POPUP_BODY"),
                                    std::move(callback), useNative);
}

void Game::showNativeErrorPopup(const std::string& title, const std::string& message, std::function<void()> callback) {
    showErrorPopup(title, std::optional<std::string>(message), std::move(callback), true);
}

void Game::showOneButtonPopup(const std::string& title, const std::string& text, std::function<void()> callback,
                              const std::string& buttonText) {
    if (!screenManager()) return;
    // An empty button text, unlike an absent one in showErrorPopup, is what selects the translated
    // default label here.
    screenManager()->showOneButtonPopup(title, text, std::move(callback),
                                        buttonText.empty() ? Translations::getText("OK_BTN") : buttonText);
}

void Game::showTwoButtonPopup(const std::string& title, const std::string& text, std::function<void()> yes,
                              std::function<void()> no, const std::string& yesText, const std::string& noText,
                              const std::string& popupType) {
    if (!screenManager()) return;
    // Empty labels and an empty popup type become nullopt, which leaves the choice of a default to
    // the screen manager. The one-button popup, by contrast, fills in its label itself.
    auto optional = [](const std::string& t) { return t.empty() ? std::nullopt : std::optional<std::string>(t); };
    screenManager()->showTwoButtonPopup(title, text, std::move(yes), std::move(no), optional(yesText), optional(noText),
                                        optional(popupType));
}

FuturePtr Game::showServerErrorPopup(const std::string& addedText) {
    // A failed future is returned and not a null one, so callers can attach their handlers without
    // testing for a screen manager first.
    if (!screenManager()) return Future::failed(Value("no screen manager"));
    // The added text is joined directly to the translated body; a caller that wants a space or
    // line break between them must put it at the start of addedText.
    return screenManager()->showErrorPopupWithFuture(Translations::getText("SERVER_ERROR_POPUP_TITLE"),
                                                     Translations::getText("SERVER_ERROR_POPUP_BODY") + addedText);
}

// Both no-network calls go straight to _noNetworkPopup and, unlike the popups above, do not test
// for a screen manager here.
bool Game::showsNoInternetConnectionPopup() const { return _noNetworkPopup.shows(); }

void Game::showNoInternetConnectionPopup() { _noNetworkPopup.show(); }

void Game::showLoadingScreen() {
    Logger::info("showLoadingScreen");
    if (screenManager()) screenManager()->showLoadingScreen();
}

void Game::removeLoadingScreen() {
    if (screenManager()) screenManager()->removeLoadingScreen();
}

void Game::removePopup() {
    if (screenManager()) screenManager()->removePopup();
}

void Game::showPreviousScreen() {
    if (screenManager()) screenManager()->showPreviousScreen();
}

void Game::syncIntroAnimation(const std::shared_ptr<DisplayObject>& splash) {
    if (screenManager()) screenManager()->syncIntroAnimation(splash);
}

void Game::showScreen(const std::string& className, bool keepHistory) {
    if (screenManager()) screenManager()->showScreen(className, {}, keepHistory);
}

void Game::showSignupScreen() {
    if (screenManager()) screenManager()->showSignupScreen();
}

void Game::onNextScreenChange(std::function<void()> callback) {
    // An empty callback is refused before it is registered, because calling an empty std::function
    // throws std::bad_function_call when the signal fires.
    if (!screenManager() || !callback) return;
    // The callback is moved into a handler added with addOnce, so it runs for one screen change
    // and not for later ones. The handler is registered under _lifetime.
    screenManager()->onCurrentScreenHasChanged().addOnce([callback = std::move(callback)] { callback(); }, _lifetime);
}

// Without a screen manager the answer is false, so no referral screen is offered before there are
// screens.
bool Game::canDisplayReferralScreen() { return screenManager() && screenManager()->isPlayScreen(); }

FuturePtr Game::showPopUpWithFuture(const std::string& className, std::vector<Value> arguments) {
    if (!screenManager()) return Future::failed(Value("no popup"));
    return screenManager()->showPopUpWithFuture(className, std::move(arguments));
}

FuturePtr Game::showAgeGenderPopUp() {
    if (!screenManager()) return Future::failed(Value("no popup"));
    return screenManager()->showAgeGenderPopUp();
}

bool Game::ageGenderPopUpWasDisplayedAndAccepted() {
    const IAgeGenderAnswers* answers = IAgeGenderAnswers::installed();
    // With no answers service installed the question counts as settled: the result is true, so
    // callers waiting for the popup's acceptance are not held up.
    return !answers || answers->wasDisplayedAndAccepted();
}

Value Game::takeAgeGenderPopUpData() {
    IAgeGenderAnswers* answers = IAgeGenderAnswers::installed();
    if (!answers) return Value();
    // The answers are read before they are cleared; in the other order the caller would get only
    // what is left after clearing. Taking them uses them up, so a caller must keep the returned
    // value.
    Value data = answers->data();
    answers->clearData();
    return data;
}

void Game::showValidateEmailPopUp() {
    if (screenManager()) screenManager()->showValidateEmailPopUp();
}

void Game::removeYoutubeVideo() {
    if (screenManager()) screenManager()->removeYoutubeVideo();
}

void Game::onFocusIn() {
    // The video is removed before the Android check below, so this happens on each call, even when
    // the rest of the work is skipped.
    removeYoutubeVideo();
    IChatController* chat = IChatController::installed();
    if (DeviceUtil::isAndroid()) {
        const std::int64_t lastNudge = chat ? chat->lastNudgeTimestamp() : 0;
        // On Android, regaining focus shortly after a nudge skips all the syncing below. With a
        // last nudge at 10000 and a clock of 10400 the difference is 400, and the method returns
        // if the quiet period is longer than that. Without a chat controller the last nudge counts
        // as 0, so the difference is the loop's whole clock value.
        if (Loop::current().now() - lastNudge < NUDGE_QUIET_PERIOD_MS) return;
    }
    if (chat) chat->updateOnFocusIn();
    // Each service is tested on its own, so a missing one does not keep the others from being
    // brought up to date.
    if (auto* bestMatches = IBestMatchesClockUIManager::installed()) bestMatches->sync();
    ClockUIManager::sync();
    if (auto* vip = IVipTimeUIManager::installed()) vip->sync();
    // The video service's own state signal is fired from here, so its listeners run again on focus
    // although the service itself reported nothing.
    if (auto* r = registry(); r && r->videoService()) r->videoService()->onStateChanged().dispatch();
}

void Game::showBonusPopUp(const std::string& type, int amount) {
    if (screenManager()) screenManager()->showBonusPopUp(Value(type), amount);
}

std::shared_ptr<IPreviousOpponentsScreen> Game::showPreviousOpponentsScreen() {
    if (!screenManager()) return nullptr;
    auto screen = screenManager()->showScreen("PreviousOpponentsScreen", {}, true, ScreenAnimator::TRANSITION_PUSH);
    // The cast gives null when the screen manager returned no screen or one without this
    // interface, so callers must test the result. The screen may still have been shown in that
    // case.
    return std::dynamic_pointer_cast<IPreviousOpponentsScreen>(screen);
}

void Game::showFriendListScreen() {
    if (screenManager()) screenManager()->showScreen("FriendListScreen", {}, true, ScreenAnimator::TRANSITION_PUSH);
}

void Game::showSongDetails(const Value& song, bool startPlayingSong) {
    // An open details screen takes the song in place (the permalink's song arrives that way).
    if (screenManager()) screenManager()->showSongDetailScreen(song, startPlayingSong);
}

}  // namespace qx
