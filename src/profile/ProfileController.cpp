/*
 * Serves the profile pages: it fetches details, opponents, playlists and liked songs, saves
 * changes and opens the matching screens. Requests go out through ServerCallManager, and most come
 * back to the caller as futures, while fetched details are kept in ProfileProxy for later calls to
 * read or patch. Callbacks that use the controller hold a weak copy of _alive and test it first,
 * since a reply can arrive after the controller is gone. The screen manager, game host, tracker
 * and chat are looked up at the moment of use, and an absent one is skipped.
 */
#include "profile/ProfileController.h"

#include <memory>

#include "app/GameServiceFactories.h"
#include "chat/ChatController.h"
#include "chat/ImageDisplayAttachment.h"
#include "chat/services/ChatService.h"
#include "core/util/TextUtil.h"
#include "pvp/PvPController.h"
#include "quiz/Genre.h"
#include "quiz/Song.h"
#include "server/BlockListProxy.h"
#include "server/ProfileDetailsOnline.h"
#include "server/ProfileSummary.h"
#include "tracking/DurationLog.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"
#include "tracking/TrackerController.h"
#include "ui/PictureManager.h"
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
#include "server/User.h"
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
const bool profileControllerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("profileController", [](Game&) {
    // Making the object is enough to publish it, since its constructor installs it.
    GameServiceFactories::Made made;
    made.object = std::make_shared<ProfileController>();
    return made;
});

}  // namespace

namespace {

// A plain pointer without ownership: null before a controller is made and again after the
// installed one is destroyed.
ProfileController* profileControllerInstancePtr = nullptr;

// Null both when no screen manager is installed and when the installed one is of another type, so
// callers test the result.
ScreenManager* screens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

// No signed-in player gives an empty id, and the requests that use this are still sent with it.
std::string profileControllerPlayerId() { return SessionProxy::instance().getUserId().value_or(""); }

void trackAction(std::string_view page, std::string_view action, std::optional<std::string_view> ref = {}) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageAction(page, action, ref);
}

void completeLog(const DurationLogPtr& log, bool success) {
    if (!log) return;
    if (success)
        log->completeWithSuccess();
    else
        log->completeWithFailureGeneral();
}

// Fails the trigger with the transport failure.
ServerCallManager::FailureCallback failWith(const TriggerFuturePtr& trigger) {
    // The callback holds the trigger strongly, so the trigger lives as long as the request keeps
    // its callbacks. The event itself becomes the error value.
    return [trigger](const ServerCallEventPtr& event) { trigger->fail(Value(event)); };
}

}  // namespace

// The controller made last takes both slots, the interface's and this file's own.
ProfileController::ProfileController() {
    profileControllerInstancePtr = this;
    IProfileController::install(this);
}

// Each slot is cleared only while it still points here, so destroying an older controller does not
// uninstall a newer one.
ProfileController::~ProfileController() {
    if (IProfileController::installed() == this) IProfileController::install(nullptr);
    if (profileControllerInstancePtr == this) profileControllerInstancePtr = nullptr;
}

ProfileController* ProfileController::instance() { return profileControllerInstancePtr; }

// Null when nobody is signed in or when the cache has no details for the player. It never starts a
// request.
std::shared_ptr<ProfileDetails> ProfileController::ownDetails(bool collect) const {
    const std::optional<std::string> id = SessionProxy::instance().getUserId();
    return id ? ProfileProxy::instance().getProfileDetails(*id, collect) : nullptr;
}

