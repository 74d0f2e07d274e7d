#pragma once

#include <array>
#include <string>

#include "playlists/MasteryItem.h"
#include "server/IMasteryManager.h"

namespace qx {

class User;

// The mastery rules: the XP thresholds of levels 1 to 5 (mastered from 2000), the progress
// within a level, the bonus notes of the streak-boost tiers, the player's total XP, and the
// writing of a game's XP into the player's record. Static members only.
class MasteryManager final {
public:
    MasteryManager() = delete;

    // XP at which levels 1 to 5 begin.
    static constexpr std::array<int, 5> LEVEL_THRESHOLD = {6, 30, 100, 500, 2000};
    // Power-ups that joining the mastery race of a re-released playlist costs.
    static constexpr int JOIN_RERELEASE_POWERUP_COST = 5;

    // The level, completion, remaining XP and per-point increment of that XP. At level 5 the
    // next threshold counts as 0, so completion and remaining are 0 or negative there.
    static MasteryItem getMasteryFromXp(int value);
    // 2000 XP or more.
    static bool hasMasteredGenre(int xp);
    // Whether the next threshold above the XP is at most maxXpAwardedInQuiz away; false from
    // 2000 XP on.
    static bool canLevelUpInThisQuiz(int quizMasteryXP, int maxXpAwardedInQuiz = 6);
    // The extra notes the signed-in player's streak-boost tier (clamped to 0..6) adds to that
    // many base notes; 0 without base notes, tier or signed-in player.
    static int getBonusMasteryNotes(int numBaseNotes);
    // The XP summed over the user's owned records; without a user, over the signed-in player's
    // records owned or not (0 when signed out).
    static int getGlobalMasteryXp(const User* user = nullptr);
    // Stores the game's XP on the signed-in player's record of the playlist (made with XP 0
    // when missing); signed out nothing changes.
    static void updateUserGenreMastery(const std::string& genreId, int quizMasteryXp);

private:
    // Bonus notes by tier (row) and base notes 1, 2, 3 or more (column).
    static constexpr std::array<std::array<int, 3>, 7> MASTERY_LEVELS = {{
        {0, 0, 0},
        {0, 0, 1},
        {0, 1, 1},
        {1, 1, 1},
        {1, 1, 2},
        {1, 2, 2},
        {1, 2, 3},
    }};
};

// The rules as the server and quiz code reach them: made and kept by the game object
// ("masteryManager"), installed as IMasteryManager while it lives.
class InstalledMasteryManager final : public IMasteryManager {
public:
    InstalledMasteryManager();
    ~InstalledMasteryManager() override;
    InstalledMasteryManager(const InstalledMasteryManager&) = delete;
    InstalledMasteryManager& operator=(const InstalledMasteryManager&) = delete;

    bool hasMasteredGenre(int xp) const override { return MasteryManager::hasMasteredGenre(xp); }
    int getGlobalMasteryXp(const User& user) override { return MasteryManager::getGlobalMasteryXp(&user); }
    MasteryItem getMasteryFromXp(int xp) const override { return MasteryManager::getMasteryFromXp(xp); }
    bool canLevelUpInThisQuiz(int xp, int maxXpInQuiz = MAX_XP_IN_QUIZ) const override {
        return MasteryManager::canLevelUpInThisQuiz(xp, maxXpInQuiz);
    }
    int getBonusMasteryNotes(int numBaseNotes) const override {
        return MasteryManager::getBonusMasteryNotes(numBaseNotes);
    }
    void updateUserGenreMastery(const std::string& genreId, int quizMasteryXp) override {
        MasteryManager::updateUserGenreMastery(genreId, quizMasteryXp);
    }
};

}  // namespace qx
