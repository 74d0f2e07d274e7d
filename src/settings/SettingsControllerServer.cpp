// The settings the settings controller keeps on the server: the privacy and notification
// settings.
#include <algorithm>
#include <memory>
#include <optional>

#include "core/sdk/Vono.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/value/Json.h"
#include "ftue/LocalRetentionController.h"
#include "server/AccountService.h"
#include "server/CachedServerCallManager.h"
#include "server/IGameHost.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserSettings.h"
#include "settings/SettingsController.h"

namespace qx {

namespace {

constexpr const char* NOT_CONNECTED = "NOT_CONNECTED_ERROR";

std::shared_ptr<User> settingsControllerServerSessionUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

void hideLoading() {
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
}

// Keeps the order and drops items that are not text; a value that is not a list gives an empty
// vector.
std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> out;
    if (const Value::List* items = list.asList())
        for (const Value& item : *items)
            if (item.isText()) out.push_back(item.text());
    return out;
}

// The cached refresh reply's user.disabledNotifCategories; none when there is no such user.
std::optional<Value> cachedCategories() {
    // Three outcomes: no value without a cached user, an unset Value for a user without the field,
    // else a copy. The copy is deep so that a later patch cannot alter this snapshot.
    std::optional<Value> out;
    CachedServerCallManager::instance().updateClientCache([&out](Value& cached) {
        if (const Value user = cached.get("user"); user.isObject())
            out = user.has("disabledNotifCategories") ? user.get("disabledNotifCategories").deepCopy() : Value();
    });
    return out;
}

// Writes a deep copy, so the cache shares no list with the request body. Without a cached user
// nothing changes.
void patchCachedCategories(const Value& list) {
    CachedServerCallManager::instance().updateClientCache([&list](Value& cached) {
        // The user object is shared with the cache: setting on the copy patches it.
        if (Value user = cached.get("user"); user.isObject()) user.set("disabledNotifCategories", list.deepCopy());
    });
}

// The error of a save that the server did not take: the transport's failure, or the reply's
// `error` value; none when the reply is a success.
std::optional<Value> saveFailure(const Either& result) {
    // A failed call whose error is unset reports the text "transport" instead.
    if (result.isLeft()) return result.getLeft().isSet() ? result.getLeft() : Value("transport");
    const auto event = result.getRight().as<ServerCallEvent>();
    if (!event) return std::nullopt;
    const Either reply = Json::parse(event->target.data);
    // A call can succeed in transport and still be refused: a body of {"error": "X"} gives "X". A
    // body that does not parse, or is not an object, is not treated as a refusal.
    if (reply.isRight() && reply.getRight().isObject() && reply.getRight().has("error"))
        return reply.getRight().get("error");
    return std::nullopt;
}

void showSaveFailure(const Value& error, bool transport) {
    IGameHost* host = IGameHost::installed();
    if (!host) return;
    // Offline is either named by the error itself or inferred from a transport failure while the
    // host has no connection. A refusal in the reply's body does not trigger the connection check.
    const bool offline = ServerError::textOf(error) == NOT_CONNECTED || (transport && !host->hasInternetConnection());
    if (offline)
        host->showNoInternetConnectionPopup();
    else
        host->showServerErrorPopup("");
}

}  // namespace

std::vector<std::string> SettingsController::getDisabledNotifCategories(const std::vector<std::string>& exceptions) {
    const std::shared_ptr<User> user = settingsControllerServerSessionUser();
    if (!user) return {};
    // Works on a copy, so removing the exceptions leaves the player's settings alone: {"a", "b"}
    // with exception "b" gives {"a"}.
    std::vector<std::string> categories = user->getLocalSettings().getEffectiveCategories();
    std::erase_if(categories, [&](const std::string& c) {
        return std::find(exceptions.begin(), exceptions.end(), c) != exceptions.end();
    });
    return categories;
}

