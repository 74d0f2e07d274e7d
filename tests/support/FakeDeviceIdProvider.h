#pragma once

#include "core/async/TriggerFuture.h"
#include "core/native/IDeviceIdProvider.h"

namespace qx::test {

// Device ids set by the test; the test completes or fails initFuture.
class FakeDeviceIdProvider : public IDeviceIdProvider {
public:
    ~FakeDeviceIdProvider() override;
    std::string id = "simulator";
    std::string idfv;
    std::optional<std::string> idfa;
    TriggerFuturePtr initFuture = std::make_shared<TriggerFuture>();
    int idCalls = 0;

    FuturePtr init() override { return initFuture; }
    std::string getID() override {
        ++idCalls;
        return id;
    }
    std::string getIDFV() override { return idfv; }
    std::optional<std::string> getIDFA() override { return idfa; }
};

}  // namespace qx::test
