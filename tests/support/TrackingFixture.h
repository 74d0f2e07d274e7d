#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/storage/StorageManager.h"
#include "platform/Lifetime.h"
#include "support/FakeNativeServices.h"
#include "support/FakeTrackingServerAccess.h"
#include "support/SdkFixture.h"
#include "support/TempDirectory.h"
#include "tracking/sdk/TrackingService.h"

namespace qx::test {

// The analytics sink over a recording server side: the device clock at START (epoch seconds),
// storage in a temporary folder, a registry of fakes with a started application service, the
// tracking hooks installed in the SDK, and every session start recorded.
class TrackingFixture : public SdkFixture {
protected:
    static constexpr std::int64_t START = 1'700'000'000;

    TrackingFixture() {
        loop().setEpochMs(static_cast<double>(START) * 1000.0);
        NativeServiceRegistry::Services services = fakes.services();
        services.storage = storage;
        registry = NativeServiceRegistry::create(services);
        fakes.application->init();
        installSdk();
    }

    // A new run of the SDK side (a case of a table): a new service, SDK and server side, with
    // the same storage, registry and clocks.
    void restart() {
        TrackingService::resetInstance();
        Vono::resetInstance();
        server = std::make_shared<FakeTrackingServerAccess>();
        sessionsStarted.clear();
        installSdk();
    }

    // Configures the SDK as the app entry does.
    void configure(std::optional<std::string> forcedSessionId = {}) {
        Vono::config("qx2_dev", "2.1.0", "prod", registry, {}, std::move(forcedSessionId));
    }
    // A player signs in: the session has a user id and the login reply has been processed.
    void signIn(const std::string& userId = "u1") {
        server->userId = userId;
        server->fireLoggedIn(userId);
    }
    TrackingService& tracking() { return *Vono::tracking(); }
    // The device clock in whole epoch seconds.
    std::int64_t nowSeconds() { return static_cast<std::int64_t>(loop().epochMs() / 1000.0); }
    // The event names of each batch posted so far.
    std::vector<std::vector<std::string>> batches() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : server->calls) out.push_back(call.eventNames());
        return out;
    }

    TempDirectory dir;
    std::shared_ptr<StorageManager> storage = std::make_shared<StorageManager>(dir.path());
    FakeNativeServices fakes;
    NativeServiceRegistryPtr registry;
    std::shared_ptr<FakeTrackingServerAccess> server = std::make_shared<FakeTrackingServerAccess>();
    std::vector<std::string> sessionsStarted;

private:
    void installSdk() {
        Vono::setStorage(storage);
        VonoServiceHooks hooks;
        TrackingService::installVonoHooks(hooks, server);
        Vono::setServiceHooks(std::move(hooks));
        _owner.end();
        tracking().sessionStarted.add([this](const std::string& id) { sessionsStarted.push_back(id); }, _owner);
    }

    Lifetime _owner;
};

}  // namespace qx::test
