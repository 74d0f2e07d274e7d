#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8.h"

namespace qx {
namespace {

// The text operations the screens use, on texts of the shipped languages: capitals, the
// characters counted, a character's offset (link ranges and text formats are byte offsets) and
// a cut to a number of characters. None may treat a letter of several bytes as several letters.
TEST(TextCaseTest, TextOperationsWorkOnCharactersInEveryScript) {
    const struct {
        const char* language;
        const char* text;
        const char* upper;
        std::size_t characters;
        const char* firstFive;  // the cut to five characters, with "..."
    } cases[] = {
        {"de", "W\xC3\xA4hle eine Playlist", "W\xC3\x84HLE EINE PLAYLIST", 19, "W\xC3\xA4hle..."},
        {"de", "Stra\xC3\x9F" "e", "STRASSE", 6, "Stra\xC3\x9F..."},
        {"ru", "\xD0\x92\xD1\x8B\xD0\xB1\xD0\xB5\xD1\x80\xD0\xB8 \xD0\xBF\xD0\xBB\xD0\xB5\xD0\xB9\xD0\xBB\xD0\xB8\xD1\x81\xD1\x82",
         "\xD0\x92\xD0\xAB\xD0\x91\xD0\x95\xD0\xA0\xD0\x98 \xD0\x9F\xD0\x9B\xD0\x95\xD0\x99\xD0\x9B\xD0\x98\xD0\xA1\xD0\xA2", 15,
         "\xD0\x92\xD1\x8B\xD0\xB1\xD0\xB5\xD1\x80..."},  // Выбери плейлист
        {"tr", "\xC3\x87" "alma listesi se\xC3\xA7", "\xC3\x87" "ALMA L\xC4\xB0STES\xC4\xB0 SE\xC3\x87", 17,
         "\xC3\x87" "alma..."},  // Çalma listesi seç: the dotted capital İ
        {"zh", "\xE9\x80\x89\xE6\x8B\xA9\xE6\xAD\x8C\xE5\x8D\x95 VIP", "\xE9\x80\x89\xE6\x8B\xA9\xE6\xAD\x8C\xE5\x8D\x95 VIP",
         8, "\xE9\x80\x89\xE6\x8B\xA9\xE6\xAD\x8C\xE5\x8D\x95 ..."},  // 选择歌单
        {"ko", "\xED\x94\x8C\xEB\xA0\x88\xEC\x9D\xB4\xEB\xA6\xAC\xEC\x8A\xA4\xED\x8A\xB8 vip",
         "\xED\x94\x8C\xEB\xA0\x88\xEC\x9D\xB4\xEB\xA6\xAC\xEC\x8A\xA4\xED\x8A\xB8 VIP", 10,
         "\xED\x94\x8C\xEB\xA0\x88\xEC\x9D\xB4\xEB\xA6\xAC\xEC\x8A\xA4..."},  // 플레이리스트
        {"en", "Pick a playlist", "PICK A PLAYLIST", 15, "Pick ..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        EXPECT_EQ(TextCase::toUpper(c.text, c.language), c.upper);
        TextCase::setLanguage(c.language);
        EXPECT_EQ(TextCase::toUpper(c.text), c.upper);
        EXPECT_EQ(Utf8::characterCount(c.text), c.characters);
        EXPECT_EQ(Utf8::cut(c.text, 5), c.firstFive);
        EXPECT_EQ(Utf8::cut(c.text, c.characters), c.text);
        // The offset of each character starts a character, and the last one's ends the text.
        const std::string text = c.text;
        for (std::size_t i = 0; i < c.characters; ++i) {
            const std::size_t at = Utf8::offsetOfCharacter(text, i);
            EXPECT_EQ(Utf8::characterStart(text, at), at) << i;
        }
        EXPECT_EQ(Utf8::offsetOfCharacter(text, c.characters), text.size());
    }
    // Lower case for comparisons follows no language: a Turkish capital I still meets "i".
    TextCase::setLanguage("tr");
    EXPECT_EQ(TextCase::toLower("ISTANBUL \xC3\x87" "ALMA"), "istanbul \xC3\xA7" "alma");
    EXPECT_EQ(TextCase::toUpper("istanbul"), "\xC4\xB0STANBUL");
    EXPECT_EQ(TextCase::toUpper("istanbul", "en"), "ISTANBUL");
}

// Turkish and Azerbaijani capitals by the class's own rule, whichever way Qt was built: "i"
// becomes the dotted "İ", the dotless one becomes "I", the other letters keep the neutral mapping.
TEST(TextCaseTest, TurkishAndAzerbaijaniCapitalsHoldWithoutTheLocaleLibrary) {
    const struct {
        const char* language;
        const char* text;
        const char* upper;
    } cases[] = {
        {"tr", "i", "\xC4\xB0"},
        {"tr", "\xC4\xB1", "I"},  // ı
        {"tr", "I\xC4\x9F" "d\xC4\xB1r ili", "I\xC4\x9E" "DIR \xC4\xB0L\xC4\xB0"},
        {"tr-TR", "m\xC4\xB1s\xC4\xB1r i\xC3\xA7i", "MISIR \xC4\xB0\xC3\x87\xC4\xB0"},
        {"TR", "istanbul", "\xC4\xB0STANBUL"},
        {"az", "bizim mahn\xC4\xB1", "B\xC4\xB0Z\xC4\xB0M MAHNI"},
        {"az-Latn-AZ", "ilk", "\xC4\xB0LK"},
        {"tr", "\xC4\xB0zmir stra\xC3\x9F" "e", "\xC4\xB0ZM\xC4\xB0R STRASSE"},
        {"en", "i\xC4\x9F" "d\xC4\xB1r", "I\xC4\x9E" "DIR"},
        {"tt", "ili", "ILI"},  // Tatar: a code that starts like Turkish's is no Turkish
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        EXPECT_EQ(TextCase::toUpper(c.text, c.language), c.upper);
    }
}

}  // namespace
}  // namespace qx
