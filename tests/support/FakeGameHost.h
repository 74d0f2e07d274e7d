#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "server/IGameHost.h"
#include "server/IPreviousOpponentsScreen.h"

namespace qx::test {

// A game host that records what server code asks of it as "kind:details" lines, keeps the
// popups' close callbacks for the test to run, and answers logouts with futures the test
// completes. Installed while it lives.
class FakeGameHost : public IGameHost {
public:
    FakeGameHost() { IGameHost::install(this); }
    ~FakeGameHost() override;
    FakeGameHost(const FakeGameHost&) = delete;
    FakeGameHost& operator=(const FakeGameHost&) = delete;

    std::vector<std::string> calls;
    // The close callback of the last popup shown.
    std::function<void()> popupClose;
    // The futures handed out by logout, in order.
    std::vector<TriggerFuturePtr> logouts;
    // Whether logout futures succeed at once.
    bool logoutSucceedsAtOnce = false;
    // What isCurrentUserVip answers.
    bool currentUserVip = false;
    // What the VIP upsell questions answer.
    bool vipUpsellPromos = false;
    bool weeklyVipUpsell = false;
    bool shouldShowVipUpsellPromos() const override { return vipUpsellPromos; }
    bool shouldShowWeeklyVipUpsell() override { return weeklyVipUpsell; }

    // Closes the last popup, running its callback.
    void closePopup() {
        if (auto close = std::exchange(popupClose, {})) close();
    }

    void showErrorPopup(const std::string& title, const std::string& message, std::function<void()> callback) override {
        calls.push_back("errorPopup:" + title + "/" + message);
        popupClose = std::move(callback);
    }
    void showOneButtonPopup(const std::string& title, const std::string& text, std::function<void()> callback,
                            const std::string& buttonText) override {
        calls.push_back("oneButtonPopup:" + title + "/" + text + "/" + buttonText);
        popupClose = std::move(callback);
    }
    void showNoInternetConnectionPopup() override { calls.push_back("noInternetPopup"); }
    FuturePtr showServerErrorPopup(const std::string& addedText) override {
        calls.push_back("serverErrorPopup:" + addedText);
        serverErrorPopup = std::make_shared<TriggerFuture>();
        serverErrorPopups.push_back(serverErrorPopup);
        return serverErrorPopup;
    }
    // The last server-error popup's future; failing it closes the popup.
    TriggerFuturePtr serverErrorPopup;
    // Each server-error popup's future, in order.
    std::vector<TriggerFuturePtr> serverErrorPopups;
    void showMainScreen() override { calls.push_back("mainScreen"); }
    void showSongDetails(const Value&, bool play) override { calls.push_back(std::string("songDetails:") + (play ? "play" : "")); }
    void cancelQuizAndGoBackHome(bool withPopUp) override {
        calls.push_back(std::string("cancelQuizAndGoBackHome:") + (withPopUp ? "popup" : "-"));
    }
    bool isCurrentUserOnline() const override { return currentUserOnline; }
    // What isCurrentUserOnline answers.
    bool currentUserOnline = true;
    void showSignupScreen() override { calls.push_back("signupScreen"); }
    void removeLoadingScreen() override { calls.push_back("removeLoadingScreen"); }
    FuturePtr logout(const std::optional<std::string>& reason) override {
        calls.push_back("logout:" + reason.value_or("<none>"));
        auto done = std::make_shared<TriggerFuture>();
        logouts.push_back(done);
        if (logoutSucceedsAtOnce) done->complete();
        return done;
    }
    FuturePtr logout(const std::optional<std::string>& reason, bool didDeleteAccount) override {
        if (!didDeleteAccount) return logout(reason);
        calls.push_back("logout:" + reason.value_or("<none>") + ":accountDeleted");
        auto done = std::make_shared<TriggerFuture>();
        logouts.push_back(done);
        if (logoutSucceedsAtOnce) done->complete();
        return done;
    }
    void showMainScreenNoUpdate() override { calls.push_back("mainScreenNoUpdate"); }
    bool hasInternetConnection() override { return connected; }
    void clearFacebookRequests() override { calls.push_back("clearFacebookRequests"); }
    void processYouTubePermalink(const std::string& songId) override { calls.push_back("youTubePermalink:" + songId); }
    void showBonusPopUp(const std::string& type, int amount) override {
        calls.push_back("bonusPopup:" + type + "/" + std::to_string(amount));
    }
    bool canDisplayReferralScreen() override { return onHomeList; }
    void onNextScreenChange(std::function<void()> callback) override {
        calls.push_back("onNextScreenChange");
        nextScreenChange = std::move(callback);
    }
    // What hasInternetConnection and canDisplayReferralScreen answer.
    bool connected = true;
    bool onHomeList = true;
    // The callback waiting for the next screen change.
    std::function<void()> nextScreenChange;
    bool isCurrentUserVip() override { return currentUserVip; }

