/*
 * Covers the smiley table, the replacement of smiley tags in text, and the pictures drawn for the
 * labels. Labels lead to text codes on one side and to bitmaps on the other; the bitmaps sit in a
 * static store that is built once and shared by every smiley handed out. Because that store
 * outlives a test, the fixture clears it around each one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chat/SmileyManager.h"
#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "platform/display/Bitmap.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class SmileyManagerTest : public test::CoreFixture {
protected:
    // The reset before each test matters to the lookup test, which expects getSmiley itself to
    // build the store; leftovers from an earlier test would hide a failure there.
    SmileyManagerTest() {
        Logger::init(LogLevel::INFO, LogLevel::ERROR);
        SmileyManager::reset();
    }
    ~SmileyManagerTest() override { SmileyManager::reset(); }
};

TEST_F(SmileyManagerTest, TheTableHolds102DistinctLabelsWithTheirCodes) {
    const auto& rows = SmileyManager::SMILEYS_REPLACEMENTS();
    ASSERT_EQ(rows.size(), 102u);
    // Collecting the labels in a set exposes duplicates: a repeated label would leave the set
    // smaller than the 102 rows.
    std::set<std::string> labels;
    for (const auto& [label, code] : rows) {
        EXPECT_EQ(label.front(), '_') << label;
        EXPECT_FALSE(code.empty()) << label;
        labels.insert(label);
    }
    EXPECT_EQ(labels.size(), 102u);
    struct Case {
        const char* label;
        const char* code;
    };
    // These samples are codes that cannot be derived from their label by a simple rule, such as
    // "___D" for "(evil)" next to "__D" for ":D".
    for (const Case& c : {Case{"_didnt-hear-it", "(didnthearit)"}, Case{"_fist", "(fist)"}, Case{"_pirate-flag", "(pirate)"},
                          Case{"_present", "(_present)"}, Case{"____", ":\\"}, Case{"__))", ":)"}, Case{"_heart", "<3"},
                          Case{"___D", "(evil)"}, Case{"__D", ":D"}, Case{"_broken-heart", "</3"}, Case{"_O_o", "O.o"}}) {
        const std::string* code = SmileyManager::codeOf(c.label);
        ASSERT_TRUE(code) << c.label;
        EXPECT_EQ(*code, c.code) << c.label;
    }
    // The leading underscore belongs to the label, so the bare word finds nothing and gives a null
    // pointer.
    EXPECT_FALSE(SmileyManager::codeOf("heart"));
}

TEST_F(SmileyManagerTest, TagsBecomeTheirLabelsCodes) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // What counts is the quoted text inside a closed tag, whatever the tag is called. The label
    // ends at the first space, so "_heart and more words" gives "<3". An unknown label replaces
    // its tag by the label itself, while a tag without quotes or without its closing bracket stays
    // as written.
    const Case cases[] = {
        {"<smiley name=\"_heart and more words\"/>", "<3"},
        {"a <s v=\"_cool\"/> b <s v=\"_cool\"/> c", "a (cool) b (cool) c"},
        {"<s v=\"_unknown\"/>", "_unknown"},
        {"<s v=nothing/>", "<s v=nothing/>"},
        {"no tags at all", "no tags at all"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"</x \"_ok\"/> and <s \"__D\"/>", "(ok) and :D"},
        {"broken <s \"_ok\"", "broken <s \"_ok\""},
        {"</>", "</>"},
    };
    for (const Case& c : cases) EXPECT_EQ(SmileyManager::replaceTags(c.text), c.shown) << c.text;
}

TEST_F(SmileyManagerTest, PicturesAreDrawnOnceAtTwiceTheClipSizeAndShared) {
    SmileyManager::init();
    ASSERT_TRUE(SmileyManager::isInitialised());
    for (const auto& [label, code] : SmileyManager::SMILEYS_REPLACEMENTS()) {
        BitmapDataPtr picture = SmileyManager::pictureOf(label);
        ASSERT_TRUE(picture) << label;
        EXPECT_EQ(picture->width(), 90);
        EXPECT_EQ(picture->height(), 90);
    }
    // The face is drawn: the middle is opaque, the corners are clear.
    BitmapDataPtr heart = SmileyManager::pictureOf("_heart");
    // Shifting an ARGB pixel right by 24 bits leaves its alpha: 0xFF is opaque, 0 is clear.
    EXPECT_EQ(heart->getPixel32(45, 20) >> 24, 0xFFu);
    EXPECT_EQ(heart->getPixel32(0, 0) >> 24, 0u);
    auto a = SmileyManager::getSmiley("_heart");
    auto b = SmileyManager::getSmiley("_heart");
    // Each call makes a new display object, so one smiley can be placed without moving another,
    // yet both point to the same bitmap data.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->bitmapData(), b->bitmapData());
    EXPECT_TRUE(a->smoothing());
    SmileyManager::init();
    EXPECT_EQ(SmileyManager::pictureOf("_heart"), heart) << "init runs once";
}

TEST_F(SmileyManagerTest, AnUnknownLabelGivesAWhiteSquareAndAnError) {
    auto missing = SmileyManager::getSmiley("_nope");
    ASSERT_TRUE(missing->bitmapData());
    // The substitute is 45 pixels wide, half the 90 of a drawn picture.
    EXPECT_EQ(missing->bitmapData()->width(), 45);
    EXPECT_EQ(missing->bitmapData()->getPixel32(10, 10), 0xFFFFFFFFu);
    EXPECT_TRUE(SmileyManager::isInitialised()) << "the first lookup builds the store";
    bool logged = false;
    // The error may surface on the console or in the client log, and either is accepted. A client
    // log entry must also name the missing label.
    for (const auto& line : console) logged = logged || line.find("Smiley not found:") != std::string::npos;
    for (const auto& entry : clientLogs.entries)
        logged = logged || (entry.message.find("Smiley not found:") != std::string::npos && entry.message.find("_nope") != std::string::npos);
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace qx
