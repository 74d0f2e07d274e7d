/*
 * Turns profile objects from server replies, the stored player and local storage into shared
 * summaries, all through processProfileData, which keeps one cached object per id. Requests return
 * futures that finish after their reply has been processed. An object of the signed-in player can
 * also become the own summary, which completes the waiting future, reaches the signal's listeners
 * and, if saving is asked for, is written to storage after a delay. Request callbacks hold a guard
 * of the service's lifetime and leave the service alone once it has expired.
 */
#include "server/ProfileService.h"

#include <exception>

#include "core/util/TextUtil.h"
#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "core/native/INativeApplication.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Vono.h"
#include "platform/InstanceResets.h"
#include "platform/StackTrace.h"
#include "server/IGameHost.h"
#include "server/MobileAuthController.h"
#include "server/QXVonoServerRequest.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

const InstanceResets::Registration profileServiceResetRegistration(InstanceResets::Game, &ProfileService::resetInstance);

// The signal and the flag live beside the service, so subscribing to updatedMe or reading the flag
// does not create the service.
struct ServiceState {
    std::unique_ptr<ProfileService> service;
    bool newUserReceived = false;
    Signal<const MyProfileSummaryPtr&> updatedMe;
};

ServiceState& state() {
    static ServiceState s;
    return s;
}

std::string callStack() {
    std::string out;
    for (const std::string& frame : StackTrace::frames(2, 8)) out += "\n\tat " + frame;
    return out;
}

// The single-profile path of a player; the id is percent-encoded so that it stays one segment.
std::string profilePath(const std::string& userId) {
    return "api/v3/profile/" + TextUtil::percentEncode(userId, "-_") + "/get";
}

}  // namespace

// The fetcher gets its cache lookup, its batch request and its search for a request under way from
// this service, so batched and direct requests share _cache and _requested.
ProfileService::ProfileService(Token)
    : _fetcher([this](const std::string& id) { return getCachedProfile(id); },
               [this](const std::vector<std::string>& ids) { return getProfiles(ids); }, BATCH_WINDOW,
               [this](const std::string& id) { return requestUnderWay(id); }) {
    MobileAuthController::instance().loggingOut.add([this] { onLogOut(); }, _lifetime);
}

ProfileService& ProfileService::instance() {
    auto& s = state();
    if (!s.service) {
        s.service = std::make_unique<ProfileService>(Token());
        // Loaded once the service is the instance, so that listeners of the own summary find it.
        s.service->loadMeData();
    }
    return *s.service;
}

void ProfileService::resetInstance() {
    auto& s = state();
    s.service.reset();
    s.newUserReceived = false;
    s.updatedMe.removeAll();
}

MyProfileSummaryPtr ProfileService::me() { return instance()._me; }

bool ProfileService::newUserReceivedThisAppSession() { return state().newUserReceived; }

Signal<const MyProfileSummaryPtr&>& ProfileService::updatedMe() { return state().updatedMe; }

// Empty fields are left out, because update treats a present key as a replacement: an empty first
// name here would overwrite a known one.
void ProfileService::updateFromUser(const User& user) {
    Value profile = Value::object();
    auto setWhenSet = [&profile](std::string_view key, const std::string& value) {
        if (!value.empty()) profile.set(key, value);
    };
    setWhenSet("userId", user.getUserId());
    setWhenSet("firstName", user.getFirstName());
    setWhenSet("facebookId", user.getFacebookId());
    setWhenSet("lastName", user.getLastName());
    setWhenSet("username", user.getLogin());
    if (!user.getEmail().empty()) profile.set("emails", Value::list({user.getEmail()}));
    instance().processMeData(profile, true);
}

void ProfileService::onLogOut() {
    _cache.clear();
    _me.reset();
    // The old future may already be completed, so the next sign-in needs a new one; holders of the
    // old one do not hear of that sign-in.
    _onGotMe = std::make_shared<TriggerFuture>();
    state().newUserReceived = false;
    if (const auto& storage = Vono::storage()) storage->remove(std::string(ME_DATA_KEY));
}

ProfileSummaryPtr ProfileService::getCachedProfile(const std::string& id) const {
    auto it = _cache.find(id);
    return it == _cache.end() ? nullptr : it->second;
}

FuturePtr ProfileService::getProfileBatched(const std::string& userId, bool useCache) {
    return _fetcher.batchLoadModel(userId, useCache);
}

