#pragma once

#include <string>
#include <vector>

#include "server/IShareController.h"

namespace qx::test {

// Records each call as "ShareController.operation:arguments", into a log shared with other fakes
// when one is given. Installed while it lives.
class FakeShareController : public IShareController {
    std::vector<std::string> _own;

public:
    explicit FakeShareController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) {
        IShareController::install(this);
    }
    ~FakeShareController() override {
        if (IShareController::installed() == this) IShareController::install(nullptr);
    }
    FakeShareController(const FakeShareController&) = delete;
    FakeShareController& operator=(const FakeShareController&) = delete;

    std::vector<std::string>& calls;
    void sendShareInfoEmail(const std::string& email) override {
        calls.push_back("ShareController.sendShareInfoEmail:" + email);
    }
};

}  // namespace qx::test
