/*
 * Checks how the local server copes with a state file that lacks sections, has another version,
 * cannot be parsed or was edited by hand. The tests are tables of cases: a case alters the state,
 * then requests are posted and their replies checked. The first and third tests go through
 * editState, while the second writes raw text, because that text need not be a usable state. What
 * the start found is read from startError and startNotice; last holds the latest reply, so it is
 * checked before the next request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver {
namespace {

// The daily party of the default manual clock's day.
constexpr const char* TODAYS_PARTY = "daily-19675";

class OlderStateFileTest : public test::SignedUpServerTest {};

// A state file written before the server kept some of its sections: the request that adds such a
// section to the state (which moves every other section) still reads the player's data whole.
TEST_F(OlderStateFileTest, ARequestThatAddsAMissingSectionAnswersInFull) {
    const Json rotation = Json::parse(R"([{"id":"tipShuffle","period":4,"periodVip":6,"priority":1}])");
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        std::function<void()> play;
    };
    // The cases run in this order on one player and nothing is put back between them, so a later
    // case sees the cash spent by an earlier one. Expected amounts are therefore worked out from
    // values read just before the request.
    const std::vector<Case> cases = {
        {"refill bought without stored refill offers", [](Json& state) { state.erase("powerupOffers"); },
         [&] {
             const int cash = player()["cash"].get<int>();
             const int powerups = player()["powerups"].get<int>();
             const Json bought = post("api/v3/shop/powerups/purchase", {{"productId", "powerups.refill.3"}});
             // An ASSERT in a lambda returns from the lambda alone: the rest of this case is
             // skipped, but the loop goes on to the next one.
             ASSERT_FALSE(last.isError) << last.body;
             EXPECT_EQ(bought["cash"], cash - 60);
             EXPECT_EQ(bought["powerup"], powerups + 3);
             // The stored player is read again, so the charge must have reached the state and not
             // only the reply: with 100 in cash before, both have to say 40.
             EXPECT_EQ(player()["cash"], cash - 60);
         }},
        {"party round started without stored rounds",
         [](Json& state) {
             state.erase("partyRounds");
             state.erase("partyBoards");
         },
         [&] {
             const Json fetched = post("api/v3/party/quiz/fetch", {{"eventId", TODAYS_PARTY}});
             ASSERT_FALSE(last.isError) << last.body;
             const Json started = post("api/v3/party/quiz/start", {{"eventId", TODAYS_PARTY}, {"quiz", fetched["quiz"].dump()}});
             ASSERT_FALSE(last.isError) << last.body;
             EXPECT_EQ(started["tickets"], 9);
             EXPECT_EQ(player()["party"]["events"][TODAYS_PARTY]["paid"], true);
             // The round is looked up under its own quiz id, which shows that the erased section
             // exists again and holds this round.
             EXPECT_TRUE(server->state()["partyRounds"].contains(started["quiz"]["id"].get<std::string>()));
         }},
        {"configuration with a stored rotation and no sale",
         [&](Json& state) {
             state.erase("sales");
             // One section is stored and another is missing, so the same request has to read the
             // rotation and create the sale. The rotation must come back unchanged beside the new
             // sale.
             state["interstitials"] = rotation;
         },
         [&] {
             const Json config = post("api/v3/me/campaigns", {});
             ASSERT_FALSE(last.isError) << last.body;
             EXPECT_EQ(config["interstitials"], rotation);
             EXPECT_EQ(config["sales"]["id"], "local.sale.1");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editState(c.edit);
        ASSERT_EQ(server->startError(), "");
        c.play();
    }
}

// A state file that parses but is of another version (or none) is kept whole under a new name,
// which the start tells, before a fresh state is written; one that does not parse stops the
// start with a clear message and stays as it was.
TEST_F(OlderStateFileTest, AStateTheServerCannotUseIsKeptBeforeAFreshOneIsWritten) {
    const std::string path = data.path() + "/state.json";
    const auto write = [&](const std::string& text) {
        // The old server goes before its file is replaced, and server stays null until start is
        // called. The temporary stream closes at the end of its statement, so the text is written
        // out when write returns; binary mode keeps its bytes unchanged for the later comparison.
        server.reset();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    const auto kept = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            if (entry.path().filename().string().starts_with("state.unusable-")) names.push_back(entry.path().string());
        // Directory order is unspecified, while set_difference needs sorted input and the
        // comparisons with before need a stable order.
        std::sort(names.begin(), names.end());
        return names;
    };
    // A fragment without outer braces, to be joined into each case's text. The account u1 marks
    // the old state: it must survive in the kept file and be gone from the new state.
    const std::string account = R"("accounts":{"u1":{"userId":"u1","email":"kept@example.com"}})";
    struct Case {
        const char* name;
        std::string text;
    };
    std::vector<std::string> before;
    for (const Case& c : std::vector<Case>{{"another version", "{\"version\":7," + account + "}"},
                                           {"no version", "{" + account + "}"},
                                           {"a version that is text", "{\"version\":\"1\"," + account + "}"}}) {
        SCOPED_TRACE(c.name);
        write(c.text);
        start();
        ASSERT_EQ(server->startError(), "");
        const std::vector<std::string> names = kept();
        ASSERT_EQ(names.size(), before.size() + 1);
        std::vector<std::string> added;
        // The size check alone would miss a lost file: from {A} to {B, C} the count grows by one,
        // yet two names are new, so the check on added fails. From {A} to {A, B} only B is left.
        std::set_difference(names.begin(), names.end(), before.begin(), before.end(), std::back_inserter(added));
        ASSERT_EQ(added.size(), 1u);
        const std::string keptAs = added.front();
        std::ifstream in(keptAs, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), c.text) << "kept byte for byte";
        EXPECT_NE(server->startNotice().find(keptAs), std::string::npos) << server->startNotice();
        EXPECT_EQ(Json::parse(stateFile())["version"], GameState::VERSION);
        EXPECT_FALSE(server->state()["accounts"].contains("u1")) << "a fresh state";
        before = names;
    }
    // The fresh state is used as it is at the next start.
    server.reset();
    start();
    EXPECT_EQ(server->startNotice(), "");
    EXPECT_EQ(kept(), before);

    const std::string broken = "{\"version\":1, \"accounts\":";
    write(broken);
    start();
    EXPECT_NE(server->startError().find(path), std::string::npos) << server->startError();
    EXPECT_EQ(stateFile(), broken) << "an unreadable state stays as it was";
    EXPECT_EQ(kept(), before);
    // After a failed start the server object still exists and has to answer a request with an
    // error.
    EXPECT_EQ(server->handle(ApiRequest::form("api/v3/me/refresh", {})).isError, true);
}

// A hand-edited state without keys the server always writes is read with defaults: every request
// is answered, none stops the server.
TEST_F(OlderStateFileTest, KeysMissingFromAHandEditedStateAreReadWithDefaults) {
    const Json round = post("api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}});
    ASSERT_FALSE(last.isError) << last.body;
    post("api/v3/chat/send", {{"type", "text"}, {"data", "hi"}, {"otherUserId", "bot-ava"}});
    ASSERT_FALSE(last.isError) << last.body;
    // The cases below erase keys inside the sales, best matches and offers. Erasing a key from a
    // null JSON value throws, so these requests run first to have those sections filled.
    post("api/v3/me/campaigns", {});
    post("api/v3/pvp/match/best-matches/matches", {});
    post("api/v3/shop/powerups/list", {});
    const std::string pvpId = round["pvpId"];
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        std::vector<std::pair<std::string, Fields>> requests;
    };
    const std::vector<Case> cases = {
        {"a chat without its hidden history, read marks and notification flags",
         [](Json& state) {
             for (auto& [key, chat] : state["chats"].items()) {
                 chat.erase("hidden");
                 chat.erase("read");
                 chat.erase("notifs");
             }
         },
         {{"api/v3/me/refresh", {}}, {"api/v3/chat/messages", {{"otherUserId", "bot-ava"}, {"markAsRead", "true"}}}}},
        {"a chat without messages",
         [](Json& state) {
             for (auto& [key, chat] : state["chats"].items()) chat.erase("messages");
         },
         {{"api/v3/me/refresh", {}}, {"api/v3/chat/read", {{"otherUserId", "bot-ava"}}}, {"api/v3/chat/history/hide", {{"otherUserId", "bot-ava"}}}}},
        {"a message without its sent time",
         [](Json& state) {
             for (auto& [key, chat] : state["chats"].items()) chat["messages"][0].erase("sentAt");
         },
         {{"api/v3/me/refresh", {}}, {"api/v3/chat/send", {{"type", "text"}, {"data", "again"}, {"otherUserId", "bot-ava"}}}}},
        {"a sale without its sale types",
         [](Json& state) { state["sales"]["current"].erase("saleTypes"); },
         {{"api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.3"}}}, {"api/v3/me/campaigns", {}}}},
        {"a challenge without its sides",
         [&](Json& state) {
             state["challenges"][pvpId].erase("aId");
             state["challenges"][pvpId]["rounds"].back().erase("quiz");
         },
         {{"api/v3/me/refresh", {}}, {"api/v3/pvp/opponents/previous", {{"listStart", "0"}, {"listLength", "20"}}},
          {"api/v3/chat/status", {{"opponentId", "bot-ava"}}}}},
        {"best matches and offers without their lists",
         [&](Json& state) {
             state["bestMatches"][userId].erase("ids");
             state["bestMatches"][userId].erase("reset");
             state["offers"][userId].erase("powerupList");
         },
         {{"api/v3/pvp/match/best-matches/matches", {}}, {"api/v3/shop/powerups/list", {}},
          {"api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.3"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole file is kept as text and put back after the case, so only the keys of one case
        // are missing at a time.
        const std::string original = stateFile();
        editState(c.edit);
        for (const auto& [path, fields] : c.requests) {
            SCOPED_TRACE(path);
            const Json reply = post(path, fields);
            EXPECT_TRUE(reply.is_object() || reply.is_array()) << last.body;
            // A refusal is allowed, since a request may need the missing key; only SERVER_ERROR
            // counts as a failure.
            if (last.isError) {
                EXPECT_NE(reply.value("error", ""), "SERVER_ERROR") << last.body;
            }
        }
        editState([&](Json& state) { state = Json::parse(original); });
    }
}

}  // namespace
}  // namespace qx::localserver
