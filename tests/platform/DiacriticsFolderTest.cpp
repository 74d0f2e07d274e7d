#include "platform/DiacriticsFolder.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

struct Case {
    const char* in;
    const char* out;
};

void expectFolds(const Case* begin, const Case* end) {
    const DiacriticsFolder folder;
    for (const Case* c = begin; c != end; ++c) EXPECT_EQ(folder.fold(c->in), c->out) << c->in;
}

TEST(DiacriticsFolderTest, PrecomposedLatinLettersLoseTheirAccents) {
    const Case cases[] = {
        {"éèêëēęė", "eeeeeee"}, {"ñ", "n"}, {"ç", "c"}, {"åä", "aa"}, {"Beyoncé", "Beyonce"},
        {"ÀÉÎÕÜ", "AEIOU"},     {"ǖ", "u"}, {"ệ", "e"}, {"ǣ", "ae"},  {"plain text 123", "plain text 123"},
        {"", ""},
    };
    expectFolds(std::begin(cases), std::end(cases));
}

TEST(DiacriticsFolderTest, CircledAndFullWidthLatinLettersBecomePlain) {
    const Case cases[] = {{"ⓐⓩ", "az"}, {"ⒶⓏ", "AZ"}, {"ａｚＡ", "azA"},
                          // Digits are not letters: they keep their forms.
                          {"①０", "①０"}};
    expectFolds(std::begin(cases), std::end(cases));
}

TEST(DiacriticsFolderTest, StrokeAndSpecialLettersAndLigatures) {
    const Case cases[] = {
        {"ø", "o"},   {"ł", "l"},   {"đ", "d"},   {"ð", "d"},   {"ı", "i"},   {"ſ", "s"},   {"ƒ", "f"},
        {"æ", "ae"},  {"œ", "oe"},  {"ß", "ss"},  {"þ", "th"},  {"ĳ", "ij"},  {"ǳ", "dz"},  {"ǆ", "dz"},
        {"ǉ", "lj"},  {"ǌ", "nj"},  {"Æ", "AE"},  {"Ø", "O"},   {"Sigur Rós", "Sigur Ros"},
        {"Motörhead", "Motorhead"}, {"Mötley Crüe", "Motley Crue"},
    };
    expectFolds(std::begin(cases), std::end(cases));
}

TEST(DiacriticsFolderTest, OtherScriptsOtherLigaturesAndSeparateAccentsStay) {
    const Case cases[] = {
        // Greek and Cyrillic letters keep their accents.
        {"ά", "ά"},
        {"й", "й"},
        // A letter followed by a combining acute keeps it.
        {"e\u0301", "e\u0301"},
        // The fi ligature is not one of the folded ones.
        {"ﬁ", "ﬁ"},
        {"日本", "日本"},
        {"🎵é", "🎵e"},
    };
    expectFolds(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace qx