// The signed-in player's details are answered from the cache when present, without a request or a
// duration log; those of other players are always requested. A good reply is cached before the
// future completes, so its listeners already find it in ProfileProxy. When the profile id carries
// no player id, the check on whose details came back is skipped, as there is nothing to compare.
FuturePtr ProfileController::fetchProfileDetails(const ProfileId& profileId) {
    const std::optional<std::string> userId = SessionProxy::instance().getUserId();
    // The test of userId comes first because two empty optionals compare equal: with nobody signed
    // in, a profile id without a player id would otherwise count as the player's own.
    const bool own = userId && profileId.profileId() == userId;
    if (own)
        if (ProfileDetailsPtr cached = ownDetails(true)) return Future::completed(Value(std::static_pointer_cast<Object>(cached)));
    auto result = std::make_shared<TriggerFuture>();
    DurationLogPtr log = DurationTracker::instance().startDurationTracking(DurationType::LOAD_MY_USER_PROFILE);
    ServerCallManager::instance().getProfileDetails(
        userId.value_or(""), profileId,
        [result, log, asked = profileId.profileId()](const ServerCallEventPtr& event) {
            // A missing event or unreadable text ends as a null value, which is not an object and
            // so takes the wrong-data branch below.
            const Either parsed = Json::parse(event ? event->target.data : std::string());
            const Value reply = parsed.isRight() ? parsed.getRight() : Value();
            if (reply.isObject() && reply.has("error")) {
                completeLog(log, false);
                result->fail(reply.get("error"));
                return;
            }
            completeLog(log, true);
            if (!reply.get("data").isObject()) {
                Logger::deprecatedError("Profile Details", "Wrong data sent");
                result->fail();
                return;
            }
            // Details fetched for a player who has signed out meanwhile are not kept.
            if (!ProfileService::me()) {
                result->fail();
                return;
            }
            auto details = std::make_shared<ProfileDetails>(reply.get("data"));
            // Details of another player than the one asked for (by id) can fill no page.
            if (asked && !asked->empty() && details->getId() != asked) {
                Logger::deprecatedError("Profile Details", "Details of another player");
                result->fail();
                return;
            }
            ProfileProxy::instance().setProfileDetails(details);
            result->complete(Value(std::static_pointer_cast<Object>(details)));
        },
        [result, log](const ServerCallEventPtr&) {
            completeLog(log, false);
            result->fail();
        });
    return result;
}

// The caller gets a ProfileDetailsOnline, not the raw reply. The opponent id is captured because
// the object is built from the reply together with the id that was asked for.
FuturePtr ProfileController::fetchOnlineStatus(const std::string& opponentId) {
    auto trigger = std::make_shared<TriggerFuture>();
    ServerCallManager::instance().getProfileDetailsOnlineStatus(profileControllerPlayerId(), opponentId,
                                                                ServerCallManager::futureToCallback(trigger), failWith(trigger));
    return trigger->chain([opponentId](const Value& reply) {
        return Future::completed(Value(std::make_shared<ProfileDetailsOnline>(reply, opponentId)));
    });
}

// Once the cached details are gone, the next fetchProfileDetails for the signed-in player has to
// ask the server.
void ProfileController::resetUserProfile() {
    if (auto id = SessionProxy::instance().getUserId()) ProfileProxy::instance().removeProfileDetails(*id);
}

// Patches details that are already cached. With nobody signed in, or nothing cached, the records
// are dropped and no request is made.
void ProfileController::updateBadges(const Value& records) {
    auto id = SessionProxy::instance().getUserId();
    if (!id) return;
    if (auto details = ProfileProxy::instance().getProfileDetails(*id, true)) details->updateBadges(records);
}

// The PvP status is an extra: without a PvP controller, or without a status for this user, the
// screen opens with a null value in its place.
void ProfileController::showProfileFromId(const std::string& userId, const Value& extraUserData) {
    if (userId.empty()) {
        Logger::warn("Trying to show profile from unknown user", "aborting");
        return;
    }
    Value pvpStatus;
    if (IPvPController* pvp = IPvPController::installed())
        if (PvPStatusPtr status = pvp->getPvpStatus(userId)) pvpStatus = Value(status);
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->showProfileScreen(ProfileId::createFromId(userId).toObject(), pvpStatus, extraUserData);
}

