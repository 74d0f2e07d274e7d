/*
 * Posts remarks with a star rate and reads them back from the player's record, where a new remark
 * replaces the one before. Refused requests are checked against the whole state file, so a partly
 * applied change would show as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

using RateFeedbackEndpointTest = SignedUpServerTest;

TEST_F(RateFeedbackEndpointTest, TheLastRemarkIsKeptWithItsStars) {
    EXPECT_EQ(post("api/v3/me/rate/feedback", {{"feedback", "Too few rock songs"}, {"rate", "2"}}), Json::object());
    EXPECT_EQ(player()["rateFeedback"]["feedback"], "Too few rock songs");
    // The rate is sent as text and kept as a number.
    EXPECT_EQ(player()["rateFeedback"]["rate"], 2);
    post("api/v3/me/rate/feedback", {{"feedback", "Better now"}, {"rate", "1"}});
    EXPECT_EQ(player()["rateFeedback"]["feedback"], "Better now");
    EXPECT_EQ(player()["rateFeedback"]["rate"], 1);
}

TEST_F(RateFeedbackEndpointTest, RefusedRemarksChangeNothing) {
    post("api/v3/me/rate/feedback", {{"feedback", "kept"}, {"rate", "2"}});
    const std::string before = stateFile();
    // Each row breaks one thing: no session, no text, no rate, a rate of 0 or 6 just outside the
    // range, or a rate that isn't a number.
    const struct {
        Fields fields;
        bool signedIn;
    } cases[] = {
        {{{"feedback", "x"}, {"rate", "2"}}, false},
        {{{"rate", "2"}}, true},
        {{{"feedback", "x"}}, true},
        {{{"feedback", "x"}, {"rate", "0"}}, true},
        {{{"feedback", "x"}, {"rate", "6"}}, true},
        {{{"feedback", "x"}, {"rate", "two"}}, true},
    };
    for (const auto& c : cases) {
        const Json reply = post("api/v3/me/rate/feedback", c.fields, c.signedIn);
        EXPECT_TRUE(reply.contains("error")) << last.body;
        EXPECT_EQ(stateFile(), before);
    }
}

}  // namespace
}  // namespace qx::localserver::test