    std::shared_ptr<IPreviousOpponentsScreen> showPreviousOpponentsScreen() override {
        calls.push_back("previousOpponentsScreen");
        return previousOpponentsScreen;
    }
    void showFriendListScreen() override { calls.push_back("friendListScreen"); }
    void showPreviousScreen() override { calls.push_back("previousScreen"); }
    void showLoadingScreen() override { calls.push_back("loadingScreen"); }
    void showTwoButtonPopup(const std::string& title, const std::string& text, std::function<void()> yesCallback,
                            std::function<void()> noCallback, const std::string& yesText, const std::string& noText,
                            const std::string& popupType) override {
        calls.push_back("twoButtonPopup:" + title + "/" + text + "/" + yesText + "/" + noText + "/" + popupType);
        popupYes = std::move(yesCallback);
        popupClose = std::move(noCallback);
    }
    void removePopup() override { calls.push_back("removePopup"); }
    // Answers yes to the last two-button popup.
    void confirmPopup() {
        popupClose = {};
        if (auto yes = std::exchange(popupYes, {})) yes();
    }
    // The screen showPreviousOpponentsScreen hands out.
    std::shared_ptr<IPreviousOpponentsScreen> previousOpponentsScreen;
    // The yes callback of the last two-button popup.
    std::function<void()> popupYes;
    void showScreen(const std::string& className, bool keepHistory) override {
        calls.push_back("showScreen:" + className + (keepHistory ? "/keepHistory" : ""));
    }
    void showNativeErrorPopup(const std::string& title, const std::string& message, std::function<void()> callback) override {
        calls.push_back("nativeErrorPopup:" + title + "/" + message);
        popupClose = std::move(callback);
    }
    IAttributionDataProvider* attributionDataProvider() override { return attribution; }
    // Popups by class name: recorded with their first argument; their futures are kept for the
    // test to end.
    FuturePtr showPopUpWithFuture(const std::string& className, std::vector<Value> arguments) override {
        calls.push_back("popUpWithFuture:" + className + (arguments.empty() ? "" : "/" + arguments.front().toText()));
        auto answer = std::make_shared<TriggerFuture>();
        popupFutures.push_back(answer);
        return answer;
    }
    FuturePtr showAgeGenderPopUp() override {
        calls.push_back("ageGenderPopUp");
        auto removed = std::make_shared<TriggerFuture>();
        popupFutures.push_back(removed);
        return removed;
    }
    bool ageGenderPopUpWasDisplayedAndAccepted() override { return ageGenderAccepted; }
    Value takeAgeGenderPopUpData() override { return std::exchange(ageGenderData, Value()); }
    void showValidateEmailPopUp() override { calls.push_back("validateEmailPopUp"); }
    void purgeDataOnLogout() override { calls.push_back("purgeDataOnLogout"); }
    // The futures of the popups shown by class name, in order.
    std::vector<TriggerFuturePtr> popupFutures;
    // What the age-and-gender popup calls answer.
    bool ageGenderAccepted = false;
    Value ageGenderData;
    // What attributionDataProvider answers.
    IAttributionDataProvider* attribution = nullptr;
};

}  // namespace qx::test
