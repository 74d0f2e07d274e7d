#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/TriggerFuture.h"
#include "core/native/IQXFacebook.h"

namespace qx::test {

// A Facebook service whose session and login outcome the test sets; a login ends at once
// with the callback of the set outcome and, on success, logs in with token.
class FakeFacebook : public IQXFacebook {
public:
    enum class Outcome { Success, Cancelled, Error };

    bool loggedIn = false;
    std::string token = "fake-token";
    Outcome loginOutcome = Outcome::Success;
    std::string loginError = "fake error";
    std::vector<std::string> permissions;
    Value friends;
    Value userInfo;
    TriggerFuturePtr initializedFuture = TriggerFuture::completed();
    std::vector<std::string> calls;

    void initFacebook(const std::string& appId) override { calls.push_back("initFacebook " + appId); }
    bool isLogIn() override { return loggedIn; }
    bool isLogOut() override { return !loggedIn; }
    void loginWithFacebook(Callback ok, Callback cancelled, ErrorCallback error) override { login(ok, cancelled, error); }
    void pairWithFacebook(Callback ok, Callback cancelled, ErrorCallback error) override { login(ok, cancelled, error); }
    void logout() override { loggedIn = false; }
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
    void getMyUserInfo(ResultCallback cb, const std::optional<std::vector<std::string>>&) override { if (cb) cb(userInfo); }
    void getUserInfo(const std::string&, ResultCallback cb, const std::optional<std::vector<std::string>>&) override {
        if (cb) cb(userInfo);
    }
    void getFriends(ResultCallback cb) override { if (cb) cb(friends); }
    void getInvitableFriends(ResultCallback cb) override { if (cb) cb(friends); }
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
        if (loginOutcome == Outcome::Success) permissions.insert(permissions.end(), wanted.begin(), wanted.end());
        login(ok, cancelled, error);
    }
    void inviteFacebookFriends() override { calls.push_back("inviteFacebookFriends"); }
    void sendFrictionlessRequest(const std::string& message, const std::optional<std::string>&, const std::optional<std::string>&,
                                 const std::vector<std::string>&, ResultCallback cb) override {
        calls.push_back("frictionless " + message);
        if (cb) cb(Value());
    }
    bool isFrictionlessRecipient(const std::string&) override { return false; }
    FuturePtr initialized() override { return initializedFuture; }

private:
    void login(const Callback& ok, const Callback& cancelled, const ErrorCallback& error) {
        switch (loginOutcome) {
            case Outcome::Success:
                loggedIn = true;
                if (ok) ok();
                break;
            case Outcome::Cancelled:
                if (cancelled) cancelled();
                break;
            case Outcome::Error:
                if (error) error(loginError);
                break;
        }
    }
};

}  // namespace qx::test
