#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "platform/Signal.h"
#include "server/IPowerupPackController.h"

namespace qx::test {

// Records each call as "PowerupPackController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakePowerupPackController : public IPowerupPackController {
    std::vector<std::string> _own;

public:
    explicit FakePowerupPackController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IPowerupPackController::install(this); }
    ~FakePowerupPackController() override;
    FakePowerupPackController(const FakePowerupPackController&) = delete;
    FakePowerupPackController& operator=(const FakePowerupPackController&) = delete;

    std::vector<std::string>& calls;
    void updatePack(const Value& data) override {
        calls.push_back("PowerupPackController.updatePack:" + Json::stringify(data));
    }
    // The offer getPackToShow answers.
    PowerupOfferPtr packToShow;
    PowerupOfferPtr getPackToShow(int) const override { return packToShow; }
    Signal<> packChanged;
    Signal<>* packChangedSignal() override { return &packChanged; }
    FuturePtr pingPowerupOffer() override {
        calls.push_back("PowerupPackController.pingPowerupOffer");
        return Future::completed();
    }
};

}  // namespace qx::test
