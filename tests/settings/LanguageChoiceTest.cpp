/*
 * Opens the language screen through the settings controller, clicks a row as a player would, and
 * compares the stored code, the visible header and the requests sent. The UI helpers are shared
 * static state, so the fixture sets them up before it creates the screen manager and detaches the
 * sound fake at the end. A screen must finish its transition before a row is clicked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/TextCase.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "settings/SettingsController.h"
#include "support/FakeSoundManager.h"
#include "support/SessionFixture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/LanguageListPanel.h"
#include "welcome/LegalTermsScreen.h"
#include "welcome/SelectLocaleScreen.h"

namespace qx {
namespace {

// The language screen over the real settings controller and translation service: a choice is
// stored on the device, switches the texts and reaches the server only for a signed-in player.
class LanguageChoiceTest : public test::SessionFixture {
protected:
    // The stored language is set before the translations are initialised, so the tests start from
    // English whatever the device would suggest. The screen manager comes last, when stage, size,
    // scale and sound are in place.
    LanguageChoiceTest() {
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = UIUtils::widthScaleRatio = UIUtils::heightScaleRatio = 1;
        UIUtils::setSoundManager(&sounds);
        SettingsController::instance();
        fakes.storage->storeText(SettingsController::LOCALE_LANGUAGE_KEY, "en");
        TranslationManager::instance().init();
        manager = std::make_unique<ScreenManager>(stage);
    }
    // The sound fake is a member and dies right after this body, so the static pointer to it is
    // cleared here. The screens go first, while that pointer is still valid.
    ~LanguageChoiceTest() override {
        manager.reset();
        UIUtils::setSoundManager(nullptr);
    }

    std::shared_ptr<SelectLocaleScreen> openFromSettings() {
        SettingsController::instance().showSelectLocaleScreen();
        auto screen = std::dynamic_pointer_cast<SelectLocaleScreen>(manager->getCurrentScreen());
        EXPECT_TRUE(screen);
        // Runs at most 200 steps of 17 ms, 3.4 s of loop time, so a transition that never ends
        // fails the test instead of hanging it. The check on screen covers a failed cast, which
        // the EXPECT above reports without returning.
        for (int i = 0; screen && i < 200 && !screen->screenTransitionComplete(); ++i) loop().advance(17);
        return screen;
    }
    // Rows carry no code of their own here: row i belongs to entry i of SUPPORTED_LOCALE, so both
    // must keep the same order. An unknown code clicks nothing, which shows only in the caller's
    // checks.
    static void choose(const SelectLocaleScreen& screen, const std::string& code) {
        for (std::size_t i = 0; i < screen.rows().size(); ++i)
            if (TranslationManager::SUPPORTED_LOCALE[i] == code)
                screen.rows()[i]->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    test::FakeSoundManager sounds;
    std::unique_ptr<ScreenManager> manager;
};

TEST_F(LanguageChoiceTest, ASignedOutChoiceIsStoredAndSwitchesTheTextsWithoutARequest) {
    auto screen = openFromSettings();
    ASSERT_TRUE(screen);
    // Copied before the click, because the same header object changes its text in place.
    const std::string englishHeader = screen->header()->headerText()->text();
    choose(*screen, "de");
    EXPECT_EQ(fakes.storage->loadText("LocaleLanguage"), "de");
    EXPECT_EQ(TranslationManager::instance().getCurrentLocale(), "de");
    EXPECT_EQ(screen->header()->headerText()->text(),
              TextCase::toUpper(TranslationManager::instance().getText("LOCALE_HEADER")));
    // Guards the comparison above, which would also hold if the translation had stayed English.
    EXPECT_NE(screen->header()->headerText()->text(), englishHeader);
    EXPECT_EQ(requestsTo("api/v3/me/settings/update"), 0);
}

TEST_F(LanguageChoiceTest, ASignedInChoiceIsAlsoSentWithThePlayersId) {
    proxy().updateUser(Value::object({{"id", ME}, {"login", "sam"}}));
    // The sign-in told the server the app's language, which its record did not name.
    EXPECT_EQ(fieldOf("api/v3/me/settings/update", "selectedLanguage"), SettingsController::language());
    // Forgets the update sent by the sign-in, so the count of 1 below belongs to the choice alone.
    http.sent.clear();
    auto screen = openFromSettings();
    ASSERT_TRUE(screen);
    choose(*screen, "pl");
    EXPECT_EQ(fakes.storage->loadText("LocaleLanguage"), "pl");
    EXPECT_EQ(proxy().currentUser()->selectedLanguage(), "pl");
    EXPECT_EQ(requestsTo("api/v3/me/settings/update"), 1);
}

TEST_F(LanguageChoiceTest, TheSettingsControllerOpensTheLegalTermsScreenKeepingTheHistory) {
    // A plain sprite is enough to give the manager a screen to leave; the history size of 1 then
    // shows that opening the legal terms did not empty it.
    auto first = std::make_shared<Sprite>();
    manager->setCurrentScreen(first, false, 0);
    SettingsController::instance().showLegalTermsScreen();
    EXPECT_TRUE(std::dynamic_pointer_cast<LegalTermsScreen>(manager->getCurrentScreen()));
    EXPECT_EQ(manager->historySize(), 1u);
}

}  // namespace
}  // namespace qx
