/*
 * Checks how a ChatStatus is read from the server's JSON and how it changes afterwards. A status
 * starts with a state and optional limits; information about the opponent, or a send made under a
 * time limit, may then replace that state. Each test builds the status from literal JSON and reads
 * it back through the getters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/ChatStatus.h"
#include "core/value/Json.h"

namespace qx {
namespace {

// Text that does not parse becomes a null Value, so a typo in a literal shows up as a status
// without data and not as a parse error.
Value parse(const std::string& json) {
    Either parsed = Json::parse(json);
    return parsed.isRight() ? parsed.getRight() : Value();
}

TEST(ChatStatusTest, ReadsTheStateAndTheLimits) {
    const ChatStatus none{Value()};
    EXPECT_EQ(none.getState(), ChatStatus::SERVICE_UNAVAILABLE);
    EXPECT_FALSE(none.hasNotUnlockedChat());
    // With no unlock limit both counts read as 1000, not 0, so missing data cannot look like an
    // unlock already earned.
    EXPECT_EQ(none.getNumberMatchBeforeUnlock(), 1000);
    EXPECT_EQ(none.getRequiredNumberMatchToUnlock(), 1000);
    EXPECT_FALSE(none.timeLimit());

    const ChatStatus ok{parse(R"({"state":"OK"})")};
    EXPECT_EQ(ok.getState(), ChatStatus::OK);
    EXPECT_FALSE(ok.timeLimit() || ok.unlockLimit() || ok.subscriptionLimit());

    const ChatStatus locked{parse(
        R"({"state":"ServiceUnavailable","limits":{"UnlockWithChallenges":{"required":3,"remaining":3},"Subscription":{"length":7}}})")};
    EXPECT_TRUE(locked.hasNotUnlockedChat());
    EXPECT_EQ(locked.getNumberMatchBeforeUnlock(), 3);
    EXPECT_EQ(locked.getRequiredNumberMatchToUnlock(), 3);
    ASSERT_TRUE(locked.subscriptionLimit());
    EXPECT_EQ(locked.subscriptionLimit()->length, 7);
    EXPECT_EQ(locked.subscriptionLimit()->remaining, 0) << "a missing sub-key reads as 0";
}

TEST(ChatStatusTest, TheOpponentsInformationDecidesInItsOrder) {
    struct Case {
        const char* state;
        const char* info;
        std::string_view after;
    };
    // The first field with a non-null value decides, in the order opponentChatActivated,
    // opponentAbuser, userIsFiltered. An activated value of true therefore yields OK even beside
    // opponentAbuser true, whereas null passes the decision on and gives OPPONENT_BLOCKED. The
    // starting state matters too: UserBlocked gives way to the filter, but ServiceUnavailable
    // stays.
    const std::vector<Case> cases = {
        {"OK", "null", ChatStatus::OK},
        {"OK", R"({"opponentChatActivated":false,"opponentAbuser":true})", ChatStatus::OPPONENT_DEACTIVATED},
        {"OK", R"({"opponentChatActivated":true,"opponentAbuser":true})", ChatStatus::OK},
        {"OK", R"({"opponentChatActivated":null,"opponentAbuser":true})", ChatStatus::OPPONENT_BLOCKED},
        {"OK", R"({"opponentAbuser":false,"userIsFiltered":true})", ChatStatus::OK},
        {"OK", R"({"userIsFiltered":true})", ChatStatus::USER_FILTERED_BY_OPPONENT},
        {"UserBlocked", R"({"userIsFiltered":true})", ChatStatus::USER_FILTERED_BY_OPPONENT},
        {"ServiceUnavailable", R"({"userIsFiltered":true})", ChatStatus::SERVICE_UNAVAILABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.info);
        ChatStatus status{Value::object({{"state", c.state}})};
        status.updateChatStatusWithOpponentInfo(parse(c.info));
        EXPECT_EQ(status.getState(), c.after);
    }
}

TEST(ChatStatusTest, ASendUnderATimeLimitMakesChatUnavailable) {
    ChatStatus limited{parse(R"({"state":"OK","limits":{"TimeBetweenMessages":{"interval":30,"remaining":0}}})")};
    // The send restarts the wait: remaining goes from 0 to the interval of 30, and the state
    // leaves OK. Without a time limit the same call changes nothing.
    limited.updateChatSendNextMessageTimestamp();
    EXPECT_EQ(limited.getState(), ChatStatus::SERVICE_UNAVAILABLE);
    EXPECT_EQ(limited.timeLimit()->remaining, 30);
    ChatStatus free{parse(R"({"state":"OK"})")};
    free.updateChatSendNextMessageTimestamp();
    EXPECT_EQ(free.getState(), ChatStatus::OK);
}

}  // namespace
}  // namespace qx
