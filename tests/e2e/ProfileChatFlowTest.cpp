/*
 * Puts a played round and a text from Bob on the server, signs Ann in, then fetches Bob's profile
 * details and opens his chat through their controllers. The chat is opened with the status of
 * their game, so the test first waits until the app has it. The displayed messages are reduced to
 * a list of kinds, which must begin with the meeting and end with Bob's text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chat/ChatController.h"
#include "chat/MeetingInfoMessage.h"
#include "chat/services/VonoMessage.h"
#include "e2e/LocalServerFixture.h"
#include "profile/ProfileController.h"
#include "pvp/PvPStatus.h"
#include "server/IPvPController.h"
#include "server/ProfileDetails.h"
#include "server/ProfileId.h"

namespace qx::test {
namespace {

// Ann looks at Bob, who challenged her and wrote to her, and opens their chat.
class ProfileChatFlowTest : public LocalServerFixture {};

TEST_F(ProfileChatFlowTest, AnOpponentsProfileShowsTheirDetailsAndTheirChatStartsWithTheMeeting) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    // Gives the message a later server time than the round, in line with the order expected in the
    // chat.
    serverClock.advance(60000);
    const localserver::Json sent =
        call(bob, "api/v3/chat/send", {{"type", "text"}, {"data", "good game"}, {"otherUserId", ann.id}});
    ASSERT_FALSE(sent.contains("error")) << sent.dump();

    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_TRUE(until([&] {
        IPvPController* pvp = IPvPController::installed();
        // The controller may not be installed yet while the app signs in, so it is tested before
        // use.
        return pvp && pvp->getPvpStatus(bob.id);
    }));

    ProfileController* profiles = ProfileController::instance();
    ASSERT_NE(profiles, nullptr);
    FuturePtr fetched = profiles->fetchProfileDetails(ProfileId::createFromId(bob.id));
    ASSERT_TRUE(until([&] { return fetched->isComplete(); }));
    ASSERT_TRUE(fetched->isSuccess());
    // The cast gives null for a value of another type, which the next line catches before the name
    // is read.
    auto details = fetched->result()->getRight().as<ProfileDetails>();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->getName(), "bob");

    ChatController* chats = ChatController::instance();
    ASSERT_NE(chats, nullptr);
    chats->showChat(bob.id, std::nullopt, false, IPvPController::installed()->getPvpStatus(bob.id));
    std::vector<std::string> kinds;
    ASSERT_TRUE(until([&] {
        // The condition runs until it holds, so entries from an earlier try must go, or one
        // message seen twice could pass as two.
        kinds.clear();
        // Held in a local so that the list stays alive while the loop runs over it.
        const Value list = chats->messagesForDisplay(bob.id).first;
        for (const Value& item : *list.asList()) {
            if (item.as<MeetingInfoMessage>())
                kinds.push_back("meeting");
            else if (auto message = item.as<VonoMessage>(); message && message->rawData().isText())
                kinds.push_back(message->rawData().toText());
        }
        // The size is tested first because back() needs a list that is not empty.
        return kinds.size() >= 2 && kinds.back() == "good game";
    })) << (kinds.empty() ? "" : kinds.front() + " .. " + kinds.back());
    EXPECT_EQ(kinds.front(), "meeting");
    EXPECT_EQ(chats->currentMessageOpponentId(), std::optional<std::string>(bob.id));
}

}  // namespace
}  // namespace qx::test
