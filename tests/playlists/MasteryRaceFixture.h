#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "playlists/MasteryRaceInfo.h"
#include "playlists/PickAPlaylistFixture.h"
#include "quiz/Quiz.h"
#include "quiz/QuizPresenter.h"
#include "quiz/RoundData.h"
#include "support/FakeNativeServices.h"
#include "support/FakePartyBadgeView.h"
#include "support/StagePicture.h"

namespace qx::test {

// The mastery race screens over the real screen manager, with recording badge views and share
// sheet. Races are made from "race" objects as the result reply carries them.
class MasteryRaceFixture : public PickAPlaylistFixture {
protected:
    // A leaderboard of count entries "u1", "u2", ... (the player, ME, at meRank when above 0),
    // each with a name, a picture and a timestamp; entry 3 has a badge.
    static Value board(int count, int meRank = 0) {
        Value entries = Value::list();
        for (int i = 1; i <= count; ++i) {
            const std::string id = i == meRank ? std::string(ME) : "u" + std::to_string(i);
            Value entry = Value::object({{"userId", id},
                                         {"name", "Player " + std::to_string(i)},
                                         {"pictureUrl", "https://pictures.test/" + id + ".png"},
                                         {"timestamp", NOW - i * 60}});
            if (i == 3) entry.set("badge", Value::object({{"rock", 2}}));
            entries.push(entry);
        }
        return entries;
    }
    // An open race: the player at rank with the power-ups of its average's band (none for 0),
    // badgeCount badges for its rank band, and the leaderboard.
    static MasteryRaceInfoPtr openRace(int rank, int powerUps, int badgeCount, const Value& leaderboard = Value::list(),
                                       int mastered = 3) {
        Value badges = Value::list();
        Value minor = Value::list();
        if (badgeCount > 0) badges.push("rock");
        if (badgeCount > 1) minor.push("pop");
        Value band = Value::object({{"fromRank", 1}, {"toRank", 0}, {"badges", badges}});
        if (badgeCount > 1) band.set("minorBadges", minor);
        Value scoreBand = Value::object({{"fromScore", 100000}, {"toScore", 0}});
        if (powerUps > 0) scoreBand.set("powerUps", powerUps);
        return std::make_shared<MasteryRaceInfo>(Value::object(
            {{"masteredCount", mastered},
             {"user", Value::object({{"rank", rank}, {"averageScore", 812}, {"highScore", 990}, {"roundCount", 9}})},
             {"global", Value::object({{"leaderboard", leaderboard},
                                       {"leaderboardRewardTable", Value::list({band})},
                                       {"scoreRewardTable", Value::list({scoreBand})}})}}));
    }
    static MasteryRaceInfoPtr closedRace(int mastered = 1) {
        return std::make_shared<MasteryRaceInfo>(Value::object({{"masteredCount", mastered}}));
    }
    // A round of the playlist "42" ("Rock") with its presenter; the race is set on it.
    QuizPresenterPtr presenter(const MasteryRaceInfoPtr& race) {
        auto quiz = std::make_shared<Quiz>(RoundData::round("opp", "secondPlayerTurn", {RoundData::question("q0")}));
        auto model = std::make_shared<PvPModel>();
        model->pvpStatus = std::make_shared<PvPStatus>();
        model->pvpStatus->initWithObject(Value::object({{"aId", ME}, {"bId", "opp"}, {"pvpId", "p1"}}));
        auto p = std::make_shared<QuizPresenter>(quiz, model, false);
        p->hasMasteredPlaylist = true;
        p->masteryRaceInfo = race;
        return p;
    }

    static std::string text(const MovieClipPtr& clip, const std::string& path) { return clip ? textAt(*clip, path) : "<no clip>"; }
    static bool shown(const MovieClipPtr& clip, const std::string& path) {
        auto child = clip ? clip->getDescendant(path) : nullptr;
        return child && child->visible();
    }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true, target->localToGlobal({5, 5}), Point{5, 5}));
    }
    // Runs the loop for that many seconds, frame by frame.
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds * 1000 / 17 + 0.5)); }
    int played(const std::string& sound) const {
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), sound));
    }
    // Draws the stage; with QX_SCREENSHOT_DIR the picture is written there.
    void snapshot(const std::string& name) {
        auto bitmap = test::stageSizedPicture(*stage);
        test::savePicture(*bitmap, std::string("masteryRace_") + name + ".png");
    }

    FakePartyBadgeViewFactory badges;
    FakeNativeServices services;
    NativeServiceRegistryPtr registry = services.registry();
};

}  // namespace qx::test
