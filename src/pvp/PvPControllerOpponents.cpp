// The challenge controller's previous opponents and best matches.

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/async/TriggerFuture.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/Balance.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "platform/Loop.h"
#include "pvp/MatchProxy.h"
#include "pvp/PvPController.h"
#include "server/IBestMatchesClockUIManager.h"
#include "server/IGameHost.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/PowerUpError.h"
#include "tracking/TrackerController.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

constexpr const char* SHUFFLE_ERROR_TITLE = "Shuffle Best Match";

// Rounds down to whole seconds, so 1999 ms gives 1. The fetch interval is measured with this
// device clock, which can be set back between two readings.
std::int64_t pvPControllerOpponentsDeviceWholeSeconds() { return static_cast<std::int64_t>(std::floor(Loop::current().epochMs() / 1000.0)); }

// A missing registry or missing network information counts as online, so a request is taken as
// offline only when the platform says so.
bool deviceOnline() {
    auto registry = NativeServiceRegistry::instance();
    return !registry || !registry->networkInfo() || registry->networkInfo()->isConnected();
}

std::string sessionUserId() { return SessionProxy::instance().getUserId().value_or(""); }

// The OpponentDetails of a list value, in order.
std::vector<OpponentDetailsPtr> detailsOf(const Value& list) {
    std::vector<OpponentDetailsPtr> out;
    if (const Value::List* items = list.asList())
        for (const Value& item : *items)
            if (auto details = item.as<OpponentDetails>()) out.push_back(details);
    return out;
}

// The values hold the same shared objects, not copies, which is what lets a match later be found
// again by pointer.
Value listOf(const std::vector<OpponentDetailsPtr>& details) {
    Value::List items;
    items.reserve(details.size());
    for (const auto& d : details) items.emplace_back(d);
    return Value::list(std::move(items));
}

// The details object of one previous-opponent item.
Value previousOpponentEntry(const Value& item) {
    const Value& pvp = item.get("pvp");
    const Value& user = item.get("user");
    const Value& lastOnline = user.get("lastOnline");
    // A missing, non-numeric or zero lastOnline counts as never seen: 0 yields
    // DEFAULT_LAST_CONNECTION, while a positive number is passed on unchanged.
    const bool online = lastOnline.isNumber() && lastOnline.toNumber() > 0;
    // An absent score is not zero here, so the weekly-score reset is reported only when the server
    // sent both scores as the number 0.
    auto isZero = [](const Value& v) { return v.isNumber() && v.toNumber() == 0; };
    return Value::object({
        {"name", pvp.get("opponentName")},
        {"id", user.get("userId")},
        {"vonoPictureUrl", user.get("pictureUrl")},
        {"lastConnection", online ? lastOnline : Value(PvPController::DEFAULT_LAST_CONNECTION)},
        {"previousOpponentLastUpdate", pvp.get("lastUpdate")},
        {"isOnline", item.get("presence").get("isOnline")},
        {"isPreviousOpponentWeeklyScoreReset", isZero(pvp.get("aWeeklyScore")) && isZero(pvp.get("bWeeklyScore"))},
    });
}

// The item's challenge with its chat summary (none when empty), the opponent's presence and the
// unread count of the contact's chat.
Value preparedPvp(const Value& item) {
    // The changes below go to copies, so the server's item keeps its received form. An item
    // without a challenge object still gives an object that can be filled.
    Value pvp = item.get("pvp").deepCopy();
    if (!pvp.isObject()) pvp = Value::object();
    const Value& chat = item.get("chat");
    Value prepared = chat.empty() ? Value() : chat.deepCopy();
    const Value& unread = item.get("contact").get("chat").get("nbUnread");
    // The unread count is stored inside the chat summary, so without a summary there is nowhere to
    // put it and it is left out.
    if (!prepared.isNull() && item.get("contact").get("chat").has("nbUnread")) prepared.set("nbUnread", unread);
    pvp.set("chat", prepared);
    pvp.set("opponentOnline", item.get("presence").get("isOnline"));
    return pvp;
}

void refreshBestMatchScreens(const PvPController& controller) {
    // The cast gives null both when no screen manager is installed and when the installed one is
    // of another kind; the refresh is then skipped.
    if (auto* manager = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        manager->updateBestMatchesList(controller.getBestMatchInfo(), controller.getAvailableBestMatches());
}

void showShuffleErrorPopup() {
    if (IGameHost* host = IGameHost::installed())
        host->showErrorPopup(Translations::getText("BEST_MATCH_ERROR_POPUP_TITLE"),
                             Translations::getText("AUTHENTICATION_ERROR_POPUP_BODY"), nullptr);
}

}  // namespace

// --- Previous opponents

void PvPController::setForceLoadPreviousOpponents(bool value) {
    _forceLoadPreviousOpponents = value;
    if (!value) return;
    _previousOpponentDetails.clear();
    _previousPVPStatuses.clear();
    // The paging restarts together with the emptied lists. addPreviousPvps appends without looking
    // for duplicates, so reading page 0 again onto kept lists would enter the same opponents
    // twice.
    SessionController::instance().resetPreviousOpponentsRequestIndex();
}

