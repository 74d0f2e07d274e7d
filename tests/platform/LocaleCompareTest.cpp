/*
 * Checks comparison, lower-casing and case-blind search of names under Qt's default locale. That
 * default is shared by the whole process, so the fixture sets it to US English for each test and
 * puts the former one back afterwards.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/LocaleCompare.h"

namespace qx::test {
namespace {

class LocaleCompareTest : public ::testing::Test {
protected:
    // The member keeps the old default before the body replaces it; taken later, it would hold US
    // English.
    LocaleCompareTest() : _previous(QLocale()) { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~LocaleCompareTest() override { QLocale::setDefault(_previous); }

private:
    QLocale _previous;
};

TEST_F(LocaleCompareTest, OrdersNamesAsAPlayerReadsThem) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // By code point "Beatles" would precede "abba" and "Émile" would follow "Eva". Here É ranks
    // with E, so the m and v decide.
    for (const Case& c : {Case{"abba", "Beatles", -1}, Case{"Beatles", "abba", 1}, Case{"Émile", "Eva", -1},
                          Case{"Zebra", "élan", 1}, Case{"same", "same", 0}, Case{"", "a", -1}}) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(LocaleCompare::compare(c.a, c.b), c.order);
    }
}

TEST_F(LocaleCompareTest, TheCLocaleSortsByTheEnglishRulesNotByCodePoint) {
    QLocale::setDefault(QLocale::c());
    EXPECT_LT(LocaleCompare::compare("abba", "Beatles"), 0);
    EXPECT_LT(LocaleCompare::compare("Beatles", "cumbia"), 0);
}

TEST_F(LocaleCompareTest, LowerCaseAndContainsFollowTheLocale) {
    EXPECT_EQ(LocaleCompare::toLower("ÉCOLE Rock"), "école rock");
    EXPECT_TRUE(LocaleCompare::containsIgnoringCase("Rock Ballads", "BALL"));
    EXPECT_TRUE(LocaleCompare::containsIgnoringCase("Éclair", "écl"));
    EXPECT_TRUE(LocaleCompare::containsIgnoringCase("anything", ""));
    EXPECT_FALSE(LocaleCompare::containsIgnoringCase("Jazz", "rock"));
}

}  // namespace
}  // namespace qx::test
