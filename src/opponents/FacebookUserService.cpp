/*
 * Keeps the session's list of Facebook friends up to date and reads the player's own Facebook
 * data. A full fetch asks for the friends permission if it is lacking, reads the friends, links
 * each to its challenge, stores them sorted in the session and hands the list to the screen
 * manager. refreshFriendsList reads and stores in the same way, but never asks for a permission or
 * shows a popup. The steps are chained by futures, and callbacks that use the service check a
 * guard from _lifetime before they do.
 */
#include "opponents/FacebookUserService.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/GameServiceFactories.h"
#include "app/config/GameConstants.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/Translations.h"
#include "opponents/ICurrencyManager.h"
#include "platform/Loop.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "server/IGameHost.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// A static inside a function is set up on first use, so the slot works whatever the order in which
// other statics are initialized. It does not own the service.
FacebookUserService*& current() {
    static FacebookUserService* service = nullptr;
    return service;
}

// Made once for the app's life, with the session controller's other services.
const bool facebookUserServiceRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("facebookUserService", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<FacebookUserService>();
    return made;
});

constexpr const char* GENERIC_ERROR = "GENERIC_ERROR";
constexpr const char* CANCELLED_BY_USER = "CANCELLED_BY_USER";

void showFacebookErrorPopup() {
    if (IGameHost* host = IGameHost::installed())
        host->showErrorPopup(Translations::getText("FB_ERROR_POPUP_TITLE"), Translations::getText("FB_ERROR_POPUP_BODY"),
                             nullptr);
}

// The friends travel inside Values as objects, and onFacebookFriendRefreshSuccess takes them out
// again with as<FacebookFriend>().
Value friendsValue(const std::vector<FacebookFriendPtr>& friends) {
    Value::List items;
    items.reserve(friends.size());
    for (const auto& f : friends) items.emplace_back(f);
    return Value::list(std::move(items));
}

// The friend's challenge, marked as a challenge with that friend, and the friend filled from it.
void linkToChallenge(const FacebookFriendPtr& facebookFriend) {
    // The status stays null when there is no controller or no challenge. The friend is filled all
    // the same, since that is what clears the playing flag of a challenge that has ended.
    PvPStatusPtr status;
    if (PvPController* pvp = PvPController::instance()) status = pvp->getPvpStatusFromFacebookFriend(facebookFriend);
    if (status) status->setIsFriend(facebookFriend);
    facebookFriend->fillWithPvpStatusData(status);
}

}  // namespace

// fetchCurrentUserInfo reads third_party_id and currency from the reply. If either were dropped
// from this list, the user's id or the currency setup would silently stay as it was.
const std::vector<std::string> FacebookUserService::USER_INFO_FIELDS = {"first_name",     "last_name", "email",
                                                                        "third_party_id", "currency",  "permissions"};

FacebookUserService::FacebookUserService() {
    current() = this;
    IFacebookUserService::install(this);
}

FacebookUserService::~FacebookUserService() {
    // The lifetime ends first, so that callbacks and timers bound to it are cut off before
    // anything else is taken down. The comparisons below leave the slots alone if another service
    // has taken them since.
    _lifetime.end();
    if (IFacebookUserService::installed() == this) IFacebookUserService::install(nullptr);
    if (current() == this) current() = nullptr;
}

FacebookUserService* FacebookUserService::instance() { return current(); }

IQXFacebook* FacebookUserService::facebook() {
    auto registry = NativeServiceRegistry::instance();
    // The registry owns the service and this is a plain pointer to it, so the methods here look it
    // up anew each time and do not store it.
    return registry ? registry->facebook().get() : nullptr;
}

bool FacebookUserService::isFacebookUser() {
    const auto me = ProfileService::me();
    // Two things must hold: the profile is linked to a Facebook id, and the SDK has a token. A
    // login in the SDK alone is not enough.
    if (!me || !me->facebookId() || me->facebookId()->empty()) return false;
    IQXFacebook* fb = facebook();
    return fb && fb->isLogIn();
}

// --- Friends

std::vector<FacebookFriendPtr> FacebookUserService::processFriendData(const Value& friendObjects, bool isPlaying) {
    std::vector<FacebookFriendPtr> friends;
    // Data that is no list gives an empty vector, so a reply without friends counts as a
    // successful read with none.
    if (const Value::List* objects = friendObjects.asList())
        for (const Value& object : *objects) {
            auto facebookFriend = std::make_shared<FacebookFriend>();
            facebookFriend->fillWithFbData(object, isPlaying);
            // Linking has to come after the fill: the challenge is looked up by the friend's
            // names, which are empty until then.
            linkToChallenge(facebookFriend);
            friends.push_back(std::move(facebookFriend));
        }
    return friends;
}

