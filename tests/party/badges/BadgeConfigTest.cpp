/*
 * Runs BadgeConfig's static lookups and PartyBadge's ordering and filters against three kinds of
 * id: built-in ones, ones described by server records, and unknown ones. The tests pass records to
 * processBadgeMetadata and read them back through the lookups, which share that static state. What
 * a lookup returns, and whether it warns or reports a client error, therefore depends on whether
 * it runs before or after that call. The fixture's console and clientLogs capture the reports, so
 * several tests clear or check them between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/util/Translations.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/PartyBadge.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class BadgeConfigTest : public test::CoreFixture {
protected:
    void describe() {
        // The records cover the flag combinations that decide a badge's class. No set flag gives a
        // subgenre badge, vip a rare one, event a hidden one, and permanent none of the three.
        // Gold carries both vip and event and still counts as rare and not hidden, so vip wins.
        // Halloween gives event as the number 1, which has to count as true.
        BadgeConfig::processBadgeMetadata(Value::list({
            Value::object({{"token", "indie-rock"}, {"permanent", false}}),
            Value::object({{"token", "gold"}, {"vip", true}, {"event", true}}),
            Value::object({{"token", "halloween"}, {"event", 1}}),
            Value::object({{"token", "classic-set"}, {"permanent", true}}),
            Value::object({{"token", "jazz"}, {"vip", true}}),
        }));
    }
};

TEST_F(BadgeConfigTest, ShopCategoriesGiveDecadeAndBuiltInBadges) {
    // Decades of the 1900s have ids without the century, so decades.1970 gives 70s, while
    // decades.2010 keeps its four digits as 2010s.
    EXPECT_EQ(BadgeConfig::getIdForShopCategory("decades.1970"), "70s");
    EXPECT_EQ(BadgeConfig::getIdForShopCategory("decades.2010"), "2010s");
    EXPECT_EQ(BadgeConfig::getIdForShopCategory("rock"), "rock");
    // A dotted category outside the decades does not fall back to its first part: pop.kpop gives
    // no id even though pop is a built-in badge.
    EXPECT_EQ(BadgeConfig::getIdForShopCategory("pop.kpop"), std::nullopt);
    // The badge list test builds on this count too: its totals of 35 and 34 and the indexes 33 and
    // 34 change with it.
    EXPECT_EQ(BadgeConfig::builtInIds().size(), 33u);
}

TEST_F(BadgeConfigTest, ServerRecordsClassifyBadges) {
    describe();
    struct Case {
        const char* id;
        bool rare, subgenre, hidden;
    };
    // Rock has no record here and is classified from the catalogue. An id with neither a record
    // nor a catalogue entry counts as hidden, so code that shows badges can leave it out without a
    // separate check.
    const std::vector<Case> cases = {
        {"indie-rock", false, true, false},  {"gold", true, false, false},  {"halloween", false, false, true},
        {"classic-set", false, false, false}, {"jazz", true, false, false}, {"rock", false, false, false},
        {"unknown", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BadgeConfig::isRareBadge(c.id), c.rare);
        EXPECT_EQ(BadgeConfig::isSubgenreBadge(c.id), c.subgenre);
        EXPECT_EQ(BadgeConfig::isHiddenBadge(c.id), c.hidden);
    }
    // Being hidden and being unknown differ here: halloween is hidden but exists, because it has a
    // record, while the unknown id is hidden and does not exist.
    EXPECT_TRUE(BadgeConfig::exists("halloween"));
    EXPECT_TRUE(BadgeConfig::exists("metal"));
    EXPECT_FALSE(BadgeConfig::exists("unknown"));
}

TEST_F(BadgeConfigTest, LookupsBeforeTheMetadataWarnAndUnknownIdsAreReported) {
    // The two levels differ so that a warning shows up on the console but stays out of the client
    // log, which lets the test tell the early lookup's warning from the later error.
    Logger::init(LogLevel::WARN, LogLevel::ERROR);
    EXPECT_FALSE(BadgeConfig::isSubgenreBadge("indie-rock"));
    EXPECT_TRUE(BadgeConfig::isHiddenBadge("indie-rock")) << "not built-in, no record yet";
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.back().find("Tried to query badge property before metadata loaded: indie-rock"), std::string::npos);
    EXPECT_TRUE(clientLogs.entries.empty());

    // A value that is not a list still completes the metadata future; otherwise code waiting for
    // it would wait forever. It adds no records, so from here on a missing id is unknown instead
    // of merely not loaded yet.
    BadgeConfig::processBadgeMetadata(Value());
    EXPECT_TRUE(BadgeConfig::processedMetadata()->isComplete()) << "even without a list";
    // The same kind of lookup that only warned above now produces a client error, because the
    // metadata is complete and the id can no longer turn up with it.
    EXPECT_FALSE(BadgeConfig::isRareBadge("nope"));
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30110);
    EXPECT_EQ(clientLogs.entries[0].message, "Unknown badgeId: nope");
}

TEST_F(BadgeConfigTest, ALaterRecordOfAnIdReplacesTheEarlierOne) {
    describe();
    // The new gold record has no flags, and the vip and event flags of the first one are not
    // merged into it. Gold therefore turns from rare into subgenre. Halloween is absent from this
    // second list and keeps its earlier record.
    BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "gold"}})}));
    EXPECT_FALSE(BadgeConfig::isRareBadge("gold"));
    EXPECT_TRUE(BadgeConfig::isSubgenreBadge("gold"));
    EXPECT_TRUE(BadgeConfig::exists("halloween")) << "records are never removed";
}

TEST_F(BadgeConfigTest, PartyColoursAndNotificationIcons) {
    // Rock gets a record with a colour and an icon address of its own to show that neither
    // overrides a built-in badge: the table expects its catalogue colour and no icon.
    BadgeConfig::processBadgeMetadata(Value::list({
        Value::object({{"token", "halloween"}, {"event", true}, {"partyBgColor", 0xFF7700},
                       {"notificationAssetUrl", "https://cdn/halloween.png"}}),
        Value::object({{"token", "summer"}}),
        Value::object({{"token", "rock"}, {"partyBgColor", 0x123456}, {"notificationAssetUrl", "https://cdn/rock.png"}}),
    }));
    struct Case {
        const char* id;
        std::uint32_t color;
        std::optional<std::string> icon;
    };
    // Summer has a record without a colour and gives 0, whereas the unknown id gives the fallback
    // 0x1266B1. A known badge with a missing field is thus treated differently from a badge nobody
    // described.
    for (const Case& c : std::vector<Case>{{"rock", 0xF75800, std::nullopt},
                                           {"top-hits", 0x10AF26, std::nullopt},
                                           {"halloween", 0xFF7700, "https://cdn/halloween.png"},
                                           {"summer", 0, std::nullopt},
                                           {"unknown", 0x1266B1, std::nullopt}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BadgeConfig::getBadgeColor(c.id), c.color) << "a built-in badge keeps its own colour";
        EXPECT_EQ(BadgeConfig::getNotificationAssetUrl(c.id), c.icon);
    }
}

// One row per lookup: a built-in id answers from the catalogue, a record from its fields (with
// their defaults), an unknown id with the fallbacks and one client error.
TEST_F(BadgeConfigTest, ColourAndArtLookups) {
    // Summer leaves out only the progress background among the colours, and zero sets only that
    // one, to 0. Together they separate an absent field, which takes a default, from a field that
    // is present with the value 0.
    BadgeConfig::processBadgeMetadata(Value::list({
        Value::object({{"token", "summer"}, {"partyBgColor", 0x112233}, {"strokeColor", 0x223344},
                       {"shadowColor", 0x334455}, {"progressFgColor", 0x445566}, {"badgeBgColor", 0x556677},
                       {"clientAssetUrl", "https://cdn/summer"}}),
        Value::object({{"token", "zero"}, {"progressBgColor", 0}}),
        Value::object({{"token", "rock"}, {"partyBgColor", 0x123456}, {"clientAssetUrl", "https://cdn/rock"}}),
    }));
    using Lookup = std::uint32_t (*)(const std::string&);
    struct Case {
        const char* id;
        Lookup lookup;
        const char* what;
        std::uint32_t color;
    };
    // The progress background shows the difference: summer lacks the field and gets 0x808080,
    // while zero has it as 0 and must get 0. A lookup that tested the value instead of the field's
    // presence would return 0x808080 for both.
    const std::vector<Case> cases = {
        {"60s", &BadgeConfig::getBadgeBgColor, "badge bg", 0xAEB123},
        {"60s", &BadgeConfig::getProgressFGColor, "progress fg", 0xAEB200},
        {"60s", &BadgeConfig::getProgressBGColor, "progress bg", 0x848008},
        {"metal", &BadgeConfig::getShadowColor, "shadow", 0x000000},
        {"2010s", &BadgeConfig::getStrokeColor, "stroke", 0xFF7D05},
        {"rock", &BadgeConfig::getBadgeColor, "a record never recolours a built-in badge", 0xF75800},
        {"summer", &BadgeConfig::getBadgeColor, "party", 0x112233},
        {"summer", &BadgeConfig::getStrokeColor, "stroke", 0x223344},
        {"summer", &BadgeConfig::getShadowColor, "shadow", 0x334455},
        {"summer", &BadgeConfig::getProgressBGColor, "absent progress bg", 0x808080},
        {"summer", &BadgeConfig::getProgressFGColor, "progress fg", 0x445566},
        {"summer", &BadgeConfig::getBadgeBgColor, "badge bg", 0x556677},
        {"zero", &BadgeConfig::getProgressBGColor, "a present 0", 0},
        {"zero", &BadgeConfig::getProgressFGColor, "absent progress fg", 0x404040},
        {"zero", &BadgeConfig::getBadgeBgColor, "absent badge bg", 0xC0C0C0},
        {"zero", &BadgeConfig::getBadgeColor, "absent party colour", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.what);
        EXPECT_EQ(c.lookup(c.id), c.color);
    }
    // The ids in the table are built in or have a record, so not even an absent field may be
    // reported as a client error.
    EXPECT_TRUE(clientLogs.entries.empty());
    EXPECT_EQ(BadgeConfig::getAssetUrl("summer"), "https://cdn/summer");
    EXPECT_EQ(BadgeConfig::getAssetUrl("rock"), std::nullopt) << "built-in art is packaged";

    // The fallbacks for an unknown id are not the defaults for an absent field: the progress
    // background falls back to 0 here but to 0x808080 in a record without it, and the badge
    // background to 0x969696 instead of 0xC0C0C0.
    const std::vector<std::pair<Lookup, std::uint32_t>> fallbacks = {
        {&BadgeConfig::getBadgeColor, 0x1266B1},      {&BadgeConfig::getStrokeColor, 0x2DA8F8},
        {&BadgeConfig::getShadowColor, 0x0564B4},     {&BadgeConfig::getProgressBGColor, 0},
        {&BadgeConfig::getProgressFGColor, 0x969696}, {&BadgeConfig::getBadgeBgColor, 0x969696}};
    for (std::size_t i = 0; i < fallbacks.size(); ++i) {
        SCOPED_TRACE(i);
        // Clearing before each lookup makes the count of one hold for that lookup alone, so one
        // that reported twice or not at all would be caught.
        clientLogs.entries.clear();
        EXPECT_EQ(fallbacks[i].first("nope"), fallbacks[i].second);
        ASSERT_EQ(clientLogs.entries.size(), 1u);
        EXPECT_EQ(clientLogs.entries[0].errorId, 30110);
    }
    clientLogs.entries.clear();
    EXPECT_EQ(BadgeConfig::getAssetUrl("nope"), std::nullopt);
    EXPECT_EQ(clientLogs.entries.size(), 1u);
}

TEST_F(BadgeConfigTest, TheBadgeListHoldsTheBuiltInIdsThenTheShownServerOnes) {
    // With no server records yet, asking for hidden badges as well makes no difference, and this
    // list serves as the reference for the prefix check below.
    const std::vector<std::string> builtIn = BadgeConfig::getBadgeIDs();
    ASSERT_EQ(builtIn.size(), 33u);
    EXPECT_EQ(builtIn.front(), "pre50");
    EXPECT_EQ(builtIn[26], "top-hits");
    EXPECT_EQ(builtIn.back(), "metal");
    EXPECT_EQ(BadgeConfig::getBadgeIDs(true), builtIn);

    BadgeConfig::processBadgeMetadata(Value::list({
        Value::object({{"token", "halloween"}, {"event", true}}),
        Value::object({{"token", "gold"}, {"vip", true}}),
        Value::object({{"token", "rock"}, {"vip", true}}),
    }));
    // Three records add only two ids, 33 + 2 = 35, because rock is already in the catalogue and
    // must not be listed twice.
    auto all = BadgeConfig::getBadgeIDs(true);
    ASSERT_EQ(all.size(), 35u);
    EXPECT_TRUE(std::equal(builtIn.begin(), builtIn.end(), all.begin()));
    // Only the tail is sorted: the order of the built-in ids is part of what is checked, while the
    // test does not rely on any order among the server ids.
    std::sort(all.begin() + 33, all.end());
    EXPECT_EQ(all[33], "gold");
    EXPECT_EQ(all[34], "halloween");
    auto shown = BadgeConfig::getBadgeIDs();
    // The 34 are the 33 built-in ids and gold; with a single server id left, its place at the back
    // is certain without sorting.
    ASSERT_EQ(shown.size(), 34u);
    EXPECT_EQ(shown.back(), "gold") << "the hidden one is left out";
    EXPECT_TRUE(clientLogs.entries.empty());
}

TEST_F(BadgeConfigTest, NamesComeFromTheRecordThenTheCatalogueThenTheId) {
    Logger::init(LogLevel::WARN, LogLevel::ERROR);
    EXPECT_EQ(BadgeConfig::getTranslatedName("summer"), "summer") << "before the metadata";
    // The four records each take another path: summer has two English entries, winter only a
    // German one, rock renames a built-in badge, and pop has no translations and so falls through
    // to the catalogue's text.
    BadgeConfig::processBadgeMetadata(Value::list({
        Value::object({{"token", "summer"},
                       {"translations", Value::list({Value::object({{"language", "en"}, {"translation", "Sun"}}),
                                                     Value::object({{"language", "fr"}, {"translation", "Soleil"}}),
                                                     Value::object({{"language", "en"}, {"translation", "Summer"}})})}}),
        Value::object({{"token", "winter"},
                       {"translations", Value::list({Value::object({{"language", "de"}, {"translation", "Winter"}})})}}),
        Value::object({{"token", "rock"},
                       {"translations", Value::list({Value::object({{"language", "en"}, {"translation", "Hard Rock"}})})}}),
        Value::object({{"token", "pop"}}),
    }));
    EXPECT_EQ(BadgeConfig::getTranslatedName("summer"), "Summer") << "a later entry replaces an earlier one";
    EXPECT_EQ(BadgeConfig::getTranslatedName("winter"), "winter") << "neither the language nor English";
    EXPECT_EQ(BadgeConfig::getTranslatedName("rock"), "Hard Rock") << "a record names a built-in badge";
    EXPECT_EQ(BadgeConfig::getTranslatedName("pop"), Translations::getText("PARTY_BADGE_POP"));
    // The key is not simply the id in upper case: pre50 has a key of its own, and the dash of
    // top-hits becomes an underscore. The capital inside newAge adds no separator.
    EXPECT_EQ(BadgeConfig::translationKeyOf("pre50"), "PARTY_BADGE_OLDIES");
    EXPECT_EQ(BadgeConfig::translationKeyOf("top-hits"), "PARTY_BADGE_TOP_HITS");
    EXPECT_EQ(BadgeConfig::translationKeyOf("newAge"), "PARTY_BADGE_NEWAGE");
}

TEST_F(BadgeConfigTest, PartyBadgesSortFilterAndCompare) {
    // The id rap-rnb reads back as rnb, so badges made under either id are the same kind. The
    // comparison below also ignores how many were earned and the level.
    EXPECT_EQ(PartyBadge("rap-rnb", 0, 0).genreId(), "rnb");
    EXPECT_TRUE(PartyBadge::sameKind(nullptr, nullptr));
    EXPECT_FALSE(PartyBadge::sameKind(std::make_shared<PartyBadge>("rock", 0, 0), nullptr));
    EXPECT_TRUE(PartyBadge::sameKind(std::make_shared<PartyBadge>("rap-rnb", 1, 0, 2), std::make_shared<PartyBadge>("rnb", 0, 0)));

    // The later time comes first even with fewer earned, 2 at time 200 before 5 at time 100. At
    // equal times the higher earned count leads, and when both are equal the result is 0 whatever
    // the ids are.
    const auto recent = std::make_shared<PartyBadge>("rock", 2, 200);
    const auto older = std::make_shared<PartyBadge>("pop", 5, 100);
    const auto olderFewer = std::make_shared<PartyBadge>("jazz", 2, 100);
    EXPECT_LT(PartyBadge::sort(recent, older), 0);
    EXPECT_GT(PartyBadge::sort(older, recent), 0);
    EXPECT_LT(PartyBadge::sort(older, olderFewer), 0);
    EXPECT_EQ(PartyBadge::sort(olderFewer, std::make_shared<PartyBadge>("latin", 2, 100)), 0);

    // Server badges are named by their id before any metadata: the names are the ids.
    Logger::init(LogLevel::ERROR, LogLevel::ERROR);
    auto named = [](const std::string& id, int earned) { return std::make_shared<PartyBadge>(id, earned, 0); };
    const std::vector<PartyBadgePtr> badges = {named("beta", 0), named("Zulu", 0), named("alpha", 3), named("Echo", 0)};
    auto ids = [](const std::vector<PartyBadgePtr>& list) {
        std::vector<std::string> out;
        for (const auto& b : list) out.push_back(b->genreId());
        return out;
    };
    // Sorting by name puts capitals before lower case, so Zulu comes ahead of alpha. The second
    // sort ignores case, which moves beta in front of Echo.
    EXPECT_EQ(ids(PartyBadge::sortByName(badges)), (std::vector<std::string>{"Echo", "Zulu", "alpha", "beta"}));
    EXPECT_EQ(ids(PartyBadge::sortByNameAndOwned(badges)), (std::vector<std::string>{"alpha", "beta", "Echo", "Zulu"}));

    BadgeConfig::processBadgeMetadata(Value::list({
        Value::object({{"token", "indie-rock"}}),
        Value::object({{"token", "gold"}, {"vip", true}}),
        Value::object({{"token", "halloween"}, {"event", true}}),
    }));
    // One badge of each class, with rock and gold earned, so that each class filter picks a
    // different selection and the owned filter cuts across the classes.
    const std::vector<PartyBadgePtr> kinds = {named("rock", 1), named("indie-rock", 0), named("gold", 2), named("halloween", 0)};
    // The filters take the element, its index and the whole list, like an array filter callback.
    // The helper walks the list in order, so the expected results also follow the order of the
    // list above.
    auto filtered = [&](bool (*filter)(const PartyBadgePtr&, std::size_t, const std::vector<PartyBadgePtr>&)) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (filter(kinds[i], i, kinds)) out.push_back(kinds[i]->genreId());
        return out;
    };
    EXPECT_EQ(filtered(&PartyBadge::filterOriginal), (std::vector<std::string>{"rock"}));
    EXPECT_EQ(filtered(&PartyBadge::filterOriginalAndSubGenre), (std::vector<std::string>{"rock", "indie-rock"}));
    EXPECT_EQ(filtered(&PartyBadge::filterRare), (std::vector<std::string>{"gold"}));
    EXPECT_EQ(filtered(&PartyBadge::filterCustom), (std::vector<std::string>{"halloween"}));
    EXPECT_EQ(filtered(&PartyBadge::filterOwned), (std::vector<std::string>{"rock", "gold"}));
}

}  // namespace
}  // namespace qx
