/*
 * Drives the static Vono facade through use before config, config itself, connection changes,
 * reset and pending e-mail fetches. The fixture installs hooks that append a word to a shared list
 * when the facade asks for a service, so a test reads both what was asked for and in which order.
 * E-mail fetches get trigger futures that the test completes or fails by index, which decides when
 * the facade sees an answer. Tests that need a configured facade call configure() first; the
 * others check what works or is refused without it.
 */
#include "core/sdk/Vono.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/sdk/RealTimeService.h"
#include "core/sdk/Store.h"
#include "core/sdk/TestModels.h"
#include "core/sdk/VonoSignalQueue.h"
#include "support/SdkFixture.h"

namespace qx {
namespace {

using Steps = std::vector<std::string>;

// Hooks that record what the facade asks of the services built elsewhere; the pending-e-mail
// requests are triggers the test completes.
class VonoTest : public test::SdkFixture {
protected:
    VonoTest() {
        // The lambdas capture this fixture by pointer, so the hooks may run only while the test
        // object lives.
        VonoServiceHooks hooks;
        hooks.createTools = [this] {
            steps.push_back("tools");
            return std::shared_ptr<VonoTools>();
        };
        hooks.tracking = [this] {
            steps.push_back("tracking instance");
            return nullptr;
        };
        hooks.configureTracking = [this](const std::optional<std::string>& sessionId) {
            steps.push_back("tracking sdkConfig " + sessionId.value_or("none"));
            return nullptr;
        };
        hooks.createAccountService = [this](TrackingService*) {
            steps.push_back("account");
            return std::shared_ptr<AccountService>();
        };
        hooks.createShopService = [this] {
            steps.push_back("shop");
            return std::shared_ptr<ShopService>();
        };
        hooks.purgeMeData = [this] {
            // The store is counted when the hook runs, so the recorded number shows whether the
            // facade emptied it before or after this call.
            steps.push_back(std::string("purge me, store has ") +
                            std::to_string(Vono::store().getModelsOfType<test::TestSong>().size()));
        };
        hooks.fetchPendingEmails = [this] {
            // Every fetch gets its own trigger, kept in call order: requests[0] answers the first
            // fetch even if it completes last.
            requests.push_back(std::make_shared<TriggerFuture>());
            return requests.back();
        };
        Vono::setServiceHooks(std::move(hooks));
    }

    // The session id reappears in the recorded step "tracking sdkConfig sid-1"; a config without
    // one would record "none".
    void configure() { Vono::config("qx2_dev", "2.1.0", "prod", nullptr, {}, std::string("sid-1")); }

