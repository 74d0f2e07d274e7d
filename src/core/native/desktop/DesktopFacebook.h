/*
 * Implements the Facebook interface with fixed answers, so that calling code runs unchanged
 * without the SDK. Requests that must end go through two small helpers, fail for logins and
 * permissions and answerNull for user and friend queries, and both run the callback before the
 * request returns. Invitations, posts and app events are dropped without an answer. The only state
 * is a future that has succeeded from the start.
 */
#pragma once

#include "core/native/IQXFacebook.h"

namespace qx {

// Facebook without its SDK: never logged in; a login or permission request ends at once with
// its error callback, queries answer null, dialogs do nothing, and the SDK counts as started.
class DesktopFacebook final : public IQXFacebook {
public:
    // The error text of logins and permission requests.
    static constexpr const char* NOT_SUPPORTED = "Facebook is not supported on this platform";

    // IFacebook, neutral.
    void initFacebook(const std::string&) override {}
    // The session answers agree with each other: not logged in, logged out, no token and no
    // permission. No call here changes them, as a login can only fail.
    bool isLogIn() override { return false; }
    bool isLogOut() override { return true; }
    // The first two callbacks are never run. The error callback runs inside this call, so the
    // caller must have its own state ready before it asks.
    void loginWithFacebook(Callback, Callback, ErrorCallback errorCallback) override { fail(errorCallback); }
    void pairWithFacebook(Callback, Callback, ErrorCallback errorCallback) override { fail(errorCallback); }
    void logout() override {}
    std::optional<std::string> getAccessToken() override { return std::nullopt; }
    bool hasPermissions(const std::vector<std::string>&) override { return false; }
    void getMyUserInfo(ResultCallback callback, const std::optional<std::vector<std::string>>&) override { answerNull(callback); }
    void getUserInfo(const std::string&, ResultCallback callback, const std::optional<std::vector<std::string>>&) override {
        answerNull(callback);
    }
    void getFriends(ResultCallback callback) override { answerNull(callback); }
    void getInvitableFriends(ResultCallback callback) override { answerNull(callback); }
    // The result callback is dropped here, as it is in post and sendFrictionlessRequest, so
    // nothing may wait for it to run.
    void inviteFriends(const std::string&, const std::vector<std::string>&, ResultCallback,
                       const std::optional<std::string>&) override {}
    void deleteInvites() override {}
    void post(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
              const std::optional<std::string>&, ResultCallback, const std::string&, const std::optional<std::string>&) override {}
    bool isLikingPageOnFacebook(const std::string&) override { return false; }
    void askReadPermissions(const std::vector<std::string>&, Callback, Callback, ErrorCallback errorCallback) override {
        fail(errorCallback);
    }
    // App events go nowhere.
    void logCompletedRegistrationEvent(const std::string&) override {}
    void logSpentCreditsEvent(double, const std::string&, const std::string&) override {}
    void logPushNotificationOpenEvent() override {}
    void logAppEvent(const std::string&, const Value&) override {}

    // IQXFacebook, neutral; initialized has already succeeded.
    void inviteFacebookFriends() override {}
    void sendFrictionlessRequest(const std::string&, const std::optional<std::string>&, const std::optional<std::string>&,
                                 const std::vector<std::string>&, ResultCallback) override {}
    bool isFrictionlessRecipient(const std::string&) override { return false; }
    FuturePtr initialized() override { return _initialized; }

private:
    // Callbacks are optional: an empty one is skipped, and the request then ends without a trace.
    static void fail(const ErrorCallback& callback) { if (callback) callback(NOT_SUPPORTED); }
    static void answerNull(const ResultCallback& callback) { if (callback) callback(Value()); }

    // Every call of initialized hands out this one future, already completed when the object is
    // built, so start-up code that waits for it goes on.
    FuturePtr _initialized = Future::completed();
};

}  // namespace qx
