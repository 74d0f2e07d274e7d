/*
 * Keeps one counter per goal in the player's JSON record and derives every level's state from it.
 * Both recording a game and listing progress walk the same goal table, read counters through one
 * tolerant helper and build entries in one place, so announced and listed levels have the same
 * shape. Completion is never stored: it is recomputed from the counter at each call, so changing a
 * target also changes what existing players have completed.
 */
#include "localserver/Achievements.h"

#include <algorithm>
#include <array>
#include <string>

#include "localserver/EndpointTable.h"

namespace qx::localserver {

namespace {

// Targets must ascend, because entryOf uses the previous one as the gate to the next. The counted
// flag only reaches the reply as "maxType"; recordGame picks its update rule by key.
struct Goal {
    const char* key;          // the counter in the player's record
    const char* name;         // translation key of the name
    const char* description;  // translation key of the description, with "{value}"
    const char* picture;      // picture name without its level number
    bool counted;             // true: progress counts towards the goal; false: a best value
    std::array<int, 5> levels;
};

constexpr std::array<Goal, 3> GOALS{{
    {"gamesPlayed", "ACHIEVEMENT_DUEL", "ACHIEVEMENT_DUEL_DESC", "duel", true, {1, 10, 50, 100, 500}},
    {"rightAnswers", "ACHIEVEMENT_NAME_THAT_TUNE", "ACHIEVEMENT_NAME_THAT_TUNE_DESC", "nameThatTune", true,
     {5, 50, 250, 1000, 5000}},
    {"bestScore", "ACHIEVEMENT_HIGHSCORE", "ACHIEVEMENT_HIGHSCORE_DESC", "highscore", false, {7200, 12000, 16800, 20400, 22800}},
}};

// The built-in pictures go up to three per goal: the higher levels share the third.
std::string pictureOf(const Goal& goal, int level) {
    // Levels 0 to 4 of "duel" give duel1, duel2, duel3, duel3, duel3.
    return std::string(goal.picture) + std::to_string(std::min(level, 2) + 1) + ".png";
}

// A missing or non-integer counter reads as 0.
int progressIn(const Json& player, const Goal& goal) {
    const Json record = player.value("achievements", Json::object());
    return record.is_object() && record.contains(goal.key) && record[goal.key].is_number_integer()
               ? record[goal.key].get<int>()
               : 0;
}

// A level shows progress while it is the next one to reach.
Json entryOf(const Goal& goal, int level, int progress) {
    const int target = goal.levels[static_cast<std::size_t>(level)];
    const bool completed = progress >= target;
    // With 12 games played, targets 1 and 10 are completed, 50 is started at 12, and 100 shows 12
    // but is not started.
    const bool next = level == 0 || progress >= goal.levels[static_cast<std::size_t>(level - 1)];
    Json entry{{"name", goal.name},
               {"level", level},
               {"description", goal.description},
               {"value", target},
               {"image", pictureOf(goal, level)},
               {"maxType", goal.counted},
               {"completed", completed},
               {"started", !completed && next && progress > 0},
               {"progress", std::min(progress, target)},
               {"goal", target}};
    return entry;
}

}  // namespace

Json Achievements::recordGame(Json& player, int score, int rightAnswers) {
    if (!player.contains("achievements") || !player["achievements"].is_object()) player["achievements"] = Json::object();
    Json reached = Json::array();
    for (const Goal& goal : GOALS) {
        const int before = progressIn(player, goal);
        const std::string key = goal.key;
        // Negative answers add nothing, and any key not named here keeps the higher score.
        const int after = key == "gamesPlayed"    ? before + 1
                          : key == "rightAnswers" ? before + std::max(0, rightAnswers)
                                                  : std::max(before, score);
        player["achievements"][goal.key] = after;
        for (int level = 0; level < static_cast<int>(goal.levels.size()); ++level) {
            const int target = goal.levels[static_cast<std::size_t>(level)];
            // Comparing both sides of the change announces a level only on crossing: a best score
            // going from 0 to 13000 reports 7200 and 12000 together.
            if (before < target && after >= target) reached.push_back(entryOf(goal, level, after));
        }
    }
    return reached;
}

Json Achievements::progressOf(const Json& player) {
    Json list = Json::array();
    for (const Goal& goal : GOALS) {
        const int progress = progressIn(player, goal);
        for (int level = 0; level < static_cast<int>(goal.levels.size()); ++level)
            list.push_back(entryOf(goal, level, progress));
    }
    return list;
}

void Achievements::addEndpoints(EndpointTable& table) {
    table.add("api/v3/me/achievement/progress", EndpointTable::Access::Session, [](EndpointContext& c) {
        return ApiReply::json(Json{{"achievements", progressOf(c.game.player(c.userId))}});
    });
}

}  // namespace qx::localserver
