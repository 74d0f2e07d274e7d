/*
 * Builds party rounds for tests of the round views and undoes the global state they touch. A test
 * makes a PartyQuiz with quiz(), plays it through a PartyQuizPlaythrough with answerNext(), and
 * moves the loop on with seconds(). The sound manager and the rank heights are shared by the whole
 * process, so the constructor sets them up and the destructor clears them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "party/PartyViewFixture.h"
#include "party/logic/PartyQuiz.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyService.h"
#include "party/round/PlayerProgressView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "quiz/Song.h"
#include "support/FakeSoundManager.h"

namespace qx::test {

// The party views' world with a party service, a recording sound manager, the rank table
// forgotten before and after, and helpers that build rounds and play their questions.
class RoundViewsFixture : public PartyViewFixture {
protected:
    RoundViewsFixture() {
        UIUtils::setSoundManager(&sounds);
        PlayerProgressView::resetRankHeights();
        root = std::make_shared<Sprite>();
        stage->addChild(root);
        rockParty = party("p1", Value::object({{"name", "Rock party"}}));
    }
    ~RoundViewsFixture() override {
        // UIUtils was given the address of the sounds member, so it must let go here, before the
        // members are destroyed.
        UIUtils::setSoundManager(nullptr);
        PlayerProgressView::resetRankHeights();
    }

    static PartyQuestionPtr question(int i, std::vector<std::string> wrong = {"w1", "w2", "w3"}, const std::string& type = "Song") {
        auto song = std::make_shared<Song>(Value::object({{"id", "s" + std::to_string(i)},
                                                          {"artist", "Artist " + std::to_string(i)},
                                                          {"title", "Title " + std::to_string(i)}}));
        std::vector<PartyChoice> choices;
        // Just the wrong choices are listed here, marked false.
        for (auto& w : wrong) choices.emplace_back(w, false);
        return std::make_shared<PartyQuestion>(song, type, std::move(choices));
    }
    // A round of n questions against opponents with these recorded answers.
    PartyQuizPtr quiz(const std::vector<std::vector<PartyAnswer>>& opponents, std::vector<std::string> mods = {}, int n = 10) {
        // Opponents are numbered from 1 and questions from 0: two opponents and n = 10 give o1 and
        // o2 with songs s0 to s9.
        std::vector<PartyPlayerQuizAnswersPtr> players;
        for (std::size_t k = 0; k < opponents.size(); ++k)
            players.push_back(std::make_shared<PartyPlayerQuizAnswers>("o" + std::to_string(k + 1), "Opp " + std::to_string(k + 1),
                                                                       "", opponents[k], std::vector<std::string>{}));
        std::vector<PartyQuestionPtr> questions;
        for (int i = 0; i < n; ++i) questions.push_back(question(i));
        auto q = std::make_shared<PartyQuiz>(rockParty, "pl1", players, questions, 40, Value::object());
        q->setQuizMods(std::move(mods));
        return q;
    }
    // The next question, answered by the player.
    static void answerNext(PartyQuizPlaythrough& play, const PartyAnswer& answer) {
        // Stepping on comes first, as the answer is stored under the current index.
        // answerQuestion() is passed the question but no answer, so that has to be in place before
        // the call.
        play.incrementQuestion();
        play.myQuizAnswers()->setAnswer(play.getCurrentQuestionIndex(), answer);
        play.getMyProgress()->answerQuestion(play.currentQuestion());
    }
    static void mouse(const DisplayObjectPtr& target, const char* type) { target->dispatchEvent(std::make_shared<MouseEvent>(type)); }
    // The 0.5 rounds to the nearest millisecond where the cast would cut off: 0.0016 s is 1.6,
    // plus 0.5 is 2.1, giving 2.
    void seconds(double s) { loop().advance(static_cast<TimeMs>(s * 1000 + 0.5)); }

    FakeSoundManager sounds;
    PartyService service;
    std::shared_ptr<Sprite> root;
    PartyPtr rockParty;
};

}  // namespace qx::test
