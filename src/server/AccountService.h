#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/VonoAccount.h"
#include "server/VonoReminder.h"

namespace qx {

class TrackingService;
struct VonoServiceHooks;

// The SDK's service for the player's account: pairing e-mail addresses and the Facebook
// account, choosing the main address, checking usernames, changing the password, and keeping
// the pending reminders (addresses waiting for validation) that the server reports. Made by
// Vono::config and reached as Vono::accountService(). Server calls fail with the request's
// ServerError and then change nothing in the store.
class AccountService {
public:
    // Login tracking goes to the standard events of tracking (may be null: nothing tracked).
    explicit AccountService(TrackingService* tracking);
    AccountService(const AccountService&) = delete;
    AccountService& operator=(const AccountService&) = delete;

    // Fills the SDK hooks of the account service: createAccountService and purgeMeData.
    static void installVonoHooks(VonoServiceHooks& hooks);

    // Every reminder in the store, in no defined order.
    std::vector<VonoReminderPtr> getCachedReminders() const;
    // The reminders of that type; an empty type gives all.
    std::vector<VonoReminderPtr> getCachedRemindersOfType(const std::string& type) const;

    // Pairs an address; succeeds without a value once the reminders are up to date. With
    // replace, that address is then unpaired without waiting for it.
    FuturePtr pairEmail(const std::string& email, const std::optional<std::string>& replace = std::nullopt);
    // Unpairs an address (the reply's `user` is the own profile); succeeds without a value.
    FuturePtr unpairEmail(const std::string& email);
    // Makes an address the main one; succeeds without a value.
    FuturePtr selectMainEmail(const std::string& email);
    // Pairs the Facebook account; succeeds with the own profile summary. Fails with
    // "CANCELLED_BY_USER" when the player cancels, with the bridge's error when it fails.
    FuturePtr pairFacebook();

    // The feedback code of a username (VonoSdkFeedback): the reserved prefix "vono_" is only
    // the player's own "vono_<id>", and only checked forMe.
    static std::string validateUsername(const std::string& username, bool forMe = true);
    // "success" at once for the player's current username, else the server's check; fails
    // with the feedback code of an invalid name or the server's error.
    FuturePtr validateUsernameAndCheckAvailability(const std::string& username);
    // Sends the hash of the new password; the request's future.
    FuturePtr updatePassword(const std::string& password);

    // Deletes the SDK's stored user data (SDK-internal).
    void purgeMeData(VonoSdkKey);
    // Writes account data into the stored account of its user (`userId`, else `id`); null when
    // the data names none. A changed address list is announced through validatedEmail once the
    // SDK is initialised (SDK-internal).
    VonoAccountPtr processAccountData(VonoSdkKey, const Value& acctData, bool dispatch = false);
    // Writes reminder data into the reminder stored under its `content`; null without content
    // (SDK-internal).
    VonoReminderPtr processReminderData(VonoSdkKey, const Value& remData);

    // Queued with the account when its address list changes after the SDK is initialised.
    Signal<const VonoAccountPtr&> validatedEmail;

private:
    // The reply's pending reminders replace the stored ones; the signal queue is released.
    void processPendingReminders(const Value& reply);
    // Login tracking of an operation: the attempt now, then its success or error.
    void trackLogin(const std::string& loginMethod, const FuturePtr& operation);
    void onValidatedEmail(const VonoAccountPtr& account);

    TrackingService* _tracking;
    // Owns the validatedEmail listener and the callbacks of requests under way.
    Lifetime _lifetime;
};

}  // namespace qx
