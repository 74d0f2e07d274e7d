/*
 * Fills the slot between two games and serves the playlist and star-offer requests around it.
 * showInterstitial gathers the user's state, chooseInterstitial turns it into one record or null,
 * and show puts that record on screen or lets the quiz controller go on. Display limits, the
 * rotation and the advertised-playlist position are kept by the interstitial manager, without
 * which there is no pick. The static counting operations read live game, challenge and user state
 * rather than anything stored here. Server replies come back through callbacks that do not hold
 * the controller.
 */
#include "interstitials/InterstitialController.h"

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "app/config/PropertiesOfGlobalInterestToBeUsedSparingly.h"
#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "interstitials/InterstitialManager.h"
#include "platform/Random.h"
#include "pvp/PvPStatus.h"
#include "quiz/Quiz.h"
#include "server/IGameHost.h"
#include "server/IPvPController.h"
#include "server/IQuizController.h"
#include "server/IShopController.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserConfig.h"
#include "shop/FeaturedPlaylist.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// A function-local static is ready on first use, whatever order the translation units are
// initialised in.
InterstitialController*& current() {
    static InterstitialController* controller = nullptr;
    return controller;
}

// The registration is a side effect of initialising this constant; its value is not read, hence
// the attribute.
const bool interstitialControllerRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("interstitialController", [](Game&) {
        GameServiceFactories::Made made;
        made.object = std::make_shared<InterstitialController>();
        return made;
    });

constexpr int PLAYLIST_PRICE = 249;
constexpr int PERFECT_GAME = 5;
// Equal to the display limit in InterstitialManager::getSatisfiesTimeCondition. Raised above it,
// the later upsells could wait for displays that the limit no longer grants.
constexpr int TIMES_BEFORE_LATER_UPSELLS = 3;
constexpr int VIP_GAMES_BEFORE_FEEDBACK = 5;
constexpr double SECONDS_PER_HOUR = 3600;

std::shared_ptr<User> currentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// Without an installed host the user counts as not VIP.
bool isCurrentUserVip() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

bool shopHoldsPlaylistToTry() {
    IShopController* shop = IShopController::installed();
    return shop && shop->getPlaylistToTry();
}

std::vector<PvPStatusPtr> challenges() {
    std::vector<PvPStatusPtr> out;
    if (!SessionProxy::exists()) return out;
    const Value list = SessionProxy::instance().getPvpStatusArray();
    // Anything but a list gives no entries, and items that are not a PvPStatus are skipped, so
    // callers can use each entry without a null check.
    if (const Value::List* items = list.asList())
        for (const Value& item : *items)
            if (auto status = item.as<PvPStatus>()) out.push_back(std::move(status));
    return out;
}

// Hours of VIP left on the server clock; none without an end date.
std::optional<double> remainingVipHours() {
    // An end date of 7,200,000 ms at a server time of 3,600 s gives (7200 - 3600) / 3600 = 1 hour.
    // Once the end has passed the result is negative, not absent.
    const auto me = ProfileService::me();
    if (!me || !me->vip() || !me->vip()->endDate()) return std::nullopt;
    // The record's end is in milliseconds.
    return (*me->vip()->endDate() / 1000.0 - TimeUtil::serverTime()) / SECONDS_PER_HOUR;
}

bool vipHasSubscription() {
    const auto me = ProfileService::me();
    return me && me->vip() && me->vip()->subscription();
}

std::string sessionUserId() {
    return SessionProxy::exists() ? SessionProxy::instance().getUserId().value_or("") : std::string();
}

// The ids 3, 7 and 9 give "3,7,9". The last-seen check stores and compares this text as a whole,
// so the separator and the order of the ids both matter.
std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids) out += (out.empty() ? "" : ",") + id;
    return out;
}

// A reply read as JSON; a reply that is not logs the client error of title.
std::optional<Value> readReply(const ServerCallEventPtr& event, const std::string& title) {
    // A missing event goes through the same parse as an empty reply, so callers need no null check
    // of their own.
    const Either parsed = Json::parse(event ? event->target.data : std::string());
    if (parsed.isLeft()) {
        Logger::deprecatedError(title, "Wrong data sent");
        return std::nullopt;
    }
    return parsed.getRight();
}

}  // namespace

InterstitialController* InterstitialController::instance() { return current(); }

InterstitialController::InterstitialController() {
    current() = this;
    IInterstitialController::install(this);
}

InterstitialController::~InterstitialController() {
    _life.end();
    // Both pointers are cleared only while they still refer to this object, so destroying an old
    // controller after a new one was made leaves the new one in place.
    if (IInterstitialController::installed() == this) IInterstitialController::install(nullptr);
    if (current() == this) current() = nullptr;
}

