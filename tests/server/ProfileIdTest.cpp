/*
 * Checks how a profile id is read from a JSON object, written back as one, and matched against the
 * signed-in player and a set of bot ids. The first test works on parsed objects alone, while the
 * fixture test signs a player in first because the user check compares against that session.
 */
#include <gtest/gtest.h>

#include "core/value/Json.h"
#include "server/ProfileId.h"
#include "server/SessionProxy.h"
#include "support/FakeBotService.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

TEST(ProfileIdTest, TheObjectFormHoldsTheIdsThatAreSet) {
    // A numeric id comes back as the text "12", and profileId is written before profileFbId
    // whatever the input order. A null id counts as unset, and unknown keys are dropped.
    const struct {
        const char* object;
        const char* form;
    } cases[] = {
        {"{}", "{}"},
        {"{\"profileId\":\"A\"}", "{\"profileId\":\"A\"}"},
        {"{\"profileFbId\":\"fb\"}", "{\"profileFbId\":\"fb\"}"},
        {"{\"profileFbId\":\"fb\",\"profileId\":12}", "{\"profileId\":\"12\",\"profileFbId\":\"fb\"}"},
        {"{\"profileId\":null,\"other\":1}", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        EXPECT_EQ(Json::stringify(ProfileId(Json::parse(c.object).getRight()).toObject()), c.form);
    }
    EXPECT_EQ(Json::stringify(ProfileId::createFromId("B").toObject()), "{\"profileId\":\"B\"}");
}

class ProfileIdOwnerTest : public test::ServerFixture {};

TEST_F(ProfileIdOwnerTest, ItNamesTheSignedInPlayerOrThePracticeBotOnlyByItsPlayerId) {
    test::FakeBotService bots({"bot-1", "fb-bot"});
    signIn("u1", "t1");
    // The rows that put u1 or fb-bot into profileFbId stay false, so a match there counts for
    // neither check.
    const struct {
        const char* object;
        bool isUser;
        bool isBot;
    } cases[] = {
        {"{}", false, false},
        {R"({"profileId":"u1"})", true, false},
        {R"({"profileId":"u2","profileFbId":"u1"})", false, false},
        {R"({"profileId":"bot-1"})", false, true},
        {R"({"profileFbId":"fb-bot"})", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        const ProfileId id(Json::parse(c.object).getRight());
        EXPECT_EQ(id.getIsUserProfile(), c.isUser);
        EXPECT_EQ(id.getIsBot(), c.isBot);
    }
    SessionProxy::create();
    EXPECT_TRUE(ProfileId::createFromId("u1").getIsUserProfile());
    EXPECT_EQ(ProfileId(Json::parse(R"({"profileId":"p","profileFbId":"f"})").getRight()).getOpponentFacebookId(), "f");
    EXPECT_EQ(ProfileId::createFromId("p").getOpponentId(), "p");
}

}  // namespace
}  // namespace qx