FuturePtr ProfileService::getProfile(const std::string& userId) {
    auto out = std::make_shared<TriggerFuture>();
    QXVonoServerRequest::call(profilePath(userId))->onResult([this, guard = _lifetime.guard(), out](const Either& result) {
        // An expired guard means `this` must not be used; the future still fails, so that its
        // holder is not left waiting.
        if (guard.expired() || result.isLeft()) {
            out->fail(result.isLeft() ? result.getLeft() : Value());
            return;
        }
        out->complete(Value(processProfileData(result.getRight())));
    });
    return out;
}

std::vector<std::string> ProfileService::getMissingUserDataIds(const std::vector<std::string>& userIds) const {
    std::vector<std::string> out;
    for (const auto& id : userIds)
        if (!getCachedProfile(id)) out.push_back(id);
    return out;
}

FuturePtr ProfileService::getProfiles(const std::vector<std::string>& userIds) {
    auto out = std::make_shared<TriggerFuture>();
    Value ids = Value::list();
    for (const auto& id : userIds) {
        ids.push(id);
        // Entered before the call, so a batch asking for the id from now on finds this request; an
        // id listed twice is entered twice.
        _requested.emplace(id, out);
    }
    QXVonoServerRequest::call("api/v3/profile/get", Value::object({{"userIds", ids}}))
        ->onResult([this, guard = _lifetime.guard(), out, userIds](const Either& result) {
            // The ids are released on failure too, and before the future finishes, so its
            // listeners no longer see them as requested through this call.
            if (!guard.expired())
                for (const auto& id : userIds) {
                    // Only a pair holding this request's future goes: if requests A and B both ask
                    // for id 7, A's reply leaves B's pair. The loop ends at once because erase
                    // invalidates the iterator.
                    auto [from, to] = _requested.equal_range(id);
                    for (auto it = from; it != to; ++it)
                        if (it->second == out) {
                            _requested.erase(it);
                            break;
                        }
                }
            if (guard.expired() || result.isLeft()) {
                out->fail(result.isLeft() ? result.getLeft() : Value());
                return;
            }
            Value list = Value::list();
            for (const auto& summary : processProfileDataMulti(result.getRight())) list.push(Value(summary));
            out->complete(list);
        });
    return out;
}

// Waits on the whole batch's future and picks the one summary out of its list; the result fails
// when the list lacks the id, even though the batch itself succeeded.
FuturePtr ProfileService::requestUnderWay(const std::string& userId) const {
    auto it = _requested.find(userId);
    if (it == _requested.end()) return nullptr;
    return it->second->refine([userId](const Value& list) -> Either {
        if (const Value::List* summaries = list.asList())
            for (const Value& item : *summaries)
                if (auto summary = item.as<ProfileSummary>(); summary && summary->id() == userId) return Right(item);
        // As a batch whose reply lacks the id.
        return Left(Value());
    });
}

std::vector<ProfileSummaryPtr> ProfileService::processProfileDataMulti(const Value& reply) {
    std::vector<ProfileSummaryPtr> out;
    const Value users = reply.get("users");
    if (!users.isList()) return out;
    for (const Value& entry : *users.asList())
        if (auto summary = processProfileData(entry)) out.push_back(summary);
    return out;
}

ProfileSummaryPtr ProfileService::processProfileData(const Value& userData, bool forceMe, bool shouldSave) {
    const Value& idValue = userData.get("userId");
    if (idValue.isNull()) {
        if (userData.has("id"))
            Logger::warn("trying to process wrong kind of data in processProfileData: " + callStack());
        return _me;
    }
    const std::string id = idValue.toText();
    ProfileSummaryPtr& entry = _cache[id];
    // Holders of the plain object keep it, but later updates go to the new one only.
    if (forceMe && entry && !std::dynamic_pointer_cast<MyProfileSummary>(entry)) {
        // The plain summary's stored form goes over to the own summary that replaces it.
        auto mine = std::make_shared<MyProfileSummary>();
        mine->update(entry->toObject());
        entry = mine;
    }
    if (!entry) {
        // The session is asked only for a new entry, and only with a game host installed and
        // forceMe unset.
        const bool isMe = forceMe || (IGameHost::installed() && SessionProxy::instance().getUserId() == id);
        entry = isMe ? std::make_shared<MyProfileSummary>() : std::make_shared<ProfileSummary>();
    }
    // Held by its own pointer from here on, since entry refers into _cache and a listener that
    // leads to onLogOut would clear it.
    ProfileSummaryPtr summary = entry;
    summary->update(userData);
    if (summary->pictureUrl() && SessionProxy::exists()) SessionProxy::instance().addPicUrl(id, *summary->pictureUrl());
    if (auto mine = std::dynamic_pointer_cast<MyProfileSummary>(summary)) {
        // Read before _me is assigned. A summary loaded from storage counts as the first too, so
        // onGotMe can complete before any server reply.
        const bool first = !_me;
        _me = mine;
        if (first) _onGotMe->complete(Value(mine));
        updatedMe().dispatch(mine);
        // Loading from storage passes false here: what was just read need not be written back, and
        // a stored new-user mark does not set the flag again.
        if (shouldSave) {
            if (mine->isNewAppUser()) state().newUserReceived = true;
            saveMeData();
            SessionController::instance().processedUserData = true;
        }
    }
    return summary;
}