FuturePtr FacebookUserService::getFacebookFriends() {
    auto read = std::make_shared<TriggerFuture>();
    IQXFacebook* fb = facebook();
    if (!fb) {
        read->fail();
        return read;
    }
    // A reply after the time limit still marks its friends' challenges, and nothing else.
    fb->getFriends([read](const Value& reply) {
        // A null reply stands for a request that failed, a reply with an error for one that was
        // refused; both fail the read.
        if (reply.isNull() || reply.has("error")) {
            read->fail(reply.get("error"));
            return;
        }
        const Value friends = friendsValue(processFriendData(reply.get("data"), true));
        read->complete(friends);
    });
    // getFriends may answer before it returns, and then no timer is needed. A later reply does not
    // cancel the timer, which relies on a finished future ignoring a second result.
    if (!read->isComplete())
        Loop::current().callLater(static_cast<TimeMs>(FRIENDS_READ_TIMEOUT_MS), [read] { read->fail(); }, _lifetime);
    return read;
}

void FacebookUserService::onFacebookFriendRefreshSuccess(const Value& friends) {
    SessionProxy& session = SessionProxy::instance();
    session.setFriendsArray(Value::list());
    // Names that start with A to Z are sorted and come first; the rest follow in the order they
    // were read. Zoe, Émile, Anna, Ödön becomes Anna, Zoe, Émile, Ödön. The sort is stable, so two
    // friends called Anna also keep their order.
    std::vector<FacebookFriendPtr> alphabetical;
    Value::List others;
    if (const Value::List* items = friends.asList())
        for (const Value& item : *items) {
            auto facebookFriend = item.as<FacebookFriend>();
            // Items that are not FacebookFriend objects are left out of the new list.
            if (!facebookFriend) continue;
            if (facebookFriend->startWithEnglishLetter())
                alphabetical.push_back(facebookFriend);
            else
                others.push_back(item);
        }
    // By character code: upper case before lower case within a name.
    std::stable_sort(alphabetical.begin(), alphabetical.end(),
                     [](const FacebookFriendPtr& a, const FacebookFriendPtr& b) { return a->getFirstName() < b->getFirstName(); });
    Value::List list;
    for (const auto& f : alphabetical) list.emplace_back(f);
    for (Value& other : others) list.push_back(std::move(other));
    session.setFriendsArray(Value::list(std::move(list)));
    // Sent only after the finished list is stored, so that listeners who read the session find the
    // new friends there.
    FRIENDS_LIST_REFRESHED.dispatch();
}

bool FacebookUserService::shouldAskPermissions(const std::vector<std::string>& permissions) {
    IQXFacebook* fb = facebook();
    // False means that there is nothing to ask for, not that the permissions are granted: a player
    // who is not a Facebook user also gets false and passes straight on to the read.
    return isFacebookUser() && fb && !fb->hasPermissions(permissions);
}

FuturePtr FacebookUserService::askFacebookFriendPermissionsIfNecessary() {
    const std::vector<std::string>& permissions = GameConstants::facebookReadFriendsPermissions;
    if (!shouldAskPermissions(permissions)) return Future::completed();
    auto step = std::make_shared<TriggerFuture>();
    // facebook() is not null here, because shouldAskPermissions gives true only when there is a
    // service. Cancelling fails the step quietly, while an error also shows the popup.
    facebook()->askReadPermissions(
        permissions, [step] { step->complete(); }, [step] { step->fail(Value(CANCELLED_BY_USER)); },
        [step](const std::string& error) {
            showFacebookErrorPopup();
            step->fail(Value(error));
        });
    return step;
}

FuturePtr FacebookUserService::fetchFacebookFriendsDataIfNeeeded(std::function<void(const Value&)> callback,
                                                                 std::function<void()> closeCallback) {
    // While a fetch is running, a second call gets the same future and starts nothing. Its own
    // callbacks are not used then, so such a caller has to rely on the future.
    if (_currentFetch && !_currentFetch->isComplete()) return _currentFetch;
    _currentFetch = fetchFacebookFriendsData(std::move(callback), std::move(closeCallback));
    return _currentFetch;
}

FuturePtr FacebookUserService::fetchFacebookFriendsData(std::function<void(const Value&)> callback, std::function<void()> closeCallback) {
    auto fetch = std::make_shared<TriggerFuture>();
    const Guard alive = _lifetime.guard();
    // If no permission is needed the step is already complete when it is returned, and the read
    // follows without any dialog.
    askFacebookFriendPermissionsIfNecessary()->onResult(
        [this, alive, fetch, callback = std::move(callback), closeCallback = std::move(closeCallback)](const Either& permission) {
            if (alive.expired()) return;
            // Only a refused or failed permission makes the fetch fail, and the screens are then
            // not updated.
            if (permission.isLeft()) {
                fetch->fail();
                return;
            }
            getFacebookFriends()->onResult([this, alive, fetch, callback, closeCallback](const Either& read) {
                if (alive.expired()) return;
                Logger::info("Friend data received");
                if (read.isLeft()) {
                    Logger::deprecatedError("Facebook Error", read.getLeft().toText());
                    showFacebookErrorPopup();
                } else {
                    onFacebookFriendRefreshSuccess(read.getRight());
                }
                // Runs after a failed read too: the screen then gets the list the session already
                // had. If the installed manager is not a ScreenManager, or there is none, neither
                // callback is passed on.
                if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
                    screens->updateFriendsList(SessionProxy::instance().getFriendsArray(), callback, closeCallback);
                // A failed read also completes the fetch, since the player has already seen the
                // popup. Completion therefore does not prove that the list is new.
                fetch->complete();
            });
        });
    return fetch;
}

