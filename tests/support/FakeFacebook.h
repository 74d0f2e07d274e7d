#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/native/FacebookLoginFlow.h"
#include "core/native/IQXFacebook.h"
#include "core/value/Json.h"

namespace qx::test {

// A Facebook service whose session and login outcome the test sets; a login ends at once
// with the callback of the set outcome and, on success, logs in with token. A Pending login
// waits until the test answers it with answerLogin. Logins, pairings and permission requests
// end as the SDK's answer would through FacebookLoginFlow.
class FakeFacebook : public IQXFacebook {
public:
    ~FakeFacebook() override;
    // Success; cancelled by the player; the error loginError; the error
    // "APPLICATION_TURNED_OFF"; a failure without an error text; no answer yet.
    enum class Outcome { Success, Cancelled, Error, TurnedOff, ErrorWithoutText, Pending };

    bool loggedIn = false;
    std::string token = "fake-token";
    Outcome loginOutcome = Outcome::Success;
    std::string loginError = "fake error";
    std::vector<std::string> permissions;
    Value friends;
    Value userInfo;
    TriggerFuturePtr initializedFuture = TriggerFuture::completed();
    std::vector<std::string> calls;
    std::vector<std::string> appEvents;

    void initFacebook(const std::string& appId) override { calls.push_back("initFacebook " + appId); }
    bool isLogIn() override { return loggedIn; }
    bool isLogOut() override { return !loggedIn; }
    void loginWithFacebook(Callback ok, Callback cancelled, ErrorCallback error) override { login(ok, cancelled, error); }
    void pairWithFacebook(Callback ok, Callback cancelled, ErrorCallback error) override { login(ok, cancelled, error); }
    void logout() override {
        loggedIn = false;
        ++logouts;
    }
    int logouts = 0;
    // The start time of a login flow in progress; -1 when none.
    double flowInProgress = -1;
    double openOrReauthorizeSessionFlowInProgress() override { return flowInProgress; }
    void clearOpenOrReauthorizeSessionCallbacks() override { flowInProgress = -1; }
    std::optional<std::string> getAccessToken() override {
        if (!loggedIn) return std::nullopt;
        return token;
    }
    bool hasPermissions(const std::vector<std::string>& wanted) override {
        if (!loggedIn) return false;
        for (const auto& p : wanted)
            if (std::find(permissions.begin(), permissions.end(), p) == permissions.end()) return false;
        return true;
    }
    void getMyUserInfo(ResultCallback cb, const std::optional<std::vector<std::string>>& fields) override {
        userInfoFields = fields;
        if (cb) cb(userInfo);
    }
    void getUserInfo(const std::string&, ResultCallback cb, const std::optional<std::vector<std::string>>&) override {
        if (cb) cb(userInfo);
    }
    void getFriends(ResultCallback cb) override {
        ++friendsReads;
        if (holdFriends)
            heldFriendReads.push_back(std::move(cb));
        else if (cb)
            cb(friends);
    }
    void getInvitableFriends(ResultCallback cb) override {
        ++invitableReads;
        if (cb) cb(invitable.isNull() ? friends : invitable);
    }
    // Friends reads so far; with holdFriends they wait for answerFriends.
    int friendsReads = 0;
    int invitableReads = 0;
    bool holdFriends = false;
    std::vector<ResultCallback> heldFriendReads;
    // What the invitable read answers (friends when null).
    Value invitable;
    // Answers the held friends reads with reply.
    void answerFriends(const Value& reply) {
        for (auto& cb : std::exchange(heldFriendReads, {}))
            if (cb) cb(reply);
    }
    // The permission lists asked for, in order.
    std::vector<std::vector<std::string>> permissionRequests;
    // The fields of the last own-data request.
    std::optional<std::vector<std::string>> userInfoFields;
    void inviteFriends(const std::string& message, const std::vector<std::string>& recipients, ResultCallback cb,
                       const std::optional<std::string>&) override {
        if (recipients.empty()) return;
        calls.push_back("inviteFriends " + message);
        if (cb) cb(Value());
    }
    void deleteInvites() override { calls.push_back("deleteInvites"); }
    void post(const std::string& name, const std::string&, const std::string&, const std::string&, const std::string&,
              const std::optional<std::string>&, ResultCallback cb, const std::string&, const std::optional<std::string>&) override {
        calls.push_back("post " + name);
        if (cb) cb(Value());
    }
    bool isLikingPageOnFacebook(const std::string&) override { return false; }
    void askReadPermissions(const std::vector<std::string>& wanted, Callback ok, Callback cancelled, ErrorCallback error) override {
        permissionRequests.push_back(wanted);
        login(std::move(ok), std::move(cancelled), std::move(error), wanted);
    }
    // App events, recorded as "completedRegistration login_email",
    // "spentCredits 120 playlist p1", "pushNotificationOpen" and "appEvent kv_play {...}".
    void logCompletedRegistrationEvent(const std::string& method) override {
        appEvents.push_back("completedRegistration " + method);
    }
    void logSpentCreditsEvent(double totalValue, const std::string& contentType, const std::string& contentId) override {
        appEvents.push_back("spentCredits " + Value(totalValue).toText() + " " + contentType + " " + contentId);
    }
    void logPushNotificationOpenEvent() override { appEvents.push_back("pushNotificationOpen"); }
    void logAppEvent(const std::string& eventName, const Value& parameters) override {
        appEvents.push_back("appEvent " + eventName + " " + Json::stringify(parameters));
    }
    void inviteFacebookFriends() override { calls.push_back("inviteFacebookFriends"); }
    void sendFrictionlessRequest(const std::string& message, const std::optional<std::string>&, const std::optional<std::string>&,
                                 const std::vector<std::string>&, ResultCallback cb) override {
        calls.push_back("frictionless " + message);
        if (cb) cb(Value());
    }
    bool isFrictionlessRecipient(const std::string&) override { return false; }
    FuturePtr initialized() override { return initializedFuture; }

    // Answers the oldest pending login with outcome; false when none is pending.
    bool answerLogin(Outcome outcome) {
        if (pendingLogins.empty()) return false;
        Pending pending = std::move(pendingLogins.front());
        pendingLogins.pop_front();
        finish(pending, outcome);
        return true;
    }
    // The number of logins waiting for an answer.
    std::size_t pendingCount() const { return pendingLogins.size(); }

private:
    struct Pending {
        FacebookLoginFlow flow;
        std::vector<std::string> permissions;
    };

    void login(Callback ok, Callback cancelled, ErrorCallback error, std::vector<std::string> wanted = {}) {
        Pending pending{FacebookLoginFlow(std::move(ok), std::move(cancelled), std::move(error)), std::move(wanted)};
        if (loginOutcome == Outcome::Pending)
            pendingLogins.push_back(std::move(pending));
        else
            finish(pending, loginOutcome);
    }
    void finish(Pending& pending, Outcome outcome) {
        switch (outcome) {
            case Outcome::Success:
                loggedIn = true;
                permissions.insert(permissions.end(), pending.permissions.begin(), pending.permissions.end());
                pending.flow.answer(true, false, "");
                break;
            case Outcome::Cancelled: pending.flow.answer(false, true, ""); break;
            case Outcome::Error: pending.flow.answer(false, false, loginError); break;
            case Outcome::TurnedOff: pending.flow.answer(false, false, FacebookLoginFlow::APPLICATION_TURNED_OFF); break;
            case Outcome::ErrorWithoutText:
            case Outcome::Pending: pending.flow.answer(false, false, ""); break;
        }
    }

    std::deque<Pending> pendingLogins;
};

}  // namespace qx::test
