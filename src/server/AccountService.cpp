/*
 * Sends account requests to the server (pairing, main email, username, password) and brings the
 * cached account and reminder models in step with the replies. The pairing methods return a future
 * at once; their reply callbacks pass on a failure, check that the service still lives, update the
 * models and then complete the future. Reminders and validated emails meet in the shared store:
 * replies fill in the reminders, and onValidatedEmail removes those whose address the account now
 * holds.
 */
#include "server/AccountService.h"

#include <algorithm>

#include "core/async/TriggerFuture.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSdkErrors.h"
#include "core/sdk/VonoSdkFeedback.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/sdk/VonoSignalQueue.h"
#include "core/util/VonoSdkStorageConstants.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/QXVonoServerRequest.h"
#include "server/SessionProxy.h"
#include "tracking/sdk/TrackingService.h"
#include "tracking/sdk/VonoStandardEvents.h"

namespace qx {

namespace {

constexpr std::string_view RESERVED_PREFIX = "vono_";
constexpr std::size_t USERNAME_MIN = 2;
constexpr std::size_t USERNAME_MAX = 25;

// The signed-in player's id, without making a session.
std::optional<std::string> signedInId() {
    // An existing session decides alone: if its id is empty, the profile is not asked instead.
    std::optional<std::string> id;
    if (SessionProxy::exists())
        id = SessionProxy::instance().getUserId();
    else if (auto me = ProfileService::me())
        id = me->id();
    if (id && id->empty()) return std::nullopt;
    return id;
}

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUsernameChar(char c) { return isLower(c) || (c >= '0' && c <= '9') || c == '_' || c == '.'; }

// Fails out with the error of a failed result; true when it did.
bool failed(const Either& result, const TriggerFuturePtr& out) {
    if (!result.isLeft()) return false;
    out->fail(result.getLeft());
    return true;
}

}  // namespace

AccountService::AccountService(TrackingService* tracking) : _tracking(tracking) {
    validatedEmail.add([this](const VonoAccountPtr& account) { onValidatedEmail(account); }, _lifetime);
}

void AccountService::installVonoHooks(VonoServiceHooks& hooks) {
    hooks.createAccountService = [](TrackingService* tracking) { return std::make_shared<AccountService>(tracking); };
    // The service is looked up when the purge runs, not captured here, so the hook does nothing
    // while no service exists.
    hooks.purgeMeData = [] {
        if (AccountService* service = Vono::accountService()) service->purgeMeData(vono_sdk);
    };
}

std::vector<VonoReminderPtr> AccountService::getCachedReminders() const {
    return Vono::store().getModelsOfType<VonoReminder>();
}

std::vector<VonoReminderPtr> AccountService::getCachedRemindersOfType(const std::string& type) const {
    // An empty type means no filter, not reminders whose type is empty.
    if (type.empty()) return getCachedReminders();
    return Vono::store().getModelsOfType<VonoReminder>("_type", Value(type));
}

void AccountService::processPendingReminders(const Value& reply) {
    Store& store = Vono::store();
    Store::Models reminders;
    Store::processMultipleModelsWithData(
        reply, "pendingReminders", [this](const Value& entry) { return processReminderData(vono_sdk, entry); },
        &reminders);
    // The models gathered from the reply go to the store as one list for the whole type, which is
    // why they are collected first.
    store.sync(typeid(VonoReminder), reminders);
    // The release comes after the sync, so a handler it sets off, such as onValidatedEmail,
    // searches the reminders as this reply left them.
    Vono::signalQueue().releaseSignalDispatchQueue();
}

// Records the attempt immediately and the outcome when operation settles. Callers pass the same
// future they return, so a failure on any of their paths is tracked without further calls.
void AccountService::trackLogin(const std::string& loginMethod, const FuturePtr& operation) {
    if (VonoStandardEvents* events = _tracking ? _tracking->events() : nullptr) events->loginAttempt(loginMethod);
    operation->onResult([this, guard = _lifetime.guard(), loginMethod](const Either& result) {
        // The guard is tested before _tracking is touched, because the operation can outlive the
        // service.
        if (guard.expired()) return;
        VonoStandardEvents* events = _tracking ? _tracking->events() : nullptr;
        if (!events) return;
        if (result.isRight()) {
            // The id is read at success time, and an empty string is reported when nobody is
            // signed in.
            events->loginSuccess(loginMethod, signedInId().value_or(std::string()));
        } else {
            const Value& error = result.getLeft();
            // Only a plain text error is reported as it is; a structured one becomes "unknown
            // error".
            events->loginError(loginMethod, error.isText() ? error.text() : std::string("unknown error"));
        }
    });
}

FuturePtr AccountService::pairEmail(const std::string& email, const std::optional<std::string>& replace) {
    auto out = std::make_shared<TriggerFuture>();
    trackLogin("email", out);
    QXVonoServerRequest::call("api/v3/account/pairing/add", Value::object({{"email", email}}))
        ->onResult([this, guard = _lifetime.guard(), out, replace](const Either& result) {
            // The server's error is passed on before the guard is checked, so the caller gets the
            // real reason even if the service has gone.
            if (failed(result, out)) return;
            if (guard.expired()) return out->fail();
            processPendingReminders(result.getRight());
            // The old address is removed only after the new one has been added, so a failed
            // pairing leaves it in place. The removal runs as its own request, and out completes
            // without waiting for it.
            if (replace) unpairEmail(*replace);
            out->complete();
        });
    return out;
}

FuturePtr AccountService::unpairEmail(const std::string& email) {
    auto out = std::make_shared<TriggerFuture>();
    QXVonoServerRequest::call("api/v3/account/pairing/delete", Value::object({{"email", email}}))
        ->onResult([this, guard = _lifetime.guard(), out](const Either& result) {
            if (failed(result, out)) return;
            if (guard.expired()) return out->fail();
            const Value& reply = result.getRight();
            // The profile is refreshed only when the reply carries a user object; the reminders
            // are processed either way.
            if (reply.get("user").isObject()) ProfileService::instance().processMeData(reply.get("user"));
            processPendingReminders(reply);
            out->complete();
        });
    return out;
}

FuturePtr AccountService::selectMainEmail(const std::string& email) {
    auto out = std::make_shared<TriggerFuture>();
    // The callback uses nothing of this service, so unlike the pairing calls it needs no lifetime
    // guard.
    QXVonoServerRequest::call("api/v3/account/update", Value::object({{"primaryEmail", email}}))
        ->onResult([out, email](const Either& result) {
            if (failed(result, out)) return;
            const Value& success = result.getRight().get("success");
            // The local profile takes the address only on a boolean true; a text or number in this
            // field does not count.
            if (success.isBool() && success.toBool())
                if (auto me = ProfileService::me()) me->addEmail(email);
            out->complete();
        });
    return out;
}

FuturePtr AccountService::pairFacebook() {
    auto out = std::make_shared<TriggerFuture>();
    // Tracking starts before the Facebook service is looked up, so a missing service is recorded
    // as a failed login too.
    trackLogin("facebook", out);
    auto registry = NativeServiceRegistry::instance();
    std::shared_ptr<IQXFacebook> facebook = registry ? registry->facebook() : nullptr;
    if (!facebook) {
        out->fail(VonoSdkErrors::FACEBOOK_ERROR);
        return out;
    }
    const Guard guard = _lifetime.guard();
    // Runs once Facebook has paired, which is why the access token is read here and not earlier.
    // The server request and the user info request then run side by side, and out succeeds only
    // when both have answered.
    auto paired = [this, guard, out, facebook] {
        if (guard.expired()) return out->fail();
        const std::optional<std::string> token = facebook->getAccessToken();
        // This future joins the two answers: whichever order they come in, the inner callback sees
        // the info only after the server has accepted the pairing.
        auto userInfo = std::make_shared<TriggerFuture>();
        facebook->getMyUserInfo([userInfo](const Value& info) { userInfo->complete(info); });
        Value data = Value::object();
        if (token) data.set("fbToken", *token);
        QXVonoServerRequest::call("api/v3/account/pairing/add", data)
            ->onResult([this, guard, out, userInfo](const Either& result) {
                if (failed(result, out)) return;
                // The reply is copied because the user info may arrive after this callback has
                // returned and result is no longer valid.
                const Value reply = result.getRight();
                userInfo->onSuccess([this, guard, out, reply](const Value& info) {
                    if (guard.expired()) return out->fail();
                    // The Facebook id is stored only if a profile exists and the info has an id;
                    // the pairing succeeds without it.
                    if (auto me = ProfileService::me(); me && info.has("id")) me->setFacebookId(info.get("id").toText());
                    processPendingReminders(reply);
                    out->complete(Value(ProfileService::me()));
                });
            });
    };
    facebook->pairWithFacebook(paired, [out] { out->fail(VonoSdkErrors::CANCELLED_BY_USER); },
                               [out](const std::string& error) { out->fail(error); });
    return out;
}

// Checks the form of a name locally and answers with a feedback code. For example, "a" is too
// short, "ab-c" has a bad character and "ab.c" succeeds. Empty input gets NO_FEEDBACK, which also
// makes the front() calls below valid.
std::string AccountService::validateUsername(const std::string& username, bool forMe) {
    if (username.empty()) return VonoSdkFeedback::NO_FEEDBACK;
    // With forMe, the reserved prefix is allowed only in the player's own generated form: for id
    // 42, "vono_42" goes on to the normal checks, while "vono_43" is refused. Without a signed-in
    // id, every name with the prefix is refused.
    if (forMe && username.starts_with(RESERVED_PREFIX)) {
        const auto id = signedInId();
        if (!id || username != std::string(RESERVED_PREFIX) + *id) return VonoSdkFeedback::USERNAME_VONO__RESERVED_ERROR;
    }
    const bool valid = isLower(username.front()) && username.size() >= USERNAME_MIN && username.size() <= USERNAME_MAX &&
                       std::all_of(username.begin() + 1, username.end(), isUsernameChar);
    if (valid) return VonoSdkFeedback::SUCCESS;
    // The order picks which error is reported when several apply: "A" is both too short and badly
    // started, and gets the first-character error. Once start and length are fine, only a
    // forbidden later character is left for the last return.
    if (!isLower(username.front())) return VonoSdkFeedback::USERNAME_FIRST_CHARACTER_ERROR;
    if (username.size() < USERNAME_MIN) return VonoSdkFeedback::USERNAME_TOO_SHORT_ERROR;
    if (username.size() > USERNAME_MAX) return VonoSdkFeedback::USERNAME_TOO_LONG_ERROR;
    return VonoSdkFeedback::USERNAME_DEFAULT_FORMAT_ERROR;
}

FuturePtr AccountService::validateUsernameAndCheckAvailability(const std::string& username) {
    const std::string feedback = validateUsername(username);
    // A badly formed name fails here with its feedback code and costs no request.
    if (feedback != VonoSdkFeedback::SUCCESS) return Future::failed(feedback);
    // The player's current name succeeds without asking the server, which could otherwise find it
    // in use.
    if (auto me = ProfileService::me(); me && me->username() == username)
        return Future::completed(VonoSdkFeedback::SUCCESS);
    return QXVonoServerRequest::call("api/v3/account/username/check", Value::object({{"username", username}}));
}

FuturePtr AccountService::updatePassword(const std::string& password) {
    // The request carries the hash of the password, not the password itself.
    return QXVonoServerRequest::call("api/v3/account/password/update",
                                     Value::object({{"newPasswordHash", MobileAuthController::hash(password)}}));
}

void AccountService::purgeMeData(VonoSdkKey) {
    if (const auto& storage = Vono::storage()) storage->remove(std::string(VonoSdkStorageConstants::ME_BASE_DATA_KEY));
}

VonoAccountPtr AccountService::processAccountData(VonoSdkKey, const Value& acctData, bool dispatch) {
    // "userId" wins when both keys are present, even if its value is null; the account is then
    // ignored below.
    const Value& idValue = acctData.has("userId") ? acctData.get("userId") : acctData.get("id");
    if (idValue.isNull()) return nullptr;
    const std::string id = idValue.toText();
    Store& store = Vono::store();
    VonoAccountPtr account = store.getModel<VonoAccount>(id);
    // An unknown id gets a model that enters the store before its fields are set. A known one is
    // changed in place, so code already holding it sees the new values.
    if (!account) {
        account = std::make_shared<VonoAccount>(id);
        store.updateModel(account);
    }
    bool emailsChanged = false;
    // Keys absent from the data leave the cached fields untouched, so a partial reply does not
    // wipe them.
    if (acctData.has("emails")) emailsChanged = account->changeIterableProperty("_emails", acctData.get("emails"), true);
    if (acctData.has("canEditUsername")) account->changeProperty("_canEditUserName", acctData.get("canEditUsername"));
    if (acctData.has("locale")) account->changeProperty("_locale", acctData.get("locale"));
    if (const Value& privacy = acctData.get("privacySettings"); privacy.has("showLocation"))
        account->changeProperty("_showLocation", privacy.get("showLocation"));
    if (emailsChanged) {
        const TriggerFuturePtr initialized = Vono::initialize();
        // The signal is queued only if initialisation has already succeeded; an email change seen
        // before that updates the account without announcing it.
        if (initialized->isSuccess()) Vono::signalQueue().queueSignalWithValue(validatedEmail, Value(account));
    }
    store.updateModel(account, dispatch);
    return account;
}

VonoReminderPtr AccountService::processReminderData(VonoSdkKey, const Value& remData) {
    const Value& content = remData.get("content");
    if (!content.isSet()) return nullptr;
    // The content doubles as the model's id, so two entries with the same content share one
    // reminder and the later one overwrites its fields.
    const std::string id = content.toText();
    Store& store = Vono::store();
    VonoReminderPtr reminder = store.getModel<VonoReminder>(id);
    if (!reminder) {
        reminder = std::make_shared<VonoReminder>(id);
        store.updateModel(reminder);
    }
    reminder->changeProperty("_content", content);
    // Pairs each reply key with the model field it fills; a missing key keeps the earlier value.
    for (const auto& [key, field] : {std::pair{"type", "_type"}, std::pair{"deadline", "_deadline"}, std::pair{"error", "_error"}})
        if (remData.has(key)) reminder->changeProperty(field, remData.get(key));
    store.updateModel(reminder);
    return reminder;
}

void AccountService::onValidatedEmail(const VonoAccountPtr& account) {
    if (!account) return;
    const auto& emails = account->emails();
    // The reminders come as a separate vector, so removing models from the store does not disturb
    // this loop. An email reminder's content is the address itself, hence the direct comparison.
    for (const auto& reminder : getCachedRemindersOfType(std::string(VonoReminder::TYPE_EMAIL)))
        if (std::find(emails.begin(), emails.end(), reminder->content()) != emails.end())
            Vono::store().removeModel(vono_sdk, reminder);
}

}  // namespace qx
