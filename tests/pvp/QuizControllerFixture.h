#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/StateMachine.h"
#include "pvp/PvPControllerFixture.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "support/FakeSuggestedOpponentService.h"

namespace qx::test {

// The quiz controller over the challenge controller's world (scripted transport, real screen
// manager on a phone, stand-ins for screens and higher controllers). `heard` records the
// controller's signals as "stateChanged:<machine>:<from>><to>", "machineFinished",
// "quizCancelled" and "closed".
class QuizControllerFixture : public PvPControllerFixture {
protected:
    QuizControllerFixture() {
        quizController.stateChanged.add([this](StateMachine* m, State* from, State* to) {
            heard.push_back("stateChanged:" + m->getMachineName() + ":" + (from ? from->getStateName() : "none") + ">" +
                            to->getStateName());
        });
        quizController.machineFinished.add([this] { heard.push_back("machineFinished"); });
        quizController.quizCancelled.add([this] { heard.push_back("quizCancelled"); });
    }

    // The machine held, when it is a challenge machine.
    std::shared_ptr<PvpMachine> pvpMachine() const {
        return std::dynamic_pointer_cast<PvpMachine>(quizController.stateMachine());
    }
    // The held machine's current state, or "none".
    std::string stateName() const {
        const auto& machine = quizController.stateMachine();
        return machine && machine->currentState() ? machine->currentState()->getStateName() : "none";
    }
    // A challenge whose round is on the opponent's turn (the player created it and played).
    static PvPStatusPtr waitingChallenge(const std::string& pvpId, const std::string& opponent) {
        return challengeWith(pvpId, opponent,
                             {{"quiz", Value::object({{"createdBy", ME}, {"currentState", "secondPlayerTurn"}, {"createdAt", NOW - 400}})}});
    }
    // A challenge the player ended.
    static PvPStatusPtr deletedChallenge(const std::string& pvpId, const std::string& opponent) {
        auto status = challengeWith(pvpId, opponent);
        status->setDeleterId(ME);
        return status;
    }

    FakeSuggestedOpponentService suggestions;
    QuizController quizController;
    std::vector<std::string> heard;
};

}  // namespace qx::test
