#include <gtest/gtest.h>

#include <QTcpSocket>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "localserver/ApiMessage.h"
#include "localserver/LocalServerProcess.h"
#include "support/TempDirectory.h"

namespace qx::localserver {
namespace {

const std::string HASH = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";

using ServerProcess = test::LocalServerProcess;

// The listening sockets of the port, as "address:port" in the kernel's hexadecimal form.
std::vector<std::string> listeners(quint16 port) {
    std::vector<std::string> out;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            const auto colon = local.rfind(':');
            if (state == "0A" && colon != std::string::npos && std::stoul(local.substr(colon + 1), nullptr, 16) == port)
                out.push_back(local);
        }
    }
    return out;
}

TEST(LocalServerProcessTest, ListensOnTheLoopbackAddressOnly) {
    qx::test::TempDirectory data;
    ServerProcess server(QX_LOCAL_SERVER_EXE, data.path());
    ASSERT_NE(server.port, 0) << "the first line is the root URL";
    char expected[16];
    std::snprintf(expected, sizeof expected, "0100007F:%04X", server.port);
    EXPECT_EQ(listeners(server.port), std::vector<std::string>{expected});
}

// Sign-ups in a row, the last ones sent without waiting, then the process is killed: every
// sign-up answered before the kill is there after a restart, and the state file is whole.
TEST(LocalServerProcessTest, AKillDuringWritesLosesNothingThatWasAnswered) {
    qx::test::TempDirectory data;
    std::vector<std::string> answered;
    {
        ServerProcess server(QX_LOCAL_SERVER_EXE, data.path());
        ASSERT_NE(server.port, 0);
        for (int i = 0; i < 12; ++i) {
            const std::string email = "p" + std::to_string(i) + "@example.com";
            const Json reply = Json::parse(server.post("api/v3/account/create", {{"email", email}, {"passwordHash", HASH}}),
                                           nullptr, false);
            ASSERT_TRUE(reply.is_object() && reply.contains("meData")) << i;
            answered.push_back(email);
        }
        std::vector<std::unique_ptr<QTcpSocket>> inFlight;
        for (int i = 0; i < 8; ++i) {
            inFlight.push_back(std::make_unique<QTcpSocket>());
            server.post(*inFlight.back(), "api/v3/account/create",
                        {{"email", "late" + std::to_string(i) + "@example.com"}, {"passwordHash", HASH}}, false);
        }
        inFlight.back()->waitForBytesWritten(1000);
        server.kill();
    }
    std::ifstream in(data / "state.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(Json::parse(text.str(), nullptr, false).is_object()) << "the state file is whole";

    ServerProcess again(QX_LOCAL_SERVER_EXE, data.path());
    ASSERT_NE(again.port, 0);
    for (const std::string& email : answered) {
        const Json me = Json::parse(again.post("api/v3/account/token", {{"email", email}, {"passwordHash", HASH}}),
                                    nullptr, false);
        EXPECT_TRUE(me.is_object() && me.contains("authToken")) << email;
    }
}

// A text whose reply was lost (the connection dropped before it was read) is sent again with
// the same stamp: the conversation holds it once.
TEST(LocalServerProcessTest, ATextResentAfterALostReplyIsStoredOnce) {
    qx::test::TempDirectory data;
    ServerProcess server(QX_LOCAL_SERVER_EXE, data.path());
    ASSERT_NE(server.port, 0);
    const auto signUp = [&](const std::string& email) {
        const Json reply = Json::parse(server.post("api/v3/account/create", {{"email", email}, {"passwordHash", HASH}}), nullptr, false);
        return std::make_pair(reply["meData"]["userId"].get<std::string>(), reply["meData"]["authToken"].get<std::string>());
    };
    const auto [ann, annToken] = signUp("ann@example.com");
    const auto [bob, bobToken] = signUp("bob@example.com");
    const std::vector<std::pair<std::string, std::string>> text = {
        {"userId", ann}, {"authToken", annToken}, {"type", "text"}, {"data", "are you there?"},
        {"otherUserId", bob}, {"sentStamp", "1700000000.123"}};
    const auto stored = [&] {
        const Json page = Json::parse(
            server.post("api/v3/chat/messages", {{"userId", bob}, {"authToken", bobToken}, {"otherUserId", ann}}), nullptr, false);
        return page.value("messages", Json::array());
    };
    {
        QTcpSocket lost;
        server.post(lost, "api/v3/chat/send", text, false);
        lost.waitForBytesWritten(5000);
        lost.disconnectFromHost();
    }
    // Each look is a request of its own, answered after the one before it.
    for (int tries = 0; tries < 50 && stored().empty(); ++tries) {
    }
    ASSERT_EQ(stored().size(), 1u) << "the first send reached the server";
    const Json resent = Json::parse(server.post("api/v3/chat/send", text), nullptr, false);
    ASSERT_TRUE(resent.contains("message")) << resent.dump();
    const Json messages = stored();
    ASSERT_EQ(messages.size(), 1u) << messages.dump();
    EXPECT_EQ(messages[0]["sentAt"], resent["message"]["sentAt"]);
}

}  // namespace
}  // namespace qx::localserver
