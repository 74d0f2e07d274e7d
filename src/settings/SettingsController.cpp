/*
 * Settings are read and changed through one lazily made controller, and each kind has its own
 * home: the language in device storage, the game switches on the player record, a few options as
 * user flags. A language change goes to storage first, then to the listeners, then to the player
 * record and the server. The same send also runs once at the first player data after construction
 * or after a logout, so that device and server agree. The constructor installs the controller's
 * hooks and the destructor takes them down. Asynchronous replies test a lifetime guard before they
 * touch the controller.
 */
#include "settings/SettingsController.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "app/GameServiceFactories.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Vono.h"
#include "core/util/CurrentLanguage.h"
#include "core/util/Translations.h"
#include "core/log/Logger.h"
#include "pvp/PvPStatus.h"
#include "server/MobileAuthController.h"
#include "server/UserFlagsController.h"
#include "platform/InstanceResets.h"
#include "server/AccountService.h"
#include "server/CachedServerCallManager.h"
#include "server/IGameHost.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserSettings.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Compared as text with the server's error in updatePassword(), where it picks the popup about
// verifying the address.
constexpr const char* REQUIRE_VERIFIED_EMAIL = "REQUIRE_VERIFIED_EMAIL";
constexpr const char* PASSWORD_ART = "password";

// The function-local static is built at the first call, so the slot is usable even during static
// initialisation. Returning the pointer by reference lets instance() fill and resetInstance()
// empty the same slot.
std::unique_ptr<SettingsController>& settingsControllerCurrent() {
    static std::unique_ptr<SettingsController> c;
    return c;
}

// Runs during static initialisation and hands over only the function, so no controller is made
// here. After such a reset the next instance() builds a fresh one.
const InstanceResets::Registration settingsControllerResetRegistration(InstanceResets::Game, &SettingsController::resetInstance);

// The game object makes the controller with its other controllers at start-up.
const bool settingsControllerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("settingsController", [](Game&) {
    // Called for its side effects: construction installs the language source and arms the
    // reconciliation. Ownership stays in settingsControllerCurrent(), so the factory returns a
    // default Made.
    SettingsController::instance();
    return GameServiceFactories::Made{};
});

// Null when neither Vono nor the registry has a storage; the language getter then falls back to
// the device and the setter skips the store.
std::shared_ptr<IStorageManager> settingsStorage() {
    if (const auto& s = Vono::storage()) return s;
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

// The device's language: the first part of its locale, lower-cased; Chinese keeps its script
// ("zh-TW" for traditional, else "zh-CN").
std::string deviceLanguage() {
    std::string locale;
    // The locale is needed even while Vono has no tools, so a temporary VonoTools answers in that
    // case.
    if (VonoTools* tools = Vono::tools())
        locale = tools->getDeviceLocale();
    else
        locale = VonoTools(nullptr, nullptr).getDeviceLocale();
    // Without a separator find_first_of gives npos and the whole text is kept: "en-US" and "en_US"
    // give "en", "de" stays "de".
    std::string language = locale.substr(0, locale.find_first_of("-_"));
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (language == "zh") {
        // The tests read the whole locale, because the script and region were cut from language
        // above. "zh-Hant-HK" gives "zh-TW", "zh-Hans-CN" gives "zh-CN".
        const bool traditional = locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos ||
                                 locale.find("Hant") != std::string::npos;
        return traditional ? "zh-TW" : "zh-CN";
    }
    return language;
}

// Null stands both for no session and for a session without a player, so callers need a single
// test.
std::shared_ptr<User> sessionUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// Does nothing without a host. Each caller here pairs it with removeLoadingScreen() in its result
// handlers.
void showLoadingScreen() {
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
}

void removeLoadingScreen() {
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
}

}  // namespace

SettingsController& SettingsController::instance() {
    // The slot is filled only after the constructor returns, so nothing the constructor runs may
    // call instance(): it would find the slot empty and build a second controller.
    if (!settingsControllerCurrent()) settingsControllerCurrent() = std::make_unique<SettingsController>(Token());
    return *settingsControllerCurrent();
}

// Destroys the controller, so references obtained from instance() must not be kept across a reset.
void SettingsController::resetInstance() { settingsControllerCurrent().reset(); }

// The constructor is public for std::make_unique, but Token is private to the class, which keeps
// construction inside instance().
SettingsController::SettingsController(Token) {
    UIUtils::setSettingsController(this);
    // The models hear the language through core's hook.
    CurrentLanguage::setSource([] { return SettingsController::language(); });
    _updatedLanguage.add([](const std::string& language) { CurrentLanguage::changed().dispatch(language); }, _lifetime);
    // Armed here for the first sign-in and again at each logout, because one arming serves one
    // delivery of player data.
    armLanguageReconciliation();
    MobileAuthController::instance().loggingOut.add([this] { armLanguageReconciliation(); }, _lifetime);
}