InterstitialManager* InterstitialController::manager() { return InterstitialManager::instance(); }

// --- The slot

bool InterstitialController::showInterstitial() {
    // This only selects the reason that is tracked when there is nothing to show; it has no part
    // in the choice.
    const bool early = UserCategory::isEarly();
    const bool processed = SessionController::instance().processedUserData;
    IGameHost* host = IGameHost::installed();
    const bool upsellApplies = host && host->shouldShowVipUpsellPromos();
    return show(chooseInterstitial(processed, upsellApplies), early);
}

// The first rule that matches returns, so the order of the rules is their priority. Until the user
// data is processed, only the rotation's own pick counts. The active lookup searches the list
// built from the server's data and gives null for an id that is not in it; the table lookup also
// finds records the server left out. A null from either is returned as it is, and show then
// signals the waiting flow.
InterstitialPtr InterstitialController::chooseInterstitial(bool processed, bool upsellApplies) {
    InterstitialManager* rotation = manager();
    if (!rotation) return nullptr;
    const auto due = [rotation](const char* id) { return rotation->getSatisfiesTimeCondition(id); };
    const auto shown = [rotation](const char* id) { return rotation->getTimesDisplayed(id); };
    const auto active = [rotation](const char* id) { return Interstitial::from(rotation->getInterstitialById(id)); };
    const auto table = [rotation](const char* id) { return rotation->getFrontendInterstitialById(id); };
    const bool vip = isCurrentUserVip();

    if (processed) {
        // This rule does not ask whether upsells apply, unlike the one for the same id further
        // down.
        if (due("vipVsAds") && !vip && !UserCategory::isFTUEComplete()) return active("vipVsAds");
        const auto remaining = remainingVipHours();
        const auto user = currentUser();
        // With 0.5 hours left the offer passes, with 1.0 it does not; a negative remainder passes
        // too while the user still counts as VIP. The flag is set when the record is chosen, not
        // when its screen comes up, so one controller chooses this offer at most once.
        if (!vipFeedbackInterstitalDisplayed && vip && remaining && *remaining < 1 && !vipHasSubscription() && user &&
            user->gamesPlayedDuringSessionAsVIP() >= VIP_GAMES_BEFORE_FEEDBACK) {
            vipFeedbackInterstitalDisplayed = true;
            return table("vipFeedback");
        }
        if (upsellApplies) {
            if (shopHoldsPlaylistToTry() && due("buyTriedNewPlaylist")) return active("buyTriedNewPlaylist");
            if (due("vipVsAds")) return active("vipVsAds");
            const bool perfect = userJustDidAPerfect();
            const bool missedThird = userMissedOnly3rdQuestion();
            if (perfect && due("vipVsNormalClips")) return table("vipVsNormalClips");
            if (missedThird && due("vipVsMastery")) return table("vipVsMastery");
            // getSatisfiesTimeCondition refuses an id from its third display on, so this upsell
            // takes over once vipVsMastery is used up. With two displays of vipVsMastery, the last
            // one yesterday, neither of the two is offered here.
            if (missedThird && shown("vipVsMastery") >= TIMES_BEFORE_LATER_UPSELLS && due("vipVsRaceXP"))
                return table("vipVsRaceXP");
            // The same hand-over for a perfect game, but both earlier upsells must have had their
            // three displays.
            if (perfect && shown("vipVsAds") >= TIMES_BEFORE_LATER_UPSELLS &&
                shown("vipVsNormalClips") >= TIMES_BEFORE_LATER_UPSELLS && due("vipVsAllAds"))
                return table("vipVsAllAds");
        }
    }
    // This call raises the game count and records the pick as displayed, so it must run once per
    // slot at most. The returns above skip it and leave the rotation where it was.
    InterstitialPtr pick = rotation->getInterstitialToDisplay();
    if (!processed) return pick;
    if (pick && pick->id != Interstitial::AD_ID && upsellApplies) {
        // The rotation's pick stays recorded at this count; an upsell shows in its place.
        if (shopHoldsPlaylistToTry()) return active("buyTriedNewPlaylist");
        if (userJustDidAPerfect()) {
            // A draw of 0.49 gives vipVsAds and 0.5 gives vipVsNormalClips, an even split for a
            // uniform source in [0, 1).
            const double draw = _random ? _random() : Random::current().nextDouble();
            return table(draw < 0.5 ? "vipVsAds" : "vipVsNormalClips");
        }
        return table("vipVsChoose");
    }
    // For a VIP the playlist to try replaces whatever the rotation gave, including an ad or no
    // pick at all.
    if (vip && shopHoldsPlaylistToTry()) return active("buyTriedNewPlaylist");
    return pick;
}