void SettingsController::setShouldSaveAdvanceSettingsOnServer(const Value& data, std::function<void()> callback) {
    // The success path runs only the callback and does not hide the loading screen itself, so a
    // caller's own callback has to take it down.
    if (!callback) callback = [] { hideLoading(); };
    const std::shared_ptr<User> user = settingsControllerServerSessionUser();
    if (!user) {
        callback();
        return;
    }
    UserSettings& settings = user->getLocalSettings();
    // Copied before the first edit below, since settings refers to the live record and a failed
    // save restores from this copy.
    const UserSettings before = settings;
    std::optional<Value> cacheBefore;
    bool cachePatched = false;
    // The data is completed in place and becomes the request body.
    Value posted = data.isObject() ? data : Value::object();
    // Legacy switches force a send even if no value differs.
    bool changed = settings.hasLegacySettings();

    if (posted.get("disabledNotifCategories").isList()) {
        posted.set("shouldPush", true);
        // Both states are read before the update, so that the step from enabled to disabled can be
        // recognised afterwards.
        const bool partyWasEnabled = settings.isPartyCategoryEnabled();
        const bool dailyBonusWasEnabled = settings.isDailyBonusCategoryEnabled();
        const Value list = posted.get("disabledNotifCategories");
        if (!changed) changed = settings.updateDisabledNotificationCategories(textsOf(list));
        // The snapshot must precede the patch; it is what a failed save puts back into the cache.
        cacheBefore = cachedCategories();
        cachePatched = cacheBefore.has_value();
        patchCachedCategories(list);
        // Local notifications are cancelled only on the change from enabled to disabled, not for a
        // category that was off already.
        if (partyWasEnabled && !settings.isPartyCategoryEnabled()) {
            LocalRetentionController::instance().cancelPartyNotifs();
            LocalRetentionController::instance().cancelDailyPartyRetention();
        }
        if (dailyBonusWasEnabled && !settings.isDailyBonusCategoryEnabled())
            LocalRetentionController::instance().cancelDailyBonusNotifications();
    }

    if (posted.has("shouldFilterChat")) {
        const bool filtered = posted.get("shouldFilterChat").toBool();
        if (filtered != settings.chatFiltered) {
            settings.chatFiltered = filtered;
            changed = true;
        }
    } else {
        // A setting missing from data is filled in with its current value, so the request names it
        // too; filling in does not count as a change.
        posted.set("shouldFilterChat", settings.chatFiltered);
    }

    // Set only when the location choice changes; it then also goes to the account service, after
    // the server has taken the save.
    std::optional<Value> accountUpdate;
    if (posted.has("shouldShowLocation")) {
        const bool shown = posted.get("shouldShowLocation").toBool();
        if (shown != settings.userLocationShown) {
            settings.userLocationShown = shown;
            accountUpdate = Value::object({{"privacySettings", Value::object({{"showLocation", shown}})}});
            changed = true;
        }
    } else {
        const MyProfileSummaryPtr me = ProfileService::me();
        // The profile's own value takes precedence when it is a boolean; the local setting fills
        // in when there is no profile or no such value.
        const Value location = me ? me->privacySettings().get("showLocation") : Value();
        posted.set("shouldShowLocation", location.isBool() ? location.toBool() : settings.userLocationShown);
    }

    if (posted.has("shouldRemainOffline")) {
        // The request's meaning is the reverse of the stored one: shouldRemainOffline true makes
        // userOnlineStatusShown false. The fill-in below negates it back.
        const bool shown = !posted.get("shouldRemainOffline").toBool();
        if (shown != settings.userOnlineStatusShown) {
            settings.userOnlineStatusShown = shown;
            changed = true;
        }
    } else {
        posted.set("shouldRemainOffline", !settings.userOnlineStatusShown);
    }

    // Nothing differs, so the callback runs at once, before any loading screen is shown.
    if (!changed) {
        callback();
        return;
    }
    const std::string userId = user->getUserId();
    posted.set("userId", userId);
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
    // The handler holds the player weakly, so a pending save does not keep the record alive. The
    // snapshots are captured by value because this call has returned by the time of the reply.
    ServerCallManager::instance().setAdvancedSettings(posted)->onResult(
        [callback = std::move(callback), weakUser = std::weak_ptr<User>(user), before, cacheBefore, cachePatched,
         accountUpdate, userId](const Either& result) mutable {
            const std::optional<Value> failure = saveFailure(result);
            if (failure) {
                // Nothing was saved: the previous values come back, so that leaving again retries.
                hideLoading();
                // Restored only if the record still exists and carries the same id, so one
                // player's old settings are not written over another's.
                if (const auto owner = weakUser.lock(); owner && owner->getUserId() == userId) owner->getLocalSettings() = before;
                if (cachePatched) patchCachedCategories(*cacheBefore);
                showSaveFailure(*failure, result.isLeft());
                return;
            }
            callback();
            if (accountUpdate) {
                // Added to the handler's own copy, which is why the lambda is mutable.
                accountUpdate->set("userId", userId);
                if (AccountService* accounts = Vono::accountService()) accounts->processAccountData(vono_sdk, *accountUpdate);
                // The stored own summary keeps the choice too, so that the next start shows it.
                if (const MyProfileSummaryPtr me = ProfileService::me(); me && me->id() == userId) {
                    // A deep copy keeps the other privacy entries and leaves the current summary
                    // untouched until processMeData() takes the new values.
                    Value privacy = me->privacySettings().deepCopy();
                    privacy.set("showLocation", accountUpdate->get("privacySettings").get("showLocation"));
                    ProfileService::instance().processMeData(
                        Value::object({{"userId", userId}, {"privacySettings", privacy}}));
                }
            }
        });
}

}  // namespace qx
