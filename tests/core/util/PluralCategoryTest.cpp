/*
 * Checks which plural form a count takes and which ordinal form a rank takes in each language, and
 * the key suffix that belongs to each form. The tests are tables: the first holds chosen edge
 * cases for cardinal counts, the other two run fixed lists of numbers through the languages by
 * position. A language may be given with a region, as in "pt-BR", and is then judged by its
 * language part.
 */
#include "core/util/PluralCategory.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace qx {
namespace {

TEST(PluralCategoryTest, EachLanguageTakesItsOwnFormsOfACount) {
    using F = PluralForm;
    // Russian goes by the last digits: 21 and 101 take One and 24 takes Few, but 11, 12 and 14
    // take Other. Polish keeps One for 1 alone, so 21 is Other while 22 is Few.
    const struct {
        const char* language;
        std::int64_t count;
        PluralForm form;
    } cases[] = {
        {"en", 1, F::One},   {"en", 0, F::Other},  {"en", 2, F::Other},   {"en", 21, F::Other},
        {"de", 1, F::One},   {"de-DE", 5, F::Other},
        {"fr", 0, F::One},   {"fr", 1, F::One},    {"fr", 2, F::Other},   {"pt-BR", 0, F::One},
        {"ru", 1, F::One},   {"ru", 21, F::One},   {"ru", 101, F::One},   {"ru", 11, F::Other},
        {"ru", 2, F::Few},   {"ru", 24, F::Few},   {"ru", 12, F::Other},  {"ru", 14, F::Other},
        {"ru", 25, F::Other}, {"ru", 0, F::Other}, {"ru", 1250, F::Other},
        {"pl", 1, F::One},   {"pl", 21, F::Other}, {"pl", 22, F::Few},    {"pl", 4, F::Few},
        {"pl", 13, F::Other}, {"pl", 5, F::Other},
        {"zh", 1, F::Other}, {"ko", 1, F::Other},  {"id", 1, F::Other},   {"tr", 1, F::One},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluralCategory::of(c.language, c.count), c.form) << c.language << " " << c.count;
    EXPECT_EQ(PluralCategory::keySuffix(F::One), "_ONE");
    EXPECT_EQ(PluralCategory::keySuffix(F::Few), "_FEW");
    // Other adds nothing, so its text is found under the bare key.
    EXPECT_EQ(PluralCategory::keySuffix(F::Other), "");
}

// Each shipped language's forms of 0, 1, 2, 5, 11, 21 and 101 (CLDR's rules for whole numbers).
TEST(PluralCategoryTest, EveryShippedLanguageCountsByItsRules) {
    // Single letters keep the table in columns. F is the Few form here, not the alias of the enum
    // as in the test above.
    constexpr PluralForm O = PluralForm::One, F = PluralForm::Few, X = PluralForm::Other;
    const std::int64_t counts[] = {0, 1, 2, 5, 11, 21, 101};
    const struct {
        const char* language;
        // forms[i] answers counts[i], so a new count needs a new column in every row. A row left
        // short would still compile, its missing forms filled with the enumerator of value zero.
        PluralForm forms[7];
    } cases[] = {
        {"en", {X, O, X, X, X, X, X}}, {"de", {X, O, X, X, X, X, X}}, {"es", {X, O, X, X, X, X, X}},
        {"it", {X, O, X, X, X, X, X}}, {"nl", {X, O, X, X, X, X, X}}, {"tr", {X, O, X, X, X, X, X}},
        {"fr", {O, O, X, X, X, X, X}}, {"pt", {O, O, X, X, X, X, X}}, {"ru", {X, O, F, X, X, O, O}},
        {"pl", {X, O, F, X, X, X, X}}, {"id", {X, X, X, X, X, X, X}}, {"ko", {X, X, X, X, X, X, X}},
        {"zh", {X, X, X, X, X, X, X}},
    };
    for (const auto& c : cases)
        for (std::size_t i = 0; i < std::size(counts); ++i)
            EXPECT_EQ(PluralCategory::of(c.language, counts[i]), c.forms[i]) << c.language << " " << counts[i];
}

// Ranks: English "1st", "2nd", "3rd", "11th", "21st", "101st"; French "1er" and "2e"; the other
// languages write every rank alike.
TEST(PluralCategoryTest, EveryShippedLanguageWritesRanksByItsOrdinalRules) {
    constexpr OrdinalForm O = OrdinalForm::One, T = OrdinalForm::Two, F = OrdinalForm::Few, X = OrdinalForm::Other;
    const std::int64_t ranks[] = {0, 1, 2, 3, 5, 11, 12, 13, 21, 22, 23, 101, 111};
    // Read by position against ranks: 1, 21 and 101 take One, but 11 and 111 take Other, as do 12
    // and 13 beside 22 and 23.
    const OrdinalForm english[] = {X, O, T, F, X, X, X, X, O, T, F, O, X};
    const OrdinalForm french[] = {X, O, X, X, X, X, X, X, X, X, X, X, X};
    for (std::size_t i = 0; i < std::size(ranks); ++i) {
        EXPECT_EQ(PluralCategory::ordinalOf("en", ranks[i]), english[i]) << ranks[i];
        EXPECT_EQ(PluralCategory::ordinalOf("fr-FR", ranks[i]), french[i]) << ranks[i];
        for (const char* language : {"de", "es", "id", "it", "ko", "nl", "pl", "pt", "ru", "tr", "zh"})
            EXPECT_EQ(PluralCategory::ordinalOf(language, ranks[i]), X) << language << " " << ranks[i];
    }
    EXPECT_EQ(PluralCategory::keySuffix(O), "_ONE");
    EXPECT_EQ(PluralCategory::keySuffix(T), "_TWO");
    EXPECT_EQ(PluralCategory::keySuffix(F), "_FEW");
    EXPECT_EQ(PluralCategory::keySuffix(X), "");
}

}  // namespace
}  // namespace qx
