/*
 * Saves settings through the update endpoint and reads them back from the replies that describe
 * the player, then pages through the list of blocked players. Form fields go in as text and come
 * back typed, some under other names. Refused updates are held against the state file byte for
 * byte. The blocked list is put straight into that file, which takes a restart of the server.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

class SettingsEndpointsTest : public SignedUpServerTest {
protected:
    // Restarts the server on its data with the player's blocked ids replaced.
    void blockAll(const std::vector<std::string>& ids) {
        // The old server must be gone before its file is edited, so that it can't write its own
        // state over the change.
        server.reset();
        Json state = Json::parse(stateFile());
        state["players"][userId]["blocked"] = ids;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the new server opens it.
        std::ofstream(data.path() + "/state.json", std::ios::binary | std::ios::trunc) << state.dump();
        LocalGameServer::Options options;
        options.dataFolder = data.path();
        options.clock = &clock;
        options.seed = 7;
        server = std::make_unique<LocalGameServer>(options);
    }
};

TEST_F(SettingsEndpointsTest, SavedSettingsComeBackInThePlayerData) {
    const Json reply = post("api/v3/me/settings/update", {{"disabledNotifCategories", R"(["chat","party"])"},
                                                          {"shouldPush", "true"},
                                                          {"shouldFilterChat", "true"},
                                                          {"shouldShowLocation", "false"},
                                                          {"shouldRemainOffline", "true"},
                                                          {"selectedLanguage", "de"}});
    ASSERT_FALSE(reply.contains("error")) << last.body;
    const Json user = post("api/v3/me/refresh", {})["user"];
    EXPECT_EQ(user["disabledNotifCategories"], Json::array({"chat", "party"}));
    // Sent as shouldPush with the text "true", it returns as pushEnabled with a boolean;
    // chatFiltered and locationShown are renamed in the same way.
    EXPECT_EQ(user["pushEnabled"], true);
    EXPECT_EQ(user["chatFiltered"], true);
    EXPECT_EQ(user["locationShown"], false);
    EXPECT_EQ(user["shouldRemainOffline"], true);
    EXPECT_EQ(user["selectedLanguage"], "de");
}

// The own profile carries the privacy choice as stored: shown until the player hides it, in
// every reply that gives the own profile.
TEST_F(SettingsEndpointsTest, TheOwnProfileCarriesTheStoredPrivacyChoice) {
    // Each call sends the three requests anew, so the same lambda shows the profile before and
    // after a change.
    const auto profiles = [&] {
        std::vector<Json> out;
        out.push_back(post("api/v3/account/token", {{"email", "ann@example.com"}, {"passwordHash", HASH}}, false));
        out.push_back(post("api/v3/account/start", {{"token", token}}, false)["meData"]);
        out.push_back(post("api/v3/profile/" + userId + "/get", {}));
        return out;
    };
    for (const Json& me : profiles()) EXPECT_EQ(me["privacySettings"], (Json{{"showLocation", true}})) << me.dump();
    // The chat filter is changed along with the location, and the exact comparison below shows
    // that it doesn't slip into privacySettings.
    post("api/v3/me/settings/update", {{"shouldShowLocation", "false"}, {"shouldFilterChat", "true"}});
    ASSERT_FALSE(last.isError) << last.body;
    for (const Json& me : profiles()) EXPECT_EQ(me["privacySettings"], (Json{{"showLocation", false}})) << me.dump();
    post("api/v3/me/settings/update", {{"shouldShowLocation", "true"}});
    EXPECT_EQ(profiles().front()["privacySettings"]["showLocation"], true);
}

TEST_F(SettingsEndpointsTest, MalformedSettingsChangeNothing) {
    post("api/v3/me/settings/update", {{"shouldFilterChat", "false"}});
    // Taken after a valid update, so there is a stored setting that a refused one could spoil.
    const std::string before = stateFile();
    // In turn: a text that is no boolean, an object in place of a list, a list of numbers instead
    // of names, and a form with no setting at all.
    const Fields refused[] = {{{"shouldFilterChat", "yes"}},
                              {{"disabledNotifCategories", R"({"chat":1})"}},
                              {{"disabledNotifCategories", "[1,2]"}},
                              {}};
    for (const Fields& fields : refused) {
        EXPECT_TRUE(post("api/v3/me/settings/update", fields).contains("error")) << last.body;
        EXPECT_EQ(stateFile(), before);
    }
}

TEST_F(SettingsEndpointsTest, BlockedPlayersComeInPagesOfTwentyWithTheirNumber) {
    std::vector<std::string> ids;
    // 21 accounts are one more than a page holds, the smallest number that needs a second page.
    for (int i = 0; i < 21; ++i) {
        const Json made = post("api/v3/account/create",
                               {{"email", "p" + std::to_string(i) + "@example.com"}, {"passwordHash", HASH}}, false);
        ids.push_back(made["meData"]["userId"]);
    }
    blockAll(ids);
    // Starting at 0 gives 20 entries and at 20 the one left over. A start of 40 lies past the end
    // and gives an empty list, not an error, while totalCount stays 21.
    const struct {
        const char* start;
        std::size_t listed;
    } pages[] = {{"0", 20}, {"20", 1}, {"40", 0}};
    for (const auto& page : pages) {
        const Json reply = post("api/v3/me/block/list", {{"startIndex", page.start}});
        ASSERT_TRUE(reply["blocked"].is_array()) << last.body;
        EXPECT_EQ(reply["blocked"].size(), page.listed) << page.start;
        EXPECT_EQ(reply["totalCount"], 21);
    }
    const Json first = post("api/v3/me/block/list", {{"startIndex", "0"}})["blocked"][0];
    // The list keeps the order in which the ids were stored.
    EXPECT_EQ(first["id"], ids[0]);
    EXPECT_TRUE(first["vonoPictureUrl"].get<std::string>().find(ids[0]) != std::string::npos);
    // A negative start is refused, unlike one past the end.
    EXPECT_TRUE(post("api/v3/me/block/list", {{"startIndex", "-1"}}).contains("error"));
}

}  // namespace
}  // namespace qx::localserver::test