void SettingsController::armLanguageReconciliation() {
    // Ending the earlier subscription first keeps a single listener however often this is called.
    // It has a lifetime of its own so that it can end without the other subscriptions.
    _reconcileLife.end();
    SessionProxy::instance().userDataUpdated.add([this] {
        // Ended before the work, so that later player data does not run the reconciliation again.
        _reconcileLife.end();
        reconcileLanguage();
    }, _reconcileLife);
}

// The app's language wins over the record's: with "de" here and "fr" on the record, the record
// becomes "de" and "de" is sent.
void SettingsController::reconcileLanguage() {
    const std::string current = language();
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    // A record that names no language (a new account's) differs too: the server learns the
    // language the app was set to before the sign-up.
    if (!user || user->getUserId().empty() || user->selectedLanguage() == current) return;
    // Must be worked out before the record is overwritten. A record without a language counts as
    // "en": a current "en" is still sent but changes no server texts, while "de" does.
    const bool serverTextsChange = user->selectedLanguage().value_or(SERVER_DEFAULT_LANGUAGE) != current;
    user->setSelectedLanguage(current);
    sendLanguage(user->getUserId(), current, serverTextsChange);
}

// Sends only; both callers have already put the value on the player record.
void SettingsController::sendLanguage(const std::string& userId, const std::string& value, bool serverTextsChange) {
    // Stays empty when the server's texts keep their language, so savedOnServer is not dispatched
    // then. The lambda copies value because the reply can come after this call has returned.
    ServerCallManager::Callback saved;
    if (serverTextsChange) saved = [value](const ServerCallEventPtr&) { CurrentLanguage::savedOnServer().dispatch(value); };
    ServerCallManager::instance().setAdvancedSettings(Value::object({{"userId", userId}, {"selectedLanguage", value}}),
                                                      std::move(saved));
}

SettingsController::~SettingsController() {
    // Cleared only while it still points here, so that a controller installed later is not
    // removed.
    if (UIUtils::settingsController() == this) UIUtils::setSettingsController(nullptr);
    CurrentLanguage::setSource(nullptr);
}

// An empty stored text counts as no choice. The device's answer is not written back, so the app
// follows the device until a language is chosen.
std::string SettingsController::language() {
    if (auto store = settingsStorage())
        if (auto stored = store->loadText(LOCALE_LANGUAGE_KEY); stored && !stored->empty()) return *stored;
    return deviceLanguage();
}

void SettingsController::language(const std::string& value) {
    // Stored before the dispatch, so that a listener calling language() already reads the new
    // value.
    if (auto store = settingsStorage()) store->storeText(LOCALE_LANGUAGE_KEY, value);
    instance()._updatedLanguage.dispatch(value);
    // Without a session or a user id the choice stays on the device; an armed reconciliation sends
    // it once player data arrives.
    if (!SessionProxy::exists()) return;
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    if (!user || user->getUserId().empty()) return;
    // Compared with the old record value, hence before setSelectedLanguage(). Unlike the
    // reconciliation, this path sends even when the record already holds the value.
    const bool serverTextsChange = user->selectedLanguage().value_or(SERVER_DEFAULT_LANGUAGE) != value;
    user->setSelectedLanguage(value);
    sendLanguage(user->getUserId(), value, serverTextsChange);
}

// Answers true while no player is known.
bool SettingsController::getShouldShowOpponentAnswer() {
    if (!SessionProxy::exists()) return true;
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    return !user || user->getLocalSettings().opponentAnswerShown;
}

// --- Game settings

void SettingsController::saveSoundsFX(bool value) {
    const std::shared_ptr<User> user = sessionUser();
    // An unchanged value ends here, which spares the log line and the local store.
    if (!user || user->getLocalSettings().soundsFX == value) return;
    user->getLocalSettings().soundsFX = value;
    Logger::warn("updating sound settings", value ? "true" : "false");
    user->storeLocally();
}

void SettingsController::setShouldShowOpponentAnswer(bool value) {
    if (const std::shared_ptr<User> user = sessionUser()) user->getLocalSettings().opponentAnswerShown = value;
}

void SettingsController::setQuizPreloadingEnabled(bool value) {
    UserFlagsController::instance().setFlag(QUIZ_PRELOADING_FLAG, Value(value));
}

