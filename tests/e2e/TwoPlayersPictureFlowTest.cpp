#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/Game.h"
#include "chat/ChatController.h"
#include "chat/ui/ChatScreen.h"
#include "e2e/HeldBackLayoutFaults.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "home/NewPvpListElement.h"
#include "home/PvpList.h"
#include "opponents/BestMatchesScreen.h"
#include "opponents/NewChallengeDetailsScreen.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizScreenController.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PartyQuizScreen.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileScreen.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "results/FastResultAnimator.h"
#include "results/ResultScreen.h"
#include "server/IPvPController.h"
#include "support/QuizFlowDriver.h"
#include "support/TextLayoutCheck.h"
#include "ui/UIUtils.h"

namespace qx::test {
namespace {

// The screens where two players meet, on a phone, a tablet and an Android phone, drawn once
// they have settled (with QX_SCREENSHOT_DIR set, "<device>-two-<screen>.png") and checked by the
// laid-out bounds of their texts: the best-match card with the player's most mastered
// playlists, the received challenge and the challenger's profile with one music match, the chat
// with the other player just seen online, a lost round's coins, and a party round's first two
// questions (the first with every portrait on the records).
class TwoPlayersPictureTest : public LocalServerFixture, public ::testing::WithParamInterface<const char*> {
protected:
    TwoPlayersPictureTest() : _device(GetParam()) {}

    // Draws the stage as that screen and checks the texts below root (the whole stage when null).
    void look(const std::string& screen, const DisplayObjectPtr& root = nullptr) {
        screenshot(std::string(GetParam()) + "-two-" + screen);
        for (const std::string& fault : textLayoutFaults(root ? *root : *stage)) {
            if (heldBackLayoutFault(fault))
                std::cout << "held back: " << GetParam() << " " << screen << ": " << fault << "\n";
            else
                ADD_FAILURE() << GetParam() << " " << screen << ": " << fault;
        }
    }
    void playAs(const std::string& email) {
        stopApp();
        for (const auto& entry : std::filesystem::directory_iterator(appStorage.path())) std::filesystem::remove_all(entry.path());
        ASSERT_NO_FATAL_FAILURE(startSignedIn(email));
        SongPlayerManager::install(songs.get());
    }

