/*
 * Sends one pairing request through the real transport to a small HTTP server on the same machine,
 * then checks both ends. The server keeps what it received, which shows the fields as they
 * travelled, and its scripted reply must end up among the account service's cached reminders. The
 * hooks of three services are collected first, handed to Vono, and used when it is configured.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/config/GameConfig.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "server/AccountService.h"
#include "server/ClientService.h"
#include "server/VonoReminder.h"
#include "support/FakeTrackingServerAccess.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// The account service over the real transport, against a server on loopback as the server root.
class AccountServiceLoopbackTest : public test::ServerFixture {
protected:
    AccountServiceLoopbackTest() {
        VonoServiceHooks hooks;
        TrackingService::installVonoHooks(hooks, std::make_shared<test::FakeTrackingServerAccess>());
        AccountService::installVonoHooks(hooks);
        ClientService::installVonoHooks(hooks);
        // Must come before config, which builds the services from the hooks; the local object is
        // moved from and not used again.
        Vono::setServiceHooks(std::move(hooks));
        Vono::config("qx2_dev", "2.1.0", "prod", registry);
    }
};

TEST_F(AccountServiceLoopbackTest, PairingAnAddressPostsItWithTheCommonFieldsAndKeepsTheListedReminder) {
    LoopbackHttpServer server;
    // The address is known only once the server object exists, so it is set here and not in the
    // fixture.
    ASSERT_TRUE(GameConfig::setServerUrl(server.url()));
    signIn("u1", "token-1");
    server.respond("api/v3/account/pairing/add",
                   Response::ok(R"({"pendingReminders":[{"content":"a@x.io","type":"email","deadline":1700000000}]})"));
    AccountService& account = *Vono::accountService();
    FuturePtr paired = account.pairEmail("a@x.io");
    // The reply arrives through the event loop, so the events have to be processed until the
    // future completes.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return paired->isComplete(); }));
    ASSERT_TRUE(paired->isSuccess());

    ASSERT_EQ(server.requests().size(), 1u);
    const auto& got = server.requests()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "api/v3/account/pairing/add");
    EXPECT_EQ(got.field("email"), "a@x.io");
    EXPECT_EQ(got.field("userId"), "u1");
    EXPECT_EQ(got.field("authToken"), "token-1");
    EXPECT_EQ(got.field("apiVersion"), "1.4.0");
    EXPECT_EQ(got.field("installId"), INSTALL_ID);
    // The id is checked by its length alone, not by its value.
    EXPECT_EQ(got.field("requestId").size(), 36u);
    EXPECT_TRUE(got.hasField("clientVersion"));

    const auto reminders = account.getCachedReminders();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0]->content(), "a@x.io");
    EXPECT_EQ(reminders[0]->type(), VonoReminder::TYPE_EMAIL);
    EXPECT_EQ(reminders[0]->deadline(), 1700000000.0);
}

}  // namespace
}  // namespace qx
