#pragma once

#include <functional>
#include <string>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "server/AbstractController.h"
#include "server/IAchievementController.h"

namespace qx {

// The player's achievements: fetches their progress, opens the list of the player's or another
// player's, and turns the levels a finished game announces into unlock notifications. The game
// object makes it ("achievementController"); it installs itself as the IAchievementController
// while it lives. An achievement is the server's object: name and description (translation
// keys), level (0 to 4), value, image, maxType, completed, started, progress and goal.
class AchievementController : public AbstractController, public IAchievementController {
public:
    static constexpr const char* PROGRESS_ERROR_TITLE = "Get Achievement Error";
    // The folder of the notification pictures below the image root of content storage.
    static constexpr const char* PICTURE_FOLDER = "images/achievements/80x80/";

    using ListCallback = std::function<void(const Value& achievements)>;

    AchievementController();
    ~AchievementController() override;
    AchievementController(const AchievementController&) = delete;
    AchievementController& operator=(const AchievementController&) = delete;

    // The one the game object made; null before it or after it is gone.
    static AchievementController* instance();
    // Where the notification pictures are: the image root of content storage and the folder.
    static std::string achievementPictureBaseUrl();
    // The translated name, ": " and the level's numeral; the name alone for a level that has
    // none (outside 0 to 4, or no number).
    static std::string titleOf(const Value& achievement);

    // Posts the signed-in player's progress request; callback gets the reply's achievements
    // list as it came. A bad reply is logged and the callback is not called.
    void getAchievementsProgress(ListCallback callback);
    // The signed-in player's list screen, filled when the progress arrives.
    void showAchievements() override;
    // Another player's list screen, filled at once from that player's cached details; without
    // them the screen waits for the details to be stored.
    void showFriendAchievements(const std::string& profileId);
    // One notification per entry of a "newAchievements" list, in order; nothing otherwise.
    void handleAchievementResponse(const Value& data) override;

private:
    Lifetime _life;
};

}  // namespace qx
