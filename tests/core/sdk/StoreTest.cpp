/*
 * Drives the store through adding, updating, removing, querying, syncing and purging models, and
 * compares the signals heard with an exact list. Updates put their signals in the shared queue,
 * where they wait for a release or for an update with dispatchNow, while removals are heard at
 * once. Tests therefore call release() and then take(), which empties the record for the next
 * step. The record's order matters, since it shows both the order of the signals and which
 * duplicates the queue dropped.
 */
#include "core/sdk/Store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "core/sdk/TestModels.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSignalQueue.h"
#include "support/SdkFixture.h"

namespace qx {
namespace {

using test::idle;
using test::TestLiveSong;
using test::TestSong;

// Records every signal of the two test classes as "kind:id" in the order heard.
class StoreTest : public test::SdkFixture {
protected:
    StoreTest() {
        listen<TestSong>("");
        listen<TestLiveSong>("live.");
    }

    // The prefix tells the two classes apart in the record, so a signal sent under the wrong class
    // shows up as a mismatch.
    template <class T>
    void listen(const std::string& prefix) {
        auto record = [this](std::string kind) {
            return [this, kind](const VonoModelPtr& m) { heard.push_back(kind + ":" + m->id()); };
        };
        store.added<T>().add(record(prefix + "added"), owner);
        store.updated<T>().add(record(prefix + "updated"), owner);
        store.removed<T>().add(record(prefix + "removed"), owner);
        store.changed<T>().add(record(prefix + "changed"), owner);
    }
    // Records the model's own update and removal signals.
    void listenToModel(VonoModel& m) {
        m.updated().add([this](const VonoModelPtr& x) { heard.push_back("own.updated:" + x->id()); }, owner);
        m.removed().add([this](const VonoModelPtr& x) { heard.push_back("own.removed:" + x->id()); }, owner);
    }
    void release() { Vono::signalQueue().releaseSignalDispatchQueue(); }
    // Hands over the record and leaves it empty, so the next expectation sees just what came after
    // this call.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
    // Sorted, so that expectations do not depend on the order in which the store returns its
    // models.
    static std::vector<std::string> ids(Store::Models models) {
        std::vector<std::string> out;
        for (const auto& m : models) out.push_back(m->id());
        std::sort(out.begin(), out.end());
        return out;
    }

