/*
 * Drives the TranslationManager singleton through its public calls, first on the default
 * translation documents and then on small ones written to a temporary folder. A fake settings
 * controller supplies the language, which has to be set before init() because init() picks the
 * table from it. The manager is process-wide state, so tests that walk through several languages
 * reset the instance before each start. Fallbacks are checked twice, by the text returned and by
 * the warning found in the captured console lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/util/Translations.h"
#include "platform/FileSystem.h"
#include "platform/display/TextField.h"
#include "platform/text/TextLanguage.h"
#include "core/log/Logger.h"
#include "support/CoreFixture.h"
#include "support/FakeSettingsController.h"
#include "support/TempDirectory.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

class TranslationManagerTest : public test::CoreFixture {
protected:
    // The fake controller is installed before any test body runs, because init() finds the
    // language through UIUtils. Only the address of the member is handed over.
    TranslationManagerTest() {
        Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
        UIUtils::setSettingsController(&settings);
    }

    // The setting is written before init(), which chooses the table from it. The instance is not
    // reset here: a test that starts more than one language calls resetInstance() first and then
    // uses the newly returned reference.
    TranslationManager& start(const std::string& language) {
        settings.languageSetting = language;
        auto& translations = TranslationManager::instance();
        translations.init();
        return translations;
    }
    // Searches for a substring in every line captured so far, so it shows that a message was
    // logged, not how often or by which call. Pass text that names the key, or an earlier lookup
    // may satisfy the check.
    bool warned(const std::string& text) const {
        for (const auto& line : console)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    test::FakeSettingsController settings;
};

TEST_F(TranslationManagerTest, LanguageSettingChoosesTheTable) {
    struct Case {
        std::string setting, locale, halvex, yes;
    };
    // The setting, the table's locale and the halvex locale are three separate codes. "zh-TW" and
    // "zh-CN" both load "zh" and report "zh-CN"; "pt" reports "pt-BR", yet "pt-BR" as a setting is
    // not recognised and ends in English, as do "ja" and an empty setting.
    const Case cases[] = {
        {"zh-TW", "zh", "zh-CN", "是"},  {"zh-CN", "zh", "zh-CN", "是"}, {"pt", "pt", "pt-BR", "Sim"},
        {"pt-BR", "en", "en-US", "Yes"}, {"ja", "en", "en-US", "Yes"},  {"", "en", "en-US", "Yes"},
        {"ru", "ru", "ru-RU", "Да"},
    };
    for (const Case& c : cases) {
        // A fresh instance per case keeps a locale or table left by the previous one from making a
        // fallback to English pass or fail by accident.
        TranslationManager::resetInstance();
        auto& translations = start(c.setting);
        EXPECT_EQ(translations.getCurrentLocale(), c.locale) << c.setting;
        EXPECT_EQ(translations.getCurrentHalvexLocale(), c.halvex) << c.setting;
        EXPECT_EQ(translations.getText("YES_BTN"), c.yes) << c.setting;
    }
    EXPECT_EQ(TranslationManager::getLocaleName("zh"), "繁體字");
}

TEST_F(TranslationManagerTest, InitInstallsItselfForCoreAndToolkit) {
    // Before init() there is no current locale at all, not even the English default.
    EXPECT_FALSE(TranslationManager::instance().currentLocale());
    auto& translations = start("de");
    // Goes through the core Translations facade instead of the manager, which proves that init()
    // registered the manager as its provider.
    EXPECT_EQ(Translations::getText("NB_DAYS", Value::object({{"nb", 3}})), "3 Tage");
    EXPECT_EQ(UIUtils::translationManager(), &translations);

    // A language change arrives as a signal carrying the new code. The manager reloads on it
    // without a second init(), and the facade gives the new language at once.
    settings.language.dispatch("fr");
    EXPECT_EQ(translations.getCurrentLocale(), "fr");
    EXPECT_EQ(Translations::getText("NO_BTN"), "Non");

    // Resetting has to withdraw the manager from both places where init() put it, otherwise core
    // and toolkit would keep pointing at the old instance. With no provider the facade answers
    // with the key itself.
    TranslationManager::resetInstance();
    EXPECT_EQ(Translations::provider(), nullptr);
    EXPECT_EQ(UIUtils::translationManager(), nullptr);
    EXPECT_EQ(Translations::getText("NO_BTN"), "NO_BTN");
}

// Documents written to a temporary folder stand in for the shipped ones.
class TranslationTablesTest : public TranslationManagerTest {
protected:
    // The file name matters: the manager looks for the locale code plus ".xml" in its directory,
    // so "fr" must become translations/fr.xml.
    void write(const std::string& code, const std::string& entries) {
        FileSystem::writeFileAtomic(folder.path() + "/translations/" + code + ".xml",
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<entries>" + entries + "</entries>\n");
    }
    // Nothing is escaped here, so markup in a text has to be passed as entities, as in
    // "&lt;b&gt;"; a raw tag would become a child element of the translation.
    static std::string entry(const std::string& key, const std::string& text) {
        return "<entry><key>" + key + "</key><translation>" + text + "</translation></entry>";
    }
    test::TempDirectory folder;
};

TEST_F(TranslationTablesTest, ReadsEntriesTrimmedLaterOnesWinEmptyOnesCountAsNone) {
    // Key A appears three times: "deux" replaces "un", and the empty third entry is ignored
    // instead of erasing it. B has no translation element and yields no entry. C shows that
    // entities are decoded by the reader.
    write("fr", entry("GO_BTN", "  Allez\n ") + entry("A", "un") + entry("A", "deux") + entry("A", "") +
                    "<entry><key>B</key></entry>" + entry("C", "&lt;b&gt;{name}&lt;/b&gt;"));
    auto table = TranslationManager::readDocument(folder.path() + "/translations/fr.xml");
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, (TranslationManager::Table{{"GO_BTN", "Allez"}, {"A", "deux"}, {"C", "<b>{name}</b>"}}));

    // Malformed XML, a wrong root element and an absent file all give an empty optional, not an
    // empty table, so a caller can tell a failed read from a document without entries.
    FileSystem::writeFileAtomic(folder.path() + "/broken.xml", "<entries><entry>");
    FileSystem::writeFileAtomic(folder.path() + "/other.xml", "<?xml version=\"1.0\"?><texts/>");
    EXPECT_FALSE(TranslationManager::readDocument(folder.path() + "/broken.xml"));
    EXPECT_FALSE(TranslationManager::readDocument(folder.path() + "/other.xml"));
    EXPECT_FALSE(TranslationManager::readDocument(folder.path() + "/missing.xml"));
}

TEST_F(TranslationTablesTest, EmptyFrenchEntryShowsEnglishAndAMissingKeyItself) {
    write("en", entry("GO_BTN", "Go") + entry("YES_BTN", "Yes"));
    write("fr", entry("GO_BTN", "") + entry("YES_BTN", "Oui"));
    auto& translations = TranslationManager::instance();
    // The directory has to be set before init(), which reads the documents. English is needed
    // beside French because it is the table that lookups fall back to.
    translations.setDirectory(folder.path() + "/translations");
    settings.languageSetting = "fr";
    translations.init();

    EXPECT_EQ(translations.getText("YES_BTN"), "Oui");
    // The empty French entry counts as none, so the lookup goes on to English and logs the first
    // kind of warning. Missing_Key is in neither table, so it passes both steps and comes back as
    // its own text with the second kind.
    EXPECT_EQ(translations.getText("GO_BTN"), "Go");
    EXPECT_TRUE(warned("no entry for key: GO_BTN, locale: fr, looking up in the default locale"));
    EXPECT_EQ(translations.getText("Missing_Key"), "Missing_Key");
    EXPECT_TRUE(warned("no entry for key: Missing_Key, default locale: en, returning the key"));
}

TEST_F(TranslationTablesTest, AMissingDocumentLeavesKeys) {
    auto& translations = TranslationManager::instance();
    translations.setDirectory(folder.path() + "/nowhere");
    // Finding no documents does not stop init(): the locale still becomes "en", and each lookup
    // ends at the key.
    translations.init();
    EXPECT_EQ(translations.getCurrentLocale(), "en");
    EXPECT_EQ(translations.getText("YES_BTN"), "YES_BTN");
}

TEST_F(TranslationManagerTest, FillsEveryPlaceholderOccurrence) {
    auto& translations = start("en");
    // Placeholders are filled on the looked-up text; a key without entry is its own text.
    EXPECT_EQ(translations.getText("{max} of {max}", Value::object({{"max", 15}, {"other", 1}})), "15 of 15");
    // Without a value the placeholder stays in the text as written, and a partly filled text keeps
    // the rest: "{max} {min}" with only max = 2 gives "2 {min}". A value that no placeholder
    // names, such as "other" above, is ignored.
    EXPECT_EQ(translations.getText("{max} of {max}"), "{max} of {max}");
    EXPECT_EQ(translations.getText("{max} {min}", Value::object({{"max", 2}})), "2 {min}");
    EXPECT_EQ(translations.getText("VIP_DURATION_DAYS", Value::object({{"amount", 3}})), "3 days");
}

TEST_F(TranslationManagerTest, ABadgeCountReadsAsThatNumberOfBadgesInEveryLanguage) {
    // The badge detail and the reward texts pass a count, never a level; French and Portuguese
    // count 0 in the singular.
    struct Case {
        const char* setting;
        const char* text;
    };
    // Polish and Russian have a separate form for 2 to 4, but 0 takes the same form as 5 or 11,
    // hence "odznak" and "значков".
    const Case cases[] = {{"en", "0 badges"},  {"de", "0 Abzeichen"},  {"es", "0 insignias"}, {"fr", "0 badge"},
                          {"id", "0 lencana"}, {"it", "0 badge"},      {"ko", "배지 0개"},    {"nl", "0 badges"},
                          {"pl", "0 odznak"},  {"pt", "0 emblema"},   {"ru", "0 значков"},   {"tr", "0 rozet"},
                          {"zh-CN", "0枚徽章"}};
    for (const Case& c : cases) {
        TranslationManager::resetInstance();
        auto& translations = start(c.setting);
        EXPECT_EQ(translations.getText("PARTY_NUM_BADGES", Value::object({{"num", 0}})), c.text) << c.setting;
    }
}

TEST_F(TranslationManagerTest, APacksBonusLineReadsAsComingOnTopOfItsAmountInEveryLanguage) {
    // A pack's row shows its amount less the bonus; the bonus line adds to it ("+200 free
    // coins"), never says it is inside that figure.
    const char* languages[] = {"en", "de", "es", "fr", "id", "it", "ko", "nl", "pl", "pt", "ru", "tr", "zh-CN"};
    struct BonusKey {
        const char* key;
        const char* field;
    };
    // The _ONE and _FEW forms are requested by their own keys, since a count of 200 would not
    // select them in every language.
    const BonusKey keys[] = {{"INCLUDES_N_FREE_COINS", "amount"},        {"INCLUDES_N_FREE_COINS_FEW", "amount"},
                             {"INCLUDES_N_FREE_COINS_ONE", "amount"},    {"INCLUDES_N_FREE_POWERUP", "amount"},
                             {"INCLUDES_N_FREE_POWERUPS", "amount"},     {"INCLUDES_N_FREE_POWERUPS_FEW", "amount"},
                             {"INCLUDES_N_FREE_POWERUPS_ONE", "amount"}, {"INCLUDE_N_TICKETS", "n"},
                             {"INCLUDE_N_TICKETS_FEW", "n"},             {"INCLUDE_N_TICKETS_ONE", "n"}};
    for (const char* language : languages) {
        TranslationManager::resetInstance();
        auto& translations = start(language);
        for (const BonusKey& k : keys) {
            const std::string text = translations.getText(k.key, Value::object({{k.field, "200"}}));
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. The space after the number is part of the rule, in Chinese and Korean
            // too.
            EXPECT_EQ(text.rfind("+200 ", 0), 0u) << language << " " << k.key << ": " << text;
        }
    }
}

TEST_F(TranslationManagerTest, SwitchingBackToEnglishKeepsTheFirstDefaultTable) {
    auto& translations = start("en");
    // Switches the table directly, without the settings. English is also the fallback table, so
    // loading French must leave it intact for the return below.
    translations.importTextForLocale("fr");
    EXPECT_EQ(translations.getText("YES_BTN"), "Oui");
    translations.importTextForLocale("en");
    EXPECT_EQ(translations.getText("YES_BTN"), "Yes");
    EXPECT_EQ(translations.getCurrentLocale(), "en");
}

TEST_F(TranslationManagerTest, TheTextsDrawInTheFontsOfTheLanguageLoaded) {
    auto& translations = start("zh-TW");
    EXPECT_EQ(TextLanguage::current(), "zh");
    translations.importTextForLocale("ko");
    EXPECT_EQ(TextLanguage::current(), "ko");
    // No table exists for "xx", so English is loaded, and the text language follows the locale
    // really in use, not the one asked for.
    translations.importTextForLocale("xx");
    EXPECT_EQ(TextLanguage::current(), "en");
}

TEST_F(TranslationManagerTest, SetTextUpperCasesFilledValuesAndWarnsWithoutField) {
    auto& translations = start("en");
    auto field = std::make_shared<TextField>();
    field->setWidth(400);
    field->setHeight(60);
    // Upper-casing comes after filling, so the value changes too: "two" in "{nb} days" ends as
    // "TWO DAYS".
    translations.setText(field, "NB_DAYS", Value::object({{"nb", "two"}}), false, false, true);
    EXPECT_EQ(field->text(), "TWO DAYS");

    translations.setText(nullptr, "NB_DAYS");
    EXPECT_TRUE(warned("null textfield provided"));
}

TEST_F(TranslationManagerTest, CountryNamesAndServerTexts) {
    // A code that is not among the country names is returned unchanged. The listed key is "zh-TN",
    // so "zh-TW" falls through; no locale at all gives an empty string.
    EXPECT_EQ(TranslationManager::getCountryNameFromLocale(std::string("zh-TW")), "zh-TW");
    EXPECT_EQ(TranslationManager::getCountryNameFromLocale(std::string("zh-TN")), "臺灣");
    EXPECT_EQ(TranslationManager::getCountryNameFromLocale(std::nullopt), "");
    // Pins the size of the list, so adding or removing a country means changing this number as
    // well.
    EXPECT_EQ(TranslationManager::COUNTRY_NAMES.size(), 47u);

    auto& translations = start("ja");
    EXPECT_EQ(translations.getCurrentLocale(), "en");
    const Value both = Value::object({{"ja", "日本語"}, {"en", "English"}, {"template", "T"}});
    // Server texts follow the language setting, not the loaded table: the locale is "en" here, yet
    // the "ja" text wins. The order is the setting's language, then "en", then "template". With
    // only "fr" present the result is empty, not whichever text happens to be there.
    EXPECT_EQ(translations.getLocalizedString(both), "日本語");
    settings.languageSetting = "de";
    EXPECT_EQ(translations.getLocalizedString(both), "English");
    EXPECT_EQ(translations.getLocalizedString(Value::object({{"template", "T"}})), "T");
    EXPECT_EQ(translations.getLocalizedString(Value::object({{"fr", "F"}})), std::nullopt);
}

}  // namespace
}  // namespace qx
