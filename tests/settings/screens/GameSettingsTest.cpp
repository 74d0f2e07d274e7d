/*
 * Drives the game settings screen as a player would: opens it for the fixture's player, taps
 * switches, leaves, then compares the player's settings, the PvP list, the host calls and the
 * requests. Flipped values stay in the screen until leave(), so the checks are placed on both
 * sides of that call. The recorder stands in for the sound manager because the click played on
 * leaving marks a moment at which the player's state can be read, which shows what was applied
 * before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pvp/PvPStatus.h"
#include "settings/AdvancedSettingsData.h"
#include "settings/screens/GameSettings.h"
#include "settings/screens/SettingsScreensFixture.h"
#include "settings/screens/SettingsViewBuilder.h"
#include "ui/ISoundManager.h"

namespace qx::test {
namespace {

// Notes what the player's settings are at each click.
class GameSettingsClickRecorder : public ISoundManager {
public:
    // The log is held by reference, so the vector has to outlive the recorder; the test declares
    // it first for that reason.
    explicit GameSettingsClickRecorder(std::vector<std::string>& log, std::shared_ptr<User> player)
        : _log(log), _player(std::move(player)) {}
    std::shared_ptr<SoundChannel> play(const std::string& sound, int = 0) override {
        if (sound != SOUND_BUTTON_CLICK) return nullptr;
        const UserSettings& s = _player->getLocalSettings();
        _log.push_back(std::string("click sound=") + (s.soundsFX ? "on" : "off") + " answer=" +
                       (s.opponentAnswerShown ? "on" : "off") + " recent=" + (s.showRecentPvpFirst ? "on" : "off") +
                       " preloading=" + _player->getFlagValue("quizPreloadingEnabled").toText() +
                       " matchup=" + (_player->getShouldShowWeeklyMatchup() ? "on" : "off"));
        return nullptr;
    }

private:
    std::vector<std::string>& _log;
    std::shared_ptr<User> _player;
};

class GameSettingsTest : public SettingsScreensFixture {
protected:
    std::shared_ptr<GameSettings> open() {
        return show(std::make_shared<GameSettings>(Value(std::make_shared<AdvancedSettingsData>(player))));
    }
    void flip(const std::shared_ptr<GameSettings>& screen, const std::string& name) {
        SliderView* slider = screen->list()->slider(name);
        // A failed ASSERT ends this helper, not the test that called it.
        ASSERT_TRUE(slider) << name;
        tap(slider->clip());
        frames(20);
    }
    // The challenges "old" and "new", installed latest first.
    void installChallenges() {
        Value::List list;
        // "old" lies 4990 further back than "new". The list goes in latest first, the reverse of
        // what the PVP_ORDER flip must produce, so the re-sorting is visible.
        for (const auto& [id, last] : {std::pair{"new", NOW - 10}, std::pair{"old", NOW - 5000}}) {
            auto status = std::make_shared<PvPStatus>();
            status->initWithObject(challenge(id, std::string("o-") + id, last));
            list.emplace_back(std::move(status));
        }
        proxy().setPvpStatusArray(Value::list(std::move(list)));
    }
};

TEST_F(GameSettingsTest, FiveRowsInOrderWithTheirStartingValues) {
    player->getLocalSettings().opponentAnswerShown = false;
    const auto screen = open();
    const auto& rows = screen->list()->rows();
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row->name());
    EXPECT_EQ(names, (std::vector<std::string>{"SOUND", "ANSWER", "FASTER", "QUIZ_PRELOADING", "PVP_ORDER"}));
    EXPECT_FALSE(rows[0]->getChildByName("description")) << "the sound row has no description";
    EXPECT_TRUE(screen->valueOf(GameSettings::QUIZ_PRELOADING)) << "never set: on";
    EXPECT_FALSE(screen->valueOf(GameSettings::OPPONENT_ANSWER));
    EXPECT_EQ(screen->getTrackingName(), "game settings");
}

TEST_F(GameSettingsTest, LeavingAppliesEverySwitchBeforeTheClickThenGoesBack) {
    std::vector<std::string> log;
    GameSettingsClickRecorder recorder(log, player);
    UIUtils::setSoundManager(&recorder);
    installChallenges();
    const auto screen = open();
    // Quiz preloading is left alone on purpose: it is the row whose "true" in the click line comes
    // from its starting value.
    for (const char* name : {"SOUND", "ANSWER", "FASTER", "PVP_ORDER"}) flip(screen, name);
    EXPECT_TRUE(log.empty()) << "nothing is applied before leaving";
    EXPECT_TRUE(player->getLocalSettings().soundsFX);
    EXPECT_EQ(listedPvpIds(), (std::vector<std::string>{"new", "old"}));
    // Drops the calls made while opening, so the comparison below covers leave() alone.
    host.calls.clear();
    screen->leave();
    // One entry means one click, and its values are already the new ones.
    EXPECT_EQ(log, std::vector<std::string>{"click sound=off answer=off recent=off preloading=true matchup=off"});
    EXPECT_EQ(host.calls, std::vector<std::string>{"previousScreen"});
    EXPECT_EQ(listedPvpIds(), (std::vector<std::string>{"old", "new"})) << "re-sorted, oldest first";
    EXPECT_TRUE(player->isStorePending());
    // The recorder is a local of this test, so the fixture's manager has to be back before the
    // pointer to it dangles.
    UIUtils::setSoundManager(&sounds);
}

TEST_F(GameSettingsTest, LeavingUntouchedWritesOnlyTheQuizPreloadingFlag) {
    const auto screen = open();
    // Opening the screen causes a store of its own. It has to be finished first, or a pending
    // store after leave() could not be told from it.
    frames(60);
    ASSERT_FALSE(player->isStorePending()) << "the arrival's own store is done";
    screen->leave();
    EXPECT_FALSE(player->isStorePending());
    loop().advance(5000);
    // The flag was never set and reads as on; leaving writes that value out as true although no
    // switch was touched.
    EXPECT_EQ(fieldOf("api/v3/me/flags/update", "flags"), R"({"quizPreloadingEnabled":true})");
    EXPECT_EQ(requestsTo("api/v3/me/settings/update"), 0);
}

TEST_F(GameSettingsTest, EachFlipIsTrackedAndTwoFlipsApplyTheStartingValue) {
    const auto screen = open();
    // Called for its side effect: it uses up the events tracked so far, so the list below starts
    // with the first flip.
    tracked("pageAction", {});
    flip(screen, "SOUND");
    flip(screen, "SOUND");
    const auto refs = tracked("pageAction", {"pageName", "pageItemAction", "pageItemRef"});
    // Each entry is page, item and new value joined by "/". Sound starts on, so the first flip
    // gives false and the second true.
    EXPECT_EQ(refs, (std::vector<std::string>{"game settings/SOUND/false", "game settings/SOUND/true"}));
    frames(60);
    screen->leave();
    EXPECT_TRUE(player->getLocalSettings().soundsFX);
    // Two flips end on the stored value, so leaving has no difference to store.
    EXPECT_FALSE(player->isStorePending()) << "unchanged";
}

}  // namespace
}  // namespace qx::test