void PvPController::resetPreviousOpponents() {
    _previousOpponentDetails.clear();
    _previousPVPStatuses.clear();
    _forceLoadPreviousOpponents = true;
}

void PvPController::addPreviousPvps(const Value& pvps) {
    const Value::List* items = pvps.asList();
    if (!items) return;
    for (const Value& item : *items) {
        // Each item adds one element to both lists, the details for display and the challenge for
        // lookups by opponent.
        _previousOpponentDetails.push_back(std::make_shared<OpponentDetails>(previousOpponentEntry(item)));
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(preparedPvp(item), true);
        _previousPVPStatuses.push_back(std::move(status));
    }
}

// This lengthens only one of the two lists, so after it the same index no longer means the same
// opponent in both. Match entries by opponent id instead.
void PvPController::addPreviousBlockedPvp(PvPStatusPtr pvp) {
    if (pvp) _previousPVPStatuses.push_back(std::move(pvp));
}

bool PvPController::isPreviousOpponent(const std::string& userId) const {
    // The id is optional in the details, and an entry without one equals no text, not even an
    // empty userId.
    return std::any_of(_previousOpponentDetails.begin(), _previousOpponentDetails.end(),
                       [&](const OpponentDetailsPtr& d) { return d && d->getOpponentId() == userId; });
}

PvPStatusPtr PvPController::getPreviousPvpStatusByUserId(const std::string& userId) const {
    for (const auto& status : _previousPVPStatuses)
        if (status && status->getOpponentId() == userId) return status;
    return nullptr;
}

// The lists are searched separately because their positions may differ and the opponent may be in
// just one of them.
void PvPController::deletePreviousOpponent(const std::string& opponentId) {
    auto status = std::find_if(_previousPVPStatuses.begin(), _previousPVPStatuses.end(),
                               [&](const PvPStatusPtr& s) { return s && s->getOpponentId() == opponentId; });
    if (status != _previousPVPStatuses.end()) _previousPVPStatuses.erase(status);
    auto details = std::find_if(_previousOpponentDetails.begin(), _previousOpponentDetails.end(),
                                [&](const OpponentDetailsPtr& d) { return d && d->getOpponentId() == opponentId; });
    if (details != _previousOpponentDetails.end()) _previousOpponentDetails.erase(details);
}

// deletePvpStatus files a deletion under the opponent id, or under the challenge id when there is
// no opponent id. An entry of the second kind is not reached from here.
void PvPController::removePreviousFromDeleted(const std::string& opponentId) { _deletedPvps.erase(opponentId); }

// --- Best matches

Value PvPController::getBestMatchInfo() const { return MatchProxy::instance().getBestMatchesDetails(); }

Value PvPController::getAvailableBestMatches() const {
    std::vector<OpponentDetailsPtr> available;
    for (const auto& details : detailsOf(getBestMatchInfo()))
        if (!details->getPvpStatus()) available.push_back(details);
    return listOf(available);
}

FuturePtr PvPController::fetchAndProcessBestMatchesDetails() {
    // 1.
    const std::int64_t now = pvPControllerOpponentsDeviceWholeSeconds();
    // A clock set back counts as no time passed: with the last request at 1000 and now at 900, the
    // result is 0 and not -100.
    const std::int64_t since = std::max<std::int64_t>(0, now - lastFetchTime);
    // 2.
    if (bestMatchFetched || (lastFetchTime != -1 && !lastFetchOffline && since < BEST_MATCHES_FETCH_INTERVAL))
        return Future::completed();
    // 3.
    lastFetchTime = now;
    lastFetchOffline = !deviceOnline();
    auto parsed = std::make_shared<TriggerFuture>();
    // The caller gets this second future, completed only after the reply has been processed, so
    // its handlers find the new matches already in MatchProxy. It completes even if the controller
    // is gone by then.
    auto result = std::make_shared<TriggerFuture>();
    std::weak_ptr<bool> alive = _alive;
    parsed->onSuccess([this, alive, result](const Value& reply) {
        if (!alive.expired()) onBestMatchesReply(reply);
        result->complete(reply);
    });
    parsed->onError([result](const Value& error) { result->fail(error); });
    ServerCallManager::instance().getBestMatchesDetails(sessionUserId(), ServerCallManager::futureToCallback(parsed));
    return result;
}

// 4.
void PvPController::onBestMatchesReply(const Value& reply) {
    // An incomplete reply leaves bestMatchFetched false, so a later fetch can ask again once the
    // interval allows.
    if (!reply.has("details") || !reply.has("reset")) return;
    std::vector<OpponentDetailsPtr> matches;
    if (const Value::List* entries = reply.get("details").asList())
        for (const Value& entry : *entries) {
            auto details = std::make_shared<OpponentDetails>(entry);
            // The cache and the proxy's list share each object. The cache only grows here, until
            // purgeBestMatchesAndOpponentDetails empties it.
            opponentsDetailsCache.push_back(details);
            matches.push_back(std::move(details));
        }
    MatchProxy::instance().setBestMatchesDetails(listOf(matches));
    bestMatchFetched = true;
    if (IBestMatchesClockUIManager* clock = IBestMatchesClockUIManager::installed())
        clock->initClock(reply.get("reset").toNumber());
    lastFetchTime = pvPControllerOpponentsDeviceWholeSeconds();
    refreshBestMatchScreens(*this);
}

