/*
 * Runs tables of inputs through the TextUtil string functions, which need no fixture because each
 * result is checked from the arguments alone. The loops print the input on failure, so a broken
 * row can be found without a debugger. Rows with UTF-8 byte escapes pin that accented letters are
 * treated as letters when case is changed or compared.
 */
#include "core/TextUtil.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(TextUtilTest, ValidateEmail) {
    const std::pair<const char*, bool> cases[] = {
        {"a@b.c", true},   {"first.last@domain.com", true}, {"a.b@c", false}, {"@.", true},
        {"a@b\n.c", false}, {"a@b\r.c", false}, {"a@b\nc@d.e", true},  {"", false}, {"plain", false},
    };
    for (auto [email, valid] : cases) EXPECT_EQ(TextUtil::validateEmail(email), valid) << email;
}

TEST(TextUtilTest, ValidateUsernameGivesTheFirstBrokenRule) {
    // Rules apply in the order length, leading letter, characters, taken. The empty name also
    // lacks a leading letter but reports its length. Lengths 2 and 25 pass below, 1 and 26 fail
    // here. "vono_" is taken with digits or nothing after it, while "vono_12a" is free.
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
        // Stops the test before an empty optional would be dereferenced.
        ASSERT_TRUE(result.has_value()) << name;
        EXPECT_EQ(*result, key) << name;
    }
    for (const std::string& valid : std::vector<std::string>{"ab", "vono_12a", "tovak", "a.b_c9", std::string(25, 'z')})
        EXPECT_EQ(TextUtil::validateUsername(valid), std::nullopt) << valid;
}

TEST(TextUtilTest, EquivalentEmails) {
    struct Case {
        const char* a;
        const char* b;
        bool equivalent;
    };
    // Outer blanks, case after the at sign and a second at sign with its tail are ignored. Text
    // without an at sign is not equivalent even to itself.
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

TEST(TextUtilTest, CapitalizeWords) {
    // Only the first letter of a word changes, so "mIXED" keeps its other capitals, and runs of
    // spaces survive.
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

TEST(TextUtilTest, ReplaceAll) {
    EXPECT_EQ(TextUtil::replaceAll("a-b-c", "-", "+"), "a+b+c");
    // Inserted text is not searched again: three letters become six, where a rescan would never
    // end.
    EXPECT_EQ(TextUtil::replaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(TextUtil::replaceAll("abab", "ab", ""), "");
    // An empty search text matches nothing and leaves the input as it was.
    EXPECT_EQ(TextUtil::replaceAll("abc", "", "x"), "abc");
}

TEST(TextUtilTest, CleanUrl) {
    // Punctuation is stripped from the two ends only, and a trailing question mark stays. Text
    // made up of nothing else becomes empty.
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

}  // namespace
}  // namespace qx
