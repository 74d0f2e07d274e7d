/*
 * Checks the lookup of texts through the current provider and the filling of placeholders in
 * braces.
 */
#include "core/util/Translations.h"

#include <gtest/gtest.h>

#include "support/CoreFixture.h"
#include "support/FakeTextProvider.h"

namespace qx {
namespace {

class TranslationsTest : public test::CoreFixture {};

TEST_F(TranslationsTest, WithoutProviderTheKeyComesBack) {
    EXPECT_EQ(Translations::getText("NB_DAYS", Value::object({{"nb", 2}})), "NB_DAYS");
    {
        // Serves as the provider for as long as it lives; after the block there is none again.
        test::FakeTextProvider texts;
        EXPECT_EQ(Translations::getText("NB_DAYS", Value::object({{"nb", 2}})), "NB_DAYS nb=2");
    }
    EXPECT_EQ(Translations::provider(), nullptr);
}

TEST_F(TranslationsTest, PlaceholdersAreFilledEverywhere) {
    // The value "{nb}" shows that inserted text is not filled a second time.
    const Value values = Value::object({{"nb", 3}, {"name", "{nb}"}, {"date", 1.5}});
    EXPECT_EQ(Translations::fillPlaceholders("{nb} of {nb}, {name} on {date} {other}", values),
              "3 of 3, {nb} on 1.5 {other}");
    EXPECT_EQ(Translations::fillPlaceholders("{nb}", Value()), "{nb}");
}

}  // namespace
}  // namespace qx