void PvPController::bestMatchExpired() {
    // While this flag is set, the fetch below would return at once without asking the server.
    bestMatchFetched = false;
    fetchAndProcessBestMatchesDetails();
}

FuturePtr PvPController::shuffleBestMatch(const OpponentDetailsPtr& oppDetails) {
    if (!oppDetails) return Future::failed(Value("no best match"));
    // 1.
    IGameHost* host = IGameHost::installed();
    // The VIP test comes first because usePowerUp does the spending and must not run for a VIP. A
    // true result means that no power-up could be spent.
    if (!(host && host->isCurrentUserVip()) && SessionProxy::instance().getUser()->usePowerUp()) {
        if (ScreenManager* manager = screens()) return manager->showBuyPowerUpsPopUp();
        return Future::failed(Value("notEnoughPowerUp"));
    }
    // 2. Each reply replaces the match it was sent for.
    std::weak_ptr<bool> alive = _alive;
    ServerCallManager::instance().shuffleBestMatch(
        sessionUserId(), oppDetails->getOpponentId().value_or(""),
        [this, alive, oppDetails](const ServerCallEventPtr& event) {
            if (!alive.expired()) onShuffleReply(oppDetails, event);
        });
    return Future::completed();
}

// 3.
void PvPController::onShuffleReply(const OpponentDetailsPtr& replaced, const ServerCallEventPtr& event) {
    const std::string body = event ? event->target.data : std::string();
    Either parsed = Json::parse(body);
    // Broken JSON logs both messages; valid JSON that is not an object, such as a bare list, logs
    // only the second.
    if (parsed.isLeft()) Logger::deprecatedError(SHUFFLE_ERROR_TITLE, "Wrong data sent");
    if (parsed.isLeft() || !parsed.getRight().isObject()) {
        Logger::deprecatedError(SHUFFLE_ERROR_TITLE, "no body");
        return;
    }
    const Value reply = parsed.getRight();
    if (reply.has("error")) {
        Logger::deprecatedError(SHUFFLE_ERROR_TITLE, reply.get("error").toText());
        showShuffleErrorPopup();
        return;
    }
    if (!reply.has("newbestmatch") || !reply.has("powerups")) {
        showShuffleErrorPopup();
        return;
    }
    const std::shared_ptr<User> user = SessionProxy::instance().getUser();
    const std::optional<std::int32_t> serverCount = Balance::read(reply, "powerups");
    const Value& newMatch = reply.get("newbestmatch");
    if (!newMatch.isNull()) {
        // The local count may only go down here, as later shuffles may already be paid for. If two
        // shuffles took it from 5 to 3 and the first reply says 4, it stays 3.
        if (serverCount) user->setPowerups(std::min(user->powerups(), *serverCount));
        auto details = std::make_shared<OpponentDetails>(newMatch);
        opponentsDetailsCache.push_back(details);
        std::vector<OpponentDetailsPtr> matches = detailsOf(MatchProxy::instance().getBestMatchesDetails());
        // The search compares objects, not ids. If the list was fetched anew since the request,
        // the old object is no longer in it and the new match goes to the end.
        auto at = std::find(matches.begin(), matches.end(), replaced);
        if (at != matches.end())
            *at = details;
        else
            matches.push_back(details);
        MatchProxy::instance().setBestMatchesDetails(listOf(matches));
        if (TrackerController* tracker = TrackerController::instance()) tracker->usePowerUpForBestMatchTransaction();
    } else if (serverCount) {
        // Without a new match the server's count is taken as it stands, so it may also raise the
        // local one.
        user->setPowerups(*serverCount);
    }
    refreshBestMatchScreens(*this);
}

void PvPController::showBestMatchesScreen(const OpponentDetailsPtr& oppDetails, const std::string&) const {
    const Value list = getBestMatchInfo();
    const std::vector<OpponentDetailsPtr> matches = detailsOf(list);
    // Page 0 remains the answer when the given match is not in the list, when every match has been
    // challenged and when the list is empty. The index counts detailsOf's result, so it fits the
    // list as long as each item there is an OpponentDetails.
    std::size_t index = 0;
    if (oppDetails) {
        auto at = std::find(matches.begin(), matches.end(), oppDetails);
        if (at != matches.end()) index = static_cast<std::size_t>(at - matches.begin());
    } else {
        auto at = std::find_if(matches.begin(), matches.end(), [](const OpponentDetailsPtr& d) { return !d->getChallenged(); });
        if (at != matches.end()) index = static_cast<std::size_t>(at - matches.begin());
    }
    if (ScreenManager* manager = screens()) manager->showBestMatchesScreen(list, static_cast<int>(index));
}

// MatchProxy's list and lastFetchTime are left as they are, so the next fetch still observes the
// interval.
void PvPController::purgeBestMatchesAndOpponentDetails() {
    bestMatchFetched = false;
    opponentsDetailsCache.clear();
}

}  // namespace qx
