#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/storage/StorageManager.h"
#include "platform/display/TextField.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "platform/DeviceProfile.h"
#include "profile/screens/ProfileScreen.h"
#include "server/ProfileService.h"
#include "settings/SettingsController.h"
#include "settings/screens/SettingsScreen.h"
#include "support/TranslatedTextCheck.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/LanguageListPanel.h"
#include "welcome/SelectLocaleScreen.h"
#include "welcome/WelcomeScreen.h"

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
    // The daily party as the app keeps it; null before the parties came.
    static PartyPtr dailyParty() {
        for (const PartyPtr& party : PartyManager::installed()->partyService().getCachedParties())
            if (party->id().rfind("daily-", 0) == 0) return party;
        return nullptr;
    }
    // Whether the daily party's name and description begin so.
    static bool dailyPartyReads(const std::string& name, const std::string& description) {
        const PartyPtr party = dailyParty();
        return party && party->name().find(name) != std::string::npos &&
               party->description().rfind(description, 0) == 0;
    }
    static std::string dailyPartyTexts() {
        const PartyPtr party = dailyParty();
        return party ? party->name() + " / " + party->description() : std::string("no daily party");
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

// The server writes a party's name and description in the player's language: a change in the
// settings brings the parties again, in the new language.
TEST_F(LanguageChoiceFlowTest, ThePartiesComeAgainInTheLanguageChosenInTheSettings) {
    createAccount();
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    ASSERT_TRUE(until([] { return dailyPartyReads("Daily Party", "A day of "); })) << dailyPartyTexts();
    ASSERT_NO_FATAL_FAILURE(choose("de"));
    EXPECT_TRUE(until([] { return dailyPartyReads("Tagesparty", "Ein Tag voller "); })) << dailyPartyTexts();
}

// An account made in an app already set to Polish: the server learns the language at the
// sign-up, and the parties come in it.
TEST_F(LanguageChoiceFlowTest, AnAccountMadeInAnAppSetToPolishReadsItsPartiesInPolish) {
    // A server that sends new players through no onboarding.
    editServerState([](localserver::Json& state) { state["newPlayerFlags"] = localserver::Json::array(); });
    StorageManager(appStorage.path()).storeText("LocaleLanguage", "pl");
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signUpByEmail("pola@example.com"));
    const std::string id = ProfileService::me()->id().value_or("");
    EXPECT_TRUE(until([&] { return serverState()["players"][id].value("selectedLanguage", "") == "pl"; })) << heard();
    EXPECT_TRUE(until([] { return dailyPartyReads("Impreza: ", "Dzień piosenek "); })) << dailyPartyTexts();
}

// A new player's first start on a system set to a language: the variable that sets it, its POSIX
// locale name, the device profile, and the language the first screen speaks with its sign-in
// button's text.
struct SystemLanguageCase {
    const char* variable;
    const char* posix;
    const char* profile;
    const char* language;
    const char* signIn;
};
void PrintTo(const SystemLanguageCase& c, std::ostream* out) { *out << c.profile << " " << c.posix; }

class SystemLanguageFlowTest : public LocalServerFixture, public ::testing::WithParamInterface<SystemLanguageCase> {
protected:
    SystemLanguageFlowTest() : _device(GetParam().profile) {}
    DeviceProfileScope _device;
};

// The first screen is the welcome screen, in the system's language, or in English when the game
// does not ship that language; nothing of another table shows.
TEST_P(SystemLanguageFlowTest, ANewPlayerStartsInTheSystemsLanguage) {
    const SystemLanguageCase& c = GetParam();
    setenv(c.variable, c.posix, 1);
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(until([&] { return current<WelcomeScreen>() != nullptr; })) << currentScreenName();
    run(1500);
    screenshot("system-language-" + std::string(c.profile) + "-" + c.language);
    EXPECT_EQ(TranslationManager::instance().getCurrentLocale(), c.language);
    const auto signIn = std::dynamic_pointer_cast<TextField>(onScreen("emailLoginButton.textfield"));
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->text(), c.signIn);
    const std::string other = std::string(c.language) == "en" ? "de" : "en";
    for (const std::string& fault : TranslatedTextCheck(c.language, other).faults(*stage))
        ADD_FAILURE() << fault;
}

std::vector<SystemLanguageCase> systemLanguageCases() {
    const SystemLanguageCase languages[] = {
        {"LANG", "de_DE.UTF-8", "", "de", "Anmelden"},
        {"LC_ALL", "ru_RU.UTF-8", "", "ru", "Войти"},
        {"LC_MESSAGES", "tr_TR.UTF-8", "", "tr", "Giriş yap"},
        {"LANG", "pl_PL.UTF-8", "", "pl", "Zaloguj się"},
        // Swedish and Japanese are not among the game's languages.
        {"LANG", "sv_SE.UTF-8", "", "en", "Sign in"},
        {"LC_ALL", "ja_JP.UTF-8", "", "en", "Sign in"},
    };
    std::vector<SystemLanguageCase> cases;
    for (const char* profile : {"android", "iphone-notch"})
        for (SystemLanguageCase c : languages) {
            c.profile = profile;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndDevices, SystemLanguageFlowTest, ::testing::ValuesIn(systemLanguageCases()),
                         [](const auto& info) {
                             std::string name = std::string(info.param.profile) + "_" + info.param.posix;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace qx::test