FuturePtr FacebookUserService::refreshFriendsList(std::function<void()> callback) {
    IQXFacebook* fb = facebook();
    // A missing permission makes the refresh fail at once and is not asked for, so this can run
    // without interrupting the player.
    if (!isFacebookUser() || !fb || !fb->hasPermissions(GameConstants::facebookReadFriendsPermissions))
        return Future::failed();
    const Guard alive = _lifetime.guard();
    FuturePtr read = getFacebookFriends();
    // On failure the session keeps its previous list and the error is only logged.
    read->onResult([this, alive](const Either& result) {
        if (alive.expired()) return;
        if (result.isRight())
            onFacebookFriendRefreshSuccess(result.getRight());
        else
            Logger::warn("SessionController.onFacebookFriendRefreshError", result.getLeft().toText());
    });
    // The friends already in the session are linked to their challenges right away, without
    // waiting for the new list.
    refreshFacebookFriendInfo();
    // The callback does not wait for the read either. Whoever needs the new list must wait on the
    // returned future.
    if (callback) callback();
    return read;
}

void FacebookUserService::refreshFacebookFriendInfo() {
    if (!SessionProxy::exists()) return;
    // The friends in the array are shared objects and are changed in place, so the array is not
    // stored again and FRIENDS_LIST_REFRESHED is not sent.
    const Value friends = SessionProxy::instance().getFriendsArray();
    if (const Value::List* items = friends.asList())
        for (const Value& item : *items)
            if (auto facebookFriend = item.as<FacebookFriend>()) linkToChallenge(facebookFriend);
}

FuturePtr FacebookUserService::getInvitableFacebookFriend(const std::string& facebookFullName) {
    auto found = std::make_shared<TriggerFuture>();
    Loop::current().callLater(
        static_cast<TimeMs>(INVITABLE_READ_DELAY_MS),
        [found, facebookFullName] {
            // The service is looked up when the delay is over, not when the call is made, as it
            // may have changed in between.
            IQXFacebook* fb = facebook();
            if (!fb) {
                found->fail();
                return;
            }
            fb->getInvitableFriends([found, facebookFullName](const Value& reply) {
                if (reply.isNull() || reply.has("error")) {
                    found->fail(reply.get("error"));
                    return;
                }
                // Names are compared exactly, and the first match wins. The fill upper-cases the
                // first character of the first name, so "anna" and "Berg" from the Graph API match
                // "Anna Berg" but not "anna Berg".
                for (const auto& invitable : processFriendData(reply.get("data"), false))
                    if (invitable->getFullName() == facebookFullName) {
                        found->complete(Value(invitable));
                        return;
                    }
                // No match completes the future without a friend, so that callers can tell this
                // from a read that failed.
                found->complete();
            });
        },
        _lifetime);
    return found;
}

// --- The player's own data

FuturePtr FacebookUserService::fetchCurrentUserInfo() {
    auto info = std::make_shared<TriggerFuture>();
    IQXFacebook* fb = facebook();
    if (!fb) {
        info->fail(Value(GENERIC_ERROR));
        return info;
    }
    fb->getMyUserInfo(
        [info](const Value& reply) {
            // A reply without an id is treated as a failure even if it carries no error, and then
            // fails with GENERIC_ERROR.
            if (reply.isNull() || reply.has("error") || !reply.has("id") || reply.get("id").isNull()) {
                info->fail(reply.has("error") ? reply.get("error") : Value(GENERIC_ERROR));
                return;
            }
            // The third-party id and the currency are handed on before the future completes, so
            // that whoever waits on it finds both in place. Each is skipped if the reply lacks it
            // or nobody is there to take it.
            if (reply.has("third_party_id"))
                if (auto user = SessionProxy::instance().getUser()) user->setThirdPartyId(reply.get("third_party_id").toText());
            if (reply.has("currency"))
                if (ICurrencyManager* prices = ICurrencyManager::installed()) prices->setupCurrency(reply.get("currency"));
            info->complete(reply);
        },
        USER_INFO_FIELDS);
    return info;
}

}  // namespace qx
