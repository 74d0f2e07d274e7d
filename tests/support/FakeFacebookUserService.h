#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    ~FakeFacebookUserService() override {
        if (IFacebookUserService::installed() == this) IFacebookUserService::install(nullptr);
    }
    FakeFacebookUserService(const FakeFacebookUserService&) = delete;
    FakeFacebookUserService& operator=(const FakeFacebookUserService&) = delete;

    std::vector<std::string>& calls;
    void refreshFriendsList() override {
        calls.push_back("FacebookUserService.refreshFriendsList");
    }
    FuturePtr fetchCurrentUserInfo() override {
        calls.push_back("FacebookUserService.fetchCurrentUserInfo");
        return currentUserInfo;
    }
    // What fetchCurrentUserInfo answers.
    FuturePtr currentUserInfo = Future::completed();
};

}  // namespace qx::test
