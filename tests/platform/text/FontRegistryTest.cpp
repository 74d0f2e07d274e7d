/*
 * Checks how FontRegistry resolves the font names used by the views to installed faces, and how it
 * tells whether a face or the device fonts can draw a text. Tests of the built-in table read the
 * shared instance, while tests that load JSON build a registry of their own, so the shared table
 * stays unchanged. The device fonts also depend on the current TextLanguage, which is set outside
 * the registry.
 */
#include "platform/text/FontRegistry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/TextLanguage.h"

namespace qx {
namespace {

// One expected row: the name the views use, then the family, weight and slant it must resolve to.
// Several names may share a face, as the 700 and 900 weights of "Museo Sans Rounded" do.
struct Mapping {
    const char* name;
    const char* family;
    int weight;
    bool italic;
};

// Every embedded font the views name, with the installed face that stands in for it.
const Mapping MAPPINGS[] = {
    {"Booster Next FY Black", "DejaVu Sans", 700, false},
    {"Booster Next FY Bold", "DejaVu Sans", 700, false},
    {"Booster Next FY Medium", "DejaVu Sans", 400, false},
    {"Booster Next FY Regular", "DejaVu Sans", 400, false},
    {"Museo Sans Rounded 300", "DejaVu Sans", 200, false},
    {"Museo Sans Rounded 500", "DejaVu Sans", 400, false},
    {"Museo Sans Rounded 700", "DejaVu Sans", 700, false},
    {"Museo Sans Rounded 900", "DejaVu Sans", 700, false},
    {"MuseoSansRounded-500", "DejaVu Sans", 400, false},
    {"Futura", "DejaVu Sans Condensed", 400, false},
    {"Futura-Bold", "DejaVu Sans Condensed", 700, false},
    {"Airstream", "DejaVu Serif", 700, true},
};

TEST(FontRegistryTest, TableMapsEveryNamedFontToAnInstalledFace) {
    const FontRegistry& fonts = FontRegistry::instance();
    // The loop below only proves that each row is in the registry. Comparing the counts also
    // catches a font added to the table without a row here.
    EXPECT_EQ(fonts.names().size(), std::size(MAPPINGS));
    for (const Mapping& m : MAPPINGS) {
        SCOPED_TRACE(m.name);
        const auto face = fonts.face(m.name);
        ASSERT_TRUE(face.has_value());
        EXPECT_EQ(*face, (FontFace{m.family, m.weight, m.italic}));
        EXPECT_TRUE(fonts.isInstalled(m.name));
        // The sample mixes digits, punctuation and accented Latin letters, so a face that covers
        // only ASCII fails.
        EXPECT_TRUE(fonts.hasGlyphs(m.name, "Quiz #1: Zoë, Ğ, ß, Ł"));
    }
    EXPECT_EQ(fonts.deviceFamilies(), (std::vector<std::string>{"DejaVu Sans", "Noto Sans CJK SC"}));
}

TEST(FontRegistryTest, GlyphTestsAtTheSizeOfTheTextStillAnswerForTheFaceAlone) {
    // The face comes from the engine of the text's own font, which falls back to the device
    // fonts: what only a fallback draws is still missing from the face.
    const FontRegistry& fonts = FontRegistry::instance();
    for (const Mapping& m : MAPPINGS) {
        SCOPED_TRACE(m.name);
        // The size must not change an answer. The two ideographs would pass if the fallback fonts
        // of the text's engine were counted, and the line feed fails in every face, so text with a
        // line break in it tests false.
        for (int size : {9, 30, 72}) {
            EXPECT_TRUE(fonts.hasGlyphs(m.name, "Quiz #1: Zoë, Ğ, ß, Ł", size));
            EXPECT_FALSE(fonts.hasGlyphs(m.name, "\xE4\xB8\xAD\xE6\x96\x87", size));  // two ideographs
            EXPECT_FALSE(fonts.hasGlyphs(m.name, "two\nlines", size));
        }
    }
}

TEST(FontRegistryTest, GlyphTestsAnswerForTheFaceDrawn) {
    const FontRegistry& fonts = FontRegistry::instance();
    struct Case {
        const char* text;
        bool embedded;  // in "Museo Sans Rounded 500"
        bool device;
    };
    // Empty text passes on both sides, as it has no character that could be missing. The two
    // columns differ only for CJK text, which the embedded face lacks and a device font supplies.
    const Case cases[] = {
        {"", true, true},
        {"Hello", true, true},
        {"Привет", true, true},         // the stand-in face has Cyrillic
        {"中文", false, true},           // CJK only through the device fonts
        {"한국어", false, true},
        {"two\nlines", false, false},    // no face has a glyph for a line feed
        {"tab\there", false, false},
        {"\xF0\x93\x80\x80", false, false},  // a hieroglyph: neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fonts.hasGlyphs("Museo Sans Rounded 500", c.text), c.embedded);
        EXPECT_EQ(fonts.deviceHasGlyphs(c.text), c.device);
    }
    // An unknown name answers false or empty in each query; it doesn't fall back to the device
    // fonts, which could draw "Hello".
    EXPECT_FALSE(fonts.hasGlyphs("No Such Font", "Hello"));
    EXPECT_FALSE(fonts.hasGlyphs("No Such Font", "Hello", 30));
    EXPECT_FALSE(fonts.contains("No Such Font"));
    EXPECT_FALSE(fonts.face("No Such Font").has_value());
}

TEST(FontRegistryTest, MalformedTablesAreRefusedAndTheOldTableKept) {
    FontRegistry fonts;
    // This valid table is what the refused ones must leave in place. Its entry gives neither
    // weight nor slant, which yields 400 and upright.
    ASSERT_TRUE(fonts.loadJson(R"({"embedded": [{"name": "A", "family": "DejaVu Serif"}], "device": ["DejaVu Sans"]})"));
    EXPECT_EQ(fonts.face("A"), (FontFace{"DejaVu Serif", 400, false}));
    // Besides text that isn't a JSON object, the list covers a missing device list, a missing
    // name, an empty family, a weight of 5000, a duplicate name and a device entry that isn't a
    // string. deviceByLanguage has to map non-empty languages to lists of non-empty families.
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"embedded": []})",
        R"({"embedded": [{"family": "DejaVu Sans"}], "device": []})",
        R"({"embedded": [{"name": "B", "family": ""}], "device": []})",
        R"({"embedded": [{"name": "B", "family": "DejaVu Sans", "weight": 5000}], "device": []})",
        R"({"embedded": [{"name": "B", "family": "X"}, {"name": "B", "family": "Y"}], "device": []})",
        R"({"embedded": [], "device": [3]})",
        R"({"embedded": [], "device": [], "deviceByLanguage": ["DejaVu Sans"]})",
        R"({"embedded": [], "device": [], "deviceByLanguage": {"zh": "Noto Sans CJK TC"}})",
        R"({"embedded": [], "device": [], "deviceByLanguage": {"zh": [""]}})",
        R"({"embedded": [], "device": [], "deviceByLanguage": {"": ["DejaVu Sans"]}})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(fonts.loadJson(json));
        // Loading is all or nothing. The table with "device": [3] has a valid empty embedded list,
        // so applying it part by part would leave names() empty instead of {"A"}.
        EXPECT_EQ(fonts.names(), (std::vector<std::string>{"A"}));
    }
    EXPECT_FALSE(fonts.loadFile("/nonexistent/fonts.json"));
    EXPECT_TRUE(fonts.contains("A"));
}

