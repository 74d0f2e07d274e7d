/*
 * Connects the server's achievement data with the screens that show it. Progress replies are
 * checked step by step before a callback sees them, and newly unlocked entries become queued
 * notifications with a title built from name and level. The constructor publishes the object both
 * as the interface's installed controller and through its own static pointer, and the destructor
 * withdraws both. Screen managers are looked up at the time of use, and without one nothing is
 * displayed.
 */
#include "profile/AchievementController.h"

#include <memory>
#include <utility>

#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "server/ProfileDetails.h"
#include "server/ProfileId.h"
#include "server/ProfileProxy.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// The game object makes the controller at start-up; it is installed while the game keeps it.
const bool achievementControllerRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("achievementController", [](Game&) {
        GameServiceFactories::Made made;
        made.object = std::make_shared<AchievementController>();
        return made;
    });

AchievementController* instancePtr = nullptr;

// Empty without a session or a user id; the request and the screen then get an empty id.
std::string playerId() { return SessionProxy::exists() ? SessionProxy::instance().getUserId().value_or("") : ""; }

void logProgressError(const std::string& details) {
    Logger::deprecatedError(AchievementController::PROGRESS_ERROR_TITLE, details);
}

// Accepts a reply in three steps: it must be a JSON object, have no "error" key and hold a list
// under "achievements". {} passes the first two and is logged at the third. A null event is parsed
// as empty text.
void readProgress(const ServerCallEventPtr& event, const AchievementController::ListCallback& callback) {
    const Either parsed = Json::parse(event ? event->target.data : std::string());
    if (parsed.isLeft() || !parsed.getRight().isObject()) {
        logProgressError("Wrong data sent");
        logProgressError("Wrong Data Received");
        return;
    }
    const Value& reply = parsed.getRight();
    if (reply.has("error")) {
        logProgressError(reply.get("error").toText());
        return;
    }
    const Value& achievements = reply.get("achievements");
    if (!achievements.isList()) {
        logProgressError("Achievements not properly formated");
        return;
    }
    // The list is part of the reply parsed here and is passed by reference, so a callback that
    // wants to keep it must copy it.
    if (callback) callback(achievements);
}

}  // namespace

AchievementController::AchievementController() {
    instancePtr = this;
    IAchievementController::install(this);
}

// Each pointer is cleared only if it still refers to this object, so a controller made before this
// one is destroyed stays in place.
AchievementController::~AchievementController() {
    if (IAchievementController::installed() == this) IAchievementController::install(nullptr);
    if (instancePtr == this) instancePtr = nullptr;
}

AchievementController* AchievementController::instance() { return instancePtr; }

std::string AchievementController::achievementPictureBaseUrl() { return Game::IMAGE_CDN_ROOT_PATH + PICTURE_FOLDER; }

std::string AchievementController::titleOf(const Value& achievement) {
    const std::string key = achievement.get("name").toText();
    // Without a translation manager the key itself serves as the title.
    ITranslationManager* translations = UIUtils::translationManager();
    std::string title = translations ? translations->getText(key) : key;
    const Value& level = achievement.get("level");
    // Only whole numbers go on to the numeral: 3 equals its integer form, while 2.5 does not and
    // returns the bare title.
    if (!level.isNumber() || level.toNumber() != static_cast<double>(level.toInt())) return title;
    if (const auto numeral = UIUtils::intToRoman(static_cast<int>(level.toInt()))) title = UIUtils::labelled(title, *numeral);
    return title;
}

void AchievementController::getAchievementsProgress(ListCallback callback) {
    const Guard alive = _life.guard();
    ServerCallManager::instance().getAchievementsProgress(
        playerId(), [alive, callback = std::move(callback)](const ServerCallEventPtr& event) {
            // A reply that comes after the controller is gone is dropped, without a log entry or a
            // callback.
            if (!alive.expired()) readProgress(event, callback);
        });
}

void AchievementController::showAchievements() {
    if (ScreenManager* manager = ScreenManager::installedManager()) manager->showAchievements(ProfileId::createFromId(playerId()).toObject());
    getAchievementsProgress([](const Value& achievements) {
        // The manager is fetched again because the reply comes later, when the one that opened the
        // screen may no longer be installed.
        if (ScreenManager* manager = ScreenManager::installedManager()) manager->showAchievementsList(achievements);
    });
}

void AchievementController::showFriendAchievements(const std::string& profileId) {
    ScreenManager* manager = ScreenManager::installedManager();
    if (!manager) return;
    // The screen is opened before the list is handed over, the same order as in showAchievements.
    manager->showAchievements(ProfileId::createFromId(profileId).toObject());
    if (ProfileDetailsPtr details = ProfileProxy::instance().getProfileDetails(profileId))
        manager->showAchievementsList(details->getAchievements());
}

void AchievementController::handleAchievementResponse(const Value& data) {
    const Value& unlocked = data.get("newAchievements");
    if (!unlocked.isList()) return;
    ScreenManager* manager = ScreenManager::installedManager();
    if (!manager) return;
    for (std::size_t i = 0; i < unlocked.size(); ++i) {
        const Value& achievement = unlocked.at(i);
        // The image name is passed on as the server sent it, without the base URL.
        manager->queueAchievementNotification(titleOf(achievement), achievement.get("image").toText());
    }
}

}  // namespace qx
