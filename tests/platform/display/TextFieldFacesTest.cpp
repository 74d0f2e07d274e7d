/*
 * Checks which font faces really draw a field's characters, depending on the text language, the
 * script and the weight asked for. Two tests read the faces from TextFieldFaces and compare
 * families and weights, and they also use rendered pictures where a face's name alone would not
 * prove what is seen. The last test measures only pictures, by adding up their alpha. The text
 * language is shared state outside the fields, so each test sets it before it builds a field or an
 * engine.
 */
#include "platform/display/TextFieldFaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "platform/text/TextImage.h"
#include "platform/text/TextLanguage.h"

namespace qx {
namespace {

// A one-line field of 30-pixel text in font, its embedded face or the device fonts.
std::shared_ptr<TextField> field(const std::string& text, const char* font, bool embedded) {
    // The box is wide and word wrap is off, so the short test texts stay on one line and no
    // character moves out of it.
    auto f = std::make_shared<TextField>();
    TextFormat format;
    format.font = font;
    format.size = 30;
    f->setDefaultTextFormat(format);
    f->setEmbedFonts(embedded);
    f->setWordWrap(false);
    f->setWidth(600);
    f->setHeight(50);
    f->setText(text);
    return f;
}

// The families that draw the field's characters, in text order, each once.
std::vector<std::string> families(const TextField& f) {
    std::vector<std::string> out;
    for (const DrawnFace& face : TextFieldFaces::of(f))
        if (std::find(out.begin(), out.end(), face.family) == out.end()) out.push_back(face.family);
    // The result ends up sorted by name, so expected lists are alphabetical: "DejaVu Sans" stands
    // before "Noto Sans CJK KR" even for a text that begins in Korean.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(TextFieldFacesTest, AHanCharacterTakesTheCjkFaceOfTheTextLanguage) {
    // "骨", whose shapes differ between the Simplified and the Traditional Chinese faces.
    const std::string bone = "\u9AA8";
    struct Case {
        const char* language;
        const char* cjk;
    };
    // With no language, or one that has no Han face of its own, the Simplified Chinese face is
    // used.
    const Case cases[] = {{"", "Noto Sans CJK SC"}, {"en", "Noto Sans CJK SC"}, {"zh", "Noto Sans CJK TC"},
                          {"ko", "Noto Sans CJK KR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the fields below are made, since the language and not the field decides the
        // face.
        TextLanguage::set(c.language);
        // Alone or beside Latin letters, from an embedded face's fallback or from the device fonts.
        EXPECT_EQ(families(*field(bone, "Museo Sans Rounded 500", true)), (std::vector<std::string>{c.cjk}));
        EXPECT_EQ(families(*field(bone, "Museo Sans Rounded 900", false)), (std::vector<std::string>{c.cjk}));
        // The Latin letters come out in DejaVu Sans although another font is asked for: the list
        // holds the faces that draw, not the names requested.
        EXPECT_EQ(families(*field("Bone " + bone, "Museo Sans Rounded 500", true)),
                  (std::vector<std::string>{"DejaVu Sans", c.cjk}));
    }
    // And the picture shows the language's shapes.
    const auto picture = [&](const char* language) {
        // A new engine for every picture, so no layout made under another language is carried
        // over.
        TextLanguage::set(language);
        TextEngine engine;
        TextFormat format;
        format.font = "Museo Sans Rounded 500";
        format.size = 60;
        engine.setDefaultTextFormat(format);
        engine.setEmbedFonts(true);
        engine.setText(bone);
        return TextImage::render(engine).rgba();
    };
    const auto simplified = picture("en");
    EXPECT_NE(picture("zh"), simplified);
    // German falls back to the same face as English, so the pixels are equal. This also shows that
    // the difference for "zh" comes from the face and not from changing the language as such.
    EXPECT_EQ(picture("de"), simplified);
}

TEST(TextFieldFacesTest, EachScriptOfAMixedLineDrawsInItsStylesWeight) {
    struct Case {
        const char* language;
        const char* text;
        std::vector<std::string> families;
    };
    // The texts put the scripts in both orders, and some use one script alone, so a face can't be
    // picked from the first character for the whole line.
    const Case cases[] = {
        {"ko", "VIP \uD61C\uD0DD", {"DejaVu Sans", "Noto Sans CJK KR"}},
        {"ko", "\uCF54\uC778 500\uAC1C", {"DejaVu Sans", "Noto Sans CJK KR"}},
        {"ko", "\uBB34\uB8CC VIP \uD55C \uB2EC", {"DejaVu Sans", "Noto Sans CJK KR"}},
        {"ko", "\uD61C\uD0DD", {"Noto Sans CJK KR"}},
        {"zh", "VIP \u7279\u6B0A", {"DejaVu Sans", "Noto Sans CJK TC"}},
        {"zh", "500 \u679A\u91D1\u5E63", {"DejaVu Sans", "Noto Sans CJK TC"}},
        {"ru", "VIP-\u043F\u0440\u0438\u0432\u0438\u043B\u0435\u0433\u0438\u0438 500", {"DejaVu Sans"}},
        {"en", "VIP perks", {"DejaVu Sans"}},
    };
    // Black and bold styles from an embedded face or from the device fonts, and a regular one.
    struct Style {
        const char* font;
        bool embedded;
        bool bold;
        int weight;
    };
    // Boldness comes from the font's name or from the bold flag. "Museo Sans Rounded 900" without
    // the flag gives 700, and so does "Museo Sans Rounded 500" with it; the latter without the
    // flag gives 400.
    const Style styles[] = {{"Museo Sans Rounded 900", true, false, 700},
                            {"Booster Next FY Black", false, false, 700},
                            {"Museo Sans Rounded 500", true, true, 700},
                            {"Museo Sans Rounded 500", true, false, 400}};
    for (const Case& c : cases)
        for (const Style& style : styles) {
            SCOPED_TRACE(std::string(c.language) + " " + c.text + " " + style.font + (style.bold ? " bold" : ""));
            TextLanguage::set(c.language);
            auto f = field(c.text, style.font, style.embedded);
            // Only bold is filled in, so the font and size given to the field stay in force.
            TextFormat bold;
            bold.bold = style.bold;
            f->setTextFormat(bold);
            EXPECT_EQ(TextFieldFaces::weightAsked(f->getTextFormat(0)), style.weight);
            // Each face is checked by itself, so a fallback face in a lighter weight fails even
            // when its family is right.
            for (const DrawnFace& face : TextFieldFaces::of(*f))
                EXPECT_EQ(face.weight, style.weight) << face.family << " " << face.style;
            EXPECT_EQ(families(*f), c.families);
        }
    // The language outlives the test, so it is set back to empty for those that follow.
    TextLanguage::set("");
}

TEST(TextFieldFacesTest, AMixedBoldLineShowsEachScriptAsHeavyAsItShowsAlone) {
    // The ink of a text's picture: the sum of its pixels' alpha.
    const auto ink = [](const std::string& text, const char* font, bool embedded) {
        TextEngine engine;
        TextFormat format;
        format.font = font;
        format.size = 40;
        engine.setDefaultTextFormat(format);
        engine.setEmbedFonts(embedded);
        engine.setWidth(700);
        engine.setHeight(60);
        engine.setText(text);
        const TextImage picture = TextImage::render(engine);
        double sum = 0;
        // Alpha is the top byte of a pixel: an opaque one adds 255 and an empty one 0, so smoothed
        // edges count in part.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) sum += picture.pixel(x, y) >> 24;
        return sum;
    };
    struct Case {
        const char* language;
        const char* latin;
        const char* other;
    };
    // The space belongs to the Latin part and adds no ink, so the two parts alone hold the same
    // glyphs as the joined line.
    const Case cases[] = {{"ko", "VIP ", "\uD50C\uB808\uC774\uC5B4 \uC544\uB2D8"},
                          {"ko", "500 ", "\uBB34\uB8CC \uCF54\uC778"},
                          {"zh", "VIP ", "\u7279\u6B0A\u6703\u54E1"},
                          {"ru", "VIP ", "\u0438\u0433\u0440\u043E\u043A"}};
    for (const Case& c : cases)
        for (const bool embedded : {true, false}) {
            SCOPED_TRACE(std::string(c.language) + " " + c.latin + c.other + (embedded ? " embedded" : " device"));
            TextLanguage::set(c.language);
            const char* bold = "Museo Sans Rounded 900";
            const double alone = ink(c.latin, bold, embedded) + ink(c.other, bold, embedded);
            // A fallback in another weight would shift the joined sum. If the parts hold 10000
            // alone, the line must come to between 9700 and 10300.
            EXPECT_NEAR(ink(std::string(c.latin) + c.other, bold, embedded), alone, alone * 0.03);
            // And bold reads as bold: heavier than the regular weight.
            EXPECT_GT(ink(c.other, bold, embedded), 1.15 * ink(c.other, "Museo Sans Rounded 500", embedded));
        }
    TextLanguage::set("");
}

}  // namespace
}  // namespace qx
