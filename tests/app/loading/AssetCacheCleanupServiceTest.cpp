/*
 * Drives the cache clean-up service through a fake storage, a fake screen source and a hand-moved
 * clock. A screen change, or a direct check, makes the service read its table of due times and
 * start a task for a kind whose time has passed. The task then walks that kind's folder in
 * Scheduler steps as the loop is advanced, deleting old files on the way. The tests share the
 * fixture's storage, so what they put there before the first screen change decides which tasks
 * run. Results are read from the storage, the task's outcome and the warnings on the console.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/loading/AssetCacheCleanupService.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "core/async/Scheduler.h"
#include "core/value/ClassName.h"
#include "platform/display/Sprite.h"
#include "support/ClassNameStandIns.h"
#include "support/CoreFixture.h"
#include "support/FakeScreenChangeSource.h"
#include "support/FakeStorageManager.h"

namespace qx {
namespace {

// The fixture registers the quiz and party screens under the class names "QuizScreen" and
// "PartyQuizScreen"; these are the screens that pause a task. TestHomeScreen is not registered, so
// it acts as an ordinary screen.
class TestQuizScreen : public Sprite {};
class TestPartyQuizScreen : public Sprite {};
class TestHomeScreen : public Sprite {};

// An asset cache manager whose loading the test switches.
class ScriptedLoading : public AssetCacheManager {
public:
    using AssetCacheManager::AssetCacheManager;
    // Changing this flag only changes what active() answers and raises no signal. A test that sets
    // it back to false must therefore call resumeForLoading() itself to wake the task.
    bool busy = false;
    bool active() const override { return busy; }
};

// A whole number of seconds: START_MS / 1000 is 1,800,000,000, which still fits the 32-bit due
// times used below.
constexpr double START_MS = 1'800'000'000'000.0;
const std::string TABLE = AssetCacheCleanupService::TIMESTAMP_FILE;

class AssetCacheCleanupServiceTest : public test::CoreFixture {
protected:
    AssetCacheCleanupServiceTest() {
        standIns.add<TestQuizScreen>("QuizScreen", "quiz.screen");
        standIns.add<TestPartyQuizScreen>("PartyQuizScreen", "party.round");
        Logger::init(LogLevel::INFO, LogLevel::ERROR);
        // The clock is set before init(), so that a due time the service works out is measured
        // from START_MS and not from the real time.
        loop().setEpochMs(START_MS);
        service.init();
    }

    // Rounds down to whole seconds, the unit of the table and of the file times: 1,800,000,000,999
    // ms still gives 1,800,000,000.
    static std::int64_t nowSeconds() { return static_cast<std::int64_t>(std::floor(Loop::current().epochMs() / 1000)); }
    // A table with every kind far in the future but the given ones, due a second ago.
    void dueNow(std::initializer_list<const CachedAssetType*> due) {
        // The kinds are looked up by address, so the order of the list given has no effect;
        // entries are written in the order of TYPES. One second ago is the latest time that counts
        // as due, because a kind whose time is exactly now is not started. All six kinds get an
        // entry, so the service has no gap to fill.
        Value table = Value::object();
        for (const CachedAssetType* kind : CachedAssetType::TYPES) {
            const bool isDue = std::find(due.begin(), due.end(), kind) != due.end();
            table.set(kind->storagePath(), Value(nowSeconds() + (isDue ? -1 : 1'000'000)));
        }
        storage->storeObject(TABLE, table);
    }
    // Passes a new screen object on each call, so going home twice in a row is still announced as
    // a change.
    void toHome() { screens.change(std::make_shared<TestHomeScreen>()); }
    // The default of 200 ticks of 60 ms moves the loop by 12 seconds, which gives the small
    // folders here ample steps to finish.
    void runScheduler(int ticks = 200) {
        for (int i = 0; i < ticks; ++i) loop().advance(60);
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the line, so a message that merely
        // contains the tag is not counted.
        for (const auto& line : console)
            if (line.rfind("[Warn]", 0) == 0) out.push_back(line);
        return out;
    }
    std::string dir(const std::string& key) const { return test::FakeStorageManager::pathOfKey(key); }

    test::ClassNameStandIns standIns;
    std::shared_ptr<test::FakeStorageManager> storage = std::make_shared<test::FakeStorageManager>();
    ScriptedLoading manager{storage};
    test::FakeScreenChangeSource screens;
    // Declared last because it is built from the screens and the manager; members are destroyed in
    // reverse order, so both outlive the service.
    AssetCacheCleanupService service{&screens, manager};
};

TEST_F(AssetCacheCleanupServiceTest, TheTableIsMadeAtTheFirstScreenAndAKindIsDueOneSecondAfterItsTime) {
    toHome();
    const Value table = storage->loadObject(TABLE);
    std::vector<std::string> expectedKeys;
    for (const CachedAssetType* kind : CachedAssetType::TYPES) {
        expectedKeys.push_back(kind->storagePath());
        // What is left after the kind's own interval is an added spread of 100 to 1099 seconds.
        // For album covers, with an interval of 5000, the first due time lies 5100 to 6099 seconds
        // from now.
        const std::int64_t extra = table[kind->storagePath()].toInt() - nowSeconds() - kind->secondsBeforeCleanup();
        EXPECT_GE(extra, 100) << kind->storagePath();
        EXPECT_LE(extra, 1099) << kind->storagePath();
        EXPECT_EQ(service.dueTime(*kind), table[kind->storagePath()].toInt());
    }
    EXPECT_EQ(table.keys(), expectedKeys);
    EXPECT_FALSE(service.runningTask());

    const std::int32_t due = *service.dueTime(CachedAssetType::ALBUM_COVER);
    // Multiplying by a double keeps the product out of 32-bit arithmetic, where about 1.8 billion
    // times 1000 would overflow.
    loop().setEpochMs(due * 1000.0);
    service.checkCleanupSchedule();
    EXPECT_FALSE(service.runningTask());
    // The comparison is strict: at the due second itself nothing started, and one second later the
    // task exists.
    loop().setEpochMs((due + 1) * 1000.0);
    service.checkCleanupSchedule();
    ASSERT_TRUE(service.runningTask());
    EXPECT_EQ(&service.runningTask()->cachedAssetType(), &CachedAssetType::ALBUM_COVER);
    // The next clean-up is counted from this start, and the file says so at once.
    const std::int64_t extra = *service.dueTime(CachedAssetType::ALBUM_COVER) - (due + 1) - 5000;
    // The same spread as for the first due time, now measured from the start of the task at due +
    // 1, with 5000 being the album cover interval.
    EXPECT_GE(extra, 100);
    EXPECT_LE(extra, 1099);
    EXPECT_EQ(storage->loadObject(TABLE)["assets/song/"].toInt(), *service.dueTime(CachedAssetType::ALBUM_COVER));

    // Song covers are never written: the folder is missing and the task finishes at once.
    auto task = service.runningTask();
    // The local pointer taken above keeps the task alive, since the service lets go of it once it
    // is finished.
    runScheduler(2);
    EXPECT_TRUE(task->isSuccess());
    EXPECT_FALSE(service.runningTask());
    const auto w = warnings();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NE(w[0].find("[AssetCacheCleanupTask] not a directory: /fake/assets/song"), std::string::npos) << w[0];
    // The folder itself is the one entry counted, which gives 0/1 even though it does not exist. A
    // missing folder is warned about but does not make the task fail.
    EXPECT_NE(w[1].find("[AssetCacheCleanupTask] ran for 0s, deleted 0/1 from assets/song/"), std::string::npos) << w[1];
}

TEST_F(AssetCacheCleanupServiceTest, AnUnreadableOrIncompleteTableIsMadeAgain) {
    // Content that cannot be decoded is treated like a missing table: all six kinds get new due
    // times in the future, so no task starts at this screen.
    storage->files[TABLE] = "not an encoded object";
    toHome();
    Value table = storage->loadObject(TABLE);
    ASSERT_TRUE(table.isObject());
    EXPECT_EQ(table.size(), 6u);
    EXPECT_FALSE(service.runningTask());

    // A table missing a kind gives that kind a due time and keeps the others.
    AssetCacheCleanupService second(&screens, manager);
    table.remove("assets/chat/");
    // Two changes in one table: chat has no entry, and playlist was due a second ago. The new chat
    // time must not disturb the playlist entry, or its task would not start.
    table.set("assets/playlist/", Value(nowSeconds() - 1));
    storage->storeObject(TABLE, table);
    second.checkCleanupSchedule();
    ASSERT_TRUE(second.dueTime(CachedAssetType::CHAT_IMAGE));
    // The chat interval is 72000 seconds and the added spread is at least 100, so a strict
    // comparison holds.
    EXPECT_GT(*second.dueTime(CachedAssetType::CHAT_IMAGE), nowSeconds() + 72000);
    ASSERT_TRUE(second.runningTask());
    EXPECT_EQ(&second.runningTask()->cachedAssetType(), &CachedAssetType::PLAYLIST_IMAGE);
    EXPECT_TRUE(storage->loadObject(TABLE)["assets/chat/"].isNumber());
}

TEST_F(AssetCacheCleanupServiceTest, FilesCreatedBeforeTheCutOffGoDepthFirstAndEmptyFoldersWhenListedEmpty) {
    dueNow({&CachedAssetType::PLAYLIST_IMAGE});
    // Files are judged by the kind's refresh interval, not its clean-up interval. For playlist
    // images that is 150000 seconds, so the cut-off is 1,800,000,000 - 150,000 = 1,799,850,000. A
    // file created in that very second stays; one created a second earlier goes.
    const std::int64_t cutoff = nowSeconds() - CachedAssetType::PLAYLIST_IMAGE.secondsBeforeRefresh();
    storage->putFile("assets/playlist/h/at-cutoff.png", "a", cutoff);
    storage->putFile("assets/playlist/h/older.png", "b", cutoff - 1);
    storage->putFile("assets/playlist/h/deep/old.png", "c", cutoff - 100);
    storage->putFile("assets/playlist/g/only-old.png", "d", cutoff - 100);
    storage->folders.insert("assets/playlist/empty");
    storage->putFile("BINARY/assets/chat/h/old.gif", "e", cutoff - 999999);
    storage->putFile("assets/profile/small/h/p.png", "f", cutoff - 999999);

    toHome();
    auto task = service.runningTask();
    ASSERT_TRUE(task);
    runScheduler();
    EXPECT_TRUE(task->isSuccess());
    for (const char* gone : {"assets/playlist/h/older.png", "assets/playlist/h/deep/old.png", "assets/playlist/g/only-old.png"})
        EXPECT_FALSE(storage->files.count(gone)) << gone;
    EXPECT_FALSE(storage->folders.count("assets/playlist/empty"));
    // The chat and profile files are far older than the cut-off but belong to kinds that are not
    // due, so age alone deletes nothing. The table lies directly under assets/ and stays too.
    for (const char* kept : {"assets/playlist/h/at-cutoff.png", "BINARY/assets/chat/h/old.gif",
                             "assets/profile/small/h/p.png", "assets/lastCleaned"})
        EXPECT_TRUE(storage->files.count(kept)) << kept;
    // Folders emptied by this task stay for a later one.
    EXPECT_TRUE(storage->folders.count("assets/playlist/g"));
    EXPECT_TRUE(storage->folders.count("assets/playlist/h/deep"));
    // Depth first: the folder queued last (the first of the listing) is walked first.
    EXPECT_EQ(storage->listings, (std::vector<std::string>{"assets/playlist", "assets/playlist/empty", "assets/playlist/g",
                                                           "assets/playlist/h", "assets/playlist/h/deep"}));
    const auto w = warnings();
    ASSERT_EQ(w.size(), 1u);
    // Nine entries are met: the folders playlist, empty, g, h and h/deep, and four files. Four are
    // deleted: three old files and the folder that was listed empty.
    EXPECT_NE(w[0].find("ran for 0s, deleted 4/9 from assets/playlist/"), std::string::npos) << w[0];
}

TEST_F(AssetCacheCleanupServiceTest, AFileWrittenAgainAfterItWasQueuedStaysAndFailuresOnlyWarn) {
    dueNow({&CachedAssetType::PLAYLIST_IMAGE});
    // 200000 seconds is beyond the playlist's 150000, so all three files start out as candidates
    // for deletion.
    const std::int64_t old = nowSeconds() - 200000;
    storage->putFile("assets/playlist/h/a.png", "a", old);
    storage->putFile("assets/playlist/h/b.png", "b", old);
    storage->putFile("assets/playlist/locked.png", "c", old);
    storage->failingRemovals.insert("assets/playlist/locked.png");
    storage->folders.insert("assets/playlist/broken");
    storage->failingListings.insert("assets/playlist/broken");
    toHome();
    auto task = service.runningTask();
    // Once the listing of h is in, its check step is queued: b is written again right after it,
    // before the deletions.
    for (int i = 0; i < 50 && storage->listings.size() < 3; ++i) loop().advance(60);
    // Delivers the listing of h, so that the step checking its files is already queued. Scheduling
    // the write any earlier would put it ahead of that check, and b would never be queued for
    // deletion.
    loop().flush();
    ASSERT_EQ(storage->listings.back(), "assets/playlist/h");
    // Runs inside runScheduler() below, between the check and the deletions. It renews b, so b
    // survives only if its age is looked at again when its turn to be deleted comes.
    Scheduler::schedule([&] { storage->storeBytes("assets/playlist/h/b.png", {'n', 'e', 'w'}); });
    runScheduler();
    EXPECT_TRUE(task->isSuccess());
    EXPECT_FALSE(storage->files.count("assets/playlist/h/a.png"));
    EXPECT_TRUE(storage->files.count("assets/playlist/h/b.png"));
    EXPECT_TRUE(storage->files.count("assets/playlist/locked.png"));
    const auto w = warnings();
    auto has = [&](const std::string& text) {
        return std::any_of(w.begin(), w.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("[AssetCacheCleanupTask] error with directory /fake/assets/playlist/broken"));
    EXPECT_TRUE(has("[AssetCacheCleanupTask] error deleting file /fake/assets/playlist/locked.png"));
    // Only a.png counts. The locked file was tried but not removed, and neither it nor the
    // unreadable folder keeps the task from ending in success.
    EXPECT_TRUE(has("deleted 1/"));
}

TEST_F(AssetCacheCleanupServiceTest, QuizAndPartyScreensPauseATaskAndLoadingHoldsItBack) {
    dueNow({&CachedAssetType::PLAYLIST_IMAGE});
    // One folder a tick: each waits for its listing.
    for (int i = 0; i < 30; ++i) storage->putFile("assets/playlist/h" + std::to_string(i) + "/a.png", "x", 0);
    // A task that starts while pictures load waits for the loading to stop.
    manager.busy = true;
    toHome();
    auto task = service.runningTask();
    ASSERT_TRUE(task);
    // The task is created at once and held back, not left uncreated: the due kind already has its
    // running task while loading is active.
    EXPECT_TRUE(task->paused());
    runScheduler(5);
    EXPECT_TRUE(storage->listings.empty());
    manager.busy = false;
    service.resumeForLoading();
    for (int i = 0; i < 3; ++i) loop().advance(60);
    // Three ticks are too few for 30 folders. The pause checks below need an unfinished task,
    // otherwise an unchanged file count would prove nothing.
    ASSERT_FALSE(task->isComplete());

    for (auto screen : {DisplayObjectPtr(std::make_shared<TestQuizScreen>()), DisplayObjectPtr(std::make_shared<TestPartyQuizScreen>())}) {
        screens.change(screen);
        EXPECT_TRUE(service.pausedForScreen());
        EXPECT_TRUE(task->paused());
        // An equal count after 20 ticks shows that the task really stands still, beyond reporting
        // itself as paused. The party screen arrives while the quiz pause is still in force, so
        // the second round also covers going from one pausing screen to another.
        const std::size_t left = storage->files.size();
        runScheduler(20);
        EXPECT_EQ(storage->files.size(), left);
    }

    // Another screen while pictures load: still paused until loading stops.
    manager.busy = true;
    toHome();
    // The two reasons to pause are separate: leaving the party screen ends the pause for the
    // screen, while active loading still holds the task.
    EXPECT_FALSE(service.pausedForScreen());
    EXPECT_TRUE(task->paused());
    runScheduler(20);
    EXPECT_FALSE(task->isComplete());
    manager.busy = false;
    service.resumeForLoading();
    runScheduler(400);
    EXPECT_TRUE(task->isSuccess());
    // One file from each of the 30 folders. The folders are not counted, because they were not
    // empty when they were listed.
    EXPECT_EQ(task->entriesDeleted(), 30);

}

TEST_F(AssetCacheCleanupServiceTest, APauseAndResumeWithinOneCallKeepOneChainOfSteps) {
    dueNow({&CachedAssetType::PLAYLIST_IMAGE});
    for (int i = 0; i < 10; ++i) storage->putFile("assets/playlist/h/" + std::to_string(i) + ".png", "x", 0);
    // A delay makes the wait for a listing visible as a state of its own, in which the task has
    // nothing queued in the Scheduler.
    storage->listingDelayMs = 30;
    toHome();
    auto task = service.runningTask();
    ASSERT_TRUE(task);
    EXPECT_EQ(Scheduler::instance().size(), 1u);
    // A cut: the change is announced and its transition completes in one call.
    toHome();
    // A resume that queued a step without regard to the one already waiting would give 2 here, and
    // two chains would then work on the same lists.
    EXPECT_EQ(Scheduler::instance().size(), 1u);
    // While a listing is awaited, nothing is queued either.
    loop().advance(60);
    ASSERT_EQ(storage->listings.size(), 1u);
    ASSERT_EQ(Scheduler::instance().size(), 0u);
    toHome();
    // The task goes on when the listing arrives, so a resume during the wait must not queue a step
    // of its own.
    EXPECT_EQ(Scheduler::instance().size(), 0u);
    // Every step leaves at most one queued after it, to the end.
    for (int i = 0; i < 2000 && !task->isComplete(); ++i) {
        // Steps of 1 ms, well below the 30 ms listing delay, let a screen change fall before,
        // during and after each wait. The limit of 2000 rounds keeps a stuck task from hanging the
        // test.
        loop().advance(1);
        EXPECT_LE(Scheduler::instance().size(), 1u);
        toHome();
        EXPECT_LE(Scheduler::instance().size(), 1u);
    }
    EXPECT_TRUE(task->isSuccess());
    EXPECT_EQ(task->entriesDeleted(), 10);
}

TEST_F(AssetCacheCleanupServiceTest, DueKindsRunOneAfterAnotherInTheirOrderAndCancelAllEndsThem) {
    // Chat is named first here but runs last: the queue follows the order of TYPES, which has
    // playlist, then the small profile pictures, then chat.
    dueNow({&CachedAssetType::CHAT_IMAGE, &CachedAssetType::PLAYLIST_IMAGE, &CachedAssetType::PROFILE_SMALL});
    storage->putFile("assets/playlist/a.png", "x", 0);
    storage->putFile("assets/profile/small/h/p.png", "x", 0);
    toHome();
    std::vector<const CachedAssetType*> order;
    order.push_back(&service.runningTask()->cachedAssetType());
    for (const auto& t : service.pendingTasks()) order.push_back(&t->cachedAssetType());
    EXPECT_EQ(order, (std::vector<const CachedAssetType*>{&CachedAssetType::PLAYLIST_IMAGE, &CachedAssetType::PROFILE_SMALL,
                                                          &CachedAssetType::CHAT_IMAGE}));
    // A second check while they run queues nothing again.
    service.checkCleanupSchedule();
    // One task is running and two are waiting. A repeated check that queued the due kinds again
    // would make this number grow.
    EXPECT_EQ(service.pendingTasks().size(), 2u);

    auto first = service.runningTask();
    // Stops at the tick in which the first task completes, so that the next one can be seen as the
    // running task before it has finished too.
    for (int i = 0; i < 50 && !first->isComplete(); ++i) loop().advance(60);
    ASSERT_TRUE(first->isSuccess());
    ASSERT_TRUE(service.runningTask());
    EXPECT_EQ(&service.runningTask()->cachedAssetType(), &CachedAssetType::PROFILE_SMALL);

    auto second = service.runningTask();
    service.cancelAll();
    EXPECT_FALSE(service.runningTask());
    EXPECT_TRUE(service.pendingTasks().empty());
    // A cancelled task ends as a failure whose left value carries the text, so its observers still
    // get a result. The ticks that follow show that no waiting kind is started afterwards.
    ASSERT_TRUE(second->isFailure());
    EXPECT_EQ(second->result()->getLeft().text(), "CANCELED");
    runScheduler(20);
    EXPECT_FALSE(service.runningTask());
}

}  // namespace
}  // namespace qx
