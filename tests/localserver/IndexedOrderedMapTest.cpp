#include "localserver/ApiMessage.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qx::localserver {
namespace {

using Reference = nlohmann::ordered_json;

// The server's JSON against nlohmann's ordered JSON, which it replaces: the same texts, the same
// order of keys, the same handling of repeated keys, whatever is done to an object.
TEST(IndexedOrderedMapTest, ObjectsKeepTheOrderAndRepeatsOfTheOrderedJson) {
    for (const char* text : {R"({"b":1,"a":2,"b":3,"c":{"z":1,"y":2,"z":[3]}})", R"({})", R"({"":0,"":1})",
                             R"({"k9":9,"k1":1,"k8":8,"k2":2,"k7":7,"k3":3,"k6":6,"k4":4,"k5":5,"k0":0,"k1":11,"kA":10})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Json::parse(text).dump(), Reference::parse(text).dump());
    }
}

TEST(IndexedOrderedMapTest, EveryChangeToAnObjectLeavesWhatTheOrderedJsonLeaves) {
    std::mt19937 random(5);
    Json object = Json::object();
    Reference reference = Reference::object();
    const auto key = [&random] { return "k" + std::to_string(random() % 40); };
    for (int step = 0; step < 3000; ++step) {
        const std::string name = key();
        switch (random() % 8) {
            case 0: case 1: case 2:
                object[name] = step;
                reference[name] = step;
                break;
            case 3:
                EXPECT_EQ(object.erase(name), reference.erase(name));
                break;
            case 4:
                object.emplace(name, step);
                reference.emplace(name, step);
                break;
            case 5: {
                // Erasing a run of members by iterators.
                const auto count = std::min<std::size_t>(object.size(), random() % 3);
                const auto from = static_cast<std::ptrdiff_t>(random() % (object.size() - count + 1));
                const auto to = from + static_cast<std::ptrdiff_t>(count);
                object.erase(std::next(object.begin(), from), std::next(object.begin(), to));
                reference.erase(std::next(reference.begin(), from), std::next(reference.begin(), to));
                break;
            }
            case 6: {
                const Json other = Json::parse(R"({"k1":"one","new":true,"k2":"two"})");
                object.update(other);
                reference.update(Reference::parse(other.dump()));
                break;
            }
            case 7:
                if (random() % 20 == 0) {
                    object.clear();
                    reference.clear();
                }
                break;
        }
        ASSERT_EQ(object.dump(), reference.dump()) << "step " << step;
        const std::string probe = key();
        ASSERT_EQ(object.contains(probe), reference.contains(probe)) << probe;
        if (object.contains(probe)) {
            ASSERT_EQ(object.at(probe).dump(), reference.at(probe).dump());
        }
        ASSERT_EQ(object.value(probe, Json(-1)).dump(), reference.value(probe, Reference(-1)).dump());
    }
    const Json copy = object;
    EXPECT_EQ(copy, object);
    EXPECT_EQ(copy.dump(), reference.dump());
}

// A reference to a member stays on that member however the object around it grows or shrinks:
// the server holds one section of its state while it adds others.
TEST(IndexedOrderedMapTest, AReferenceToAMemberOutlivesTheObjectsChanges) {
    struct Case {
        const char* name;
        int before;  // members in front of the one held
        int added;   // members added after it is held
        bool eraseFront;
    };
    for (const Case& c : {Case{"small object grows", 1, 3, false}, Case{"grows past the index", 2, 40, false},
                          Case{"indexed object grows", 20, 400, false}, Case{"members in front erased", 20, 10, true}}) {
        SCOPED_TRACE(c.name);
        Json state = Json::object();
        for (int k = 0; k < c.before; ++k) state["s" + std::to_string(k)] = k;
        Json& held = state["held"];
        held["count"] = 1;
        const Json* const address = &held;
        for (int k = 0; k < c.added; ++k) state["t" + std::to_string(k)] = Json::object({{"k", k}});
        if (c.eraseFront)
            for (int k = 0; k < c.before; ++k) state.erase("s" + std::to_string(k));
        ASSERT_EQ(&state.at("held"), address) << "the member moved";
        held["count"] = 2;
        EXPECT_EQ(state.at("held").at("count"), 2);
        EXPECT_EQ(state.size(), static_cast<std::size_t>((c.eraseFront ? 0 : c.before) + 1 + c.added));
    }
}

TEST(IndexedOrderedMapTest, ALargeObjectKeepsItsOrderAndFindsEveryKey) {
    const int size = 20000;
    const auto name = [](int k) { return std::to_string((k * 7919) % size); };
    std::string text = "{";
    for (int k = 0; k < size; ++k) text += (k ? ",\"" : "\"") + name(k) + "\":" + std::to_string(k);
    text += ",\"" + name(5) + "\":-1}";
    Json object = Json::parse(text);
    ASSERT_EQ(object.size(), static_cast<std::size_t>(size));
    int k = 0;
    for (const auto& [key, value] : object.items()) {
        // A repeated key keeps its first place and takes the last value.
        ASSERT_EQ(key, name(k));
        ASSERT_EQ(value, k == 5 ? -1 : k) << key;
        ASSERT_EQ(object.at(key), value);
        ++k;
    }
    // Erasing renumbers the members after the gap.
    object.erase(name(0));
    EXPECT_EQ(object.begin().key(), name(1));
    EXPECT_EQ(object.at(name(size - 1)), size - 1);
    EXPECT_FALSE(object.contains(name(0)));
}

}  // namespace
}  // namespace qx::localserver
