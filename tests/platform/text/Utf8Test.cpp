#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace qx {

namespace {

// Song titles and player names are cut on the characters a reader sees: a flag (two regional
// letters), an emoji of joined emoji or with a skin tone, a letter with its combining accent,
// a syllable of Hangul letters each stay whole; malformed bytes count one each.
// The code point of the character that holds a byte offset, for a check that looks at the
// last letter of a line: any byte of a sequence reads its character.
TEST(Utf8Test, DecodesTheCharacterThatHoldsAByteOffset) {
    const struct {
        const char* name;
        std::string text;
        std::size_t offset;
        char32_t decoded;
    } cases[] = {
        {"ASCII", "ab", 1, U'b'},
        {"Cyrillic, its second byte", "\xD0\x97", 1, 0x0417},
        {"Hangul", "\xEC\x9D\xBC", 2, 0xC77C},
        {"emoji", "x\xF0\x9F\x91\x8D", 4, 0x1F44D},
        {"malformed", "a\xFF", 1, 0xFFFD},
        {"cut short", "\xD0", 0, 0xFFFD},
        {"past the end", "ab", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::decode(c.text, c.offset), c.decoded);
    }
    EXPECT_EQ(Utf8::decode(Utf8::encode(0x0131), 0), 0x0131u);
}

TEST(Utf8Test, CutsAndCountsTheCharactersAReaderSees) {
    const struct {
        const char* name;
        std::string text;
        std::size_t seen;        // graphemeCount
        std::size_t codePoints;  // characterCount
        std::string firstTwo;    // cut to two, with "..."
    } cases[] = {
        {"flags", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", 3, 6,
         "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA..."},
        {"joined emoji", "x\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7y", 3, 7,
         "x\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7..."},
        {"skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x91\x8D!", 3, 4, "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x91\x8D..."},
        {"combining accent", "e\xCC\x81" "e\xCC\x81\xCC\xA3x", 3, 6, "e\xCC\x81" "e\xCC\x81\xCC\xA3..."},
        {"Hangul letters", "\xE1\x84\x80\xE1\x85\xA1\xE1\x84\x82\xE1\x85\xA1\xE1\x84\x83", 3, 5,
         "\xE1\x84\x80\xE1\x85\xA1\xE1\x84\x82\xE1\x85\xA1..."},
        {"malformed", "a\xFF" "b", 3, 3, "a\xFF..."},
        {"two only", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7o", 2, 3, "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7o"},
        {"empty", "", 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::graphemeCount(c.text), c.seen);
        EXPECT_EQ(Utf8::characterCount(c.text), c.codePoints);
        EXPECT_EQ(Utf8::cut(c.text, 2), c.firstTwo);
        EXPECT_EQ(Utf8::cut(c.text, c.seen), c.text);
        EXPECT_EQ(Utf8::cut(c.text, 0, "~"), c.text.empty() ? "" : "~");
    }
}

}  // namespace
}  // namespace qx
