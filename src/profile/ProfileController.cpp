#include "profile/ProfileController.h"

#include <memory>

#include "app/GameServiceFactories.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSdkFeedback.h"
#include "pvp/PvPStatus.h"
#include "server/AccountService.h"
#include "server/IGameHost.h"
#include "server/ProfileDetails.h"
#include "server/ProfileId.h"
#include "server/ProfileProxy.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/VonoEditableProfile.h"
#include "shop/UserPlaylistInfo.h"
#include "core/async/TriggerFuture.h"
#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "server/IPvPController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// The game object makes the controller at start-up; it is installed while the game keeps it.
const bool factoryRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("profileController", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<ProfileController>();
    return made;
});

}  // namespace

ProfileController::ProfileController() { IProfileController::install(this); }

ProfileController::~ProfileController() {
    if (IProfileController::installed() == this) IProfileController::install(nullptr);
}

FuturePtr ProfileController::fetchProfileDetails(const ProfileId& profileId) {
    const std::optional<std::string> userId = SessionProxy::instance().getUserId();
    if (!userId) return Future::failed(Value("no signed-in player"));
    auto result = std::make_shared<TriggerFuture>();
    ServerCallManager::instance().getProfileDetails(
        *userId, profileId,
        [result](const ServerCallEventPtr& event) {
            const Either parsed = Json::parse(event ? event->target.data : std::string());
            const Value reply = parsed.isRight() ? parsed.getRight() : Value();
            if (reply.isObject() && reply.has("error")) {
                result->fail(reply.get("error"));
                return;
            }
            if (!reply.get("data").isObject()) {
                Logger::deprecatedError("Profile Details", "Wrong data sent");
                result->fail(Value("unreadable profile details"));
                return;
            }
            auto details = std::make_shared<ProfileDetails>(reply.get("data"));
            ProfileProxy::instance().setProfileDetails(details);
            result->complete(Value(std::static_pointer_cast<Object>(details)));
        },
        [result](const ServerCallEventPtr& event) { result->fail(Value(event)); });
    return result;
}

void ProfileController::resetUserProfile() {
    if (auto id = SessionProxy::instance().getUserId()) ProfileProxy::instance().removeProfileDetails(*id);
}

void ProfileController::updateBadges(const Value& records) {
    auto id = SessionProxy::instance().getUserId();
    if (!id) return;
    if (auto details = ProfileProxy::instance().getProfileDetailsFromProfileId(ProfileId::createFromId(*id)))
        details->updateBadges(records);
}

void ProfileController::showProfileFromId(const std::string& userId, const Value& extraUserData) {
    if (userId.empty()) {
        Logger::warn("ProfileController.showProfileFromId", "no user id");
        return;
    }
    Value pvpStatus;
    if (IPvPController* pvp = IPvPController::installed())
        if (PvPStatusPtr status = pvp->getPvpStatus(userId)) pvpStatus = Value(status);
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->showProfileScreen(ProfileId::createFromId(userId).toObject(), pvpStatus, extraUserData);
}

void ProfileController::showUserProfile() {
    const MyProfileSummaryPtr me = ProfileService::me();
    if (!me || !me->id() || me->id()->empty()) {
        Logger::warn("ProfileController.showUserProfile", "no signed-in player");
        return;
    }
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->showProfileScreen(ProfileId::createFromId(*me->id()).toObject());
}

namespace {

// {id: {online, musicCompatibility}} from entries keyed by opponent id.
Value opponentsInfoOf(const Value& entries) {
    Value out = Value::object();
    const auto add = [&out](const std::string& id, const Value& entry) {
        out.set(id, Value::object({{"online", entry.get("online").isNull() ? Value(entry.get("isOnline").toBool())
                                                                             : entry.get("online")},
                                   {"musicCompatibility", entry.get("musicCompatibility").toNumber(0)}}));
    };
    if (const Value::List* list = entries.asList()) {
        for (const Value& entry : *list)
            if (entry.isObject() && !entry.get("id").isNull()) add(entry.get("id").toText(), entry);
    } else if (entries.isObject()) {
        for (const std::string& id : entries.keys()) add(id, entries.get(id));
    }
    return out;
}

void showOpponentsInfo(const Value& info) {
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->updateOpponentListScreen(info);
}

}  // namespace

