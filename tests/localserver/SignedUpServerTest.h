#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "localserver/LocalGameServer.h"
#include "support/TempDirectory.h"

namespace qx::localserver::test {

// A player signed up (200 coins) on a server with a data folder, a manual clock and seed 7.
class SignedUpServerTest : public ::testing::Test {
protected:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    static inline const std::string HASH = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";

    SignedUpServerTest() {
        start();
        const Json reply = post("api/v3/account/create", {{"email", "ann@example.com"}, {"passwordHash", HASH}}, false);
        userId = reply["meData"]["userId"];
        token = reply["meData"]["authToken"];
    }
    // Posts the form, with the player's session when signed in; the reply stays in `last`.
    Json post(const std::string& path, Fields fields, bool signedIn = true) {
        if (signedIn) {
            fields.emplace_back("userId", userId);
            fields.emplace_back("authToken", token);
        }
        last = server->handle(ApiRequest::form(path, fields));
        return Json::parse(last.body, nullptr, false);
    }
    // Another player's account (the form's fields beside the password), and posts in its session.
    struct Session {
        std::string userId, token;
    };
    Session signUp(Fields fields) {
        fields.emplace_back("passwordHash", HASH);
        const Json reply = post("api/v3/account/create", std::move(fields), false);
        return {reply["meData"]["userId"], reply["meData"]["authToken"]};
    }
    Json postAs(const Session& session, const std::string& path, Fields fields) {
        fields.emplace_back("userId", session.userId);
        fields.emplace_back("authToken", session.token);
        last = server->handle(ApiRequest::form(path, fields));
        return Json::parse(last.body, nullptr, false);
    }
    // Changes the stored state while the server is down, then starts it again on that file.
    void editState(const std::function<void(Json&)>& edit) {
        server.reset();
        Json state = Json::parse(stateFile());
        edit(state);
        std::ofstream(data.path() + "/state.json", std::ios::binary | std::ios::trunc) << state.dump();
        start();
    }
    std::string stateFile() const {
        std::ifstream in(data.path() + "/state.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Json player() const { return server->state()["players"][userId]; }

    void start() {
        LocalGameServer::Options options;
        options.dataFolder = data.path();
        options.clock = &clock;
        options.seed = 7;
        options.trustDeviceStoreReceipts = trustDeviceStoreReceipts;
        server = std::make_unique<LocalGameServer>(options);
    }

    // The device stores' test receipts ("receipt-" + product id) pass, as the app's test doubles of
    // those stores make them; a test of the store sandbox turns this off and starts again.
    bool trustDeviceStoreReceipts = true;
    qx::test::TempDirectory data;
    ManualServerClock clock;
    std::unique_ptr<LocalGameServer> server;
    ApiReply last;
    std::string userId;
    std::string token;
};

}  // namespace qx::localserver::test
