/*
 * Checks the text helpers: validation and comparison of addresses and user names, changes of case,
 * replacing, trimming of links, encoding for URLs and padding of numbers. Most tests are tables of
 * input and expected output, with accented letters written as UTF-8 bytes to show where a helper
 * works on characters and where on bytes. One test instead lays out a real text field and measures
 * the rectangle of what it draws.
 */
#include "core/util/TextUtil.h"

#include <gtest/gtest.h>

#include "platform/display/TextField.h"

namespace qx {
namespace {

TEST(TextUtilTest, ValidateEmail) {
    const std::pair<const char*, bool> cases[] = {
        {"a@b.c", true},   {"first.last@domain.com", true}, {"a.b@c", false}, {"@.", true},
        {"a@b\n.c", false}, {"a@b\r.c", false}, {"a@b\nc@d.e", true},  {"", false}, {"plain", false},
    };
    for (auto [email, valid] : cases) EXPECT_EQ(TextUtil::validateEmail(email), valid) << email;
}

// The order of the rules decides the key: length first (2 to 25), then the leading letter, then
// the character set, then reserved names. "Abc" breaks both the second and the third rule and
// reports the second. "vono_" is reserved when only digits or nothing follow it, so "vono_12a" is
// free, and so is "tovak" without its underscore.
TEST(TextUtilTest, ValidateUsernameGivesTheFirstBrokenRule) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "USERNAME_INVALID_LENGTH_ERROR"},
        {"a", "USERNAME_INVALID_LENGTH_ERROR"},
        {std::string(26, 'a'), "USERNAME_INVALID_LENGTH_ERROR"},
        {"1abc", "USERNAME_LEADING_LETTER_ERROR"},
        {"Abc", "USERNAME_LEADING_LETTER_ERROR"},
        {"_abc", "USERNAME_LEADING_LETTER_ERROR"},
        {"ab-c", "USERNAME_INVALID_CHARACTERS_ERROR"},
        {"abC", "USERNAME_INVALID_CHARACTERS_ERROR"},
        {"ab\xC3\xA9", "USERNAME_INVALID_CHARACTERS_ERROR"},  // é: three characters, not four
        {"tovak_player", "USERNAME_TAKEN_ERROR"},
        {"vono_12345", "USERNAME_TAKEN_ERROR"},
        {"vono_", "USERNAME_TAKEN_ERROR"},
    };
    for (const auto& [name, key] : cases) {
        const auto result = TextUtil::validateUsername(name);
        // Ends the test on a missing result, since reading an empty optional in the next line is
        // undefined.
        ASSERT_TRUE(result.has_value()) << name;
        EXPECT_EQ(*result, key) << name;
    }
    for (const std::string& valid : std::vector<std::string>{"ab", "vono_12a", "tovak", "a.b_c9", std::string(25, 'z')})
        EXPECT_EQ(TextUtil::validateUsername(valid), std::nullopt) << valid;
}

// Outer white space is dropped and the domain is compared without regard to case, accented letters
// included. Whatever follows a second at sign is ignored. A text with no at sign is equivalent to
// nothing, not even to itself.
TEST(TextUtilTest, EquivalentEmails) {
    struct Case {
        const char* a;
        const char* b;
        bool equivalent;
    };
    const Case cases[] = {
        {"  John.Doe@EXAMPLE.Com \t", "John.Doe@example.com", true},
        {"john@example.com", "John@example.com", false},  // the part before the at sign keeps its case
        {"a@b.com@ignored", "a@B.COM", true},
        {"a@b.com", "a@c.com", false},
        {"not-an-address", "not-an-address", false},
        {"a@b.com", "", false},
        {"a@B\xC3\x89.com", "a@b\xC3\xA9.com", true},  // É and é
    };
    for (const auto& c : cases) EXPECT_EQ(TextUtil::isEquivalentEmail(c.a, c.b), c.equivalent) << c.a << " / " << c.b;
}

// Only the first letter of a word is raised; the rest stays as it is, so "mIXED" becomes "MIXED"
// and not "Mixed". Runs of spaces keep their length.
TEST(TextUtilTest, CapitalizeWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"john", "John"},
        {"jean  paul", "Jean  Paul"},
        {" lead", " Lead"},
        {"mIXED case", "MIXED Case"},
        {"\xC3\xA9milie", "\xC3\x89milie"},  // émilie
    };
    for (auto [text, expected] : cases) EXPECT_EQ(TextUtil::capitalizeWords(text), expected) << text;
}

TEST(TextUtilTest, UpperCaseFirstTouchesOnlyTheFirstCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"de la cruz", "De la cruz"},
        {"\xC3\xA9lodie", "\xC3\x89lodie"},  // élodie
        {"1st", "1st"},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(TextUtil::upperCaseFirst(text), expected) << text;
    // The first character is a whole UTF-8 sequence, here two bytes; cutting after one byte would
    // leave invalid text.
    EXPECT_EQ(TextUtil::firstCharacter("\xC3\x89mile"), "\xC3\x89");
    EXPECT_EQ(TextUtil::firstCharacter(""), "");
}

