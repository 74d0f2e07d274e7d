#include "core/util/TextPattern.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "support/SmallStack.h"

namespace qx {
namespace {

// A pattern checked against std::regex on the same texts (short ones, where the library's
// backtracking is safe), and the bytes its random texts are made of.
struct PatternCase {
    const char* pattern;
    std::string alphabet;
    bool ignoreCase = false;
    // Whether the groups are compared too (not for groups inside a repetition, whose last
    // iteration the standard library and ECMAScript report differently).
    bool groups = true;
};

const std::vector<PatternCase> PATTERN_CASES = {
    // The app's own patterns.
    {R"(^[A-Za-z0-9].*@[A-Za-z0-9].*\.\w{2,4}$)", "aZ0@._ -\n\r\xc3\xa9"},
    {R"(^[A-Za-z0-9][^@\s]*@[A-Za-z0-9][^\s]*\.\w{2,4}$)", "aZ0@._ -\t\xc3\xa9"},
    {R"([A-Za-z0-9._-]{1,128})", "aZ._-/ "},
    {R"(@?[A-Za-z0-9_]{1,64})", "a_@9."},
    {R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2}))", "0123-T:"},
    {R"(\w+\[[0-9]+\])", "a_[]1="},
    {R"(iPhone OS (\d+\.\d+\.\d+) (.*))", "iPhone OS1.2 x\n"},
    {"^/autoLogin/.*", "/autoLginAUTOLOGIN\n", true},
    {R"(^/challenge/(\w+)/(\w+))", "/challenge_ab", true},
    {"$a", "a"},
    {R"((?:(?:quavix|qx2):/|https?://example\.com)(?:/open)?|https?://[^/]+/facebook/canvas(?:/open)?)",
     "qx2:/openhtps:exmple.comfacebook/canvs"},
    // The rest of the syntax.
    {"a*", "ab"},
    {"(a|ab)(c|bcd)(d*)", "abcd"},
    {"a+?b", "ab"},
    {"(?:ab|a)+c", "abc"},
    {"[^a-c]+", "abcd"},
    {R"(\bfoo\b)", "fo o"},
    {R"(\Bo)", "o x"},
    {"a{2,3}", "ab"},
    {"a{2,}?", "a"},
    {"(a*)+b", "ab", false, false},
    {"(a|aa)*b", "ab", false, false},
    {R"([a-]x|[-\dz]+)", "a-x1z"},
    {R"(\x41\u0042\t)", "AB\t"},
    {"colou?r", "colur"},
    {"a|", "ab"},
    {"(|a)b", "ab"},
    {".", "a\n\r"},
    {"[A-C]b", "abcB", true},
    {"[^A-C]", "abd", true},
    {R"(\W\S\D)", "a 1_"},
    {"x(?:y|)z", "xyz"},
    // Matches that settle only after a preferred branch has read on, and empty ones among them.
    {"a.*b|a", "ab\n"},
    {"(?:a|b)*c|b", "abc"},
    {"a*?|b", "ab"},
    {"(a|ab)(c|bcd)|b", "abcd"},
    {R"(\b|a+)", "a b"},
};

std::string randomText(std::mt19937& random, const std::string& alphabet) {
    std::string text(random() % 14, ' ');
    for (char& ch : text) ch = alphabet[random() % alphabet.size()];
    return text;
}

