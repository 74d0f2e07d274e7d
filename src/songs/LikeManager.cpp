/*
 * Runs like queries for the app and passes on likes and unlikes, while the network calls
 * themselves are supplied by the caller as operations. A query clears the old results, its reply
 * is parsed into new ones, and the waiting receiver then gets them. A caller therefore starts the
 * query first and registers its receiver afterwards. Likes take a separate path: track, run the
 * operation, update the profile.
 */
#include "songs/LikeManager.h"

#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "profile/ProfileController.h"
#include "quiz/ILikeableObject.h"
#include "songs/IsLikedSearchResults.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

constexpr const char* TAG = "[LikeManager]";

// The game object makes the one manager at start-up and gives it the social-network service.
const bool likeManagerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("likeManager", [](Game&) {
    auto manager = std::make_shared<LikeManager>();
    if (auto* registry = NativeServiceRegistry::instance().get()) manager->setFacebookInterface(registry->facebook());
    GameServiceFactories::Made made;
    made.object = manager;
    return made;
});

std::optional<std::string> currentPage() {
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    // The cast gives null when no screen manager is installed or it is of another type; the action
    // is then tracked without a page.
    return screens ? screens->getCurrentScreenPageTrackingName() : std::nullopt;
}

std::string likeIdOf(const std::shared_ptr<Object>& likeable) {
    const auto* object = dynamic_cast<const ILikeableObject*>(likeable.get());
    // A null object, or one that cannot be liked, gives an empty id.
    return object ? object->getBackEndLikeId() : std::string();
}

void trackAction(const std::string& action, const std::string& likeId) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageAction(currentPage(), action, likeId);
}

}  // namespace

LikeManager::LikeManager() { ILikeManager::install(this); }

LikeManager::~LikeManager() {
    _lifetime.end();
    // A manager installed later stays in place when this one is destroyed.
    if (ILikeManager::installed() == this) ILikeManager::install(nullptr);
}

void LikeManager::isLiked(const std::vector<std::string>& likeIds, const std::string& userId, QueryOperation query) {
    // Old results must go before the new query, or isLikedDataReady would hand them out for the
    // wrong ids. A receiver still waiting is dropped uncalled.
    _results.reset();
    _receiver = nullptr;
    // Raised even when there is no query to run, so replies still on their way become outdated:
    // after query 2 starts, a reply numbered 1 is ignored.
    const std::uint64_t number = ++_query;
    if (!query) return;
    const Guard alive = _lifetime.guard();
    query(
        userId, likeIds,
        [this, alive, number](const std::string& reply) {
            if (!alive.expired()) onReply(number, reply);
        },
        [](const std::string& failure) { Logger::warn(TAG, "call failed : " + failure); });
}

void LikeManager::onReply(std::uint64_t query, const std::string& reply) {
    // A reply to a replaced query changes nothing.
    if (query != _query) return;
    auto results = std::make_shared<IsLikedSearchResults>();
    // On bad text the receiver stays registered and _results stays empty.
    if (!results->fromBackEnd(reply)) {
        Logger::log(TAG, "the like reply is not JSON", LogLevel::ERROR);
        return;
    }
    _results = std::move(results);
    // The slot is emptied before the call, so the receiver runs once and may register another from
    // inside.
    if (Receiver receiver = std::exchange(_receiver, nullptr)) receiver(_results);
}

void LikeManager::isLikedDataReady(Receiver receiver) {
    if (_results) {
        if (receiver) receiver(_results);
        return;
    }
    // There is one slot: a second receiver replaces the first.
    _receiver = std::move(receiver);
}

void LikeManager::like(const std::shared_ptr<Object>& likeable, LikeOperation operation) {
    const std::string likeId = likeIdOf(likeable);
    trackAction("like song", likeId);
    if (operation) operation({likeId});
    // The profile changes at once, without looking at how the operation turns out.
    if (ProfileController* profile = ProfileController::instance()) profile->updateUserWithLike(likeable);
}

void LikeManager::unlike(const std::shared_ptr<Object>& likeable, LikeOperation operation) {
    const std::string likeId = likeIdOf(likeable);
    trackAction("unlike song", likeId);
    if (operation) operation({likeId});
    if (ProfileController* profile = ProfileController::instance()) profile->updateUserWithUnLike(likeId);
}

}  // namespace qx