void SettingsController::setShowRecentPvpFirst(bool value) {
    const std::shared_ptr<User> user = sessionUser();
    if (!user || user->getLocalSettings().showRecentPvpFirst == value) return;
    user->getLocalSettings().showRecentPvpFirst = value;
    Logger::warn("updating showRecentPvpFirst settings", value ? "true" : "false");
    user->storeLocally();
    SessionProxy& session = SessionProxy::instance();
    // The list is rebuilt from typed entries; one that is not a PvPStatus drops out.
    std::vector<PvPStatusPtr> statuses;
    if (const Value::List* list = session.getPvpStatusArray().asList())
        for (const Value& entry : *list)
            if (auto status = entry.as<PvPStatus>()) statuses.push_back(std::move(status));
    auto order = value ? &PvPStatus::sortOnPriority : &PvPStatus::sortOnPriorityReversed;
    // order() is a three-way comparison, and testing for below zero makes it the strict ordering
    // the sort requires. Being stable, the sort leaves statuses of equal priority in their present
    // order.
    std::stable_sort(statuses.begin(), statuses.end(),
                     [order](const PvPStatusPtr& a, const PvPStatusPtr& b) { return order(*a, *b) < 0; });
    Value::List sorted;
    sorted.reserve(statuses.size());
    for (PvPStatusPtr& status : statuses) sorted.emplace_back(std::move(status));
    session.setPvpStatusArray(Value::list(std::move(sorted)));
}

void SettingsController::setShouldSaveAdvanceSettingsAsFlags(const Value& data) {
    // Data without the key expresses no choice, so the flag is left alone.
    if (!data.isObject() || !data.has(WEEKLY_MATCHUP_FLAG)) return;
    const std::shared_ptr<User> user = sessionUser();
    const bool wanted = data.get(WEEKLY_MATCHUP_FLAG).toBool();
    // With no player there is nothing to compare with, and the flag is written regardless.
    if (user && user->getShouldShowWeeklyMatchup() == wanted) return;
    UserFlagsController::instance().setFlag(WEEKLY_MATCHUP_FLAG, Value(wanted));
}

FuturePtr SettingsController::refreshMeAndReminders() {
    showLoadingScreen();
    FuturePtr reminders = Vono::fetchPendingEmails();
    FuturePtr me = ProfileService::instance().fetchMe();
    // The loading screen stays until both have ended, whatever their outcome.
    auto pending = std::make_shared<int>(2);
    auto ended = [pending] {
        if (--*pending == 0) removeLoadingScreen();
    };
    reminders->onResult(ended);
    me->onResult(ended);
    return reminders->join(me);
}

void SettingsController::updatePassword(const std::string& password, std::function<void()> onSuccess) {
    AccountService* account = Vono::accountService();
    // Checked before the loading screen goes up, so this exit has nothing to take down.
    if (!account) {
        showErrorPopup("UPDATE_ERROR_POPUP_TITLE", "TRY_AGAIN_LATER_ERROR_POPUP_BODY");
        return;
    }
    showLoadingScreen();
    account->updatePassword(password)->onResult([this, guard = _lifetime.guard(),
                                                 onSuccess = std::move(onSuccess)](const Either& result) {
        // Comes before the guard test: the loading screen belongs to the host and must go even if
        // the controller is gone.
        removeLoadingScreen();
        if (guard.expired()) return;
        if (result.isRight()) {
            const std::string title = Translations::getText("PWD_UPDATED_POPUP_TITLE");
            const std::string body = Translations::getText("PWD_UPDATED_POPUP_BODY");
            // onSuccess waits for the popup to close, not just for the server's answer, and may be
            // empty.
            auto closed = [onSuccess] {
                if (onSuccess) onSuccess();
            };
            if (ScreenManager* screens = ScreenManager::installedManager())
                screens->showOneButtonPopup(title, body, closed, Translations::getText("OK_BTN"), false, false,
                                            std::string(PASSWORD_ART));
            else if (IGameHost* host = IGameHost::installed())
                host->showOneButtonPopup(title, body, closed, Translations::getText("OK_BTN"));
            return;
        }
        const Value& error = result.getLeft();
        // An error handled there needs no second popup from here.
        if (handleGenericError(error)) return;
        const bool unverified = ServerError::textOf(error) == REQUIRE_VERIFIED_EMAIL;
        if (unverified)
            showErrorPopup("VERIFY_EMAIL_TO_CHANGE_PWD_ERROR_POPUP_TITLE", "VERIFY_EMAIL_TO_CHANGE_PWD_ERROR_POPUP_BODY");
        else
            showErrorPopup("UPDATE_ERROR_POPUP_TITLE", "TRY_AGAIN_LATER_ERROR_POPUP_BODY");
    });
}

bool SettingsController::hasUserValidEmail() {
    const MyProfileSummaryPtr me = ProfileService::me();
    // A profile that is not loaded yet counts as valid, so nobody is asked to verify an address
    // before the facts are known.
    return !me || !me->needsEmailValidation();
}

}  // namespace qx
