/*
 * Checks the language screen: its rows and their order, the mark on the current language, what a
 * tap changes, and how the list scrolls and is placed. A tap on an unmarked row writes its code to
 * the settings fake, whose listener switches the fake translations; the screen then rebuilds its
 * rows and sets its title again. Rows have to be fetched anew after each choice for that reason.
 * The list does not exist until the entering transition has finished, so most tests go through
 * open(), which waits for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/TextCase.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "support/FakeSettingsController.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "welcome/LanguageListPanel.h"
#include "welcome/SelectLocaleScreen.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;

// The language screen as the screen manager shows it, over a settings fake whose written
// language switches the fake translations (as the translation service follows the setting).
class SelectLocaleScreenTest : public test::WelcomeFixture {
protected:
    SelectLocaleScreenTest() {
        UIUtils::setTranslationManager(&casing);
        FontManager::setTranslationManager(&casing);
        UIUtils::setSettingsController(&settings);
        translations.texts["LOCALE_HEADER"] = "Language";
        // Stands in for the translation service: writing "de" changes the locale and the title
        // text in one go, so the screen finds both in place when it refreshes. Codes other than
        // "de" get the English title.
        settings.language.add([this](const std::string& code) {
            translations.locale = code;
            translations.texts["LOCALE_HEADER"] = code == "de" ? "Sprache" : "Language";
        });
    }
    ~SelectLocaleScreenTest() override { UIUtils::setSettingsController(nullptr); }

    // The fake translations, upper-cased on request as the translation service does.
    class CasingTranslations : public test::FakeTranslationManager {
    public:
        // Texts and locale are read from the fixture's table at each call, so a test that changes
        // that table is seen here at once. The texts this class inherits are not used.
        explicit CasingTranslations(test::FakeTranslationManager& table) : _table(table) {}
        std::string getText(const std::string& key, const Value& values = {}) override { return _table.getText(key, values); }
        std::string getCurrentLocale() override { return _table.getCurrentLocale(); }
        // The two unnamed flags are ignored. Upper-casing comes before formatting, so the field
        // receives the finished text: "Sprache" is set as "SPRACHE".
        void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {},
                     bool = true, bool = true, bool toUpperCase = false, bool useHtmlText = false) override {
            const std::string text = getText(key, values);
            FontManager::setFormatedText(field, toUpperCase ? TextCase::toUpper(text) : text, useHtmlText);
        }

    private:
        test::FakeTranslationManager& _table;
    };
    // The table belongs to the base fixture, which is built before this member, so the reference
    // is valid from the start.
    CasingTranslations casing{translations};

    // Shows the screen and runs the push transition to its end.
    std::shared_ptr<SelectLocaleScreen> open() {
        auto screen = std::dynamic_pointer_cast<SelectLocaleScreen>(manager->showSelectLocaleScreen());
        EXPECT_TRUE(screen);
        if (screen) { EXPECT_TRUE(runFramesUntil([&] { return screen->screenTransitionComplete(); })); }
        return screen;
    }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // Finds a row by its place in the supported list, since the marked row has an empty code and
    // could not be found by it. An unknown code gives null, which tap() reports.
    static std::shared_ptr<LanguageListPanel> rowOf(const SelectLocaleScreen& screen, const std::string& code) {
        for (std::size_t i = 0; i < screen.rows().size(); ++i)
            if (TranslationManager::SUPPORTED_LOCALE[i] == code) return screen.rows()[i];
        return nullptr;
    }
    // Joins the names of the marked rows, so a comparison with one name also proves that there is
    // just one mark: two marks would give "DeutschEnglish", none an empty string.
    static std::string markedName(const SelectLocaleScreen& screen) {
        std::string marked;
        for (const auto& row : screen.rows())
            if (row->currentFrame() == LanguageListPanel::FRAME_CURRENT) marked += row->textfield()->text();
        return marked;
    }

    test::FakeSettingsController settings;
};

TEST_F(SelectLocaleScreenTest, TheListIsBuiltAfterTheTransitionInTheSupportedOrderWithTheCurrentLanguageMarked) {
    // The screen is shown without open() because the empty list before the end of the transition
    // is part of the check.
    auto screen = std::dynamic_pointer_cast<SelectLocaleScreen>(manager->showSelectLocaleScreen());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->rows().empty()) << "no list before the entering transition has finished";
    ASSERT_TRUE(runFramesUntil([&] { return screen->screenTransitionComplete(); }));
    EXPECT_EQ(screen->getTrackingName(), "SelectLocaleScreen");
    EXPECT_EQ(screen->header()->headerText()->text(), "LANGUAGE");

    // The order is that of the supported locales. The Russian name contains combining accents
    // (U+0301), which must be present for the texts to be equal.
    const Texts names = {"Deutsch",    "English",          "Español", "Français", "Italiano",
                         "Português",  "Nederlands",       "Türkçe",  "Bahasa Indonesia",
                         "한국말",     "ру\u0301сский язы\u0301к", "繁體字", "Język polski"};
    ASSERT_EQ(screen->rows().size(), 13u);
    double y = 0;
    for (std::size_t i = 0; i < 13; ++i) {
        const auto& row = screen->rows()[i];
        EXPECT_EQ(row->textfield()->text(), names[i]);
        EXPECT_DOUBLE_EQ(row->y(), y) << names[i];
        // Each row has to start where the one above ends, without a gap.
        y += row->height();
        const bool current = TranslationManager::SUPPORTED_LOCALE[i] == "en";
        EXPECT_EQ(row->currentFrame(), current ? 2 : 1) << names[i];
        EXPECT_EQ(row->textfield()->textColor(), current ? 0x20D48Eu : 0x323232u) << names[i];
        // The marked row carries no code, which is how a tap on it comes to change nothing.
        EXPECT_EQ(row->localeCode, current ? "" : TranslationManager::SUPPORTED_LOCALE[i]);
        EXPECT_FALSE(row->mouseChildren());
    }
    EXPECT_EQ(screen->selectedLocale(), "en");
}

TEST_F(SelectLocaleScreenTest, TappingTheMarkedRowDoesNothing) {
    auto screen = open();
    ASSERT_TRUE(screen);
    sounds.played.clear();
    tap(rowOf(*screen, "en"));
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_TRUE(settings.writtenLanguages.empty());
    EXPECT_EQ(markedName(*screen), "English");
}

TEST_F(SelectLocaleScreenTest, AChoiceAppliesTheLanguageMarksItsRowAndRetitlesTheHeader) {
    auto screen = open();
    ASSERT_TRUE(screen);
    sounds.played.clear();
    // The click has its whole effect within this call: the code is written, the listener switches
    // the texts, the rows are rebuilt and the title is set again.
    tap(rowOf(*screen, "de"));
    EXPECT_EQ(sounds.played, Texts{"SoundButtonClick"});
    EXPECT_EQ(settings.writtenLanguages, Texts{"de"});
    EXPECT_EQ(screen->selectedLocale(), "de");
    ASSERT_EQ(screen->rows().size(), 13u) << "the list is rebuilt, not added to";
    EXPECT_EQ(markedName(*screen), "Deutsch");
    // The row that lost its mark has its code back and can be chosen again, as the second choice
    // below does.
    EXPECT_EQ(rowOf(*screen, "en")->localeCode, "en");
    EXPECT_EQ(screen->header()->headerText()->text(), "SPRACHE");
    // The language names stay as they are in every language.
    EXPECT_EQ(rowOf(*screen, "fr")->textfield()->text(), "Français");
    // A second choice goes back.
    tap(rowOf(*screen, "en"));
    EXPECT_EQ(settings.writtenLanguages, (Texts{"de", "en"}));
    EXPECT_EQ(screen->header()->headerText()->text(), "LANGUAGE");
}

TEST_F(SelectLocaleScreenTest, AnUnsupportedDeviceLanguageShowsEnglishMarked) {
    // The texts fall back to English for a language the app does not carry.
    settings.languageSetting = "sv";
    // The real translation manager replaces the fake here, because the fallback from "sv" to
    // English is its work. The setting has to be changed before init() runs.
    UIUtils::setTranslationManager(&TranslationManager::instance());
    TranslationManager::instance().init();
    ASSERT_EQ(TranslationManager::instance().getCurrentLocale(), "en");
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(markedName(*screen), "English");
    UIUtils::setTranslationManager(&casing);
}

TEST_F(SelectLocaleScreenTest, TheListScrollsOneRowPastItsLastRowAndOnlyVertically) {
    auto screen = open();
    ASSERT_TRUE(screen && screen->scroll());
    const double rowHeight = screen->rows().front()->height();
    const auto area = screen->scroll()->contentRect();
    ASSERT_TRUE(area);
    // The 13 rows, one empty row and one unit more: rows 90 high would give 14 * 90 + 1 = 1261.
    EXPECT_DOUBLE_EQ(area->height, 14 * rowHeight + 1);
    EXPECT_FALSE(screen->scroll()->horizontalScrollingEnabled());
    // A choice keeps the same controller.
    auto controller = screen->scroll();
    tap(rowOf(*screen, "it"));
    EXPECT_EQ(screen->scroll(), controller);
    EXPECT_DOUBLE_EQ(screen->scroll()->contentRect()->height, 14 * rowHeight + 1);
}

// The current language's row shows when the screen opens, late languages' rows too; a row that
// shows already leaves the list at its top.
TEST_F(SelectLocaleScreenTest, TheListOpensWithTheCurrentLanguagesRowInView) {
    // A lower stage, so that the list does not fit and late rows need scrolling; the ASSERT on the
    // window's height below guards this.
    UIUtils::setStageHeight(700);
    for (const char* code : {"de", "en", "ko", "ru", "zh", "pl"}) {
        SCOPED_TRACE(code);
        translations.locale = code;
        // A new manager for each language, so that no screen from the pass before lies under the
        // new one. The locale is set first, since the screen marks and scrolls to its row when it
        // opens.
        manager = std::make_unique<ScreenManager>(stage);
        auto screen = open();
        ASSERT_TRUE(screen && screen->scroll() && screen->scroll()->scrollRect());
        const Rectangle window = *screen->scroll()->scrollRect();
        const double rowHeight = screen->rows().front()->height();
        ASSERT_LT(window.height, 12 * rowHeight) << "the fixture's stage shows the whole list";
        const auto row = rowOf(*screen, code);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->currentFrame(), LanguageListPanel::FRAME_CURRENT);
        // The whole row has to lie between the window's top and bottom, in the list's own
        // coordinates.
        EXPECT_GE(row->y(), window.y);
        EXPECT_LE(row->y() + row->height(), window.y + window.height);
        // The window starts at a multiple of the row height. With rows 90 high and a window of
        // 560, the row at 1080 ends at 1170 and needs a start of at least 610, so the list opens
        // at 630.
        EXPECT_NEAR(std::fmod(window.y, rowHeight), 0, 1e-6) << "no row cut at the window's top";
        // A row that ends within the first window height is visible without scrolling, so the list
        // has to stay at 0.
        if (row->y() + row->height() <= window.height) {
            EXPECT_DOUBLE_EQ(window.y, 0);
        }
        // Never past the end the list scrolls to.
        const auto area = screen->scroll()->contentRect();
        ASSERT_TRUE(area);
        EXPECT_LE(window.y + window.height, area->y + area->height + 0.5);
    }
}

TEST_F(SelectLocaleScreenTest, OnATabletTheListIsCentredByItsFirstRow) {
    DeviceProfileScope tablet("ipad");
    UIUtils::setStageWidth(1000);
    auto screen = open();
    ASSERT_TRUE(screen);
    // The width of the first row decides the place, not that of the whole content: a row 640 wide
    // would put the list at 180.
    EXPECT_NEAR(screen->content()->x(), (1000 - screen->rows().front()->width()) / 2, 0.5);
}

}  // namespace
}  // namespace qx
