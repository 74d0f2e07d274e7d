/*
 * Checks which font FontManager settles on when a field's own font can't draw a text, and how it
 * cuts long texts and finds emoji. A font table is built as JSON in which chosen names draw with a
 * CJK face, so Chinese text is drawable in just those names. A field is built on the current
 * registry, so the table has to be in place before the field is made. The text then goes through
 * setFormatedText, and the result is read from the field's text, its embed flag and its default
 * format. The locale and the captured console lines cover the special cases.
 */
#include "ui/FontManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/TextField.h"
#include "platform/text/FontRegistry.h"
#include "support/CoreFixture.h"
#include "support/FakeTranslationManager.h"

namespace qx {
namespace {

// A font table of every grouped name on the Latin face, except the names given, which draw
// with a CJK face.
std::string fontTable(const std::vector<std::string>& cjkNames = {}) {
    const char* names[] = {"Airstream",
                           "Futura",
                           "Futura-Bold",
                           "Booster Next FY Black",
                           "Booster Next FY Bold",
                           "Booster Next FY Medium",
                           "Booster Next FY Regular",
                           "Museo Sans Rounded 500",
                           "Museo Sans Rounded 700",
                           "Museo Sans Rounded 900"};
    std::string json = R"({"embedded": [)";
    for (const char* n : names) {
        const bool cjk = std::find(cjkNames.begin(), cjkNames.end(), n) != cjkNames.end();
        // The comma is added only after a closed entry, so the first one, which follows "[", gets
        // none.
        if (json.back() == '}') json += ",";
        json += std::string(R"({"name": ")") + n + R"(", "family": ")" + (cjk ? "Noto Sans CJK SC" : "DejaVu Sans") +
                R"(", "weight": 400})";
    }
    // Both faces are listed as device fonts too, so Chinese text stays drawable once a field stops
    // embedding.
    return json + R"(], "device": ["DejaVu Sans", "Noto Sans CJK SC"]})";
}

class FontManagerTest : public test::CoreFixture {
protected:
    FontManagerTest() {
        // The DEBUG level lets the warnings through that a later test reads from the console.
        Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
        FontManager::setTranslationManager(&translations);
        useTable(fontTable());
    }
    // Replaces the registry and sets up the manager from the new one. If the JSON doesn't load,
    // ASSERT leaves only this helper, before initFonts, and the calling test runs on.
    void useTable(const std::string& json) {
        fonts = std::make_unique<FontRegistry>();
        ASSERT_TRUE(fonts->loadJson(json));
        FontManager::initFonts(*fonts);
    }
    std::shared_ptr<TextField> field(const std::string& font) {
        auto f = std::make_shared<TextField>(*fonts);
        // Embedding starts switched on, so finding it off later shows that the device font was
        // chosen.
        f->setEmbedFonts(true);
        FontManager::setFont(*f, font);
        return f;
    }
    static std::string fontOf(const TextField& f) { return f.defaultTextFormat().font.value_or(""); }
    static bool boldOf(const TextField& f) { return f.defaultTextFormat().bold.value_or(false); }

    std::unique_ptr<FontRegistry> fonts;
    test::FakeTranslationManager translations;
};

TEST_F(FontManagerTest, TheMuseoFamilyIsTriedInOrderBeforeTheDeviceFont) {
    struct Case {
        std::vector<std::string> cjk;  // the faces that can draw the text
        const char* fieldFont;
        const char* endFont;  // "" for the device font
        bool bold;
    };
    // Museo 500 goes on to 700, then 900, then the device font: with both 700 and 900 able to draw
    // the text, 700 wins. Fields that start in Museo 700, Museo 900 or Booster Bold end up bold,
    // even on the device font, while Booster Black reaches Medium without bold.
    const Case cases[] = {
        {{}, "Museo Sans Rounded 500", "", false},
        {{"Museo Sans Rounded 700"}, "Museo Sans Rounded 500", "Museo Sans Rounded 700", false},
        {{"Museo Sans Rounded 900"}, "Museo Sans Rounded 500", "Museo Sans Rounded 900", false},
        {{"Museo Sans Rounded 700", "Museo Sans Rounded 900"}, "Museo Sans Rounded 500", "Museo Sans Rounded 700", false},
        {{}, "Museo Sans Rounded 700", "", true},
        {{}, "Museo Sans Rounded 900", "", true},
        {{"Booster Next FY Medium"}, "Booster Next FY Bold", "Booster Next FY Medium", true},
        {{"Booster Next FY Medium"}, "Booster Next FY Black", "Booster Next FY Medium", false},
        {{}, "Booster Next FY Bold", "", true},
        {{}, "Futura", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fieldFont) + " -> " + c.endFont);
        useTable(fontTable(c.cjk));
        auto f = field(c.fieldFont);
        FontManager::setFormatedText(f, "中文");
        EXPECT_EQ(f->text(), "中文");
        // An empty endFont has 0 as its first character, which stands for the device font and so
        // for embedding switched off.
        EXPECT_EQ(f->embedFonts(), *c.endFont != 0);
        EXPECT_EQ(fontOf(*f), *c.endFont ? c.endFont : c.fieldFont);  // the device font keeps the name
        EXPECT_EQ(boldOf(*f), c.bold);
    }
}