MyProfileSummaryPtr ProfileService::processMeData(const Value& userData, bool shouldSave) {
    return std::dynamic_pointer_cast<MyProfileSummary>(processProfileData(userData, true, shouldSave));
}

void ProfileService::saveMeData() {
    // Each call starts the delay anew: calls at 0 and 600 ms lead to one store at 1600 ms.
    _saveTimer = Loop::current().setTimeout(SAVE_DELAY, [this] { storeMeData(); });
    if (_listensForAppExit) return;
    auto registry = NativeServiceRegistry::instance();
    auto application = registry ? registry->nativeApplicationManager() : nullptr;
    // The flag stays false without an application manager, so a later call tries again; once set,
    // it keeps the listeners from being added twice.
    if (!application) return;
    _listensForAppExit = true;
    // The session that sign-in or sign-up gave is on the device before the app can end.
    auto storeNow = [this](const EventPtr&) {
        // With no store pending there is nothing new to write; cancelling first keeps the timer
        // from storing a second time.
        if (!_saveTimer.active()) return;
        _saveTimer.cancel();
        storeMeData();
    };
    application->onDeactivate().add(storeNow, _lifetime);
    application->onExiting().add(storeNow, _lifetime);
}

void ProfileService::storeMeDataNow() {
    _saveTimer.cancel();
    storeMeData();
}

void ProfileService::storeMeData() {
    if (!_me) return;
    if (!_me->id() || _me->id()->empty() || !_me->authToken() || _me->authToken()->empty()) {
        Logger::debug("[ProfileService.saveMeData()] own profile not stored: it has no id or no auth token");
        return;
    }
    const auto& storage = Vono::storage();
    if (!storage) return;
    try {
        if (!storage->storeObject(std::string(ME_DATA_KEY), _me->toObject()))
            Logger::caughtError(Error("the own profile could not be stored"), true);
    } catch (const std::exception& e) {
        Logger::caughtError(Error(std::string("the own profile could not be stored: ") + e.what()), true);
    }
}

MyProfileSummaryPtr ProfileService::loadMeData() {
    const auto& storage = Vono::storage();
    if (!storage) return nullptr;
    const Value stored = storage->loadObject(std::string(ME_DATA_KEY));
    if (!stored.isObject()) return nullptr;
    return processMeData(stored, false);
}

std::optional<std::string> ProfileService::signedInId() {
    // An existing session decides alone: with an empty id there the result is unset, and the own
    // summary is not consulted.
    std::optional<std::string> id = SessionProxy::exists() ? SessionProxy::instance().getUserId()
                                                           : (me() ? me()->id() : std::nullopt);
    if (id && id->empty()) return std::nullopt;
    return id;
}

FuturePtr ProfileService::fetchMe() {
    const auto id = signedInId();
    // Without an id nothing is requested; the caller gets the shared future, which waits for the
    // next own summary if none has come yet.
    if (!id) return _onGotMe;
    auto out = std::make_shared<TriggerFuture>();
    QXVonoServerRequest::call(profilePath(*id))->onResult([this, guard = _lifetime.guard(), out](const Either& result) {
        if (guard.expired() || result.isLeft()) {
            out->fail(result.isLeft() ? result.getLeft() : Value());
            return;
        }
        out->complete(Value(processMeData(result.getRight(), true)));
    });
    return out;
}

}  // namespace qx