TEST(TextPatternTest, FindsWhatTheStandardMatcherFinds) {
    std::mt19937 random(2024);
    for (const PatternCase& c : PATTERN_CASES) {
        SCOPED_TRACE(c.pattern);
        const TextPattern pattern(c.pattern, c.ignoreCase);
        ASSERT_TRUE(pattern.valid());
        const auto flags = std::regex::ECMAScript | (c.ignoreCase ? std::regex::icase : std::regex::ECMAScript);
        const std::regex standard(c.pattern, flags);
        EXPECT_EQ(pattern.groupCount(), standard.mark_count());
        for (int k = 0; k < 400; ++k) {
            const std::string text = randomText(random, c.alphabet);
            SCOPED_TRACE("text \"" + text + "\"");
            std::smatch whole;
            const bool matched = std::regex_match(text, whole, standard);
            EXPECT_EQ(pattern.matches(text), matched);
            const auto own = pattern.matchWhole(text);
            ASSERT_EQ(own.has_value(), matched);
            std::smatch first;
            const bool found = std::regex_search(text, first, standard);
            const auto search = pattern.search(text);
            ASSERT_EQ(search.has_value(), found);
            if (found) {
                EXPECT_EQ(search->begin(), static_cast<std::size_t>(first.position(0)));
                EXPECT_EQ(search->end(), static_cast<std::size_t>(first.position(0) + first.length(0)));
                for (std::size_t g = 1; c.groups && g < first.size(); ++g) {
                    EXPECT_EQ(search->matched(g), first[g].matched) << "group " << g;
                    EXPECT_EQ(search->group(text, g), first[g].str()) << "group " << g;
                }
            }
            for (std::size_t g = 1; c.groups && matched && g < whole.size(); ++g)
                EXPECT_EQ(own->group(text, g), whole[g].str()) << "group " << g;
            const auto all = std::distance(std::sregex_iterator(text.begin(), text.end(), standard), std::sregex_iterator());
            EXPECT_EQ(pattern.count(text), static_cast<std::size_t>(all));
        }
    }
}

TEST(TextPatternTest, RefusesWhatItCannotMatchWithoutBacktracking) {
    for (const char* text : {"(", "a)", "(?=a)", "(?!a)", R"((a)\1)", "a**", "*a", "[b-a]", "a{2,1}", R"(\q)", "[a",
                             "^*", "a{1001}", "(?<n>a)", "a{3"}) {
        SCOPED_TRACE(text);
        const TextPattern pattern(text);
        EXPECT_FALSE(pattern.valid());
        EXPECT_FALSE(pattern.matches(""));
        EXPECT_FALSE(pattern.search("a(a)aa{3").has_value());
        EXPECT_EQ(pattern.count("aaa"), 0u);
    }
}

TEST(TextPatternTest, SearchesFromAPlaceWithTheTextBeforeItAsContext) {
    const TextPattern word(R"(\b\w+)");
    const std::string text = "ab cd";
    const auto second = word.search(text, 1);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->group(text, 0), "cd");
    EXPECT_FALSE(TextPattern("^c").search(text, 3).has_value());
    EXPECT_FALSE(word.search(text, 6).has_value());
}

// Texts of 256 KiB (std::regex overflows this stack at 2,048 bytes) against patterns a
// backtracking matcher would recurse on once per byte, or try exponentially many ways, on the
// smallest stack a phone gives a thread; the app's entry points get a megabyte in their own tables.
TEST(TextPatternTest, LongTextsMatchWithinASmallStack) {
    const std::string letters(std::size_t{1} << 18, 'a');
    const std::string address = letters + "@b" + letters + ".com";
    struct Case {
        const char* pattern;
        const std::string& text;
        bool whole;
        std::size_t count;
    };
    const std::vector<Case> cases = {
        {R"(^[A-Za-z0-9].*@[A-Za-z0-9].*\.\w{2,4}$)", address, true, 1},
        {R"(^[A-Za-z0-9].*@[A-Za-z0-9].*\.\w{2,4}$)", letters, false, 0},
        {"(a|aa)*b", letters, false, 0},
        {"(a*)*", letters, true, 2},
        {R"(\w+\[[0-9]+\])", letters, false, 0},
        {R"([A-Za-z0-9._-]{1,128})", letters, false, letters.size() / 128},
        {R"(@?[A-Za-z0-9_]{1,64})", letters, false, letters.size() / 64},
        // Each match settles only at the text's end, where the preferred branch fails.
        {"a.*b|a", letters, false, letters.size()},
        {"a.*b|a*?", letters, true, 2 * letters.size() + 1},
    };
    test::SmallStack::run(512 * 1024, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pattern);
            const TextPattern pattern(c.pattern);
            EXPECT_EQ(pattern.matches(c.text), c.whole);
            EXPECT_EQ(pattern.count(c.text), c.count);
        }
    });
}

}  // namespace
}  // namespace qx