TEST_F(FontManagerTest, LinesAreTestedOneByOneOnlyInTheFieldsOwnFont) {
    auto own = field(FontManager::MUSEO_500_FONT);
    // Split at the line feed, both halves can be drawn in 500 and the font stays. Tested as a
    // whole, the line feed would count as a missing glyph.
    FontManager::setFormatedText(own, "Hello\nWorld");
    EXPECT_EQ(own->text(), "Hello\nWorld");
    EXPECT_TRUE(own->embedFonts());
    EXPECT_EQ(fontOf(*own), FontManager::MUSEO_500_FONT);

    useTable(fontTable({"Museo Sans Rounded 700"}));
    auto fallback = field(FontManager::MUSEO_500_FONT);
    // The CJK face draws both the Chinese and the Latin letters, so only the line feed can turn
    // 700 down. A fallback font is tested with the whole text.
    FontManager::setFormatedText(fallback, "中文\nabc");
    EXPECT_FALSE(fallback->embedFonts());  // 700 has the glyphs, not the line feed
}

TEST_F(FontManagerTest, TurkishFuturaBoldFallsBackToItselfInBold) {
    translations.locale = "tr";
    auto f = field(FontManager::FUTURA_BOLD_FONT);
    // The font and embedding stay as they were; the Turkish locale only adds bold.
    FontManager::setFormatedText(f, "Quiz");
    EXPECT_EQ(f->text(), "Quiz");
    EXPECT_TRUE(f->embedFonts());
    EXPECT_EQ(fontOf(*f), FontManager::FUTURA_BOLD_FONT);
    EXPECT_TRUE(boldOf(*f));

    auto cjk = field(FontManager::FUTURA_BOLD_FONT);
    // Bold is kept even when the text ends up in the device font.
    FontManager::setFormatedText(cjk, "中文");
    EXPECT_FALSE(cjk->embedFonts());
    EXPECT_TRUE(boldOf(*cjk));

    translations.locale = "en";
    auto english = field(FontManager::FUTURA_BOLD_FONT);
    // The same text and font without bold, which ties the bold above to the locale.
    FontManager::setFormatedText(english, "Quiz");
    EXPECT_FALSE(boldOf(*english));
}

TEST_F(FontManagerTest, AirstreamNeverDrawsAHash) {
    auto html = field(FontManager::AIRSTREAM_FONT);
    // The "#" stands in the colour attribute and not in the shown "Quiz". It still rules Airstream
    // out, because the font is tested against the markup; the plain text below keeps Airstream.
    FontManager::setFormatedText(html, R"(<font color="#ffff00">Quiz</font>)", true);
    EXPECT_EQ(html->text(), "Quiz");
    EXPECT_EQ(fontOf(*html), FontManager::FUTURA_BOLD_FONT);
    EXPECT_FALSE(boldOf(*html));

    auto plain = field(FontManager::AIRSTREAM_FONT);
    FontManager::setFormatedText(plain, "Quiz");
    EXPECT_EQ(fontOf(*plain), FontManager::AIRSTREAM_FONT);
}

TEST_F(FontManagerTest, MaxLenCountsUtf16Units) {
    struct Case {
        const char* text;
        int maxLen;
        const char* shown;
    };
    // Dots are added only when something was cut, and -1 means no limit. The emoji takes two
    // units, so "ab😀" fills a limit of 4; a limit of 3 would split the pair, and the emoji is
    // dropped whole. The "ë" is two bytes in UTF-8 but one unit, so 3 keeps "Zoë".
    const Case cases[] = {
        {"Hello world", 5, "Hello..."}, {"Hello", 5, "Hello"},     {"Hello", -1, "Hello"},
        {"ab😀cd", 4, "ab😀..."},       {"ab😀cd", 3, "ab..."},     {"Zoë Zoë", 3, "Zoë..."},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto f = field(FontManager::MUSEO_500_FONT);
        FontManager::setFormatedText(f, c.text, false, c.maxLen);
        EXPECT_EQ(f->text(), c.shown);
    }
}

TEST_F(FontManagerTest, AFontOutsideTheGroupsIsWarnedAboutAndTheTextStillSet) {
    auto f = field("Arial");
    FontManager::setFormatedText(f, "Hello");
    EXPECT_EQ(f->text(), "Hello");
    EXPECT_EQ(fontOf(*f), "Arial");
    ASSERT_FALSE(console.empty());
    EXPECT_EQ(console.back(), "[Warn] - Font Arial not found");

    // Without the groups even a Museo name is unknown: the same warning follows, and the text is
    // still written.
    FontManager::resetInstance();  // as before initFonts
    auto early = field(FontManager::MUSEO_500_FONT);
    FontManager::setFormatedText(early, "Early");
    EXPECT_EQ(early->text(), "Early");
    EXPECT_EQ(console.back(), "[Warn] - Font Museo Sans Rounded 500 not found");
    // A null field is accepted; the call just has to return.
    FontManager::setFormatedText(nullptr, "ignored");
}

TEST_F(FontManagerTest, FontsByNameAndEmoji) {
    ASSERT_EQ(FontManager::groups().size(), 5u);
    // The lookup must give the very entry held in the group, here the second of the first group.
    EXPECT_EQ(FontManager::getFontByName("Futura-Bold"), FontManager::groups()[0][1]);
    EXPECT_EQ(FontManager::getFontByName("Arial"), nullptr);

    struct Case {
        const char* text;
        bool emoji;
    };
    // The cases sit on the edges of two inclusive ranges: U+2600 to U+27FF and U+1F000 to U+1FBFF,
    // with U+2800 and U+1FC00 just outside. One emoji anywhere in the text is enough.
    const Case cases[] = {{"\u2600", true},      {"a \U0001F600", true}, {"\U0001FC00", false},
                          {"\u2800", false},     {"\u27FF", true},      {"\U0001F000", true},
                          {"\U0001FBFF", true},  {"plain", false},      {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FontManager::containsUnicodeEmoji(c.text), c.emoji);
    }
}

}  // namespace
}  // namespace qx