// Exactly one of two things follows from a call: a screen comes up, or the quiz controller, if
// installed, is told to close the interstitial. Missing VIP data is only logged and does not stop
// the display.
bool InterstitialController::show(const InterstitialPtr& record, bool early) {
    bool shownScreen = false;
    if (record) {
        const auto me = ProfileService::me();
        if (!me || !me->vip())
            Logger::warn("vip data was missing when chosing interstitial to show, chosen id: " + record->id);
        auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
        // A record without a screen that can be built shows nothing (the entry logs it).
        shownScreen = screens && screens->showInterstitial(Value(record));
        if (shownScreen && record->id != Interstitial::VIP_ID)
            if (TrackerController* tracker = TrackerController::instance())
                tracker->promoDisplay(PromoTypeTracking::INTERSTITIAL, record->id);
    } else {
        Logger::info("[InterstitialController.showInterstitial] No interstitial to display, going back to menu");
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoDisplay(PromoTypeTracking::INTERSTITIAL, early ? "none: user is early" : "none: slot not used");
    }
    // Covers both a missing record and a record whose screen could not be built; without this
    // signal the game flow would go on waiting for a screen that is not there.
    if (!shownScreen)
        if (IQuizController* quiz = IQuizController::installed()) quiz->closeInterstitial();
    // Has to come after the choice, which asks the shop for this playlist; removed earlier, it
    // would rule out buyTriedNewPlaylist.
    removePlaylistToTry();
    return shownScreen;
}

// VIPs keep their playlist to try, and so do users who are due the weekly VIP upsell. A missing
// host counts as neither, so the playlist is then deleted.
void InterstitialController::removePlaylistToTry() {
    if (isCurrentUserVip()) return;
    IGameHost* host = IGameHost::installed();
    if (host && host->shouldShowWeeklyVipUpsell()) return;
    if (IShopController* shop = IShopController::installed()) shop->deletePlaylistToTry();
}

// The server list carries separate periods and offsets for VIPs, so the same list gives a
// different rotation after the status changes.
void InterstitialController::onVipStatusChange() {
    if (InterstitialManager* rotation = manager())
        rotation->updateInterstitialsFromBackend(rotation->backEndInterstitials, isCurrentUserVip());
}

// --- Counting operations

bool InterstitialController::userJustDidAPerfect() {
    IQuizController* quiz = IQuizController::installed();
    // An inactive quiz answers false whatever its last count of correct answers was.
    return quiz && quiz->isActive() && quiz->propertiesOfGlobalInterestToBeUsedSparingly().numberCorrectAnswers == PERFECT_GAME;
}

// Index 2 is the third question: scores of 10, 12, 0, 9, 11 answer true, while a zero anywhere
// else or a positive third score answers false. A null question counts as a score of 0, and a quiz
// without exactly five questions answers false.
bool InterstitialController::userMissedOnly3rdQuestion() {
    IPvPController* pvp = IPvPController::installed();
    const PvPStatusPtr status = pvp ? pvp->getActivePvpStatus() : nullptr;
    if (!status || !status->getQuiz()) return false;
    const auto& questions = status->getQuiz()->getQuestions();
    if (questions.size() != 5) return false;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const int score = questions[i] ? questions[i]->getUserScore() : 0;
        if (i == 2 ? score > 0 : score <= 0) return false;
    }
    return true;
}

bool InterstitialController::userCanAffordAPlaylist() {
    const auto user = currentUser();
    return user && user->cash() >= PLAYLIST_PRICE;
}

bool InterstitialController::userCanSeeNewPlaylists() {
    if (!SessionProxy::exists()) return false;
    const auto& config = SessionProxy::instance().getUserConfig();
    if (!config || config->getNewPlaylistsIds().empty()) return false;
    const auto user = currentUser();
    // The ids 3 and 7 against a last-seen "3,7" answer false; once 9 is added the texts differ and
    // the answer is true. A mere change of order also counts as new.
    return joined(config->getNewPlaylistsIds()) != (user ? user->getLastSeenNewReleaseIds() : std::string());
}

int InterstitialController::nonRandomPvpCount() {
    int count = 0;
    for (const PvPStatusPtr& status : challenges())
        if (!status->getIsRandomEncounter()) ++count;
    return count;
}

// Adds up both sides' scores rather than counting entries: two challenges at 2 to 1 and 0 to 3
// give 6.
int InterstitialController::challengesCount() {
    int total = 0;
    for (const PvPStatusPtr& status : challenges()) total += status->getGlobalOpponentScore() + status->getGlobalUserScore();
    return total;
}