TEST(FontRegistryTest, TheDeviceFontsAreTheTextLanguages) {
    const FontRegistry& fonts = FontRegistry::instance();
    struct Case {
        const char* language;
        const char* cjk;  // the CJK face among the device fonts
    };
    // The language is matched as a whole subtag, not as a prefix: "ko-KR" takes the Korean face
    // through "ko", but "kok" is another language and gets the default SC face, like "en" or no
    // language at all.
    const Case cases[] = {
        {"", "Noto Sans CJK SC"},   {"en", "Noto Sans CJK SC"}, {"de", "Noto Sans CJK SC"},
        {"zh", "Noto Sans CJK TC"}, {"zh-TW", "Noto Sans CJK TC"}, {"ko", "Noto Sans CJK KR"},
        {"ko-KR", "Noto Sans CJK KR"}, {"kok", "Noto Sans CJK SC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The same registry object is asked again after each change, so the device families must
        // follow the current language without a reload.
        TextLanguage::set(c.language);
        EXPECT_EQ(fonts.deviceFamilies(), (std::vector<std::string>{"DejaVu Sans", c.cjk}));
        // The glyph tests ask the language's faces.
        EXPECT_TRUE(fonts.deviceHasGlyphs("\u9AA8 \uD55C\uAD6D\uC5B4 Zo\u00EB"));
        EXPECT_FALSE(fonts.deviceHasGlyphs("\xF0\x93\x80\x80"));
    }
    // A table without languages keeps its device fonts whatever the language.
    FontRegistry plain;
    ASSERT_TRUE(plain.loadJson(R"({"embedded": [], "device": ["DejaVu Serif"]})"));
    TextLanguage::set("zh");
    EXPECT_EQ(plain.deviceFamilies(), (std::vector<std::string>{"DejaVu Serif"}));
}

TEST(FontRegistryTest, AFaceThatIsNotInstalledIsReported) {
    FontRegistry fonts;
    // Loading succeeds although neither face exists: the table is checked for its form, and
    // isInstalled is what reports a face the machine lacks. "Ghost" fails by its family, "Heavy"
    // only by its weight.
    ASSERT_TRUE(fonts.loadJson(R"({"embedded": [{"name": "Ghost", "family": "No Such Family 123"},
                                                {"name": "Heavy", "family": "DejaVu Sans", "weight": 900}],
                                   "device": []})"));
    EXPECT_FALSE(fonts.isInstalled("Ghost"));
    EXPECT_FALSE(fonts.isInstalled("Heavy"));  // DejaVu Sans has no black weight
    EXPECT_FALSE(fonts.isInstalled("Unknown"));
}

}  // namespace
}  // namespace qx
