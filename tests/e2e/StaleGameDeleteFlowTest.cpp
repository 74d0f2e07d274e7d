#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "home/DeleteUserConfirmationPopup.h"
#include "platform/display/MouseEvent.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

constexpr const char* STALE_DELETE_PATH = "api/v3/pvp/quiz/delete";

// A delete confirmed for a game that has left the list meanwhile, the app against the local
// server: the newer game with the same opponent stays.
class StaleGameDeleteFlowTest : public LocalServerFixture {
protected:
    // The challenges between the two on the server that the player has not ended.
    int standingFor(const Player& player, const Player& opponent) const {
        int n = 0;
        for (const auto& [id, challenge] : serverState()["challenges"].items()) {
            const bool between = (challenge.value("aId", "") == player.id && challenge.value("bId", "") == opponent.id) ||
                                 (challenge.value("bId", "") == player.id && challenge.value("aId", "") == opponent.id);
            const std::string ended = challenge.value("deletedBy", localserver::Json::array()).dump();
            if (between && ended.find(player.id) == std::string::npos) ++n;
        }
        return n;
    }
    static int listedWith(const std::string& opponentId) {
        int n = 0;
        if (const Value::List* items = SessionProxy::instance().getPvpStatusArray().asList())
            for (const Value& item : *items)
                if (auto status = item.as<PvPStatus>(); status && status->getOpponentId() == opponentId) ++n;
        return n;
    }
};

TEST_F(StaleGameDeleteFlowTest, ADeleteConfirmedAfterTheGameLeftTheListEndsNoNewerGame) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player dee = createPlayer("dee@example.com", "dee");
    playRound(dee, ann);  // ann's turn with dee
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(until([&] { return listedWith(dee.id) == 1; })) << heard();

    // The confirmation of the game with dee is open...
    PvPController::instance()->showDeleteConfirmationPopup(dee.id, "");
    ASSERT_TRUE(until([&] { return popupShows("DELETE_THIS_GAME"); })) << heard();
    auto popup = std::dynamic_pointer_cast<DeleteUserConfirmationPopup>(currentScreenManager()->getCurrentPopUp());
    ASSERT_TRUE(popup);

    // ...while ann ends that game on another device and dee starts a new one with her.
    ASSERT_EQ(call(ann, STALE_DELETE_PATH, {{"opponentId", dee.id}}).value("success", false), true);
    ASSERT_NO_FATAL_FAILURE(playRound(dee, ann));
    ASSERT_EQ(standingFor(ann, dee), 1) << serverState()["challenges"].dump();
    FuturePtr refresh = SessionController::instance().getFullAuthenticatedUser();
    ASSERT_TRUE(until([&] { return refresh->isComplete(); }));
    ASSERT_EQ(listedWith(dee.id), 1) << "the newer game only";

    const int deletes = asked(STALE_DELETE_PATH);
    const auto yes = popup->clip()->getChildByName("yesButton");
    ASSERT_TRUE(yes);
    yes->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    run(3000);
    EXPECT_EQ(asked(STALE_DELETE_PATH), deletes) << "nothing sent for a game no longer listed\n" << heard();
    EXPECT_EQ(standingFor(ann, dee), 1) << "the newer game stands on the server";
    EXPECT_EQ(listedWith(dee.id), 1) << "and in the app";
}

}  // namespace
}  // namespace qx::test
