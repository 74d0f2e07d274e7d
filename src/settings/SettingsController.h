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
// for a signed-in player, on the server), the local opponent-answer setting, the password
// change, the refresh of the own profile with the e-mail reminders, and the way to the
// settings screens. One per process; it installs itself for the toolkit while it lives.
class SettingsController final : public AbstractController, public ISettingsController {
public:
    // The local storage key of the chosen language.
    static constexpr const char* LOCALE_LANGUAGE_KEY = "LocaleLanguage";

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
    bool getShouldShowOpponentAnswer() override;

    FuturePtr refreshMeAndReminders() override;
    void updatePassword(const std::string& password, std::function<void()> onSuccess = {}) override;

    void showLegalTermsScreen() override;
    void showEmailUsernameInputScreen() override;
    bool hasUserValidEmail() override;
    void showSelectLocaleScreen() override;
    std::vector<std::string> getDisabledNotifCategories(const std::vector<std::string>& exceptions = {}) override;
    void setShouldSaveAdvanceSettingsOnServer(const Value& data, std::function<void()> callback = {}) override;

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
    Signal<std::string> _updatedLanguage;
    Lifetime _lifetime;
};

}  // namespace qx
