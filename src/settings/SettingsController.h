#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/AbstractController.h"
#include "ui/ISettingsController.h"

namespace qx {

// The player's settings: the app language (stored on the device under "LocaleLanguage" and,
// for a signed-in player, on the server), the game settings kept on the player record and in
// user flags, the privacy and notification settings saved on the server, the password change,
// the blocked players, the account deletion and the way to the settings screens. One per
// process; it installs itself for the toolkit while it lives.
class SettingsController final : public AbstractController, public ISettingsController {
public:
    // The local storage key of the chosen language.
    static constexpr const char* LOCALE_LANGUAGE_KEY = "LocaleLanguage";
    // The user flag behind the weekly-matchup setting.
    static constexpr const char* WEEKLY_MATCHUP_FLAG = "shouldShowWeeklyMatchup";
    // The user flag behind the quiz preloading setting.
    static constexpr const char* QUIZ_PRELOADING_FLAG = "quizPreloadingEnabled";

    static SettingsController& instance();
    static void resetInstance();

    // The stored language, else the device's language ("en", "de", "zh-TW", ...).
    static std::string language();
    // Stores the language, dispatches updatedLanguage with it and, when a player record exists,
    // sets its selectedLanguage and posts it to "api/v3/me/settings/update".
    static void language(const std::string& value);

    Signal<std::string>& updatedLanguage() override { return _updatedLanguage; }
    std::string getLanguage() override { return language(); }
    void setLanguage(const std::string& value) override { language(value); }

    // --- Screens
    void showSettingsScreen() override;
    // Needs the own profile; with fewer than two addresses and a pending reminder the profile
    // and reminders are refreshed first.
    void showAccountSettingsScreen();
    void showLegalTermsScreen() override;
    void showEmailUsernameInputScreen() override;
    void showSelectLocaleScreen() override;
    void showSelectPlaylistRegionScreen();
    void showNotificationsSettings();
    void showGameSettings();
    // With the future of the first page of blocked players, asked for here.
    void showPrivacySettings();
    void showBlockedUsers(const FuturePtr& blockedFuture) override;

    // --- Game settings
    void saveSoundsFX(bool value);
    void setShouldShowOpponentAnswer(bool value);
    bool getShouldShowOpponentAnswer() override;
    void setQuizPreloadingEnabled(bool value);
    // Re-sorts and installs the challenge list when the order changes.
    void setShowRecentPvpFirst(bool value);
    // Writes the weekly-matchup flag from data's "shouldShowWeeklyMatchup" when it differs.
    void setShouldSaveAdvanceSettingsAsFlags(const Value& data);

    // --- Server settings
    std::vector<std::string> getDisabledNotifCategories(const std::vector<std::string>& exceptions = {}) override;
    // Applies data to the local settings and, when anything changed (or legacy switches are in
    // force), posts it behind the loading screen; callback runs once the server has taken it,
    // or at once when nothing was sent. A save that fails puts the previous values back.
    void setShouldSaveAdvanceSettingsOnServer(const Value& data, std::function<void()> callback = {}) override;

    // --- Account
    FuturePtr refreshMeAndReminders() override;
    void updatePassword(const std::string& password, std::function<void()> onSuccess = {}) override;
    bool hasUserValidEmail() override;
    FuturePtr fetchBlockedUsers(int startIndex = 0) override;
    // Two confirmations, the server's deletion, the notice, then the logout with the deleted
    // mark; any refusal or failure ends it.
    static void DELETE_ACCOUNT();

    // The player's context (username, device, version, ids, VIP and buyer marks, language)
    // signed with the support key: the Base64 text of {"data", "sig"} that help-centre links
    // carry after "?data=". Built afresh on each call.
    static std::string generateHashForZendesk();
    // The context object that generateHashForZendesk signs.
    static Value supportContext();

    ~SettingsController() override;
    SettingsController(const SettingsController&) = delete;
    SettingsController& operator=(const SettingsController&) = delete;

private:
    struct Token {
        explicit Token() = default;
    };

public:
    explicit SettingsController(Token);

private:
    // Runs the language reconciliation at the next player data, once.
    void armLanguageReconciliation();
    void reconcileLanguage();
    // Sends the player's language to the server; when that changes the language of the
    // server's texts, CurrentLanguage::savedOnServer once the server holds it.
    static void sendLanguage(const std::string& userId, const std::string& value, bool serverTextsChange);
    // The language of the server's texts for a player whose record names none.
    static constexpr const char* SERVER_DEFAULT_LANGUAGE = "en";

    Signal<std::string> _updatedLanguage;
    Lifetime _lifetime;
    Lifetime _reconcileLife;
};

}  // namespace qx
