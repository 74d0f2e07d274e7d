/*
 * Checks the reported device location and the birth year and gender kept on the player. The
 * country is read from saved state, so the fixture changes it by rewriting state.json between two
 * servers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

class ConsentEndpointsTest : public SignedUpServerTest {
protected:
    // The server started again on its state with the device's country set.
    void setCountry(const std::string& country) {
        // A copy, edited after the old server can no longer save over it matters less than the
        // order below: the file is written once that server is gone and before the next one loads
        // it.
        Json state = server->state();
        state["device"]["country"] = country;
        server.reset();
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // the new server starts.
        std::ofstream(data.path() + "/state.json", std::ios::binary) << state.dump();
        LocalGameServer::Options options;
        options.dataFolder = data.path();
        options.clock = &clock;
        options.seed = 7;
        server = std::make_unique<LocalGameServer>(options);
    }
};

TEST_F(ConsentEndpointsTest, TheDeviceLocationIsTheStatesCountryElseOneWithoutConsent) {
    EXPECT_EQ(post("api/v3/device/location", {}, false)["country"], "CA");
    setCountry("FR");
    const Json reply = post("api/v3/device/location", {}, false);
    EXPECT_EQ(reply["country"], "FR");
    EXPECT_TRUE(reply.contains("region") && reply.contains("city"));
}

TEST_F(ConsentEndpointsTest, TheAskedInfoIsKeptOnThePlayerAndBadAnswersChangeNothing) {
    EXPECT_EQ(post("api/v3/me/asked-info", {{"askedBirthYear", "644241600.5"}, {"askedGender", "female"}})["success"], true);
    // The value arrives as text and is kept as a number, fraction included.
    EXPECT_EQ(player()["askedBirthYear"], 644241600.5);
    EXPECT_EQ(player()["askedGender"], "female");
    const std::string before = stateFile();
    const struct {
        Fields fields;
        bool signedIn;
    } cases[] = {{{{"askedBirthYear", "1"}}, false},
                 {{{"askedGender", "male"}}, true},
                 {{{"askedBirthYear", "soon"}}, true},
                 {{{"askedBirthYear", "1"}, {"askedGender", "other"}}, true}};
    // The last case joins a valid birth year to a refused gender: the unchanged file shows that a
    // request is kept whole or not at all.
    for (const auto& c : cases) {
        EXPECT_TRUE(post("api/v3/me/asked-info", c.fields, c.signedIn).contains("error")) << last.body;
        EXPECT_EQ(stateFile(), before);
    }
}

}  // namespace
}  // namespace qx::localserver::test