    DeviceProfileScope _device;
};

TEST_P(TwoPlayersPictureTest, TheScreensWhereTwoPlayersMeet) {
    const Player ann = createPlayer("ann@example.com", "AnnTheBrave");
    const Player bob = createPlayer("bob@example.com", "BobTheBuilder");
    const auto tomorrow = static_cast<std::int64_t>(serverClock.nowMs() / 1000) + 86400;
    editServerState([&](localserver::Json& state) {
        const auto owned = [](int xp) { return localserver::Json{{"level", xp}, {"activated", true}}; };
        state["players"][ann.id]["genres"] = {{"101", owned(300)}, {"102", owned(0)}, {"103", owned(0)}};
        state["players"][bob.id]["genres"] = {{"101", owned(2400)}, {"102", owned(900)}};
        // Bob is Ann's first best match.
        state["bestMatches"][ann.id] = {{"ids", {bob.id, "bot-ava", "bot-leo"}}, {"reset", tomorrow}};
    });

    // Ann: Bob's best-match card lists his most mastered playlists under its heading.
    ASSERT_NO_FATAL_FAILURE(playAs("ann@example.com"));
    ASSERT_TRUE(until([&] { return PvPController::instance()->getBestMatchInfo().size() == 3; }));
    PvPController::instance()->showBestMatchesScreen();
    ASSERT_TRUE(until([&] { return current<BestMatchesScreen>() != nullptr; })) << currentScreenName();
    run(2000);
    look("best-matches");
    ASSERT_NO_FATAL_FAILURE(playRound(ann, bob));
    const std::string pvpId = serverState()["challenges"].begin().value()["pvpId"];

    // Bob: Ann's challenge, her profile, their chat, the round lost and its coins.
    ASSERT_NO_FATAL_FAILURE(playAs("bob@example.com"));
    NewPvpListElementPtr row;
    ASSERT_TRUE(until([&] {
        auto home = current<HomeScreen>();
        if (home && home->pvpList())
            for (const auto& cell : home->pvpList()->listDefinitions())
                if (cell.elementSprite && cell.pvpStatus && cell.pvpStatus->getPvpId() == pvpId && cell.elementSprite->stage())
                    row = cell.elementSprite;
        return row != nullptr;
    })) << currentScreenName();
    run(1000);
    const Point button = row->localToGlobal({NewPvpListElement::ACTION_ZONE_START + 100, 0});
    stage->pointerDown(button);
    stage->pointerUp(button);
    std::shared_ptr<NewChallengeDetailsScreen> details;
    ASSERT_TRUE(until([&] { return (details = current<NewChallengeDetailsScreen>()) != nullptr; })) << currentScreenName();
    run(2500);
    look("new-challenge");
    ProfileController::instance()->showProfileFromId(ann.id);
    ASSERT_TRUE(until([&] {
        auto profile = current<ProfileScreen>();
        return profile && !profile->isLoading();
    })) << currentScreenName();
    run(2000);
    look("profile");
    PvPStatusPtr game = IPvPController::installed()->getPvpStatus(ann.id);
    ASSERT_TRUE(game);
    ChatController::instance()->showChat(ann.id, std::nullopt, false, game);
    ASSERT_TRUE(until([&] {
        auto chat = current<ChatScreen>();
        return chat && chat->contentBuilt() && !chat->loadingOverlay();
    })) << currentScreenName();
    run(2000);
    look("chat");

    QuizController::instance()->playChallengeWithUserId(ann.id);
    ASSERT_TRUE(until([&] { return (details = current<NewChallengeDetailsScreen>()) != nullptr; })) << currentScreenName();
    run(2000);
    details->card()->getDescendant("bottomButtonsAnimation.acceptButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_NO_FATAL_FAILURE(followChallengeRound());
    ASSERT_TRUE(until([&] { return !driver->heard.empty(); })) << "the clips come from the local server";
    ASSERT_TRUE(driver->playRound([](int) { return false; })) << "every answer wrong";
    ASSERT_TRUE(untilResultButtons()) << currentScreenName();
    run(3000);
    const auto& toasts = Game::current()->screenManager()->notificationLayer();
    ASSERT_TRUE(until([&] { return !toasts || toasts->numChildren() == 0; }, 30000));
    // The coins won; the rows of the songs are the layout's own business.
    const std::shared_ptr<ResultScreen> result = current<ResultScreen>();
    ASSERT_TRUE(result && result->fastResultAnimator() && result->fastResultAnimator()->coinsEarned());
    look("result", result->fastResultAnimator()->coinsEarned());

    // From home, a party round: its first question, before anyone is ranked, and its second.
    Game::current()->showMainScreen();
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    for (const char* name : {"PartyListScreen", "PartyDetailsScreen", "PartyFTUEScreen", "PartySongsScreen"})
        if (!ClassName::isRegistered(name)) standIns().screen(name);
    ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
    PartyManager::installed()->playOrChoosePowerups(dailyParty());
    std::shared_ptr<PartyQuizScreen> party;
    ASSERT_TRUE(until([&] { return (party = current<PartyQuizScreen>()) != nullptr; })) << currentScreenName();
    const auto round = [] {
        PartyManager* manager = PartyManager::installed();
        return manager && manager->roundController() ? manager->roundController()->playthrough() : nullptr;
    };
    for (int q = 0; q < 2; ++q) {
        ASSERT_TRUE(until([&] {
            return party->gameplayView() && party->gameplayView()->listeningForPresses() && round() &&
                   round()->getCurrentQuestionIndex() == q;
        }, 60000)) << "question " << q + 1;
        run(1000);
        look("party-question-" + std::to_string(q + 1));
        const DisplayObjectPtr answer = party->gameplayView()->answerButton(party->gameplayView()->correctIndex());
        answer->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
        answer->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_UP));
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, TwoPlayersPictureTest, ::testing::Values("iphone", "ipad", "android"));

}  // namespace
}  // namespace qx::test
