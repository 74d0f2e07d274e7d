#include "core/util/PluralCategory.h"

#include <gtest/gtest.h>

#include <string>

namespace qx {
namespace {

TEST(PluralCategoryTest, EachLanguageTakesItsOwnFormsOfACount) {
    using F = PluralForm;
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
    EXPECT_EQ(PluralCategory::keySuffix(F::Other), "");
}

}  // namespace
}  // namespace qx