// The summary, its optional id and the id's text are tested in turn, since each later test reads
// through the one before.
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
    // Entries come as a list whose items carry their id, or as an object keyed by id; another kind
    // of value gives an empty object. List items that are not objects or have no id are skipped.
    Value out = Value::object();
    const auto add = [&out](const std::string& id, const Value& entry) {
        // A non-null online wins, even when it is false; isOnline is read only in its absence. An
        // entry {isOnline: true, musicCompatibility: 40} under id 7 becomes 7: {online: true,
        // musicCompatibility: 40}.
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
    // The callbacks hold the trigger weakly, so the returned future must be kept by the caller. If
    // it is dropped, a late reply is discarded before it is parsed.
    std::weak_ptr<TriggerFuture> weak = result;
    ServerCallManager::instance().getOpponentPlaylistInfo(
        SessionProxy::instance().getUserId().value_or(""), opponentId,
        [weak](const ServerCallEventPtr& event) {
            auto pending = weak.lock();
            if (!pending) return;
            Either parsed = Json::parse(event ? event->target.data : std::string());
            const Value reply = parsed.isRight() ? parsed.getRight() : Value();
            if (!reply.isObject() || reply.has("error")) {
                // An error sent by the server is passed on as it came; a reply that is no object
                // has none to give, so a fixed text stands in.
                pending->fail(reply.isObject() ? reply.get("error") : Value("invalid reply"));
                return;
            }
            // The payload may be wrapped in data or be the reply itself; both shapes are read the
            // same way from here on.
            const Value body = reply.get("data").isObject() ? reply.get("data") : reply;
            const Value genres = body.get("genres");
            // A reply without genres completes with an empty list and is not a failure.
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

// A cached opponents list is answered at once; otherwise the reply is stored first and then shown.
// Either way the opponents screen is updated before the future completes, so a caller interested
// in the screen alone can ignore the result, as showCurrentOpponents does.
FuturePtr ProfileController::fetchOpponentDetailsProfile(const ProfileId& profileId) {
    auto result = std::make_shared<TriggerFuture>();
    DurationLogPtr log = DurationTracker::instance().startDurationTracking(DurationType::LOAD_OTHER_USER_PROFILE);
    const std::string id = profileId.profileId().value_or("");
    // Two things must be cached to avoid the request: the player's details and an opponents list
    // for them. Details without a list still lead to the server.
    if (ProfileDetailsPtr details = ProfileProxy::instance().getProfileDetailsFromProfileId(profileId)) {
        const Value cached = ProfileProxy::instance().getOpponentProfileDetailsList(details);
        if (!cached.isNull()) {
            const Value info = opponentsInfoOf(cached);
            showOpponentsInfo(info);
            completeLog(log, true);
            result->complete(info);
            return result;
        }
    }
    std::weak_ptr<bool> alive = _alive;
    ServerCallManager::instance().getOpponentProfileDetailsList(
        profileControllerPlayerId(), id,
        [alive, result, log](const ServerCallEventPtr& event) {
            Either parsed = Json::parse(event ? event->target.data : std::string());
            const Value reply = parsed.isRight() ? parsed.getRight() : Value();
            // A reply that arrives after the controller is gone fails the future, and neither the
            // cache nor the screen is touched.
            if (alive.expired() || !reply.isObject() || reply.has("error")) {
                completeLog(log, false);
                result->fail(reply.isObject() ? reply : Value("invalid reply"));
                return;
            }
            const Value body = reply.get("data").isObject() ? reply.get("data") : reply;
            ProfileProxy::instance().setOpponentProfileDetailsList(body);
            const Value info = opponentsInfoOf(body.get("opponents"));
            showOpponentsInfo(info);
            completeLog(log, true);
            result->complete(info);
        },
        [result, log](const ServerCallEventPtr& event) {
            completeLog(log, false);
            result->fail(Value(event));
        });
    return result;
}

// A refusal arrives as a failed future that carries the feedback value. The reserved prefix is
// tested in both modes before anything else, so such a name counts as taken without asking the
// server. Without checkAvailability the answer comes from the local rules alone and the future is
// already settled on return.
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

// Three steps, each started by the success of the one before: local rules, availability on the
// server, then the update. With the local rules first, a name that breaks them costs neither a
// request nor a loading screen.
FuturePtr ProfileController::checkAndUpdateUsername(const std::string& name) {
    std::weak_ptr<bool> alive = _alive;
    // Shared because the callbacks run after this method may have returned. It stays false when
    // the local check fails, so a loading screen that someone else has shown is not taken away.
    auto loading = std::make_shared<bool>(false);
    auto chain = validateUsername(name, false)
                     ->chain([this, alive, name, loading] {
                         // The token is tested before this is used, as validateUsername is called
                         // on it. The failed future then stops the remaining steps.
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
    // When the new name leaves the update map empty there is nothing to save, and the future
    // completes without a request.
    if (profile.updateMap().size() == 0) return Future::completed();
    return ServerCallManager::instance().updateUser(profile.updateMap());
}

void ProfileController::showProfileFromPvpStatus(const std::shared_ptr<PvPStatus>& pvpStatus, const Value& extraData) {
    if (!pvpStatus) return;
    // The two ids are independent: an opponent may have one, both or neither, and only the
    // non-empty ones are set, so the screen can tell an absent id from an empty one.
    Value profileId = Value::object();
    if (!pvpStatus->getOpponentId().empty()) profileId.set("profileId", pvpStatus->getOpponentId());
    if (!pvpStatus->getOpponentFacebookId().empty()) profileId.set("profileFbId", pvpStatus->getOpponentFacebookId());
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->showProfileScreen(profileId, Value(pvpStatus), extraData);
}

// --- Navigation

void ProfileController::showBigPicture(const Value& facebookId, const Value& userId, const Value& tempImg,
                                       const Value& startRect) {
    if (ScreenManager* s = screens()) s->showProfileBigPicture(facebookId, userId, tempImg, startRect);
}

void ProfileController::editUserProfile() {
    ScreenManager* s = screens();
    if (!s) return;
    // Details, user and summary come from three places and any of them may be missing. The edit
    // screen opens all the same, with a null value for absent details or an absent summary.
    ProfileDetailsPtr details = ownDetails(false);
    std::shared_ptr<User> user = SessionProxy::instance().getUser();
    MyProfileSummaryPtr me = ProfileService::me();
    s->showEditProfileScreen(details ? Value(std::static_pointer_cast<Object>(details)) : Value(),
                             Value(user),
                             me ? Value(std::static_pointer_cast<Object>(me)) : Value());
}

void ProfileController::showBadges(const std::string& opponentId) {
    if (ScreenManager* s = screens()) s->showBadgeScreen(ProfileId::createFromId(opponentId).toObject());
}

void ProfileController::showMusicCompatibility(const std::string& opponentId) {
    if (ScreenManager* s = screens()) s->showMusicCompatibilityScreen(ProfileId::createFromId(opponentId).toObject());
}

void ProfileController::showCurrentOpponents(const std::string& opponentId) {
    // The screen is opened before the fetch because a cached list updates the opponents screen at
    // once, within the call below.
    if (ScreenManager* s = screens()) s->showCurrentOpponentsScreen(ProfileId::createFromId(opponentId).toObject());
    fetchOpponentDetailsProfile(ProfileId::createFromId(opponentId));
}

void ProfileController::showLikes(const std::string& opponentId) {
    if (ScreenManager* s = screens()) s->showLikedSongScreen(ProfileId::createFromId(opponentId).toObject());
}

void ProfileController::showPlaylists(const std::string& opponentId, const Value& profileDetails) {
    if (ScreenManager* s = screens()) s->showOwnedPlaylistsScreen(ProfileId::createFromId(opponentId).toObject(), profileDetails);
}

void ProfileController::showMasteredPlaylists(const Value& profileDetails) {
    if (ScreenManager* s = screens()) s->showMasteredPlaylists(profileDetails);
}

// --- Liked songs

void ProfileController::fetchAdditionalSongDetails(const std::shared_ptr<ProfileDetails>& profileDetails,
                                                   const std::string& type) {
    // Loads the song list page by page: each good reply updates the details, refreshes the screen
    // and calls this method again, until the details report the end of the list for this type. The
    // being-updated mark lives on the details object, so a second call during a running request
    // returns without sending another.
    if (!profileDetails) return;
    if (profileDetails->getHasReachedSongListEnd(type)) {
        profileDetails->setIsBeingUpdated(false);
        return;
    }
    if (profileDetails->getIsBeingUpdated()) return;
    profileDetails->setIsBeingUpdated(true);
    std::weak_ptr<bool> alive = _alive;
    // Held weakly so that a pending request does not keep the details alive. When everyone else
    // has let go of them, the next reply ends the loading.
    std::weak_ptr<ProfileDetails> weak = profileDetails;
    ServerCallManager::instance().fetchAdditionalSongDetails(
        profileControllerPlayerId(), profileDetails->getId().value_or(""), profileDetails->getPagingNumber(),
        [this, alive, weak, type](const ServerCallEventPtr& event) {
            ProfileDetailsPtr details = weak.lock();
            if (!details) return;
            // Cleared before the reply is examined, for two reasons: an error reply must not block
            // later calls, and the repeated call below would otherwise return at its own test of
            // the mark.
            details->setIsBeingUpdated(false);
            const Either parsed = Json::parse(event ? event->target.data : std::string());
            if (parsed.isLeft()) {
                Logger::deprecatedError("Profile Details", "Wrong data sent");
                return;
            }
            const Value& reply = parsed.getRight();
            // An error reply or one without data ends the loading here; the pages received so far
            // stay in the details.
            if (!reply.isObject() || reply.has("error") || !reply.has("data")) return;
            details->updateWithSongData(reply);
            if (ScreenManager* s = screens()) s->updateLikedSongs();
            // Only asking for the next page needs the controller. The page just received is stored
            // and shown even if the controller has gone.
            if (!alive.expired()) fetchAdditionalSongDetails(details, type);
        },
        // A transport failure clears the mark, so that a later call asks again.
        [weak](const ServerCallEventPtr&) {
            if (ProfileDetailsPtr details = weak.lock()) details->setIsBeingUpdated(false);
        });
}

// --- Saving the profile

FuturePtr ProfileController::updateProfile(const std::shared_ptr<ProfileDetails>& profileDetails,
                                           const std::string& description, const std::optional<std::string>& firstName,
                                           const std::optional<std::string>& lastName,
                                           const std::optional<std::string>& location,
                                           const std::shared_ptr<ImageDisplayAttachment>& imageAttachment) {
    MyProfileSummaryPtr me = ProfileService::me();
    if (!me) return Future::failed(Value("no own profile"));
    VonoEditableProfile profile(me);
    // An empty name is treated like an absent one and leaves the field alone, whereas an empty
    // location is passed on. Names are capitalized word by word before they are set.
    if (firstName && !firstName->empty()) profile.setFirstName(TextUtil::capitalizeWords(*firstName));
    if (lastName && !lastName->empty()) profile.setLastName(TextUtil::capitalizeWords(*lastName));
    if (location) profile.setLocation(*location);
    Value fields = profile.updateMap();
    // Added to the map directly, so there is always a field to send and the request goes out even
    // if names and location are absent.
    fields.set("description", description);

    std::weak_ptr<bool> alive = _alive;
    FuturePtr update = ServerCallManager::instance().updateUser(fields);
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
    // Attached to the update itself and not to the chain, so a failed picture upload does not
    // reach this handler.
    update->onError([this, alive](const Value& error) {
        if (!alive.expired()) handleGenericError(error);
    });
    // The saved description and summary are applied as soon as the update succeeds; a picture
    // that fails afterwards fails the result alone.
    FuturePtr chain = update->chain([profileDetails, description, imageAttachment](const Value& reply) {
        if (profileDetails) {
            profileDetails->setDescription(description);
            ProfileProxy::instance().setProfileDetails(profileDetails);
        }
        // Both the update reply and the picture reply may carry fresh profileData, and each is
        // processed as it arrives, so the summary is current even if the upload then fails.
        if (reply.get("profileData").isObject()) ProfileService::instance().processMeData(reply.get("profileData"));
        if (!imageAttachment) return Future::completed(reply);
        // With a picture the result carries the picture reply in place of the update reply, and it
        // completes only after the upload has ended.
        return PictureManager::uploadMyUserPicture(imageAttachment)->chain([](const Value& pictureReply) {
            if (pictureReply.get("profileData").isObject())
                ProfileService::instance().processMeData(pictureReply.get("profileData"));
            return Future::completed(pictureReply);
        });
    });
    // Attached to the chain, so the loading screen also covers the picture upload and goes on
    // success and failure alike.
    chain->onResult([] {
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
    });
    chain->onError([this, alive](const Value& error) {
        if (!alive.expired()) handleUsernameValidationError(error);
    });
    return chain;
}

// --- Blocking, reporting, erasing, deleting

void ProfileController::blockProfile(const std::shared_ptr<PvPStatus>& pvpStatus) {
    // Blocking gives no future: the popup and the tracked action follow at once, without waiting
    // for an answer to the block.
    if (!pvpStatus) return;
    if (ChatController* chat = ChatController::instance()) chat->blockUser(pvpStatus);
    if (ScreenManager* s = screens()) {
        s->showUserBlockedPopup(pvpStatus->getOpponentName(), [] {
            // The screen manager is looked up again when the callback runs, because the one that
            // showed the popup may be gone by then.
            if (ScreenManager* current = screens()) current->showPreviousScreen();
        });
    }
    trackAction("block user popup", "user blocked");
}

FuturePtr ProfileController::unblockProfile(const std::string& opponentId) {
    // Read once and captured, so both requests go out for the same player even if the session
    // changes between them.
    const std::string me = profileControllerPlayerId();
    auto unblocked = std::make_shared<TriggerFuture>();
    ServerCallManager::instance().unblockUser(me, opponentId, ServerCallManager::futureToCallback(unblocked),
                                              failWith(unblocked));
    return unblocked
        ->chain([me, opponentId] {
            // Asked for only after the unblock has succeeded. Its reply describes the earlier game
            // with this opponent and is what the next step turns into a PvPStatus.
            auto previous = std::make_shared<TriggerFuture>();
            ServerCallManager::instance().getPreviousOpponent(me, opponentId, ServerCallManager::futureToCallback(previous),
                                                              failWith(previous));
            return FuturePtr(previous);
        })
        ->chain([opponentId](const Value& reply) {
            auto status = std::make_shared<PvPStatus>();
            status->initWithObject(reply, true);
            if (PvPController* pvp = PvPController::instance()) {
                pvp->addPreviousBlockedPvp(status);
                // The server ended that game before it took the unblock: a new game with the
                // player shows at once, not hidden as the ended one.
                pvp->removePreviousFromDeleted(opponentId);
            }
            // The local block list, chat and caches change only after both requests have
            // succeeded; if either fails, they stay as they were.
            BlockListProxy::instance().removeFromBlockList(opponentId);
            if (ChatController* chat = ChatController::instance()) chat->onUserUnblocked(opponentId);
            // Cached details of this player are dropped, so that the next look at the profile does
            // not find the ones stored before the unblock.
            if (ProfileProxy::instance().getProfileDetails(opponentId, true))
                ProfileProxy::instance().removeProfileDetails(opponentId);
            return Future::completed(reply);
        });
}

// The common ending of reports and chat erasures. On success it runs show; on failure the user
// gets an error popup, unless handleGenericError has already dealt with the error. Neither happens
// once the controller is gone. The request is only observed, so the caller can still return it.
void ProfileController::acknowledge(const FuturePtr& request, std::function<void()> show) {
    std::weak_ptr<bool> alive = _alive;
    request->onSuccess([alive, show] {
        if (!alive.expired()) show();
    });
    request->onError([this, alive](const Value& error) {
        // The order matters: an expired token must end the test before handleGenericError is
        // called on this.
        if (alive.expired() || handleGenericError(error)) return;
        if (IGameHost* host = IGameHost::installed()) host->showServerErrorPopup("");
    });
}

FuturePtr ProfileController::reportProfile(const std::shared_ptr<PvPStatus>& pvpStatus, const std::string& userId,
                                      const std::string& reason, const std::optional<std::string>& optionalText) {
    // The report goes out by the player's id, whether or not their summary is cached.
    FuturePtr sent = ChatService::instance().reportUser(userId, reason, optionalText);
    // The status is optional here, unlike in blockProfile, because the report itself goes by
    // userId. The popup gets a null value when there is none.
    acknowledge(sent, [pvpStatus] {
        if (ScreenManager* s = screens()) s->showUserReportSentPopup(pvpStatus ? Value(pvpStatus) : Value());
    });
    // Tracked when the request has been made, whatever its outcome. An absent text is recorded as
    // the word null, which keeps it apart from an empty one.
    trackAction("report user", reason, "optionalText:" + optionalText.value_or("null"));
    return sent;
}

void ProfileController::eraseChatWithProfile(const std::shared_ptr<PvPStatus>& pvpStatus) {
    if (!pvpStatus) return;
    // The future is not returned: the popup shown through acknowledge is the only sign of the
    // outcome.
    FuturePtr erased = ChatService::instance().eraseChat(pvpStatus->getOpponentId());
    acknowledge(erased, [pvpStatus] {
        if (ScreenManager* s = screens()) s->showChatErasedPopup(Value(pvpStatus));
    });
    trackAction("erase chat popup", "chat erased", "opponentId:" + pvpStatus->getOpponentId());
}

FuturePtr ProfileController::deleteAccount() {
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
    auto result = std::make_shared<TriggerFuture>();
    ServerCallManager::instance().deleteAccount(profileControllerPlayerId(), ServerCallManager::futureToCallback(result), failWith(result));
    // Only the loading screen is handled here, on success as on failure. Errors are not shown, so
    // the caller has to act on the returned future.
    result->onResult([] {
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
    });
    return result;
}

// --- Cache patch-ups

void ProfileController::updateUserWithNewGenre(const std::shared_ptr<Genre>& genre) {
    // This method and the three below patch the signed-in player's cached details in place, so the
    // change is there without a new fetch. With nobody signed in or nothing cached they do
    // nothing.
    if (ProfileDetailsPtr details = ownDetails(true); details && genre) details->addPlaylist(genre);
}

void ProfileController::updateUserWithLike(const std::shared_ptr<Object>& likeable) {
    // A null object or a likeable that is not a Song fails the cast and is ignored.
    auto song = std::dynamic_pointer_cast<Song>(likeable);
    if (!song) return;
    if (ProfileDetailsPtr details = ownDetails(false)) details->updateWithLike(song);
}

void ProfileController::updateUserWithUnLike(const std::string& likeId) {
    if (ProfileDetailsPtr details = ownDetails(false)) details->updateWithUnLike(likeId);
}

void ProfileController::updateUserPlaylistActivation(const std::shared_ptr<Genre>& genre) {
    // The genre is passed on by reference, so it has to be tested for null before the call.
    if (ProfileDetailsPtr details = ownDetails(false); details && genre) details->updatePlaylistActivation(*genre);
}

}  // namespace qx
