#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "core/value/Value.h"
#include "platform/display/Stage.h"
#include "pvp/PvPModel.h"
#include "pvp/PvPStatus.h"
#include "quiz/Quiz.h"
#include "quiz/QuizPresenter.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeBotService.h"
#include "support/FakeMasteryManager.h"
#include "support/FakeSettingsController.h"
#include "support/FakeSoundManager.h"
#include "support/SessionFixture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// The result views' world: the session fixture's player "42" with a player object, the real
// English translations, a recording sound manager, a 640 x 1136 stage at 60 frames a second and
// the server clock at NOW. Rounds are built from the answers of both sides, as the server sends
// them for a round the opponent "opp" created.
class ResultFixture : public SessionFixture {
public:
    static constexpr const char* OPPONENT = "opp";
    static constexpr const char* BOT = "bot-1";

    // One question's answers: times in ms, and whether each side picked the right song.
    struct Answers {
        int userTime = 2300;
        bool userRight = true;
        int opponentTime = 3000;
        bool opponentRight = true;
        std::string title = "Title";
        std::string artist = "Artist";
    };

protected:
    ResultFixture() {
        TweenHelper::init();
        loop().setFrameRate(60);
        useStage(640, 1136);
        user = std::make_shared<User>();
        SessionProxy::instance().setUser(user);
        settings.languageSetting = "en";
        UIUtils::setSettingsController(&settings);
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setSoundManager(&sounds);
        TimeUtil::setServerTime(NOW);
    }
    ~ResultFixture() override {
        UIUtils::setSoundManager(nullptr);
        UIUtils::setSettingsController(nullptr);
    }

    // A new stage of that size, the toolkit's scale ratios taken from it.
    void useStage(int width, int height) {
        stage = std::make_shared<Stage>(width, height);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(width);
        UIUtils::setStageHeight(height);
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
    }
    // The same stage turned to that size (what stays on it stays), the scale ratios taken anew.
    void turnStage(int width, int height) {
        stage->setSize(width, height);
        UIUtils::setStageWidth(width);
        UIUtils::setStageHeight(height);
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
    }

    // A round against opp (or the practice bot) with a question per entry; completed when the
    // opponent has played, else the player's own round waiting for the opponent.
    static QuizPtr round(const std::vector<Answers>& answers, bool opponentPlayed = true, bool goldRush = false,
                         int userXp = 120, int opponentXp = 40, const std::string& opponent = OPPONENT,
                         const std::string& message = {}, const std::string& playlistName = "Summer Hits") {
        Value questions = Value::list();
        int n = 0;
        for (const Answers& a : answers) {
            Value songs = Value::list();
            for (int i = 0; i < 4; ++i) {
                const std::string tag = std::to_string(n) + "-" + std::to_string(i);
                songs.push(Value::object({{"artist", i == 0 ? a.artist : "Other " + tag},
                                          {"title", i == 0 ? a.title : "Other " + tag},
                                          {"id", "song-" + tag},
                                          {"songUrls", Value::object()},
                                          {"picUrl", "https://covers.test/" + tag + ".jpg"},
                                          {"dynamicUrl", "https://covers.test/dyn/" + tag + ".jpg?v=1"}}));
            }
            Value q = Value::object({{"type", "Song"}, {"answerIndex", 0}, {"songs", songs}});
            const Value mine = Value::object({{"answerTime", a.userTime}, {"answerIndex", a.userRight ? 0 : 1}});
            const Value theirs = Value::object({{"answerTime", a.opponentTime}, {"answerIndex", a.opponentRight ? 0 : 2}});
            if (opponentPlayed) {
                q.set("firstUserAnswer", theirs);
                q.set("secondUserAnswer", mine);
            }
            questions.push(std::move(q));
            ++n;
        }
        Value data = Value::object({{"createdAt", 1600000000},
                                    {"createdBy", opponentPlayed ? opponent : std::string(ME)},
                                    {"currentState", opponentPlayed ? "completed" : "secondPlayerTurn"},
                                    {"genreId", "42"},
                                    {"genreName", playlistName},
                                    {"userLevel", userXp},
                                    {"opponentLevel", opponentXp},
                                    {"questions", questions}});
        if (!message.empty()) data.set("message", message);
        auto quiz = std::make_shared<Quiz>(data);
        // The player's own answers of a round just played come from the play itself.
        if (!opponentPlayed)
            for (std::size_t i = 0; i < answers.size(); ++i)
                quiz->getQuestions()[i]->setUserAnswer(answers[i].userRight ? 0 : 1, answers[i].userTime);
        quiz->getScores();
        quiz->goldRush = goldRush;
        return quiz;
    }

    // The challenge with opp: its tracking id, unread messages and round.
    static PvPStatusPtr challenge(const QuizPtr& quiz, int unread = 0, const std::string& opponent = OPPONENT) {
        auto status = std::make_shared<PvPStatus>();
        Value data = Value::object({{"pvpId", "pvp-1"},
                                    {"aId", ME},
                                    {"bId", opponent},
                                    {"aGlobalScore", 3},
                                    {"bGlobalScore", 2},
                                    {"opponentName", opponent == BOT ? "Robo" : "Christopher Columbus"},
                                    {"trackingId", "track-1"},
                                    {"opponentOnline", true}});
        if (unread > 0) data.set("chat", Value::object({{"nbUnread", unread}}));
        status->initWithObject(data);
        status->setQuiz(quiz);
        return status;
    }

    static QuizPresenterPtr presenter(const QuizPtr& quiz, const PvPStatusPtr& status, bool isPrevious = false) {
        auto model = std::make_shared<PvPModel>();
        model->pvpStatus = status;
        return std::make_shared<QuizPresenter>(quiz, model, isPrevious);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) loop().advance(1000.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<User> user;
    FakeSettingsController settings;
    FakeSoundManager sounds;
    FakeBotService bots{{BOT}};
    FakeMasteryManager mastery;
};

}  // namespace qx::test
