/*
 * Drives blocking, unblocking and reporting through the app's own screens and controllers, and
 * checks the outcome on both sides: in the local server's state and in what the app shows. Each
 * test creates Ann and Bob and has them play a round before the app starts, then signs in as Ann.
 * Bob has no app of his own; what he does goes to the server as direct requests. Server replies
 * and screen changes arrive later, so nearly every step is a poll with until that has to succeed
 * before the next step uses its result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chat/ChatController.h"
#include "core/util/DateHelper.h"
#include "chat/services/ChatService.h"
#include "chat/services/VonoTextMessage.h"
#include "chat/ui/ChatOptionsScreen.h"
#include "e2e/LocalServerFixture.h"
#include "profile/ProfileController.h"
#include "profile/screens/BlockUserPopup.h"
#include "profile/screens/BlockedListScreen.h"
#include "profile/screens/BlockedUserRow.h"
#include "profile/screens/ProfileBlockReportOptions.h"
#include "profile/screens/ProfileScreen.h"
#include "profile/screens/ReportUserScreen.h"
#include "profile/screens/UserBlockedPopup.h"
#include "pvp/PvPStatus.h"
#include "core/sdk/Vono.h"
#include "localserver/ApiMessage.h"
#include "server/BlockListProxy.h"
#include "server/IChatController.h"
#include "server/IPvPController.h"
#include "server/SessionController.h"
#include "settings/SettingsController.h"
#include "ui/INativeText.h"
#include "ui/navigation/scroll/ScrollListEvent.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx::test {

// The screens and popups the flow reaches by class name only, linked into this test.
void blockReportFlowLinksItsScreens() {
    (void)std::make_shared<ChatOptionsScreen>(nullptr, Value());
    (void)std::make_shared<BlockUserPopup>(nullptr, "");
    (void)std::make_shared<UserBlockedPopup>("", "", nullptr);
    (void)std::make_shared<BlockedListScreen>(nullptr);
    (void)std::make_shared<ReportUserScreen>(nullptr, std::nullopt);
    (void)std::make_shared<ProfileScreen>();
}

namespace {

// Ann blocks Bob from the options of their chat, finds him in her blocked players, unblocks him
// from his profile there and then reports him.
class BlockReportFlowTest : public LocalServerFixture {
protected:
    // Ann's game with that player, once her app holds it and ready says it is as wanted; null
    // when that does not come.
    PvPStatusPtr gameWith(const Player& opponent, const std::function<bool(const PvPStatus&)>& ready = {}) {
        // Looked up afresh on each poll, because neither the controller nor the game need be there
        // yet. An empty ready accepts the first game found; it is tested before the call, since
        // calling an empty std::function throws.
        PvPStatusPtr game;
        const bool found = until([&] {
            IPvPController* pvp = IPvPController::installed();
            game = pvp ? pvp->getPvpStatus(opponent.id) : nullptr;
            return game && (!ready || ready(*game));
        });
        // After a timeout game may still hold one that ready refused, so the result of the poll
        // decides and not the pointer.
        return found ? game : nullptr;
    }
    localserver::Json blockedOf(const std::string& id) const {
        // The empty defaults make a player or list the server has not written yet read as no
        // blocks, so this can be polled at any time.
        const localserver::Json& players = serverState().value("players", localserver::Json::object());
        // Needed before the lookup below: through a const reference, operator[] cannot add a
        // missing key.
        if (!players.contains(id)) return localserver::Json::array();
        return players[id].value("blocked", localserver::Json::array());
    }
};

// One long chain, in which each step starts from the screen the step before left open; the order
// cannot be changed freely.
TEST_F(BlockReportFlowTest, ABlockFromTheChatOptionsIsListedUndoneThereAndAReportIsAcknowledged) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));

    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    const PvPStatusPtr game = gameWith(bob);
    ASSERT_TRUE(game);

    // The chat options, with the online state from the server.
    ChatController::instance()->showChatOptions(game, Value());
    std::shared_ptr<ChatOptionsScreen> options;
    ASSERT_TRUE(until([&] {
        options = current<ChatOptionsScreen>();
        // The rows are picked by position next, so the poll waits for all three; the second one,
        // index 1, opens the block confirmation.
        return options && options->actionRows().size() == 3;
    }));
    click(options->actionRows()[1]);
    std::shared_ptr<BlockUserPopup> confirm;
    ASSERT_TRUE(until([&] { return (confirm = popup<BlockUserPopup>()) != nullptr; }));
    run(1000);
    click(confirm->clip()->getChildByName("yesButton"));
    // The server's list is checked first and the app's popup after it, so a popup shown without a
    // stored block would not pass.
    ASSERT_TRUE(until([&] { return blockedOf(ann.id).size() == 1; }));
    EXPECT_EQ(blockedOf(ann.id)[0], bob.id);
    ASSERT_TRUE(until([&] { return popupShows("USER_BLOCKED_TITLE"); }));
    currentScreenManager()->removePopup();

    // The blocked players, from the privacy settings' first page.
    BlockListProxy::instance().purge();
    SettingsController& settings = SettingsController::instance();
    // The request for page 0 is started here and its pending result handed to the screen, which is
    // why the poll below waits for the row and not just for the screen.
    settings.showBlockedUsers(settings.fetchBlockedUsers(0));
    std::shared_ptr<BlockedListScreen> blocked;
    ASSERT_TRUE(until([&] {
        blocked = current<BlockedListScreen>();
        return blocked && blocked->list() && blocked->list()->dataProvider().asList()->size() == 1;
    }));
    EXPECT_EQ(BlockListProxy::instance().totalCount(), 1);
    auto row = std::dynamic_pointer_cast<BlockedUserRow>(blocked->list()->elements().at(0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->player()->getOpponentId(), std::optional<std::string>(bob.id));
    // The click is sent as the list's own event, carrying the row and its player, instead of a tap
    // on the row's art.
    blocked->list()->dispatchEvent(std::make_shared<ScrollListEvent>(ScrollListEvent::CLICK, row, Value(row->player())));
    std::shared_ptr<ProfileScreen> profile;
    ASSERT_TRUE(until([&] {
        profile = current<ProfileScreen>();
        // Waiting for the blocked state as well as the screen matters, because the menu's
        // blockButton is expected to unblock from here on.
        return profile && profile->isProfileBlockedByUser();
    })) << currentScreenName();

    // Unblocked from the profile's menu, confirmed: the profile refreshes, back in the list one
    // row fewer.
    click(profile->header()->getChildByName("moreButton"));
    ASSERT_TRUE(until([&] { return profile->moreOptions()->isOpen() && profile->moreOptions()->panel(); }));
    click(profile->moreOptions()->panel()->getChildByName("blockButton"));
    std::shared_ptr<TwoButtonPopup> unblock;
    ASSERT_TRUE(until([&] { return (unblock = popup<TwoButtonPopup>()) != nullptr; }));
    run(1000);
    click(unblock->clip()->getChildByName("yesButton"));
    ASSERT_TRUE(until([&] { return blockedOf(ann.id).empty(); }));
    // The server having dropped the block is not enough; the open profile must also have taken the
    // change before the test goes back.
    ASSERT_TRUE(until([&] { return profile->isPreviousOpponent() && !profile->isProfileBlockedByUser(); }));
    currentScreenManager()->showPreviousScreen();
    // Compares pointers: going back has to return to the same list screen, whose data provider is
    // then expected to have lost its one row.
    ASSERT_TRUE(until([&] { return current<BlockedListScreen>() == blocked; }));
    run(500);
    EXPECT_EQ(blocked->list()->dataProvider().asList()->size(), 0u);

    // A report from the profile, without a game: acknowledged once the server took it.
    currentScreenManager()->showReportUserScreen(Value(), Value(bob.id));
    std::shared_ptr<ReportUserScreen> report;
    ASSERT_TRUE(until([&] {
        report = current<ReportUserScreen>();
        return report && report->input();
    }));
    // No game was passed, so the reported player can come just from the id given as the second
    // argument.
    EXPECT_EQ(report->reportedId(), bob.id);
    report->input()->setText("he keeps insulting me");
    // Called by hand after setText, so that the change is handled before the send button's state
    // is checked.
    report->onCommentChanged();
    ASSERT_TRUE(report->isSendEnabled());
    report->tapSend();
    ASSERT_TRUE(until([&] { return popupShows("REPORT_USER_REPORT_SENT"); }));
    const localserver::Json reports = serverState().value("reports", localserver::Json());
    ASSERT_TRUE(reports.is_array());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].value("userId", ""), bob.id);
    // The test picks no reason, so this is the one the screen sends when the player leaves it
    // alone.
    EXPECT_EQ(reports[0].value("reason", ""), "Abuse in chat");
    EXPECT_EQ(reports[0].value("comment", ""), "he keeps insulting me");
}

// Ann blocks Bob; what Bob writes after that neither raises her unread count nor shows in her
// chat with him, while what he wrote before still does.
TEST_F(BlockReportFlowTest, WhatABlockedPlayerWritesAfterTheBlockNeitherCountsNorShows) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    // Sends as Bob with his own token straight to the server, past Ann's app, and returns whether
    // the server accepted the message.
    const auto bobWrites = [&](const std::string& text) {
        const localserver::ApiReply reply = server().handle(localserver::ApiRequest::form(
            "api/v3/chat/send",
            {{"type", "text"}, {"data", text}, {"otherUserId", ann.id}, {"userId", bob.id}, {"authToken", bob.token}}));
        return !reply.isError;
    };
    // Sent before the app starts, so that Ann signs in with one unread message. That 1 is the
    // baseline the count is compared with after the block.
    ASSERT_TRUE(bobWrites("before the block"));
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    const PvPStatusPtr game = gameWith(bob, [](const PvPStatus& g) { return g.getUnreadMessageCount() == 1; });
    ASSERT_TRUE(game);
    ASSERT_TRUE(ProfileController::instance());
    ProfileController::instance()->blockProfile(game);
    ASSERT_TRUE(until([&] { return blockedOf(ann.id).size() == 1; }));
    run(2000);

    // The server is expected to accept this message even though Bob is blocked; what is tested is
    // that it stays out of Ann's count and chat.
    ASSERT_TRUE(bobWrites("after the block"));
    // Without this refresh the count could still be 1 merely because the app had not asked the
    // server since the second message.
    FuturePtr refreshed = SessionController::instance().getFullAuthenticatedUser();
    ASSERT_TRUE(until([&] { return refreshed->isComplete(); }));
    IChatController* chats = IChatController::installed();
    ASSERT_TRUE(chats);
    // A missing count reads as 0 and fails too: the message from before the block has to go on
    // counting.
    EXPECT_EQ(chats->unreadMessageCountWith(bob.id).value_or(0), 1) << "not raised";
    FuturePtr fetched = Vono::chatService()->getMessages(bob.id);
    ASSERT_TRUE(until([&] { return fetched->isComplete(); }));
    std::vector<std::string> listed;
    const Value items = ChatController::instance()->messagesForDisplay(bob.id).first;
    // Items that are not text messages are skipped. The comparison after the loop is of the whole
    // list, so a lost, repeated or additional text fails it.
    for (const Value& item : *items.asList())
        if (auto text = item.as<VonoTextMessage>()) listed.push_back(text->text());
    EXPECT_EQ(listed, std::vector<std::string>{"before the block"});
}

// Bob, whose account is three days old, was last seen by the server two hours ago; Ann blocked
// him. Her blocked list and his profile tell the same time since the server saw him.
TEST_F(BlockReportFlowTest, TheBlockedListAndTheProfileTellTheTimeTheServerLastSawThePlayer) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    // Blocks by a direct request before the app starts, so the block is already there at sign-in.
    ASSERT_EQ(call(ann, "api/v3/pvp/quiz/delete", {{"opponentId", bob.id}, {"blockUser", "true"}})["success"], true);
    const auto now = static_cast<std::int64_t>(serverClock.nowSeconds());
    const std::int64_t seen = now - 2 * 3600;
    // Edited after the round and the block request, so that nothing those stored replaces these
    // times. The two lie far apart, 7200 seconds for lastOnline and 259200 for created, so a
    // screen that used the account's age would show another duration.
    editServerState([&](localserver::Json& state) {
        state["accounts"][bob.id]["created"] = now - 3 * 86400;
        state["players"][bob.id]["lastOnline"] = seen;
    });
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    const std::string duration = DateHelper::getDisplayedTimeFromTimestamp(static_cast<double>(seen));

    BlockListProxy::instance().purge();
    SettingsController& settings = SettingsController::instance();
    settings.showBlockedUsers(settings.fetchBlockedUsers(0));
    std::shared_ptr<BlockedListScreen> blocked;
    ASSERT_TRUE(until([&] {
        blocked = current<BlockedListScreen>();
        // An entry in the data provider does not mean its row is built, and the row is what gets
        // read next, so the poll waits for both.
        return blocked && blocked->list() && blocked->list()->dataProvider().asList()->size() == 1 && !blocked->list()->elements().empty();
    }));
    auto row = std::dynamic_pointer_cast<BlockedUserRow>(blocked->list()->elements().at(0));
    ASSERT_TRUE(row);
    const std::string listed = textOf(row->art(), "location");
    // Searches for the duration inside the line, as the row may put other words around it; the
    // profile's line is later compared with this whole text.
    EXPECT_NE(listed.find(duration), std::string::npos) << listed << " / " << duration;

    ProfileController::instance()->showProfileFromId(bob.id);
    std::shared_ptr<ProfileScreen> profile;
    ASSERT_TRUE(until([&] { return (profile = current<ProfileScreen>()) && !profile->isLoading(); })) << currentScreenName();
    run(1000);
    EXPECT_EQ(textOf(profile->informationPanel(), "onlineDescription"), listed) << "one time in both places";
}

// Bob played a moment ago; Ann blocked him and unblocks him: his profile says he is online
// before and after, as the server has it.
TEST_F(BlockReportFlowTest, AnUnblockedPlayerSeenAMomentAgoIsOnlineOnTheProfileAsBefore) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann));
    ASSERT_EQ(call(ann, "api/v3/pvp/quiz/delete", {{"opponentId", bob.id}, {"blockUser", "true"}})["success"], true);
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    // Used before and after the unblocking, so both readings are taken the same way.
    const auto onlineLine = [&] {
        ProfileController::instance()->showProfileFromId(bob.id);
        std::shared_ptr<ProfileScreen> profile;
        // A lambda that returns a string cannot use the ASSERT macros, which return nothing. The
        // placeholder takes their place: it differs from "Online", so a profile that never loads
        // fails the first check.
        if (!until([&] { return (profile = current<ProfileScreen>()) && !profile->isLoading(); })) return std::string("<no profile>");
        run(1000);
        return textOf(profile->informationPanel(), "onlineDescription");
    };
    const std::string blocked = onlineLine();
    EXPECT_EQ(blocked, "Online");
    const FuturePtr unblocked = ProfileController::instance()->unblockProfile(bob.id);
    ASSERT_TRUE(until([&] { return unblocked->isComplete(); }));
    // Completion covers failure as well, so success is checked separately.
    ASSERT_TRUE(unblocked->isSuccess());
    // Leaves the first profile before opening it again; while it was still current, the poll in
    // onlineLine could accept it and read the old text.
    currentScreenManager()->showPreviousScreen();
    run(1000);
    EXPECT_EQ(onlineLine(), blocked);
}

}  // namespace
}  // namespace qx::test
