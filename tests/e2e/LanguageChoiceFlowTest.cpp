#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/TextField.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "profile/screens/ProfileScreen.h"
#include "settings/SettingsController.h"
#include "settings/screens/SettingsScreen.h"
#include "support/TranslatedTextCheck.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/LanguageListPanel.h"
#include "welcome/SelectLocaleScreen.h"

namespace qx::test {
namespace {

const std::vector<std::string> LANGUAGE_CHOICE_NAMES = {"ann"};

// The language chosen as a player chooses it (the profile, its settings, the language row, a
// language), the app against the local server.
class LanguageChoiceFlowTest : public LocalServerFixture {
protected:
    // From home: the profile (the player's picture on the top bar), its settings button, the
    // language row, the row of code, then back the way it came to home.
    void choose(const std::string& code) {
        // The player's picture at the right of home's top bar opens the profile.
        ASSERT_TRUE(pressOn(onScreen("settingsIcon")));
        ASSERT_TRUE(until([&] {
            auto profile = current<ProfileScreen>();
            return profile && !profile->isLoading();
        })) << currentScreenName();
        run(500);
        ASSERT_TRUE(press(onScreen("settingsButton")));
        ASSERT_TRUE(until([&] { return current<SettingsScreen>() != nullptr; })) << currentScreenName();
        run(500);
        ASSERT_TRUE(press(onScreen("content.view.languageBtn")));
        std::shared_ptr<SelectLocaleScreen> list;
        ASSERT_TRUE(until([&] {
            list = current<SelectLocaleScreen>();
            return list && list->screenTransitionComplete() && !list->rows().empty();
        })) << currentScreenName();
        run(500);
        std::shared_ptr<LanguageListPanel> row;
        for (const auto& r : list->rows())
            if (r->localeCode == code) row = r;
        ASSERT_TRUE(row) << code;
        ASSERT_TRUE(press(row));
        ASSERT_TRUE(until([&] { return TranslationManager::instance().getCurrentLocale() == code; }));
        run(500);
        ASSERT_TRUE(press(list->header()->backButton()));
        ASSERT_TRUE(until([&] { return current<SettingsScreen>() != nullptr; })) << currentScreenName();
        run(500);
        ASSERT_TRUE(press(onScreen("backButton")));
        ASSERT_TRUE(until([&] { return current<ProfileScreen>() != nullptr; })) << currentScreenName();
        run(500);
        ASSERT_TRUE(press(onScreen("backButton")));
        ASSERT_TRUE(arriveHome()) << currentScreenName();
        run(1500);
    }
    // The texts home shows that belong to the other language.
    std::string leftIn(const std::string& language, const std::string& other) const {
        std::string all;
        for (const std::string& fault : TranslatedTextCheck(language, other).faults(*stage, LANGUAGE_CHOICE_NAMES))
            all += fault + "\n";
        return all;
    }
};

TEST_F(LanguageChoiceFlowTest, HomeSpeaksTheChosenLanguageAndNothingOfTheLastOneStays) {
    const std::string id = createAccount();
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    run(1000);
    const auto facebookRow = [] {
        const auto field = std::dynamic_pointer_cast<TextField>(onScreen("facebookConnect"));
        return field ? field->text() : std::string("<none>");
    };
    EXPECT_EQ(facebookRow(), TranslationManager::instance().getText("CONNECT_WITH_FB"));

    ASSERT_NO_FATAL_FAILURE(choose("de"));
    EXPECT_EQ(facebookRow(), "Mit Facebook verbinden");
    EXPECT_EQ(leftIn("de", "en"), "");
    ASSERT_TRUE(until([&] { return serverState()["players"][id].value("selectedLanguage", "") == "de"; })) << heard();
    screenshot("language-home-de");

    ASSERT_NO_FATAL_FAILURE(choose("en"));
    EXPECT_EQ(facebookRow(), "Connect with Facebook");
    EXPECT_EQ(leftIn("en", "de"), "");
    screenshot("language-home-en");
}

}  // namespace
}  // namespace qx::test
