#pragma once

#include <memory>
#include <string>

#include "core/sdk/Vono.h"
#include "core/value/Value.h"
#include "server/ProfileService.h"
#include "support/FakeNativeServices.h"
#include "support/SdkFixture.h"
#include "tracking/sdk/TrackingService.h"

namespace qx::test {

// SdkFixture plus what game-server code needs: a registry of fakes (online), the SDK's storage,
// and the analytics install id "install-1". signIn makes a player the signed-in one.
class ServerFixture : public SdkFixture {
protected:
    ServerFixture() {
        registry = fakes.registry();
        Vono::setStorage(fakes.storage);
        TrackingService::instance().preInitConfig(std::string(INSTALL_ID));
    }

    // The own profile of player id with that auth token.
    void signIn(const std::string& id, const std::string& token) {
        ProfileService::instance().processProfileData(Value::object({{"userId", id}, {"authToken", token}}), true);
    }

    static constexpr const char* INSTALL_ID = "install-1";

    FakeNativeServices fakes;
    NativeServiceRegistryPtr registry;
};

}  // namespace qx::test