    Store& store = Vono::store();
    Lifetime owner;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(StoreTest, UpdateModelSignalOrderForNewUpdatedAndIdleModels) {
    auto song = std::make_shared<TestSong>("s");
    listenToModel(*song);

    store.updateModel(song);
    EXPECT_EQ(store.getModel<TestSong>("s"), song);
    EXPECT_TRUE(take().empty());  // queued, not yet heard
    release();
    EXPECT_EQ(take(), (Heard{"added:s", "changed:s"}));
    EXPECT_EQ(song->state(vono_sdk), VonoModel::STATE_CHANGED);  // a new model keeps its state

    // The state is still STATE_CHANGED from the first round, and that alone makes this an update.
    // The model turns idle afterwards, which is what silences the next call.
    store.updateModel(song);  // nothing written in between: still announced
    release();
    EXPECT_EQ(take(), (Heard{"updated:s", "own.updated:s", "changed:s"}));
    EXPECT_EQ(song->state(vono_sdk), VonoModel::STATE_IDLE);

    // Updating an idle model queues nothing but still clears its garbage flag, which is how an
    // unchanged model survives a cleanup.
    song->setGarbage(vono_sdk, true);
    store.updateModel(song);  // idle: nothing queued
    release();
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(song->isGarbage(vono_sdk));

    // A model that is idle before the store has ever seen it is not stored at all.
    auto idleNew = idle<TestSong>("i");
    store.updateModel(idleNew);
    EXPECT_EQ(store.getModel<TestSong>("i"), nullptr);
}

// The first update queues added and changed. The second queues updated and own.updated, and its
// changed is dropped because that pair is already waiting, so changed stays ahead of updated. The
// third adds no new pair and releases the queue.
TEST_F(StoreTest, ModelProcessedInOneGoQueuesAddedChangedUpdated) {
    auto song = std::make_shared<TestSong>("s");
    listenToModel(*song);
    store.updateModel(song);
    song->changeProperty("_title", "t");
    store.updateModel(song);
    song->changeProperty("_title", "u");
    store.updateModel(song, /*dispatchNow=*/true);
    EXPECT_EQ(take(), (Heard{"added:s", "changed:s", "updated:s", "own.updated:s"}));
}

TEST_F(StoreTest, SubChangeIsAnnouncedAsAnUpdate) {
    auto song = idle<TestSong>("s");
    song->setState(vono_sdk, VonoModel::STATE_CHANGED);
    store.updateModel(song, true);
    take();
    auto album = std::make_shared<test::TestAlbum>("al");
    song->_album = album;
    // Back to idle first, because a model that is already changed would stay so and hide the sub
    // change. The album is new and thus changed, which makes the next line mark the song as having
    // a sub change.
    song->setState(vono_sdk, VonoModel::STATE_IDLE);
    song->changeProperty("_album", album);
    store.updateModel(song, true);
    EXPECT_EQ(take(), (Heard{"updated:s", "changed:s"}));
}

TEST_F(StoreTest, SubclassModelIsNotFoundUnderItsBaseClass) {
    auto live = std::make_shared<TestLiveSong>("x");
    store.updateModel(live, true);
    EXPECT_EQ(take(), (Heard{"live.added:x", "live.changed:x"}));
    EXPECT_EQ(store.getModel<TestLiveSong>("x"), live);
    EXPECT_EQ(store.getModel<TestSong>("x"), nullptr);
    EXPECT_TRUE(store.getModelsOfType<TestSong>().empty());
    EXPECT_EQ(store.getModelsOfType<TestLiveSong>().size(), 1u);

    // The same id under the base class is another model.
    auto base = std::make_shared<TestSong>("x");
    // Models are kept by exact class and id, so this "x" is added as new and the live "x" stays in
    // place.
    store.updateModel(base, true);
    EXPECT_EQ(take(), (Heard{"added:x", "changed:x"}));
    EXPECT_EQ(store.getModel<TestLiveSong>("x"), live);
}

TEST_F(StoreTest, RemovalsAreAnnouncedAtOnce) {
    auto song = std::make_shared<TestSong>("s");
    listenToModel(*song);
    store.updateModel(song, true);
    take();
    store.updateModel(std::make_shared<TestSong>("queued"));  // waits in the queue

    // The model's own signal comes first, then the class's removed and changed. The added signal
    // of the other song stays in the queue: a removal does not release it.
    EXPECT_EQ(store.removeModelById(vono_sdk, typeid(TestSong), "s"), song);
    EXPECT_EQ(take(), (Heard{"own.removed:s", "removed:s", "changed:s"}));
    EXPECT_EQ(store.getModel<TestSong>("s"), nullptr);

    // The song is no longer stored, so a second removal returns null and announces nothing, as
    // does an id that was never there.
    EXPECT_EQ(store.removeModel(vono_sdk, song), nullptr);
    EXPECT_EQ(store.removeModelById(vono_sdk, typeid(TestLiveSong), "nothing"), nullptr);
    EXPECT_TRUE(take().empty());
    release();
    EXPECT_EQ(take(), (Heard{"added:queued", "changed:queued"}));
}

// Both updates queue the same signals with the same model, and the queue keeps one of each pair.
// Listeners get the model itself, so by then they read the later title "b".
TEST_F(StoreTest, ModelUpdatedTwiceBeforeAReleaseIsHeardOnce) {
    auto song = std::make_shared<TestSong>("s");
    listenToModel(*song);
    store.updateModel(song, true);
    take();
    song->changeProperty("_title", "a");
    store.updateModel(song);
    song->changeProperty("_title", "b");
    store.updateModel(song);
    release();
    EXPECT_EQ(take(), (Heard{"updated:s", "own.updated:s", "changed:s"}));
}

TEST_F(StoreTest, QueriesByTypeAndProperty) {
    auto a = std::make_shared<TestSong>("a");
    a->_title = "x";
    a->_plays = 5;
    auto b = std::make_shared<TestSong>("b");
    b->_title = "x";
    b->_plays = 6;
    auto c = std::make_shared<TestSong>("c");
    // No release is needed before the queries: a model can be found as soon as updateModel
    // returns, even while its signals wait.
    for (auto& m : {a, b, c}) store.updateModel(m);

    EXPECT_EQ(ids(store.getModelsOfType(typeid(TestSong))), (Heard{"a", "b", "c"}));
    EXPECT_EQ(ids(store.getModelsOfType(typeid(TestSong), "_title", "x")), (Heard{"a", "b"}));
    // The text "5" finds the number 5, since the comparison is made in the field's own type.
    EXPECT_EQ(ids(store.getModelsOfType(typeid(TestSong), "_plays", "5")), (Heard{"a"}));
    // All listed properties must match: a and b share the title, but just b has 6 plays. With no
    // properties listed, as below, every model of the class matches.
    EXPECT_EQ(ids(store.getModelsWithProperties(typeid(TestSong), Value::object({{"_title", "x"}, {"_plays", 6}}))),
              (Heard{"b"}));
    EXPECT_EQ(ids(store.getModelsWithProperties(typeid(TestSong), Value::object())), (Heard{"a", "b", "c"}));
    EXPECT_TRUE(store.getModelsOfType(typeid(TestSong), "_nope", 1).empty());
    EXPECT_EQ(sdkErrors().size(), 3u);  // one per model asked for the missing field
}

TEST_F(StoreTest, GarbageNotReprocessedIsTakenOutThroughItsOwnRemove) {
    std::vector<std::shared_ptr<TestLiveSong>> songs;
    for (const char* id : {"a", "b", "c"}) {
        songs.push_back(std::make_shared<TestLiveSong>(id));
        store.updateModel(songs.back());
    }
    release();
    take();
    // Cleanup has three steps: flag all models of the class, update those still in use, which
    // clears their flag, then take out what is still flagged. Here b is updated, so a and c go.
    store.flagGarbage(typeid(TestLiveSong));
    store.updateModel(songs[1]);  // reprocessed, even with nothing new
    store.takeOut(typeid(TestLiveSong));
    EXPECT_EQ(ids(store.getModelsOfType(typeid(TestLiveSong))), (Heard{"b"}));
    // The counter sits in the subclass's remove(), so a total of 2 shows that takeOut goes through
    // the virtual method and does not just erase entries.
    EXPECT_EQ(songs[0]->removals + songs[1]->removals + songs[2]->removals, 2);
    EXPECT_EQ(songs[1]->removals, 0);
}

TEST_F(StoreTest, SyncKeepsOnlyTheListedModels) {
    std::vector<VonoModelPtr> songs;
    for (const char* id : {"a", "b", "c"}) {
        auto s = std::make_shared<TestSong>(id);
        s->_rank = id[0] == 'c' ? 2 : 1;
        songs.push_back(store.updateModel(s));
    }
    // No list means nothing is known about what to keep, so nothing is removed. An empty list, as
    // in the last sync below, removes all.
    store.sync(typeid(TestSong), std::nullopt);
    EXPECT_EQ(store.getModelsOfType(typeid(TestSong)).size(), 3u);
    // The property limits which models the sync may remove. Song a has rank 1 and is not listed,
    // so it goes; c has rank 2 and stays although it is not listed either.
    store.sync(typeid(TestSong), Store::Models{songs[1]}, "_rank", 1);
    EXPECT_EQ(ids(store.getModelsOfType(typeid(TestSong))), (Heard{"b", "c"}));
    store.sync(typeid(TestSong), Store::Models{});
    EXPECT_TRUE(store.getModelsOfType(typeid(TestSong)).empty());
}

TEST_F(StoreTest, PurgeDropsEveryModelSilentlyAndKeepsListeners) {
    store.updateModel(std::make_shared<TestSong>("a"), true);
    take();
    store.purgeStore(vono_sdk);
    EXPECT_TRUE(store.getModelsOfType(typeid(TestSong)).empty());
    EXPECT_TRUE(take().empty());
    // The id was purged, so this counts as a new model and is heard as added. That it is heard at
    // all shows the listeners outlived the purge.
    store.updateModel(std::make_shared<TestSong>("a"), true);
    EXPECT_EQ(take(), (Heard{"added:a", "changed:a"}));
}

TEST_F(StoreTest, GroupsComeAsListsOrObjectsKeyedById) {
    Value data = Json::parse(R"({"byId":{"k1":{"v":1},"k2":{"id":"own","v":2},"k3":{"skip":true}},
                                 "asList":[{"v":3}]})")
                     .getRight();
    std::vector<std::string> seen;
    Store::Models made;
    auto processor = [&](const Value& entry) -> VonoModelPtr {
        seen.push_back(entry.get("id").toText());
        if (entry.has("skip")) return nullptr;
        return std::make_shared<TestSong>(entry.get("id").toText());
    };
    // An entry without an id gets its key, or its index in a list: k1 becomes "k1" and the list's
    // entry "0", while k2 keeps "own". A null from the processor is left out, so k3 is seen but
    // not made. The three calls add to the same list, and a missing group calls nothing.
    Store::processMultipleModelsWithData(data, "byId", processor, &made);
    Store::processMultipleModelsWithData(data, "asList", processor, &made);
    Store::processMultipleModelsWithData(data, "missing", processor, &made);
    EXPECT_EQ(seen, (Heard{"k1", "own", "k3", "0"}));
    EXPECT_EQ(made.size(), 3u);
    EXPECT_EQ(data.get("byId").get("k1").get("id").text(), "k1");  // written into the server data

    auto keyed = [](const std::string& key, const Value&) -> VonoModelPtr {
        return key == "k3" ? nullptr : std::make_shared<TestSong>(key);
    };
    // This form passes the key itself, so the second model is named "k2" and not "own". A missing
    // group gives no value instead of an empty list.
    auto dictionary = Store::processModelsDictionaryWithData(data, "byId", keyed);
    ASSERT_TRUE(dictionary.has_value());
    EXPECT_EQ(ids(*dictionary), (Heard{"k1", "k2"}));
    EXPECT_FALSE(Store::processModelsDictionaryWithData(data, "missing", keyed).has_value());
}

}  // namespace
}  // namespace qx
