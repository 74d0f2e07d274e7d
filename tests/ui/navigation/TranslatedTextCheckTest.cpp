#include "support/TranslatedTextCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

// The check that the screen tour makes in every language: which shown texts count as left in
// English on a German screen, the texts of its table and the server's labels.
TEST(TranslatedTextCheckTest, FindsTheEnglishTablesTextsOnAScreenOfAnotherLanguage) {
    const struct {
        const char* text;
        bool english;
    } cases[] = {
        {"M\xC3\xBCnzen", false},         // the German tab
        {"COINS", true},                  // the English tab, in capitals
        {"500 coins", true},              // "{n} coins" with its number
        {"500\nCoins", true},             // across a line break
        {"OK", false},                    // the same in German
        {"Playlists", false},             // German says it too
        {"Golden Hour", false},           // a song, not "{nb} hour": no number in it
        {"ann", false},                   // a name the test allows
        {"Ann", false},                   // in any case
        {"LOCAL HITS", true},             // a server's label left in English
        {"Lokale Hits", false},           // the same label in German
        {"Rock", false},                  // a label German writes the same
        {"Pop Daily Party", true},        // a server's text with its value
    };
    auto stage = std::make_shared<Stage>(640, 1136);
    auto screen = stage->addChild(std::make_shared<Sprite>());
    screen->setName("screen");
    double y = 0;
    for (const auto& c : cases) {
        auto field = std::make_shared<TextField>();
        field->setWidth(600);
        field->setHeight(60);
        field->setMultiline(true);
        field->setText(c.text);
        field->setY(y);
        y += 70;
        screen->addChild(field);
    }
    test::TranslatedTextCheck german("de");
    german.addTexts("server", {{"Local Hits", "Lokale Hits"}, {"Rock", "Rock"}, {"{name} Daily Party", "{name}-Tagesparty"}});
    const std::vector<std::string> faults = german.faults(*screen, {"ann"});
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    std::size_t expected = 0;
    for (const auto& c : cases) {
        // The fault names the text on one line.
        std::string named = c.text;
        for (char& ch : named)
            if (ch == '\n') ch = ' ';
        const bool found = all.find("\"" + named + "\"") != std::string::npos;
        if (c.english) ++expected;
        EXPECT_EQ(found, c.english) << c.text << "\n" << all;
    }
    EXPECT_EQ(faults.size(), expected) << all;
    // In English nothing is left in English.
    EXPECT_TRUE(test::TranslatedTextCheck("en").faults(*screen).empty());
    // The other way round: German left on an English screen.
    EXPECT_EQ(test::TranslatedTextCheck("en", "de").foreignKeyOf("M\xC3\xBCnzen"), "COINS_TAB");
}

// A screen showing texts, one field each.
std::shared_ptr<Sprite> screenShowing(const std::shared_ptr<Stage>& stage, const std::vector<std::string>& texts) {
    auto screen = stage->addChild(std::make_shared<Sprite>());
    double y = 0;
    for (const std::string& text : texts) {
        auto field = std::make_shared<TextField>();
        field->setWidth(600);
        field->setHeight(60);
        field->setText(text);
        field->setY(y);
        y += 70;
        screen->addChild(field);
    }
    return screen;
}

// An entry that a language's table copied from English is left in English all the same; only
// words the language writes alike (its list) pass, alone or together, with or without a number.
TEST(TranslatedTextCheckTest, FindsAnEnglishTextThatTheTableCopiedUnlessTheLanguageSharesItsWords) {
    const test::TranslatedTextCheck::Table english = {
        {"CLAIM_DOUBLE", "Claim x2"}, {"OK_BTN", "OK"},           {"PARTY_BADGE_NEWAGE", "New Age"},
        {"N_TICKETS", "{value} tickets"}, {"ONLINE_TAB", "Online"}, {"NEW_LABEL", "New"}};
    const test::TranslatedTextCheck::Table dutch = {
        {"CLAIM_DOUBLE", "Claim x2"}, {"OK_BTN", "OK"},           {"PARTY_BADGE_NEWAGE", "New Age"},
        {"N_TICKETS", "{value} tickets"}, {"ONLINE_TAB", "Online"}, {"NEW_LABEL", "Nieuw"}};
    const test::TranslatedTextCheck::SameWords same = {{"nl", {"OK", "online", "tickets", "new age"}}};
    const test::TranslatedTextCheck check("nl", "en", dutch, english, same);

    EXPECT_EQ(check.copies(), std::vector<std::string>{"CLAIM_DOUBLE \"Claim x2\""});
    const struct {
        const char* text;
        const char* key;  // empty when the text passes
    } cases[] = {
        {"Claim x2", "CLAIM_DOUBLE"},  // copied, not translated
        {"CLAIM X2", "CLAIM_DOUBLE"},  // in capitals
        {"OK", ""},                    // a Dutch word too
        {"New Age", ""},               // a phrase of the list
        {"12 tickets", ""},            // the list's word with a number
        {"Online", ""},
        {"New", "NEW_LABEL"},          // a word of a phrase is not the phrase
    };
    auto stage = std::make_shared<Stage>(640, 1136);
    std::vector<std::string> texts;
    for (const auto& c : cases) texts.emplace_back(c.text);
    const std::vector<std::string> faults = check.faults(*screenShowing(stage, texts));
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    std::size_t expected = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(check.foreignKeyOf(c.text), c.key) << c.text;
        const bool found = all.find("\"" + std::string(c.text) + "\"") != std::string::npos;
        EXPECT_EQ(found, *c.key != 0) << c.text << "\n" << all;
        if (*c.key) ++expected;
    }
    EXPECT_EQ(faults.size(), expected) << all;

    // The other way round the Dutch list lets the same words pass on an English screen.
    const test::TranslatedTextCheck back("en", "nl", english, dutch, same);
    EXPECT_EQ(back.foreignKeyOf("Online"), "");
    EXPECT_EQ(back.foreignKeyOf("Nieuw"), "NEW_LABEL");
}

// No table of the app holds an English text it has not translated: every entry equal to its
// English one is made of the words the language writes alike.
TEST(TranslatedTextCheckTest, NoTableKeepsAnEnglishTextItsLanguageWritesApart) {
    ASSERT_FALSE(test::TranslatedTextCheck::sameWords().empty());
    for (const std::string& language : TranslationManager::SUPPORTED_LOCALE) {
        if (language == TranslationManager::DEFAULT_LOCALE) continue;
        for (const std::string& copy : test::TranslatedTextCheck(language).copies())
            ADD_FAILURE() << language << ": " << copy << " is the English text";
    }
}

}  // namespace
}  // namespace qx
