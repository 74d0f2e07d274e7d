#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IFacebookUserService.h"

namespace qx::test {

// Records each call as "FacebookUserService.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeFacebookUserService : public IFacebookUserService {
    std::vector<std::string> _own;

public:
    explicit FakeFacebookUserService(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IFacebookUserService::install(this); }
    ~FakeFacebookUserService() override;
    FakeFacebookUserService(const FakeFacebookUserService&) = delete;
    FakeFacebookUserService& operator=(const FakeFacebookUserService&) = delete;

    std::vector<std::string>& calls;
    void refreshFriendsList() override {
        calls.push_back("FacebookUserService.refreshFriendsList");
    }
    bool isFacebookUser() override { return facebookUser; }
    // The running fetch while it has not ended, else a new one.
    FuturePtr fetchFacebookFriendsDataIfNeeeded(std::function<void(const Value&)>, std::function<void()>) override {
        calls.push_back("FacebookUserService.fetchFacebookFriendsDataIfNeeeded");
        if (!friendsFetch || friendsFetch->isComplete()) friendsFetch = std::make_shared<TriggerFuture>();
        return friendsFetch;
    }
    FuturePtr getInvitableFacebookFriend(const std::string& facebookFullName) override {
        calls.push_back("FacebookUserService.getInvitableFacebookFriend:" + facebookFullName);
        return Future::completed(invitable);
    }
    FuturePtr fetchCurrentUserInfo() override {
        calls.push_back("FacebookUserService.fetchCurrentUserInfo");
        return currentUserInfo;
    }
    Signal<>& friendsListRefreshed() override { return refreshed; }

    // What isFacebookUser answers.
    bool facebookUser = false;
    // The friends fetch handed out last.
    TriggerFuturePtr friendsFetch;
    // What getInvitableFacebookFriend answers.
    Value invitable;
    Signal<> refreshed;
    // What fetchCurrentUserInfo answers.
    FuturePtr currentUserInfo = Future::completed(Value::object({{"id", "fb-me"}}));
};

}  // namespace qx::test
