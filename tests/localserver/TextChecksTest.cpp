/*
 * Holds the hand-written text checks to the regular expressions they replaced. A fixed table pins
 * the address rule on both sides, then random texts compare the two for addresses, clip and
 * picture file names, and hex strings. Small helpers bring contentFileName's result into the form
 * the old file patterns gave, stem included.
 */
#include "localserver/TextChecks.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

namespace qx::localserver {
namespace {

// The patterns the checks took the place of, run here on short texts only.
const std::regex OLD_EMAIL(R"(^[A-Za-z0-9][^@\s]*@[A-Za-z0-9][^\s]*\.\w{2,4}$)");
const std::regex OLD_HASH("^[0-9a-f]{64}$");
const std::regex OLD_PICTURE_KEY(R"(^([a-f0-9]{8,64})$)");
const std::regex OLD_CLIP(R"(^([A-Za-z0-9_-]+)\.(mp3|m4a)$)");
const std::regex OLD_ART(R"(^([A-Za-z0-9_-]+)\.png$)");

// Leaves stem untouched on a refusal, as newClip does, so the two stems can be compared whether or
// not the name was taken.
bool oldClip(const std::string& file, std::string& stem) {
    std::smatch parts;
    if (!std::regex_match(file, parts, OLD_CLIP)) return false;
    stem = parts[1].str();
    return true;
}

bool newClip(const std::string& file, std::string& stem) {
    const auto name = contentFileName(file);
    // The extension is checked here because contentFileName also lets others through, such as the
    // png that newArt looks for.
    if (!name || (name->extension != "mp3" && name->extension != "m4a")) return false;
    stem = std::string(name->stem);
    return true;
}

bool newArt(const std::string& file) {
    const auto name = contentFileName(file);
    return name && name->extension == "png";
}

TEST(TextChecksTest, AddressesAreTakenAsThePatternTookThem) {
    struct Case {
        std::string text;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"ann@example.com", true},
        {"Ann.Lee+quiz@mail.example.co", true},
        {"a@b.cd", true},
        {"a@b.c", false},
        {"a@b.abcde", false},
        {"a@b.c_d", true},
        {"a@bcd", false},
        {"a@.cd", false},
        {"a@b..cd", true},
        {"_a@b.cd", false},
        {"a@@b.cd", false},
        {"a@b@c.de", true},
        {"a b@c.de", false},
        {"ab@c.de ", false},
        {"ab@c.de\n", false},
        {"ab@c\t.de", false},
        {"ab@c.d\xc3\xa9", false},
        {"\xc3\xa9@c.de", false},
        {"a\xc3\xa9@c\xc3\xa9.de", true},
        {"@b.cd", false},
        {"a@", false},
        {"", false},
        {"a@b.c.de", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::regex_match(c.text, OLD_EMAIL), c.accepted) << c.text;
        EXPECT_EQ(looksLikeEmail(c.text), c.accepted) << c.text;
    }
}

TEST(TextChecksTest, RandomTextsAreTakenAsThePatternsTookThem) {
    // The fixed seed lets a failing run be repeated with the same texts.
    std::mt19937 random(11);
    const std::string emailBytes = "aZ0_@.- \t\n\xc3\xa9";
    const std::string fileBytes = "aZ9_-.pngm3\xc3/";
    const std::string hexBytes = "0af9AgG";
    const auto make = [&random](const std::string& alphabet, std::size_t longest) {
        // The length runs from 0 to longest inclusive, so empty texts come up too. Bytes are drawn
        // singly, which also yields broken UTF-8.
        std::string text(random() % (longest + 1), ' ');
        for (char& ch : text) ch = alphabet[random() % alphabet.size()];
        return text;
    };
    for (int k = 0; k < 4000; ++k) {
        // Every other one of the address's shape, with odd bytes in each part.
        const std::string email = k % 2 ? make(emailBytes, 12)
                                        : make(emailBytes, 3) + "@" + make(emailBytes, 3) + "." + make("ab_9.\xc3", 5);
        EXPECT_EQ(looksLikeEmail(email), std::regex_match(email, OLD_EMAIL)) << email;
        const std::string file = make(fileBytes, 9);
        std::string oldStem;
        std::string newStem;
        // The added ending makes accepted names common enough to test: a random part such as "a9."
        // becomes "a9.mp3" with the stem "a9".
        ASSERT_EQ(newClip(file + "mp3", newStem), oldClip(file + "mp3", oldStem)) << file;
        EXPECT_EQ(newStem, oldStem) << file;
        EXPECT_EQ(newClip(file, newStem), oldClip(file, oldStem)) << file;
        EXPECT_EQ(newArt(file + "png"), std::regex_match(file + "png", OLD_ART)) << file;
        EXPECT_EQ(newArt(file), std::regex_match(file, OLD_ART)) << file;
        std::string hex = make(hexBytes, 70);
        // Three of the seven letters in hexBytes are refused, so a long accepted text would hardly
        // ever be drawn. Odd rounds therefore use 56 to 67 times 'a', on both sides of the limit
        // of 64.
        if (k % 2) hex = std::string(56 + random() % 12, 'a');
        EXPECT_EQ(isLowerHex(hex, 64, 64), std::regex_match(hex, OLD_HASH)) << hex;
        EXPECT_EQ(isLowerHex(hex, 8, 64), std::regex_match(hex, OLD_PICTURE_KEY)) << hex;
    }
}

}  // namespace
}  // namespace qx::localserver
