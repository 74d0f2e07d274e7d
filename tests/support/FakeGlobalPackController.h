#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IGlobalPackController.h"

namespace qx::test {

// Records each call as "GlobalPackController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeGlobalPackController : public IGlobalPackController {
    std::vector<std::string> _own;

public:
    explicit FakeGlobalPackController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IGlobalPackController::install(this); }
    ~FakeGlobalPackController() override;
    FakeGlobalPackController(const FakeGlobalPackController&) = delete;
    FakeGlobalPackController& operator=(const FakeGlobalPackController&) = delete;

    std::vector<std::string>& calls;
    bool offerEnded = true;
    std::string packGlobalId;
    bool hasOfferEnded() const override { return offerEnded; }
    std::string currentPackGlobalId() const override { return packGlobalId; }
    void updatePack(const Value& currentPack) override {
        calls.push_back("GlobalPackController.updatePack:" + Json::stringify(currentPack));
    }
};

}  // namespace qx::test
