/*
 * Checks how a model's change methods write to its fields and what state the model is left in.
 * Fields are reached by name through the model's field table, which converts and compares values
 * in the field's own type. A real change gives STATE_CHANGED, and a held model with changes of its
 * own gives STATE_SUBCHANGE. Refused input leaves the field as it was. Most tests start from an
 * idle song, so the state afterwards shows what the call did.
 */
#include "core/sdk/VonoModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value/Json.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/TestModels.h"
#include "support/SdkFixture.h"

namespace qx {
namespace {

using test::idle;
using test::TestAlbum;
using test::TestSong;

// Takes the parsed side of the result without checking it, so it is for valid JSON only. The
// malformed case in the merge table is passed as plain text instead.
Value json(const std::string& text) { return Json::parse(text).getRight(); }

class VonoModelTest : public test::SdkFixture {
protected:
    // A new model starts as changed, so it is made idle here; otherwise a missed state change
    // could not be told from a real one.
    std::shared_ptr<TestSong> song = idle<TestSong>("s1");
    std::string state() const { return std::string(song->state(vono_sdk)); }
};

TEST_F(VonoModelTest, NewModelIsChangedWithItsOwnSignalsMadeOnce) {
    auto fresh = std::make_shared<TestSong>("id");
    EXPECT_EQ(fresh->id(), "id");
    EXPECT_EQ(fresh->state(vono_sdk), VonoModel::STATE_CHANGED);
    EXPECT_FALSE(fresh->isGarbage(vono_sdk));
    fresh->dispatchUpdated(vono_sdk);  // nothing made yet: nothing happens
    // Comparing addresses shows that the signal made on first access is the one returned later, so
    // listeners stay attached to what dispatchUpdated uses.
    EXPECT_EQ(&fresh->updated(), &fresh->updated());
    EXPECT_EQ(&fresh->removed(), &fresh->removed());
    VonoModelPtr heard;
    fresh->updated().add([&](const VonoModelPtr& m) { heard = m; });
    fresh->dispatchUpdated(vono_sdk);
    EXPECT_EQ(heard, fresh);
}

struct PropertyCase {
    const char* name;
    const char* field;
    Value initial;
    Value newValue;
    bool changed;
};

// Equality is judged after conversion to the field's type: on a number field 5 equals "5", on a
// text field null equals "", and on a flag 1 equals true. None of these counts as a change, and
// none logs an error.
TEST_F(VonoModelTest, ChangePropertyComparesInTheFieldsOwnType) {
    const std::vector<PropertyCase> cases = {
        {"same text", "_title", "a", "a", false},
        {"new text", "_title", "a", "b", true},
        {"number equals its text", "_plays", 5, "5", false},
        {"text equals its number", "_title", "5", 5, false},
        {"null equals the empty text", "_title", "", Value(), false},
        {"int field", "_rank", 3, 4, true},
        {"flag", "_liked", false, true, true},
        {"same flag", "_liked", true, 1, false},
        {"text list by its items", "_tags", Value::list({"a"}), Value::list({"a"}), false},
        {"text list changed", "_tags", Value::list({"a"}), Value::list({"a", "b"}), true},
        {"id", "_id", "s1", "s1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        song = idle<TestSong>("s1");
        // The starting value is written through the field table and not through changeProperty, so
        // the song is still idle when the call under test begins.
        ASSERT_TRUE(song->fields().find(c.field)->write(*song, c.initial));
        EXPECT_EQ(song->changeProperty(c.field, c.newValue), c.changed);
        EXPECT_EQ(state(), c.changed ? "STATE_CHANGED" : "STATE_IDLE");
        if (c.changed) {
            EXPECT_TRUE(song->fields().find(c.field)->holds(*song, c.newValue));
        }
    }
    EXPECT_TRUE(sdkErrors().empty());
}

// Here an object equals only itself: the same handle is no change, but a second object parsed from
// the same text is. Text lists differ in this, as they are compared item by item.
TEST_F(VonoModelTest, ValueFieldsCompareListsAndObjectsByIdentity) {
    Value object = json(R"({"a":1})");
    song->_extra = object;
    EXPECT_FALSE(song->changeProperty("_extra", object));
    EXPECT_TRUE(song->changeProperty("_extra", json(R"({"a":1})")));
    EXPECT_EQ(state(), "STATE_CHANGED");
}

TEST_F(VonoModelTest, ChangePropertyFailuresAreLoggedAndChangeNothing) {
    song->_plays = 2;
    // A written model goes back to idle even if the change is then refused, so a failed call can
    // still alter the state.
    song->setState(vono_sdk, VonoModel::STATE_WRITTEN);
    EXPECT_FALSE(song->changeProperty("_plays", "many"));
    EXPECT_FALSE(song->changeProperty("_missing", 1));
    EXPECT_FALSE(song->changeProperty("_album", "not a model"));
    EXPECT_EQ(song->_plays, 2);
    EXPECT_EQ(state(), "STATE_IDLE");  // written is left first, as in every change
    ASSERT_EQ(sdkErrors().size(), 3u);
    EXPECT_EQ(sdkErrors()[0], "model.changeProperty(_plays, many) failed - ");
    EXPECT_EQ(sdkErrors()[1], "model.changeProperty(_missing, 1) failed - ");
    // The title names the call and its arguments; the reason for the failure is in the details of
    // the log entry.
    EXPECT_NE(sdkLogs[1].details.find("TestSong has no field _missing"), std::string::npos);
}

TEST_F(VonoModelTest, AWholeNumberFieldTakesOnlyNumbersItsTypeHolds) {
    // The fraction is dropped before the range is checked, so 2147483647.9 fits as 2147483647,
    // while 2147483648 is one too many. Without that check, converting an out-of-range double to
    // int would be undefined behaviour. When a value does not fit, rank is the 7 set before the
    // write.
    const struct {
        Value value;
        bool fits;
        int rank;
    } cases[] = {
        {2147483647, true, 2147483647},
        {-2147483648.0, true, -2147483647 - 1},
        {2147483647.9, true, 2147483647},
        {2147483648.0, false, 7},
        {-2147483649.0, false, 7},
        {1e20, false, 7},
        {"-1e300", false, 7},
        {-0.5, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toText());
        song->_rank = 7;
        EXPECT_EQ(song->fields().find("_rank")->write(*song, c.value), c.fits);
        EXPECT_EQ(song->_rank, c.rank);
    }
}

TEST_F(VonoModelTest, HeldModelWithChangesIsASubChange) {
    auto album = std::make_shared<TestAlbum>("al");  // changed
    // The field already holds this very album, so the change reported next comes from the album's
    // state alone.
    song->_album = album;
    EXPECT_TRUE(song->changeProperty("_album", album));
    EXPECT_EQ(state(), "STATE_SUBCHANGE");

    // A change of the song's own outranks a sub change: the call still returns true, but the state
    // stays STATE_CHANGED.
    song->setState(vono_sdk, VonoModel::STATE_CHANGED);
    EXPECT_TRUE(song->changeProperty("_album", album));
    EXPECT_EQ(state(), "STATE_CHANGED");

    song->setState(vono_sdk, VonoModel::STATE_IDLE);
    // With the album idle as well, setting the same album again is no change.
    album->setState(vono_sdk, VonoModel::STATE_IDLE);
    EXPECT_FALSE(song->changeProperty("_album", album));
    EXPECT_EQ(state(), "STATE_IDLE");
}

TEST_F(VonoModelTest, NewIdMovesAStoredModel) {
    auto stored = std::make_shared<TestSong>("old");
    Vono::store().updateModel(stored);
    // The store finds models by id, so a stored model that gets a new id must move to the new key,
    // or lookups would still find it under the old one.
    EXPECT_TRUE(stored->changeProperty("_id", "new"));
    EXPECT_EQ(stored->id(), "new");
    EXPECT_EQ(Vono::store().getModel<TestSong>("new"), stored);
    EXPECT_EQ(Vono::store().getModel<TestSong>("old"), nullptr);

    // A copy that is not the stored one does not move the stored model.
    auto copy = std::make_shared<TestSong>("new");
    // The copy shares the id "new" with the stored model but is a different object. Its id
    // changes, yet the store neither moves the original nor takes in the copy.
    EXPECT_TRUE(copy->changeProperty("_id", "other"));
    EXPECT_EQ(Vono::store().getModel<TestSong>("new"), stored);
    EXPECT_EQ(Vono::store().getModel<TestSong>("other"), nullptr);
}

struct IterableCase {
    const char* name;
    std::vector<std::string> initial;
    Value newData;
    bool allowDelete;
    bool changed;
    std::vector<std::string> expected;
};

// New items are appended, and items missing from the data go only if allowDelete is set: a,b with
// b,c gives a,b,c or, with deletion, b,c. Order alone is no change. Items are converted first, so
// the number 5 matches the stored "5". Null data acts as an empty list.
TEST_F(VonoModelTest, ChangeIterablePropertyTable) {
    const std::vector<IterableCase> cases = {
        {"adds what is new", {"a", "b"}, Value::list({"b", "c"}), false, true, {"a", "b", "c"}},
        {"deletes what is gone", {"a", "b"}, Value::list({"b", "c"}), true, true, {"b", "c"}},
        {"same items", {"a", "b"}, Value::list({"b", "a"}), true, false, {"a", "b"}},
        {"each missing occurrence goes", {"a", "a", "b"}, Value::list({"b"}), true, true, {"b"}},
        {"items as the field stores them", {"5"}, Value::list({5}), false, false, {"5"}},
        {"no data deletes everything", {"a"}, Value(), true, true, {}},
        {"no data without deletion", {"a"}, Value(), false, false, {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        song = idle<TestSong>("s1");
        song->_tags = c.initial;
        EXPECT_EQ(song->changeIterableProperty("_tags", c.newData, c.allowDelete), c.changed);
        EXPECT_EQ(song->_tags, c.expected);
        EXPECT_EQ(state(), c.changed ? "STATE_CHANGED" : "STATE_IDLE");
    }
}

TEST_F(VonoModelTest, ChangeIterablePropertyOnValueListsChangesTheFieldsOwnList) {
    Value own = Value::list({1, "x"});
    song->_extra = own;
    // The numbers 1 and 1.0 are equal, so that item stays, "x" is deleted and "y" is added. The
    // list is edited in place, so other holders of the same list see the result.
    EXPECT_TRUE(song->changeIterableProperty("_extra", Value::list({1.0, "y"}), true));
    EXPECT_TRUE(song->_extra.sameAs(own));
    EXPECT_EQ(Json::stringify(own), R"([1,"y"])");
}

TEST_F(VonoModelTest, ChangeIterablePropertySubChangeReturnsFalse) {
    auto album = std::make_shared<TestAlbum>("al");  // changed
    song->_albums = {album};
    // Unlike changeProperty, this returns false for a sub change. A caller that needs to know
    // about it must look at the state.
    EXPECT_FALSE(song->changeIterableProperty("_albums", Value::list({Value(album)})));
    EXPECT_EQ(state(), "STATE_SUBCHANGE");
}

TEST_F(VonoModelTest, ChangeIterablePropertyRefusesWhatDoesNotFit) {
    song->_tags = {"a"};
    // Data that does not fit is refused before anything is deleted: an object is no text item, "a"
    // is no list, and _title is no list field. The old tag survives even with deletion allowed.
    EXPECT_FALSE(song->changeIterableProperty("_tags", Value::list({Value::object()}), true));
    EXPECT_FALSE(song->changeIterableProperty("_tags", "a", true));
    EXPECT_FALSE(song->changeIterableProperty("_title", Value::list({"a"})));
    EXPECT_EQ(song->_tags, std::vector<std::string>{"a"});
    EXPECT_EQ(state(), "STATE_IDLE");
    EXPECT_EQ(sdkErrors().size(), 3u);
}

struct MergeCase {
    const char* name;
    const char* initial;  // JSON of the field
    Value newData;
    bool changed;
    const char* expected;  // JSON of the field afterwards
};

// Objects are merged key by key, and a zero, false, null or empty text removes its key. Lists are
// not merged as sets: [1,2,3] with [9] becomes [9], and an empty list empties the old one but
// keeps the key. Text is parsed as JSON first. Null data counts as a change even when the field is
// already null.
TEST_F(VonoModelTest, ChangeDynamicPropertyDeepMergeTable) {
    const std::vector<MergeCase> cases = {
        {"nested merge", R"({"a":1,"b":{"c":2}})", json(R"({"b":{"c":3},"d":4})"), true, R"({"a":1,"b":{"c":3},"d":4})"},
        {"zero removes", R"({"a":1,"b":{"c":2}})", json(R"({"a":0})"), true, R"({"b":{"c":2}})"},
        {"empty text removes", R"({"a":"x","b":1})", json(R"({"a":""})"), true, R"({"b":1})"},
        {"false removes deep", R"({"a":{"b":1,"c":2}})", json(R"({"a":{"b":false}})"), true, R"({"a":{"c":2}})"},
        {"null of an absent key", R"({"a":1})", json(R"({"z":null})"), false, R"({"a":1})"},
        {"empty object changes nothing", R"({"a":1,"b":{"c":2}})", json("{}"), false, R"({"a":1,"b":{"c":2}})"},
        {"same data", R"({"a":1,"b":[1,2]})", json(R"({"a":1,"b":[1,2]})"), false, R"({"a":1,"b":[1,2]})"},
        {"list cut to the new length", "[1,2,3]", json("[1,2]"), true, "[1,2]"},
        {"list overwritten item by item", R"({"a":{"x":[1,2,3]}})", json(R"({"a":{"x":[9]}})"), true,
         R"({"a":{"x":[9]}})"},
        {"empty list empties a list", R"({"a":[1,2]})", json(R"({"a":[]})"), true, R"({"a":[]})"},
        {"number replaces an object", R"({"a":1})", 5, true, "5"},
        {"object replaces a number", R"({"a":5})", json(R"({"a":{"b":1}})"), true, R"({"a":{"b":1}})"},
        {"empty field takes the data", "null", json(R"({"a":1})"), true, R"({"a":1})"},
        {"empty data empties the field", R"({"a":1})", Value(), true, "null"},
        {"empty field, empty data", "null", Value(), true, "null"},
        {"JSON text is merged", R"({"a":1})", R"({"b":2})", true, R"({"a":1,"b":2})"},
        {"invalid JSON text", R"({"a":1})", "{not json", false, R"({"a":1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        song = idle<TestSong>("s1");
        song->_extra = json(c.initial);
        EXPECT_EQ(song->changeDynamicProperty("_extra", c.newData), c.changed);
        EXPECT_EQ(Json::stringify(song->_extra), c.expected);
        EXPECT_EQ(state(), c.changed ? "STATE_CHANGED" : "STATE_IDLE");
    }
    // The invalid JSON text in the table is turned down without an SDK error, unlike the refusals
    // of changeProperty.
    EXPECT_TRUE(sdkErrors().empty());
}

TEST_F(VonoModelTest, ChangeDynamicPropertyMergesInPlace) {
    Value own = json(R"({"a":{"b":1}})");
    // A second handle on the nested object, taken before the merge. It shows the new key
    // afterwards, so the merge reaches into nested objects without replacing them.
    Value inner = own.get("a");
    song->_extra = own;
    EXPECT_TRUE(song->changeDynamicProperty("_extra", json(R"({"a":{"c":2}})")));
    EXPECT_TRUE(song->_extra.sameAs(own));
    EXPECT_EQ(Json::stringify(inner), R"({"b":1,"c":2})");
}

}  // namespace
}  // namespace qx