TEST(TextUtilTest, ReplaceAll) {
    EXPECT_EQ(TextUtil::replaceAll("a-b-c", "-", "+"), "a+b+c");
    // Replaced text is not searched again. Otherwise this case, whose replacement contains the
    // search text, would never end.
    EXPECT_EQ(TextUtil::replaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(TextUtil::replaceAll("abab", "ab", ""), "");
    // An empty search text matches nothing and leaves the input unchanged.
    EXPECT_EQ(TextUtil::replaceAll("abc", "", "x"), "abc");
}

// Brackets, quotes and punctuation are taken off both ends, repeatedly, until another character
// stands there. A question mark at the end stays, as it may belong to the address, and a text of
// nothing but punctuation becomes empty.
TEST(TextUtilTest, CleanUrl) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://x.com/a).", "http://x.com/a"},
        {"(http://x.com/?q=1)", "http://x.com/?q=1"},
        {"http://x.com/?", "http://x.com/?"},
        {"\"'<x.com>'\",;:!", "x.com"},
        {"!!!", ""},
        {"~x~", "x"},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(TextUtil::cleanUrl(text), expected) << text;
}

// The drawn text's rectangle does not depend on its colour, and lies within the field.
TEST(TextUtilTest, ActualTextRectMeasuresTheDrawnTextWhateverItsColour) {
    auto field = std::make_shared<TextField>();
    TextFormat f;
    f.font = "Museo Sans Rounded 500";
    f.size = 30;
    field->setDefaultTextFormat(f);
    field->setEmbedFonts(true);
    // With wrapping on, the width of 300 breaks the text at size 30 into the two lines that are
    // expected below.
    field->setWordWrap(true);
    field->setWidth(300);
    field->setHeight(200);
    field->setText("Two lines of text in a box");
    const Rectangle black = [&] {
        field->setTextColor(0x000000);
        return TextUtil::getActualTextRect(*field);
    }();
    // An empty rectangle would let the comparisons between colours below pass without anything
    // having been measured.
    ASSERT_FALSE(black.isEmpty());
    EXPECT_EQ(field->numLines(), 2);
    // The ink of two lines: most of the text's height, inside the box behind its gutter.
    EXPECT_GT(black.height, field->textHeight() * 0.6);
    // The bounds count from the field's own corner, where the text starts behind the gutter, with
    // one unit of slack.
    EXPECT_LE(black.bottom(), TextEngine::GUTTER + field->textHeight() + 1);
    EXPECT_GE(black.x, TextEngine::GUTTER - 1);
    for (std::uint32_t colour : {0xFFFFFFu, 0xFEE93Bu, 0x20A7FCu}) {
        field->setTextColor(colour);
        EXPECT_EQ(TextUtil::getActualTextRect(*field).bottom(), black.bottom()) << std::hex << colour;
        EXPECT_EQ(TextUtil::getActualTextRect(*field).x, black.x) << std::hex << colour;
    }
    // Its own place and opacity do not matter; an empty field draws nothing.
    field->setX(40);
    field->setAlpha(0);
    EXPECT_EQ(TextUtil::getActualTextRect(*field).bottom(), black.bottom());
    field->setText("");
    EXPECT_TRUE(TextUtil::getActualTextRect(*field).isEmpty());
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

TEST(TextUtilEncodingTest, PercentAndFormEncoding) {
    EXPECT_EQ(TextUtil::percentEncode("a-b_c.d~e"), "a-b_c.d~e");
    EXPECT_EQ(TextUtil::percentEncode("12/../x?y"), "12%2F..%2Fx%3Fy");
    // The second argument lists the punctuation that stays plain. The dot is not in "-_" and
    // becomes %2E, while the default set in the cases above keeps it.
    EXPECT_EQ(TextUtil::percentEncode("p/1.2", "-_"), "p%2F1%2E2");
    EXPECT_EQ(TextUtil::percentEncode("\xC3\xA9"), "%C3%A9");
    // Form encoding writes a space as a plus sign, at the ends of the text too, where percent
    // encoding would give %20.
    EXPECT_EQ(TextUtil::formEncode("Rock & Roll #1?"), "Rock+%26+Roll+%231%3F");
    EXPECT_EQ(TextUtil::formEncode(" a "), "+a+");
}

// Units below U+0100 become two hex digits, the others %u and four. U+1F389 is split into a
// surrogate pair: less 0x10000 it is 0xF389, whose upper ten bits 0x3C give D83C and whose lower
// ten bits 0x389 give DF89. Bytes that form no valid sequence are written one by one.
TEST(TextUtilEncodingTest, ClassicEscapeKeepsItsSetAndWritesWideCharactersAsUnits) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"AZaz09@*_+-./", "AZaz09@*_+-./"},
        {"a b&c=d?#%~", "a%20b%26c%3Dd%3F%23%25%7E"},
        {"caf\xC3\xA9", "caf%E9"},                      // U+00E9
        {"\xC3\xBF", "%FF"},                            // U+00FF, the last below U+0100
        {"\xC4\x80", "%u0100"},                         // U+0100
        {"\xE2\x82\xAC", "%u20AC"},                     // the euro sign
        {"\xF0\x9F\x8E\x89", "%uD83C%uDF89"},           // outside the basic plane: two units
        {"\xFF\xC3", "%FF%C3"},                         // bytes of no valid sequence
        {"\xE2\x82", "%E2%82"},                         // a cut sequence
    };
    for (const auto& c : cases) EXPECT_EQ(TextUtil::escape(c.text), c.escaped) << c.text;
}

// The length is a minimum, so 123 is not cut to two digits. It counts digits only: -3 at length 2
// gives "-03", three characters long.
TEST(TextUtilTest, PadWithZerosFillsUpToTheLength) {
    const struct {
        std::int64_t value;
        int length;
        const char* padded;
    } cases[] = {{5, 2, "05"}, {12, 2, "12"}, {0, 2, "00"}, {123, 2, "123"}, {7, 3, "007"}, {-3, 2, "-03"}};
    for (const auto& c : cases) EXPECT_EQ(TextUtil::padWithZeros(c.value, c.length), c.padded) << c.value;
}

}  // namespace
}  // namespace qx
