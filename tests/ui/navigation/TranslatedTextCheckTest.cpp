#include "support/TranslatedTextCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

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

}  // namespace
}  // namespace qx