    Steps steps;
    std::vector<TriggerFuturePtr> requests;
};

TEST_F(VonoTest, BeforeConfigTheServicesOfFirstUseWork) {
    EXPECT_EQ(Vono::clientVersion(), "");
    EXPECT_EQ(Vono::environment(), "");
    EXPECT_TRUE(Vono::isConnected());
    EXPECT_EQ(Vono::storage(), nullptr);
    // Addresses are compared, so the facade must hand out the very instance registered under
    // vono_sdk, not an equal one.
    EXPECT_EQ(&Vono::store(), &Store::instance(vono_sdk));
    EXPECT_EQ(&Vono::signalQueue(), &VonoSignalQueue::instance(vono_sdk));
    EXPECT_EQ(&Vono::realTime(), &RealTimeService::instance(vono_sdk));
    // The hook returns null, so the recorded step is the evidence: before config the plain
    // tracking hook is asked, not configureTracking.
    Vono::tracking();
    EXPECT_EQ(steps, Steps{"tracking instance"});
    EXPECT_TRUE(sdkErrors().empty());

    auto song = std::make_shared<test::TestSong>("s");
    int added = 0;
    // Declared after the counter that the listener captures by reference, so it is destroyed
    // first.
    Lifetime owner;
    Vono::store().added<test::TestSong>().add([&] { ++added; }, owner);
    Vono::store().updateModel(song, true);
    EXPECT_EQ(added, 1);
}

TEST_F(VonoTest, ServicesOfConfigRefuseUseBeforeIt) {
    // Each call returns true when the getter refuses in its own way: an empty text, a null pointer
    // or a failed future.
    const std::vector<std::pair<const char*, std::function<bool()>>> getters = {
        {"clientType", [] { return Vono::clientType().empty(); }},
        {"accountService", [] { return Vono::accountService() == nullptr; }},
        {"shopService", [] { return Vono::shopService() == nullptr; }},
        {"tools", [] { return Vono::tools() == nullptr; }},
        {"initialize",
         [] {
             // A future that has already failed, not a null one, so a caller can attach to it as
             // usual and find the logged text in it.
             auto f = Vono::initialize();
             return f->isFailure() && f->result()->getLeft().text() == "call .config before using any services.";
         }},
    };
    for (const auto& [name, call] : getters) {
        SCOPED_TRACE(name);
        // Cleared for each getter: the exact comparison below then proves one error per call,
        // where a running log would hold two at the second getter.
        sdkLogs.clear();
        EXPECT_TRUE(call());
        EXPECT_EQ(sdkErrors(), Steps{"call .config before using any services."});
    }
}

TEST_F(VonoTest, ConfigBuildsTheServicesOnceAndRefusesASecondTime) {
    configure();
    // Tracking has to come before the account service, whose hook takes a TrackingService pointer.
    EXPECT_EQ(steps, (Steps{"tools", "tracking sdkConfig sid-1", "account", "shop"}));
    EXPECT_EQ(Vono::clientType(), "qx2_dev");
    EXPECT_EQ(Vono::clientVersion(), "2.1.0");
    EXPECT_EQ(Vono::environment(), Vono::ENVIRONMENT_PROD);
    auto initialize = Vono::initialize();
    // Config alone leaves the initialize future pending.
    EXPECT_FALSE(initialize->isComplete());
    // The hook supplied null tools, so the pointer says nothing here; the missing error shows that
    // the getter now accepts the call.
    Vono::tools();
    EXPECT_TRUE(sdkErrors().empty());

    steps.clear();
    // The arguments differ from the first config, so a value taken over from this refused call
    // would show in the checks below.
    EXPECT_FALSE(Vono::config("qx2_prod", "9", "dev", nullptr));
    EXPECT_EQ(sdkErrors(), Steps{"Vono should be accessed only in a static way."});
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(Vono::clientType(), "qx2_dev");
    EXPECT_EQ(Vono::environment(), "prod");
    EXPECT_EQ(Vono::initialize(), initialize);
}

TEST_F(VonoTest, ConnectionSignalFiresOnlyOnAChange) {
    std::vector<bool> heard;
    Lifetime owner;
    Vono::onConnectionStatusChange().add([&](bool connected) { heard.push_back(connected); }, owner);
    // The facade starts out connected, so this call changes nothing. The sequence true, false,
    // false, true is heard as false, true.
    Vono::setIsConnected(vono_sdk, true);
    Vono::setIsConnected(vono_sdk, false);
    Vono::setIsConnected(vono_sdk, false);
    Vono::setIsConnected(vono_sdk, true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Vono::isConnected());
}

TEST_F(VonoTest, ResetPurgesSilentlyAndGivesANewPendingInitialize) {
    configure();
    steps.clear();
    int removed = 0;
    Lifetime owner;
    Vono::store().removed<test::TestSong>().add([&] { ++removed; }, owner);
    // One song gives the reset something to drop; a removal signal for it would raise the counter.
    Vono::store().updateModel(std::make_shared<test::TestSong>("s"));
    auto completed = Vono::initialize();
    // Completed by hand, so the first reset has a finished future to replace; the second one meets
    // a pending future.
    completed->complete("done");

    EXPECT_TRUE(Vono::reset(vono_sdk));
    EXPECT_EQ(steps, Steps{"purge me, store has 0"});  // the store goes first
    EXPECT_EQ(removed, 0);
    auto pending = Vono::initialize();
    EXPECT_NE(pending, completed);
    EXPECT_FALSE(pending->isComplete());
    // Whoever still holds the old future keeps its result; the reset swaps the future and does not
    // alter it.
    EXPECT_EQ(completed->result()->getRight().text(), "done");

    EXPECT_TRUE(Vono::reset(vono_sdk));
    EXPECT_NE(Vono::initialize(), pending);
    EXPECT_FALSE(pending->isComplete());  // pending for good
    EXPECT_TRUE(sdkErrors().empty());
}

TEST_F(VonoTest, ResetBeforeConfigPurgesTheStoreThenRefuses) {
    Vono::store().updateModel(std::make_shared<test::TestSong>("s"));
    EXPECT_FALSE(Vono::reset(vono_sdk));
    // The store is emptied before the config check, so a false result does not mean that nothing
    // happened. The purge hook is not reached.
    EXPECT_TRUE(Vono::store().getModelsOfType<test::TestSong>().empty());
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(sdkErrors(), Steps{"call .config before using any services."});
}

TEST_F(VonoTest, PendingEmailFetchCompletesTheInitializeCurrentWhenItSucceeds) {
    configure();
    auto first = Vono::initialize();
    Vono::fetchPendingEmails();
    auto second = Vono::fetchPendingEmails();
    requests[0]->complete(Value::object());
    EXPECT_TRUE(first->isSuccess());
    // The second success finds initialize already complete: the future stays the same object and
    // the fetch still succeeds for its own caller.
    requests[1]->complete(Value::object());
    EXPECT_EQ(Vono::initialize(), first);
    EXPECT_TRUE(second->isSuccess());

    // Succeeding after a reset: the new future completes.
    Vono::fetchPendingEmails();
    // The fetch began before this reset. Its success completes the future that is current when the
    // answer arrives, not the one current when it was sent.
    Vono::reset(vono_sdk);
    auto afterReset = Vono::initialize();
    requests[2]->complete(Value::object());
    EXPECT_TRUE(afterReset->isSuccess());
}

TEST_F(VonoTest, FailedPendingEmailFetchLeavesInitializeAlone) {
    configure();
    auto failed = Vono::fetchPendingEmails();
    // The failure reaches the caller of the fetch alone; initialize stays pending and does not
    // fail with it.
    requests[0]->fail("SERVER_ERROR");
    EXPECT_EQ(failed->result()->getLeft().text(), "SERVER_ERROR");
    EXPECT_FALSE(Vono::initialize()->isComplete());

    // Empty hooks leave no function to call. The fetch must then give a failed future and one
    // logged error instead of invoking an empty std::function.
    Vono::setServiceHooks({});
    auto unwired = Vono::fetchPendingEmails();
    EXPECT_TRUE(unwired->isFailure());
    EXPECT_EQ(sdkErrors().size(), 1u);
}

}  // namespace
}  // namespace qx