FuturePtr ProfileController::getOpponentPlaylistInfos(const std::string& opponentId) {
    auto result = std::make_shared<TriggerFuture>();
    std::weak_ptr<TriggerFuture> weak = result;
    ServerCallManager::instance().getOpponentPlaylistInfo(
        SessionProxy::instance().getUserId().value_or(""), opponentId,
        [weak](const ServerCallEventPtr& event) {
            auto pending = weak.lock();
            if (!pending) return;
            Either parsed = Json::parse(event ? event->target.data : std::string());
            const Value reply = parsed.isRight() ? parsed.getRight() : Value();
            if (!reply.isObject() || reply.has("error")) {
                pending->fail(reply.isObject() ? reply.get("error") : Value("invalid reply"));
                return;
            }
            const Value body = reply.get("data").isObject() ? reply.get("data") : reply;
            const Value genres = body.get("genres");
            Value records = Value::list();
            if (genres.isObject())
                for (const std::string& id : genres.keys())
                    records.push(Value(UserPlaylistInfo::createFromObject(id, genres.get(id))));
            pending->complete(records);
        },
        [weak](const ServerCallEventPtr&) {
            if (auto pending = weak.lock()) pending->fail(Value("NOT_CONNECTED_ERROR"));
        });
    return result;
}

FuturePtr ProfileController::fetchOpponentDetailsProfile(const ProfileId& profileId) {
    auto result = std::make_shared<TriggerFuture>();
    const std::string id = profileId.profileId().value_or("");
    if (ProfileDetailsPtr details = ProfileProxy::instance().getProfileDetailsFromProfileId(profileId)) {
        const Value cached = ProfileProxy::instance().getOpponentProfileDetailsList(details);
        if (!cached.isNull()) {
            const Value info = opponentsInfoOf(cached);
            showOpponentsInfo(info);
            result->complete(info);
            return result;
        }
    }
    std::weak_ptr<bool> alive = _alive;
    ServerCallManager::instance().getOpponentProfileDetailsList(
        SessionProxy::instance().getUserId().value_or(""), id, [alive, result](const ServerCallEventPtr& event) {
            Either parsed = Json::parse(event ? event->target.data : std::string());
            const Value reply = parsed.isRight() ? parsed.getRight() : Value();
            if (alive.expired() || !reply.isObject() || reply.has("error")) {
                result->fail(reply.isObject() ? reply : Value("invalid reply"));
                return;
            }
            const Value body = reply.get("data").isObject() ? reply.get("data") : reply;
            ProfileProxy::instance().setOpponentProfileDetailsList(body);
            const Value info = opponentsInfoOf(body.get("opponents"));
            showOpponentsInfo(info);
            result->complete(info);
        });
    return result;
}

FuturePtr ProfileController::validateUsername(const std::string& name, bool checkAvailability) {
    if (name.starts_with(RESERVED_TAKEN_PREFIX)) return Future::failed(Value(VonoSdkFeedback::ALREADY_TAKEN));
    if (checkAvailability) {
        AccountService* accounts = Vono::accountService();
        if (!accounts) return Future::failed(Value("no account service"));
        return accounts->validateUsernameAndCheckAvailability(name);
    }
    const std::string feedback = AccountService::validateUsername(name);
    return feedback == VonoSdkFeedback::SUCCESS ? Future::completed(Value(feedback)) : Future::failed(Value(feedback));
}

FuturePtr ProfileController::checkAndUpdateUsername(const std::string& name) {
    std::weak_ptr<bool> alive = _alive;
    auto loading = std::make_shared<bool>(false);
    auto chain = validateUsername(name, false)
                     ->chain([this, alive, name, loading] {
                         if (alive.expired()) return Future::failed(Value("profile controller gone"));
                         *loading = true;
                         if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
                         return validateUsername(name, true);
                     })
                     ->chain([this, alive, name] {
                         if (alive.expired()) return Future::failed(Value("profile controller gone"));
                         return setUsername(name);
                     });
    // The loading screen, once shown, goes whatever the outcome.
    chain->onResult([loading] {
        if (!*loading) return;
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
    });
    chain->onError([this, alive](const Value& error) {
        if (!alive.expired()) handleUsernameValidationError(error);
    });
    return chain;
}

FuturePtr ProfileController::setUsername(const std::string& name) {
    MyProfileSummaryPtr me = ProfileService::me();
    if (!me) return Future::failed(Value("no own profile"));
    VonoEditableProfile profile(me);
    profile.setUserName(name);
    if (profile.updateMap().size() == 0) return Future::completed();
    return ServerCallManager::instance().updateUser(profile.updateMap());
}

void ProfileController::showProfileFromPvpStatus(const std::shared_ptr<PvPStatus>& pvpStatus, const Value& extraData) {
    if (!pvpStatus) return;
    Value profileId = Value::object();
    if (!pvpStatus->getOpponentId().empty()) profileId.set("profileId", pvpStatus->getOpponentId());
    if (!pvpStatus->getOpponentFacebookId().empty()) profileId.set("profileFbId", pvpStatus->getOpponentFacebookId());
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->showProfileScreen(profileId, Value(pvpStatus), extraData);
}

}  // namespace qx
