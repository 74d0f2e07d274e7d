/*
 * Builds a shuffled pool of Facebook friends and deals it out in batches. refresh sorts the
 * session's friends into playing and not playing, leaving out opponents of standing challenges;
 * process then builds the pool, either at once or when the server's reply arrives through
 * onRefreshSuccess. completed is dispatched at the end of process, so a missing session, a failed
 * call or an unusable reply passes without it. _friendsById, filled by refresh, turns the replied
 * ids back into friends.
 */
#include "opponents/SuggestedOpponentService.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/GameServiceFactories.h"
#include "core/log/Logger.h"
#include "core/util/EnumerableUtils.h"
#include "core/value/Json.h"
#include "pvp/PvPStatus.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"

namespace qx {

namespace {

SuggestedOpponentService*& suggestedOpponentServiceCurrent() {
    static SuggestedOpponentService* service = nullptr;
    return service;
}

// Made once for the app's life; logout forgets the player's friends.
const bool suggestedOpponentServiceRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("suggestedOpponentService", [](Game&) {
        GameServiceFactories::Made made;
        auto service = std::make_shared<SuggestedOpponentService>();
        // The purge hook holds the service weakly, so it does not keep it alive. It is made before
        // service is moved into made.object, which leaves service null.
        made.purge = [weak = std::weak_ptr<SuggestedOpponentService>(service)] {
            if (auto alive = weak.lock()) alive->purge();
        };
        made.object = std::move(service);
        return made;
    });

// The event as JSON text, for the warnings.
std::string eventText(const ServerCallEventPtr& event) {
    if (!event) return "null";
    return Json::stringify(Value::object({{"type", event->type}, {"data", event->target.data}, {"text", event->text}}));
}

}  // namespace

SuggestedOpponentService::SuggestedOpponentService() {
    suggestedOpponentServiceCurrent() = this;
    ISuggestedOpponentService::install(this);
}

SuggestedOpponentService::~SuggestedOpponentService() {
    // Ended first, so a reply that comes later finds its guard expired. The two pointers are
    // cleared only while they still name this object, so a service made later stays reachable.
    _lifetime.end();
    if (ISuggestedOpponentService::installed() == this) ISuggestedOpponentService::install(nullptr);
    if (suggestedOpponentServiceCurrent() == this) suggestedOpponentServiceCurrent() = nullptr;
}

SuggestedOpponentService* SuggestedOpponentService::instance() { return suggestedOpponentServiceCurrent(); }

void SuggestedOpponentService::refresh() {
    // 1.
    _friendsById.clear();
    _notPlayingFriends.clear();
    _pool.clear();
    if (!SessionProxy::exists()) return;
    SessionProxy& session = SessionProxy::instance();
    // 2. The keys of the standing challenges' opponents.
    std::vector<std::string> takenKeys;
    if (const Value::List* pvps = session.getPvpStatusArray().asList())
        for (const Value& item : *pvps) {
            auto status = item.as<PvPStatus>();
            if (!status) continue;
            // Ids and full names go into one list, so a friend is left out when either matches; an
            // opponent without a Facebook id is still caught by name.
            if (!status->getOpponentFacebookId().empty()) takenKeys.push_back(status->getOpponentFacebookId());
            if (std::string name = status->getFullOpponentName(); !name.empty()) takenKeys.push_back(std::move(name));
        }
    const auto taken = [&takenKeys](const std::string& key) {
        return std::find(takenKeys.begin(), takenKeys.end(), key) != takenKeys.end();
    };
    // 3.
    std::vector<std::string> candidateIds;
    if (const Value::List* friends = session.getFriendsArray().asList())
        for (const Value& item : *friends) {
            auto facebookFriend = item.as<FacebookFriend>();
            if (!facebookFriend) continue;
            const std::string& id = facebookFriend->getFacebookId();
            const std::string fullName = facebookFriend->getFullName();
            // A full name of a blank alone is an empty name.
            const bool hasName = !facebookFriend->getFirstName().empty() || !facebookFriend->getLastName().empty();
            if (id.empty() || taken(id) || (hasName && taken(fullName))) continue;
            _friendsById[id] = facebookFriend;
            if (facebookFriend->getIsPlaying())
                candidateIds.push_back(id);
            else
                _notPlayingFriends.push_back(facebookFriend);
        }
    // 4.
    if (candidateIds.size() <= POOL_SIZE) {
        // Up to 50 candidates need no choice by the server: the pool is built and completed
        // dispatched before refresh returns. With 51 the server is asked.
        process(candidateIds);
        return;
    }
    Value::List ids;
    for (const std::string& id : candidateIds) ids.emplace_back(id);
    const Guard alive = _lifetime.guard();
    const unsigned generation = _generation;
    ServerCallManager::instance().getSuggestedOpponents(
        session.getUserId().value_or(""), Value(Json::stringify(Value::list(std::move(ids)))),
        static_cast<int>(POOL_SIZE),
        [this, alive, generation](const ServerCallEventPtr& event) {
            // The guard is tested first, since reading _generation needs a living service. A
            // request sent at generation 2 is ignored once purge has raised it to 3.
            if (!alive.expired() && generation == _generation) onRefreshSuccess(event);
        },
        [this, alive, generation](const ServerCallEventPtr& event) {
            if (!alive.expired() && generation == _generation) onRefreshError(event);
        });
}

void SuggestedOpponentService::onRefreshSuccess(const ServerCallEventPtr& event) {
    Value data;
    if (event && !event->target.data.empty()) {
        Either parsed = Json::parse(event->target.data);
        if (parsed.isRight()) data = parsed.getRight();
    }
    const Value* users = data.isObject() && data.has("user") ? &data.get("user") : nullptr;
    if (!users || !users->isList()) {
        Logger::warn("[SuggestedOpponentService.onRefreshSuccess] no response data - " + eventText(event));
        return;
    }
    std::vector<std::string> ids;
    for (const Value& user : *users->asList())
        if (user.isObject()) ids.push_back(user.get("fuid").toText());
    process(ids);
}

void SuggestedOpponentService::onRefreshError(const ServerCallEventPtr& event) {
    Logger::warn("[SuggestedOpponentService.onRefreshError] " + eventText(event));
}

void SuggestedOpponentService::process(const std::vector<std::string>& facebookIds) {
    // 1.
    for (const std::string& id : facebookIds) {
        // An id that _friendsById does not know becomes a null entry, which still counts towards
        // POOL_SIZE: 3 ids with 1 unknown leave room for 47 others.
        auto it = _friendsById.find(id);
        _pool.push_back(it == _friendsById.end() ? nullptr : it->second);
    }
    // 2.
    if (_pool.size() < POOL_SIZE) {
        EnumerableUtils::shuffleArray(_notPlayingFriends);
        const std::size_t missing = std::min(POOL_SIZE - _pool.size(), _notPlayingFriends.size());
        _pool.insert(_pool.end(), _notPlayingFriends.begin(), _notPlayingFriends.begin() + static_cast<long>(missing));
    }
    // 3.
    EnumerableUtils::shuffleArray(_pool);
    // Trimmed after the shuffle, so an oversized reply loses random entries and not simply its
    // last ones.
    if (_pool.size() > POOL_SIZE) _pool.resize(POOL_SIZE);
    // 4.
    _completed.dispatch();
}

// With a pool of 50 and a limit of 20, the calls deal positions 0 to 19, then 20 to 39; the third
// would end at 60, so the pool is reshuffled and dealt from 0 again.
std::vector<FacebookFriendPtr> SuggestedOpponentService::getRotatedFriends(std::size_t limit) {
    std::vector<FacebookFriendPtr> friends;
    // 1.
    if (_pool.empty()) return friends;
    // 2.
    const std::size_t size = _pool.size();
    std::size_t end = _rotationIndex + limit;
    if (end > size) {
        EnumerableUtils::shuffleArray(_pool);
        _rotationIndex = 0;
        end = limit;
    }
    // 3.
    for (std::size_t position = _rotationIndex; position < end; ++position) {
        const FacebookFriendPtr entry = position < size ? _pool[position] : nullptr;
        const bool alreadyTaken =
            entry && std::any_of(friends.begin(), friends.end(), [&entry](const FacebookFriendPtr& f) {
                return f->getFacebookId() == entry->getFacebookId();
            });
        // A null or repeated entry widens the window by one position where there is room, so that
        // the batch can still fill up; otherwise it comes out shorter.
        if (entry && !alreadyTaken)
            friends.push_back(entry);
        else if (end + 1 < size)
            ++end;
    }
    // 4.
    _rotationIndex = end;
    return friends;
}

void SuggestedOpponentService::purge() {
    ++_generation;
    _friendsById.clear();
    _notPlayingFriends.clear();
    _pool.clear();
    _rotationIndex = 0;
}

}  // namespace qx