// --- Star offer

void InterstitialController::registerPlaylist(const std::string& genreName, const std::string& picUrl, int levelPassed) {
    // The controller starts with a default-made info, so having one does not prove that a playlist
    // was registered.
    _playlistInfo = PlaylistInfo{genreName, picUrl, levelPassed};
}

void InterstitialController::storeStarInterstitialInfo(int numberOfStars) {
    // Cleared before the user check, so the info goes even when nobody is signed in. Numbers other
    // than 3, 4 and 5 do nothing more than this.
    _playlistInfo.reset();
    const auto user = currentUser();
    if (!user) return;
    if (numberOfStars == 3) user->setHasSeenThreeStarInterstitial(true);
    if (numberOfStars == 4) user->setHasSeenFourStarInterstitial(true);
    if (numberOfStars == 5) user->setHasSeenFiveStarInterstitial(true);
}

void InterstitialController::updateOneTimeOffer(const std::string& offerType) {
    auto reply = std::make_shared<TriggerFuture>();
    // The handler captures nothing, so the reply may arrive after this controller is gone.
    reply->onSuccess([] { SessionController::instance().getUpdateOfAuthenticatedUser(); });
    ServerCallManager::instance().updateOneTimeOffer(sessionUserId(), offerType, ServerCallManager::futureToCallback(reply));
}

void InterstitialController::showVipPopUp() {
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showVipPopUp();
}

// --- Advertised and new playlists

void InterstitialController::getAdvertisedPlaylist(std::function<void(const Value& playlist)> callback) {
    ServerCallManager::instance().getAdvertisedPlaylists(sessionUserId(), [callback = std::move(callback)](const ServerCallEventPtr& event) {
        const auto reply = readReply(event, "Get Advertised Playlists");
        const Value playlists = reply ? reply->get("playlists") : Value();
        // A broken reply, a missing list and an empty one all end here with a null value and leave
        // the stored index alone. The check for an empty list also keeps the modulo below from
        // dividing by zero.
        if (!playlists.isList() || playlists.empty()) {
            if (callback) callback(Value());
            return;
        }
        InterstitialManager* rotation = manager();
        const auto length = static_cast<int>(playlists.size());
        const int index = rotation ? rotation->getAdvertisedPlaylistIndex() : 0;
        // The doubled modulo keeps the index in range when the list has shrunk or the stored value
        // is negative: with 3 playlists, index 7 picks 1 and stores 2 for the next call, and index
        // -1 picks 2 and stores 0.
        const Value chosen = playlists[((index % length) + length) % length];
        if (rotation) rotation->setAdvertisedPlaylistIndex(((index + 1) % length + length) % length);
        if (callback) callback(chosen);
    });
}

void InterstitialController::getNewPlaylists(std::function<void(const Value& playlists)> callback) {
    ServerCallManager::instance().getNewPlaylists(sessionUserId(), [callback = std::move(callback)](const ServerCallEventPtr& event) {
        const auto reply = readReply(event, "Get New Playlists");
        const Value playlists = reply ? reply->get("playlists") : Value();
        if (callback) callback(playlists.isList() ? playlists : Value::list());
    });
    // The ids are marked as seen without regard to the reply: asking for the list is enough, and
    // userCanSeeNewPlaylists then answers false until the configured ids change.
    if (!SessionProxy::exists()) return;
    const auto& config = SessionProxy::instance().getUserConfig();
    if (const auto user = currentUser(); config && user) user->setLastSeenNewReleaseIds(joined(config->getNewPlaylistsIds()));
}

void InterstitialController::logFeaturedPlaylistEvent(const std::string& ref, const std::string& type) {
    ServerCallManager::instance().logFeaturedPlaylistEvent(ref, type);
}

void InterstitialController::consumeAndGetPlaylistInfo(std::function<void(const ServerCallEventPtr&)> callback,
                                                       const std::optional<std::string>& deviceType) {
    IShopController* shop = IShopController::installed();
    // Fetched before the deletion because the request below still needs its id. As the shop's
    // entry is deleted before the request goes out, the playlist is used up even if the request
    // fails.
    const auto playlist = shop ? shop->getPlaylistToTry() : nullptr;
    if (shop) shop->deletePlaylistToTry();
    if (!playlist) {
        // Nothing to try: the screen that waits closes now rather than at its time-out.
        if (callback) callback(nullptr);
        return;
    }
    ServerCallManager::instance().getPlaylistInfo(sessionUserId(), playlist->getId(), std::move(callback), std::nullopt,
                                                  deviceType);
}

}  // namespace qx
