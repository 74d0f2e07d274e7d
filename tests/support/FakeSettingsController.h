#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/Signal.h"
#include "ui/ISettingsController.h"

namespace qx::test {

// A language signal that tests dispatch by hand, the opponent-answer setting, and a record of
// the other calls: a written language is kept and dispatched, refreshMeAndReminders hands out
// a future the test settles, updatePassword keeps the password and its callback.
class FakeSettingsController : public ISettingsController {
public:
    ~FakeSettingsController() override;
    Signal<std::string>& updatedLanguage() override { return language; }
    std::string getLanguage() override { return languageSetting; }
    void setLanguage(const std::string& value) override {
        languageSetting = value;
        writtenLanguages.push_back(value);
        language.dispatch(value);
    }
    bool getShouldShowOpponentAnswer() override { return showOpponentAnswer; }
    FuturePtr refreshMeAndReminders() override {
        ++refreshCount;
        refreshFuture = std::make_shared<TriggerFuture>();
        return refreshFuture;
    }
    void updatePassword(const std::string& password, std::function<void()> onSuccess = {}) override {
        passwords.push_back(password);
        passwordSuccess = std::move(onSuccess);
    }
    void showLegalTermsScreen() override { shown.push_back("LegalTermsScreen"); }
    void showEmailUsernameInputScreen() override { shown.push_back("EmailUsernameInputScreen"); }
    void showSelectLocaleScreen() override { shown.push_back("SelectLocaleScreen"); }
    void showSettingsScreen() override { shown.push_back("SettingsScreen"); }

    bool hasUserValidEmail() override { return validEmail; }
    // The categories off, without the exceptions.
    std::vector<std::string> disabledCategories;
    std::vector<std::string> getDisabledNotifCategories(const std::vector<std::string>& exceptions = {}) override {
        std::vector<std::string> out;
        for (const auto& c : disabledCategories)
            if (std::find(exceptions.begin(), exceptions.end(), c) == exceptions.end()) out.push_back(c);
        return out;
    }
    // Every settings object saved; its "disabledNotifCategories" become the categories off.
    std::vector<Value> savedSettings;
    void setShouldSaveAdvanceSettingsOnServer(const Value& data, std::function<void()> callback = {}) override {
        savedSettings.push_back(data);
        if (const Value::List* list = data.get("disabledNotifCategories").asList()) {
            disabledCategories.clear();
            for (const Value& c : *list) disabledCategories.push_back(c.toText());
        }
        if (callback) callback();
    }
    bool validEmail = true;
    bool showOpponentAnswer = true;
    Signal<std::string> language;
    std::string languageSetting = "en";
    std::vector<std::string> writtenLanguages;
    int refreshCount = 0;
    TriggerFuturePtr refreshFuture;
    std::vector<std::string> passwords;
    std::function<void()> passwordSuccess;
    std::vector<std::string> shown;
};

}  // namespace qx::test
