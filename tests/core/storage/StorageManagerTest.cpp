/*
 * Exercises StorageManager on real files: how keys become file names, what loads back, what a
 * failed or interrupted write leaves, and how delayed work and native paths behave. The storage
 * works in a "data" folder inside a temporary directory, so a file that escapes it shows up beside
 * that folder. Free space is a number the test sets, while write failures come from real
 * obstacles, such as a file where a folder is needed or a limit on file size. Outcomes are read
 * from return values, folder listings and two log recorders, which are cleared where a count must
 * belong to one case. Asynchronous stores and loads do their work when the test flushes the loop.
 */
#include "core/storage/StorageManager.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "core/value/Date.h"
#include "core/storage/StorageCodec.h"
#include "platform/FileSystem.h"
#include "support/CoreFixture.h"
#include "support/TempDirectory.h"
#include "support/VonoLogRecorder.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Storage whose free space the test sets.
class TestStorage : public StorageManager {
public:
    using StorageManager::StorageManager;
    // Far above the fifty million bytes at which capacity counts as large, so a test sees false
    // only after it lowers this number or makes a store fail. An empty optional stands for unknown
    // free space.
    std::optional<std::uint64_t> freeBytes = 1'000'000'000;

protected:
    std::optional<std::uint64_t> availableBytes() const override { return freeBytes; }
};

// Files larger than the limit cannot be written while it lives: a write that fails part way,
// as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_previous);
        // SIGXFSZ ends the process by default. Ignored, it lets the write return error 27 instead,
        // which the storage can then handle.
        _handler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again,
        // so the destructor could not undo a change to that one.
        const rlimit limit{bytes, _previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the signal handler; the other way round there would be a moment
    // in which a large write could end the process. Both settings belong to the whole process, so
    // the object should live in a narrow scope.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _handler);
    }

private:
    rlimit _previous{};
    void (*_handler)(int) = nullptr;
};

mode_t modeOf(const std::string& path) {
    // Zeroed so that a failed stat yields mode 0, which matches none of the expected modes.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

class StorageManagerTest : public test::CoreFixture {
protected:
    StorageManagerTest() { storage = std::make_unique<TestStorage>(dir / "data"); }

    std::string path(const std::string& key) const { return storage->resolvePath(key); }
    // Goes around the storage: the bytes are written unencoded under exactly this name, which lets
    // tests plant damaged files and leftovers.
    void writeRaw(const std::string& file, const std::string& bytes) {
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Lists one level, files and folders alike. The iterator throws when the folder is missing, so
    // a comparison with an empty set also proves that the folder is there.
    std::set<std::string> namesIn(const std::string& folder) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }
    std::vector<test::RecordingClientLogSink::Entry> clientLogsWithId(int id) const {
        std::vector<test::RecordingClientLogSink::Entry> out;
        for (const auto& e : clientLogs.entries)
            if (e.errorId == id) out.push_back(e);
        return out;
    }
    int criticalLogs() const {
        int n = 0;
        // Level 5 is the one used for local data that cannot be read; the comparison adds 0 or 1.
        for (const auto& e : clientLogs.entries) n += e.level == 5;
        return n;
    }
    std::vector<std::string> vonoErrors() const {
        std::vector<std::string> out;
        // Title and details are joined so that one comparison covers both, in the order in which
        // they were logged.
        for (const auto& e : vonoLogs.at(VonoLogger::ERROR)) out.push_back(e.title + " | " + e.details);
        return out;
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // storage, which writes its pending stores when it ends, goes while the log recorder and the
    // folder still exist.
    test::TempDirectory dir;
    test::VonoLogRecorder vonoLogs;
    std::unique_ptr<TestStorage> storage;
};

TEST_F(StorageManagerTest, KeyWithoutAFileReadsAsNothing) {
    EXPECT_FALSE(storage->exists("myprofilesummary"));
    EXPECT_TRUE(storage->loadObject("myprofilesummary").isNull());
    EXPECT_FALSE(storage->loadText("myprofilesummary"));
    EXPECT_FALSE(storage->loadBytes("myprofilesummary"));
    // -1 means that there is no file, which keeps it apart from 0, the age of a file made within
    // the current second.
    EXPECT_EQ(storage->secondsSinceCreated("myprofilesummary"), -1);
    // Removing what is not there counts as success, and a missing key is an ordinary state that
    // neither log mentions.
    EXPECT_TRUE(storage->remove("myprofilesummary"));
    storage->removeFile("myprofilesummary");
    EXPECT_TRUE(clientLogs.entries.empty());
    EXPECT_TRUE(vonoLogs.entries.empty());
}

TEST_F(StorageManagerTest, StoredValuesLoadBackAcrossInstances) {
    const Value player = Value::object({{"id", "5f3a"}, {"coins", 120}, {"ratio", 0.1}, {"since", Date::value(1767225600123.0)},
                                        {"playlists", Value::list({1, 2, 3})}});
    ASSERT_TRUE(storage->storeObject("myobject72.file", player));
    // A second storage on the same folder stands for the next run: it can know the value only from
    // the file.
    TestStorage nextRun(dir / "data");
    const Value loaded = nextRun.loadObject("myobject72.file");
    EXPECT_EQ(loaded["coins"].toInt(), 120);
    EXPECT_EQ(loaded.keys(), player.keys());
    EXPECT_EQ(Date::from(loaded["since"])->time(), 1767225600123.0);
    EXPECT_TRUE(loaded["ratio"].isReal());
}

TEST_F(StorageManagerTest, NullIsStoredAndTextsAndObjectsShareTheEncoding) {
    ASSERT_TRUE(storage->storeObject("Carousel.currentSlide", Value()));
    // A stored null has a file, so exists() is what tells it from a missing key; loadObject gives
    // null for both.
    EXPECT_TRUE(storage->exists("Carousel.currentSlide"));
    EXPECT_TRUE(storage->loadObject("Carousel.currentSlide").isNull());

    storage->storeText("LastKnownNotificationPermissionState.file", "granted");
    EXPECT_EQ(storage->loadObject("LastKnownNotificationPermissionState.file"), Value("granted"));
    // A stored text is one encoded text value, not the plain characters.
    EXPECT_NE(storage->loadBytes("LastKnownNotificationPermissionState.file"),
              IStorageManager::Bytes({'g', 'r', 'a', 'n', 't', 'e', 'd'}));

    ASSERT_TRUE(storage->storeObject("LocaleLanguage", Value("fr")));
    EXPECT_EQ(storage->loadText("LocaleLanguage"), "fr");
    ASSERT_TRUE(storage->storeObject("UserConfig.newPlaylistIds", Value::list({"a"})));
    // The file is intact but holds a list, so loadText gives nothing and, unlike with a damaged
    // file, no critical entry is logged.
    EXPECT_FALSE(storage->loadText("UserConfig.newPlaylistIds"));
    EXPECT_EQ(criticalLogs(), 0);
}

TEST_F(StorageManagerTest, UnreadableFileLoadsAsNullWithOneCriticalLog) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""}, {"damaged", "\x08\x00\x00\x00\x05garbage"}, {"plain text", "{\"coins\":3}"}};
    for (const auto& c : cases) {
        // Cleared for each case, so the two entries below belong to the two loads of this file;
        // otherwise the second case would find four.
        clientLogs.entries.clear();
        writeRaw(path("myobject72.file"), c.bytes);
        EXPECT_TRUE(storage->loadObject("myobject72.file").isNull()) << c.name;
        EXPECT_FALSE(storage->loadText("myobject72.file")) << c.name;
        ASSERT_EQ(clientLogs.entries.size(), 2u) << c.name;  // one per load
        EXPECT_EQ(clientLogs.entries[0].level, 5) << c.name;
        EXPECT_EQ(clientLogs.entries[0].message, "couldn't load local user data") << c.name;
    }
}

TEST_F(StorageManagerTest, FailedObjectStoreReportsAndEndsLargeCapacity) {
    // Above the threshold, so capacity starts out large and the later change can come only from
    // the failed store.
    storage->freeBytes = 60'000'000;
    ASSERT_TRUE(storage->hasLargeCapacity());
    storage->storeBytes("assets/cover.png", {1, 2, 3});
    storage->storeBytes("blocker", {0});  // a file where the key needs a folder

    EXPECT_FALSE(storage->storeObject("blocker/x", Value(1)));

    const auto errors = clientLogsWithId(30107);
    ASSERT_EQ(errors.size(), 1u);
    // Error 20 arises because the parent in the path, "blocker", is a file.
    EXPECT_EQ(errors[0].message, "e = 20, Not a directory");
    // This log speaks of missing space although the cause was another one; the real system error
    // is found in the client log entry.
    EXPECT_EQ(vonoErrors(), std::vector<std::string>{
                                "Failed to store local data | Not enough space to store local file for key \"blocker/x\""});
    // The free space still reads sixty million here, so this answer comes from the remembered
    // failure and not from the number.
    EXPECT_FALSE(storage->hasLargeCapacity());
    EXPECT_TRUE(storage->exists("assets/cover.png"));  // only the SDK's own data frees the asset cache
    loop().flush();
    EXPECT_EQ(vonoErrors().size(), 1u);  // and nothing is tried again

    // The flag stays for the run, even after stores succeed again.
    ASSERT_TRUE(storage->storeObject("other", Value(1)));
    EXPECT_FALSE(storage->hasLargeCapacity());
}

TEST_F(StorageManagerTest, FailedByteStoreReportsButKeepsLargeCapacity) {
    // Stored as a file under the name that the next key needs as a folder, which makes that store
    // fail.
    storage->storeBytes("BINARY", {0});
    storage->storeBytes("BINARY/anim.gif", {1, 2});
    ASSERT_EQ(clientLogsWithId(30107).size(), 1u);
    EXPECT_EQ(vonoErrors(), std::vector<std::string>{
                                "Failed to store local data | Not enough space to store local file for key \"BINARY/anim.gif\""});
    // A failed byte store writes the same two logs as a failed object store but does not set the
    // lasting flag.
    EXPECT_TRUE(storage->hasLargeCapacity());
}

TEST_F(StorageManagerTest, FailedStoreOfTheSdkUserDataFreesTheAssetCacheAndTriesAgain) {
    // Assets are freed only when both conditions hold: the key is that of the SDK's user data and
    // the value is not null. The second and third case each break one of them.
    const struct {
        const char* name;
        const char* key;
        Value value;
        bool freesAssets;
    } cases[] = {
        {"sdk data", "vonoMyUserData.amf", Value::object({{"id", "u1"}}), true},
        {"sdk data null", "vonoMyUserData.amf", Value(), false},
        {"other key", "myobject72.file", Value::object({{"id", "u1"}}), false},
    };
    for (const auto& c : cases) {
        // The cases share one key or repeat the same failure, so errors left from an earlier case
        // would spoil the count below.
        vonoLogs.entries.clear();
        storage->storeBytes("assets/cover.png", {1});
        // A second folder beside assets, to show that freeing the cache deletes that folder and
        // nothing else.
        storage->storeBytes("BINARY/anim.gif", {2});
        fs::create_directories(path(c.key) + "/in-the-way");  // the file cannot replace a folder

        EXPECT_FALSE(storage->storeObject(c.key, c.value)) << c.name;
        EXPECT_EQ(storage->exists("assets/"), !c.freesAssets) << c.name;
        EXPECT_TRUE(storage->exists("BINARY/anim.gif")) << c.name;
        // The second attempt runs here and fails as well, since the obstacle is still in place.
        // Its message carries the word "async", which is how the test recognises it.
        loop().flush();
        const auto errors = vonoErrors();
        // Exactly one such message: the retry is made once and does not start another.
        const bool retried = std::count(errors.begin(), errors.end(),
                                        "Failed to store async local data | Not enough space to store local file for key \"" +
                                            std::string(c.key) + "\"") == 1;
        EXPECT_EQ(retried, c.freesAssets) << c.name;
        // Takes the obstacle away, because the next case may use the same key and has to create it
        // afresh.
        fs::remove_all(path(c.key));
    }
}

TEST_F(StorageManagerTest, SecondAttemptOfTheSdkUserDataLandsWhenThereIsRoom) {
    fs::create_directories(path("vonoMyUserData.amf") + "/in-the-way");
    EXPECT_FALSE(storage->storeObject("vonoMyUserData.amf", Value::object({{"id", "u1"}})));
    fs::remove_all(path("vonoMyUserData.amf"));  // room again before the second attempt runs
    // Still null before the flush: the retry waits for a later pass of the loop and keeps the
    // value until then.
    EXPECT_TRUE(storage->loadObject("vonoMyUserData.amf").isNull());
    loop().flush();
    EXPECT_EQ(storage->loadObject("vonoMyUserData.amf")["id"], Value("u1"));
}

TEST_F(StorageManagerTest, InterruptedWriteKeepsThePreviousContent) {
    ASSERT_TRUE(storage->storeObject("clientRefresh", Value::object({{"version", 1}})));
    {
        // The first version took a few bytes, the second needs over 200,000, so its write breaks
        // off after part of the content is out. The limit ends with this block, before the later
        // stores.
        FileSizeLimit limit(4096);  // the disk fills up part way through the new content
        EXPECT_FALSE(storage->storeObject("clientRefresh", Value::object({{"version", 2}, {"pad", std::string(200000, 'x')}})));
    }
    EXPECT_EQ(storage->loadObject("clientRefresh")["version"].toInt(), 1);
    EXPECT_EQ(namesIn(storage->getCacheDirectory()), std::set<std::string>{"clientRefresh"});  // no torn file left
    ASSERT_EQ(clientLogsWithId(30107).size(), 1u);
    // 27 is the system's "file too large", visible here because the limit's signal is ignored.
    EXPECT_EQ(clientLogsWithId(30107)[0].message, "e = 27, File too large");

    // A process killed mid-write leaves its unfinished file beside the old one.
    const std::string torn = StorageCodec::encode(Value::object({{"version", 3}, {"pad", "abcdef"}}))->substr(0, 9);
    // An unfinished file is named after the key's file, the mark and six letters or digits. The
    // nine bytes end after the object's tag and count and the length of its first key, so reading
    // them as the value would fail.
    writeRaw(path("clientRefresh") + std::string(FileSystem::PENDING_WRITE_MARK) + "Xy12Zq", torn);
    EXPECT_EQ(storage->loadObject("clientRefresh")["version"].toInt(), 1);
    EXPECT_EQ(criticalLogs(), 0);
    ASSERT_TRUE(storage->storeObject("clientRefresh", Value::object({{"version", 4}})));
    EXPECT_EQ(storage->loadObject("clientRefresh")["version"].toInt(), 4);
    // The successful write also cleared away the leftover of the same key.
    EXPECT_EQ(namesIn(storage->getCacheDirectory()), std::set<std::string>{"clientRefresh"});
}

// What writes killed half-way leave goes at the next write of their key and when the folder is
// opened; files that only look alike, and every key's own file, stay.
TEST_F(StorageManagerTest, UnfinishedWritesAreDeletedByTheNextWriteAndByOpening) {
    const std::string mark(FileSystem::PENDING_WRITE_MARK);
    // Each name misses the pattern in one way: four or seven characters after the mark, a dash or
    // "!" among the six, no mark, no key before the mark, or "%2g", which is not a valid escape
    // and so cannot come from a key.
    const std::vector<std::string> lookAlikes = {"clientRefresh" + mark + "Xy12",    "clientRefresh" + mark + "Xy12Zq9",
                                                 "clientRefresh" + mark + "Xy-2Zq",  "clientRefresh.bak",
                                                 mark + "Xy12Zq",                    "note" + mark + "draft!",
                                                 "odd%2g" + mark + "Xy12Zq"};
    // The clean-up has to happen on each way of writing a key, including the delayed one.
    const struct {
        const char* name;
        std::function<void(StorageManager&)> write;
    } writers[] = {
        {"storeObject", [](StorageManager& s) { s.storeObject("clientRefresh", Value(1)); }},
        {"storeText", [](StorageManager& s) { s.storeText("clientRefresh", "1"); }},
        {"storeBytes", [](StorageManager& s) { s.storeBytes("clientRefresh", {1}); }},
        {"storeObjectAsync", [](StorageManager& s) { s.storeObjectAsync("clientRefresh", Value(1), nullptr); }},
    };
    for (const auto& w : writers) {
        // Each writer starts from nothing; the next store has to create the folder again.
        fs::remove_all(storage->getCacheDirectory());
        // The mark inside a key is stored as %7E, so the file of a key can never be mistaken for
        // an unfinished write and deleted.
        ASSERT_TRUE(storage->storeObject("a" + mark + "Xy12Zq", Value(0)));  // a key that looks like one: escaped
        for (const auto& name : lookAlikes) writeRaw(dir / "data/" + name, "x");
        writeRaw(path("clientRefresh") + mark + "Xy12Zq", "torn");
        writeRaw(path("clientRefresh") + mark + "q9W8e7", "torn");
        writeRaw(path("clientRefreshed") + mark + "Xy12Zq", "torn");  // another key's
        // A folder whose name fits the pattern must stay, since only files are leftovers.
        fs::create_directories(path("clientRefresh") + mark + "Dir000");

        w.write(*storage);
        // Needed for storeObjectAsync, which writes nothing until the loop runs.
        loop().flush();
        std::set<std::string> expected(lookAlikes.begin(), lookAlikes.end());
        // Both torn files of clientRefresh are gone. The one of clientRefreshed stays, because a
        // write clears the leftovers of its own key and not of keys that merely begin alike.
        expected.insert({"a%7EXy12Zq", "clientRefresh", "clientRefreshed" + mark + "Xy12Zq", "clientRefresh" + mark + "Dir000"});
        EXPECT_EQ(namesIn(storage->getCacheDirectory()), expected) << w.name;
    }

    // Opening the folder clears every key's leftovers, in sub-folders too.
    storage->storeBytes("assets/covers/1.png", {1});
    writeRaw(path("assets/covers/1.png") + mark + "AbC123", "torn");
    writeRaw(path("assets/covers/2.png") + mark + "AbC123", "torn");
    // This key lands inside the storage as the folder %2Fetc and a name containing %20. Those are
    // valid escapes, so the file counts as a leftover, unlike the "odd%2g" name.
    writeRaw(path("/etc/x y") + mark + "AbC123", "torn");
    // Nothing is stored through this object before the checks; constructing it is what sweeps the
    // folder.
    TestStorage reopened(dir / "data");
    EXPECT_EQ(namesIn(path("assets/covers")), std::set<std::string>{"1.png"});
    EXPECT_EQ(namesIn(path("/etc")), std::set<std::string>{});
    std::set<std::string> expected(lookAlikes.begin(), lookAlikes.end());
    // The leftover of clientRefreshed has now gone too, while the look-alikes and the folder with
    // a matching name remain. %2Fetc stays although it is empty: the sweep deletes files and
    // leaves folders.
    expected.insert({"a%7EXy12Zq", "clientRefresh", "clientRefresh" + mark + "Dir000", "assets", "%2Fetc"});
    EXPECT_EQ(namesIn(storage->getCacheDirectory()), expected);
    EXPECT_EQ(reopened.loadObject("a" + mark + "Xy12Zq"), Value(0));
}

// The empty key names the storage folder itself: every operation refuses it and touches nothing.
TEST_F(StorageManagerTest, TheEmptyKeyIsRefusedByEveryOperation) {
    storage->freeBytes = 60'000'000;
    ASSERT_TRUE(storage->storeObject("myprofilesummary", Value(1)));
    storage->storeBytes("assets/cover.png", {1});
    // A listing from before, so that any file added or deleted by the refused calls shows up as a
    // difference.
    const auto before = namesIn(storage->getCacheDirectory());
    vonoLogs.entries.clear();

    std::vector<std::string> events;
    EXPECT_FALSE(storage->storeObject("", Value(1)));
    storage->storeText("", "x");
    storage->storeBytes("", {1});
    storage->storeObjectAsync("", Value(1), [&] { events.push_back("stored"); }, [&] { events.push_back("store error"); });
    storage->loadObjectAsync("", [&](const Value&) { events.push_back("loaded"); }, [&] { events.push_back("load error"); });
    EXPECT_TRUE(storage->loadObject("").isNull());
    EXPECT_FALSE(storage->loadText(""));
    EXPECT_FALSE(storage->loadBytes(""));
    EXPECT_FALSE(storage->exists(""));
    EXPECT_EQ(storage->secondsSinceCreated(""), -1);
    EXPECT_EQ(storage->resolvePath(""), "");
    EXPECT_FALSE(storage->remove(""));
    storage->removeFile("");
    loop().flush();

    // A refused store calls its error callback, but a refused load calls neither of its two, so a
    // caller must not wait for an answer there.
    EXPECT_EQ(events, std::vector<std::string>{"store error"});
    const std::string refused = "Invalid local data key | The key names the storage folder for key \"\"";
    // Thirteen calls were made above and thirteen lines are expected: each operation logs its
    // refusal once, resolvePath included.
    EXPECT_EQ(vonoErrors(), std::vector<std::string>(13, refused));
    EXPECT_EQ(namesIn(storage->getCacheDirectory()), before);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"data"});  // nothing beside the folder either
    // A bad key says nothing about the disk, so the flag for a failing storage is left alone.
    EXPECT_TRUE(storage->hasLargeCapacity());
    EXPECT_EQ(criticalLogs(), 0);
    EXPECT_TRUE(clientLogsWithId(30107).empty());

    // Nor do the folder's own path and keys that only look like it delete anything.
    for (const std::string& folder : {storage->getCacheDirectory(), storage->getCacheDirectory() + "/",
                                      storage->getCacheDirectory() + "/.", storage->getCacheDirectory() + "/assets/.."})
        storage->removeFile(folder);
    // These keys are not empty and so are not refused. They lead to escaped names that have no
    // file, and removing a missing file succeeds.
    for (const char* key : {".", "./", "/", "//", "./."}) {
        EXPECT_TRUE(storage->remove(key)) << key;
        storage->removeFile(key);
    }
    EXPECT_EQ(namesIn(storage->getCacheDirectory()), before);
    // The same sort of key also works for storing: each gets an ordinary file inside the folder
    // and loads back its own value.
    for (const char* key : {".", "..", "/"}) {
        ASSERT_TRUE(storage->storeObject(key, Value(key))) << key;
        EXPECT_EQ(storage->loadObject(key), Value(key)) << key;
    }
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"data"});
}

// A key too long for a file name once escaped fails clearly, not as a failing disk.
TEST_F(StorageManagerTest, KeysTooLongForTheFileSystemAreRefusedWithoutEndingLargeCapacity) {
    storage->freeBytes = 60'000'000;
    // A file name may have 255 bytes, and the unfinished write needs the mark and six characters
    // more than the final name. With a mark of one byte that leaves 248.
    const std::size_t longest = 255 - FileSystem::PENDING_WRITE_MARK.size() - 6;  // room for the write beside it
    // The limit applies to each part of the path after escaping. A folder part may use the full
    // 255, since no write is made beside it. In the last case 246 letters and a "%" that becomes
    // %25 make 249, one too many.
    const struct {
        std::string key;
        bool fits;
    } cases[] = {
        {std::string(longest, 'k'), true},
        {std::string(longest + 1, 'k'), false},
        {std::string(90, '~'), false},  // 270 once escaped
        {std::string(255, 'd') + "/file", true},
        {std::string(256, 'd') + "/file", false},
        {"assets/" + std::string(longest - 2, 'p') + "%", false},
    };
    for (const auto& c : cases) {
        vonoLogs.entries.clear();
        std::vector<std::string> events;
        const bool stored = storage->storeObject(c.key, Value(1));
        storage->storeBytes(c.key, {1});
        // The third store to the same key, with another value, so the load below shows that the
        // delayed store came last and replaced the raw bytes.
        storage->storeObjectAsync(c.key, Value(2), [&] { events.push_back("stored"); }, [&] { events.push_back("store error"); });
        loop().flush();
        EXPECT_EQ(stored, c.fits) << c.key.size();
        EXPECT_EQ(storage->exists(c.key), c.fits) << c.key.size();
        EXPECT_EQ(storage->loadObject(c.key), c.fits ? Value(2) : Value()) << c.key.size();
        // For a key that does not fit, remove reports false, unlike for a key that merely has no
        // file.
        EXPECT_EQ(storage->remove(c.key), c.fits) << c.key.size();
        EXPECT_EQ(events, std::vector<std::string>{c.fits ? "stored" : "store error"}) << c.key.size();
        const auto errors = vonoErrors();
        if (c.fits) {
            // The streamed text is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            ASSERT_FALSE(errors.empty()) << c.key.size();
            // Several calls above log this refusal, so the first entry is compared and the number
            // is left open.
            EXPECT_EQ(errors.front(), "Invalid local data key | File name too long for key \"" + c.key + "\"");
        }
        EXPECT_TRUE(storage->hasLargeCapacity()) << c.key.size();
    }
    EXPECT_TRUE(clientLogsWithId(30107).empty());

    // A path longer than the system takes, however short its parts.
    std::string deep;
    // 25 parts of 201 characters make 5,025, more than the 4,096 that Linux accepts for a path,
    // though each part is well within the limit for a name.
    for (int i = 0; i < 25; ++i) deep += std::string(200, 'd') + "/";
    EXPECT_FALSE(storage->storeObject(deep + "f", Value(1)));
    EXPECT_EQ(vonoErrors().back(), "Invalid local data key | File name too long for key \"" + deep + "f\"");
    EXPECT_TRUE(storage->hasLargeCapacity());
}

TEST_F(StorageManagerTest, OutsideKeysStayInsideTheStorageFolder) {
    // Letters, digits, dot, dash and underscore stay; other bytes become % and two capital hex
    // digits, so a two-byte letter gives two escapes. A part that is just "." or ".." is escaped,
    // while "settings-.." is an ordinary name and stays. Of the slashes only a leading one is
    // escaped, so "//twice" becomes "%2F/twice".
    const struct {
        const char* key;
        const char* file;
    } cases[] = {
        // Keys the game makes keep their names.
        {"settings-5f3a9c.file", "settings-5f3a9c.file"},
        {"5f3a9c_tutorialDone", "5f3a9c_tutorialDone"},
        {"counters_DEFAULT", "counters_DEFAULT"},
        {"UserConfig.newPlaylistIds", "UserConfig.newPlaylistIds"},
        {"assets/lastCleaned", "assets/lastCleaned"},
        {"assets/", "assets/"},
        {".hidden", ".hidden"},
        // Ids from outside that try to climb out or to name an absolute file.
        {"../escape", "%2E%2E/escape"},
        {"settings-../../x.file", "settings-../%2E%2E/x.file"},
        {"a/./b", "a/%2E/b"},
        {"..", "%2E%2E"},
        {"/etc/passwd", "%2Fetc/passwd"},
        {"//twice", "%2F/twice"},
        {"..\\win", "..%5Cwin"},
        {"sp ace~%", "sp%20ace%7E%25"},
        {"\xC3\xA9", "%C3%A9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StorageManager::relativePathOf(c.key), c.file) << c.key;
        EXPECT_EQ(path(c.key), storage->getCacheDirectory() + "/" + c.file) << c.key;
    }

    // The same rule tried with real writes: taken literally, each of these paths would leave the
    // storage folder.
    for (const char* key : {"../escape", "settings-../../../../x.file", "/tmp/qx-outside", "a/../../b"}) {
        ASSERT_TRUE(storage->storeObject(key, Value(7))) << key;
        EXPECT_EQ(storage->loadObject(key), Value(7)) << key;
    }
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"data"});
    EXPECT_FALSE(fs::exists("/tmp/qx-outside"));
}

TEST_F(StorageManagerTest, FilesAreTheUsersOnly) {
    ASSERT_TRUE(storage->storeObject("myprofilesummary", Value::object({{"authToken", "secret"}})));
    storage->storeBytes("assets/a/b.png", {1});
    EXPECT_EQ(modeOf(storage->getCacheDirectory()), 0700u);
    // Folders made on the way to a file get the same restricted mode as the storage folder itself.
    EXPECT_EQ(modeOf(path("assets/a")), 0700u);
    EXPECT_EQ(modeOf(path("myprofilesummary")), 0600u);
    EXPECT_EQ(modeOf(path("assets/a/b.png")), 0600u);
    auto temp = storage->storeTempBytesAndGetPath({9});
    ASSERT_TRUE(temp);
    EXPECT_EQ(modeOf(*temp), 0600u);
    storage->removeFile(*temp);
}

TEST_F(StorageManagerTest, BytesFoldersAndRemoval) {
    // Contains 0, 10, 13 and 255, bytes that would be lost or changed if the data passed through a
    // text mode or ended at a NUL.
    const IStorageManager::Bytes picture = {0, 255, 10, 13, 0, 128};
    storage->storeBytes("assets/cover.png", picture);
    storage->storeBytes("assets/sub/more.png", {1});
    EXPECT_EQ(storage->loadBytes("assets/cover.png"), picture);
    EXPECT_TRUE(storage->exists("assets/"));

    // A key with a trailing slash names a folder, which goes together with its contents and
    // sub-folders.
    storage->removeFile("assets/");
    EXPECT_FALSE(storage->exists("assets/"));
    // The folder was just deleted, so this store must create it again.
    storage->storeBytes("assets/cover.png", picture);
    EXPECT_EQ(storage->loadBytes("assets/cover.png"), picture);

    EXPECT_TRUE(storage->remove("assets/cover.png"));
    EXPECT_FALSE(storage->exists("assets/cover.png"));

    // Absolute paths: this storage's own files are deleted, anything else is not.
    storage->storeBytes("BINARY/x", {1});
    // removeFile takes absolute paths as well as keys; the path must lie within the storage or, as
    // below, be that of a temporary file the storage made.
    storage->removeFile(path("BINARY/x"));
    EXPECT_FALSE(storage->exists("BINARY/x"));
    const std::string outside = dir / "outside.txt";
    writeRaw(outside, "keep me");
    storage->removeFile(outside);
    EXPECT_TRUE(fs::exists(outside));

    auto temp = storage->storeTempBytesAndGetPath(picture);
    ASSERT_TRUE(temp);
    std::ifstream in(*temp, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, std::string(picture.begin(), picture.end()));
    storage->removeFile(*temp);
    EXPECT_FALSE(fs::exists(*temp));
}

TEST_F(StorageManagerTest, LargeCapacityIsMoreThanFiftyMillionFreeBytes) {
    // The comparison is strict: exactly fifty million is not enough, one byte more is. Unknown
    // free space counts as not large.
    const struct {
        std::optional<std::uint64_t> free;
        bool large;
    } cases[] = {{50'000'000, false}, {50'000'001, true}, {0, false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        storage->freeBytes = c.free;
        EXPECT_EQ(storage->hasLargeCapacity(), c.large) << (c.free ? std::to_string(*c.free) : "unknown");
    }
    // The base class without the test's override, to check that the real free space of the disk is
    // what it reads.
    StorageManager real(dir / "data");
    EXPECT_EQ(real.hasLargeCapacity(), FileSystem::availableBytes(dir.path()).value_or(0) > 50'000'000);
}

TEST_F(StorageManagerTest, SecondsSinceCreatedUsesTheDeviceClock) {
    storage->storeText("ADLOADING", "TRUE");
    const auto created = FileSystem::creationTimeMs(path("ADLOADING"));
    ASSERT_TRUE(created);
    // Ages count from the whole second in which the file was made, so the test rounds down too: a
    // creation time of 1,234,567 ms gives 1,234,000.
    const double second = std::floor(*created / 1000) * 1000;
    // 999 ms later is still the same second, so the age is 0.
    loop().setEpochMs(second + 999);
    EXPECT_EQ(storage->secondsSinceCreated("ADLOADING"), 0);
    // Two days in milliseconds, which come back as 172,800 seconds.
    loop().setEpochMs(second + 172'800'000);
    EXPECT_EQ(storage->secondsSinceCreated("ADLOADING"), 172'800);
}

TEST_F(StorageManagerTest, AsynchronousStoreAndLoadAnswerOnALaterPass) {
    std::vector<std::string> events;
    storage->storeObjectAsync("interstitials.file", Value::object({{"shown", 3}}), [&] { events.push_back("stored"); });
    // The file is not written by the call itself; a caller that reads at once finds the old state.
    EXPECT_FALSE(storage->exists("interstitials.file"));
    loop().flush();
    storage->loadObjectAsync("interstitials.file", [&](const Value& v) { events.push_back("loaded " + v["shown"].toText()); });
    // A missing key is no failure here either: the normal callback receives null and the error
    // callback stays silent.
    storage->loadObjectAsync("missing", [&](const Value& v) { events.push_back("missing " + std::string(v.isNull() ? "null" : "?")); },
                             [&] { events.push_back("missing error"); });
    // Neither load has answered yet, even though one of the files is already on disk.
    EXPECT_EQ(events, std::vector<std::string>{"stored"});
    loop().flush();
    EXPECT_EQ(events, (std::vector<std::string>{"stored", "loaded 3", "missing null"}));
}

TEST_F(StorageManagerTest, AsynchronousFailuresCallTheErrorCallback) {
    std::vector<std::string> events;
    // The tag of a text without a complete length, so the file opens but cannot be decoded.
    writeRaw(path("getParties"), "\x05\x00");
    storage->loadObjectAsync("getParties", [&](const Value&) { events.push_back("loaded"); }, [&] { events.push_back("load error"); });
    storage->storeBytes("blocker", {0});
    storage->storeObjectAsync("blocker/x", Value(1), [&] { events.push_back("stored"); }, [&] { events.push_back("store error"); });
    loop().flush();
    EXPECT_EQ(events, (std::vector<std::string>{"load error", "store error"}));
    EXPECT_EQ(vonoErrors(), (std::vector<std::string>{
                                "Failed to load async local data | Cannot parse local file for key \"getParties\" (file corrupted).",
                                "Failed to store async local data | Not enough space to store local file for key \"blocker/x\""}));
    EXPECT_TRUE(storage->hasLargeCapacity());  // only synchronous stores mark the storage failed

    // A key that names a folder cannot even be opened: logged, and no callback.
    storage->storeBytes("assets/a.png", {1});
    // Without the trailing slash the key still resolves to the folder, which can be found but not
    // read as a file.
    storage->loadObjectAsync("assets", [&](const Value&) { events.push_back("loaded"); }, [&] { events.push_back("load error"); });
    loop().flush();
    EXPECT_EQ(events.size(), 2u);
    // The title lacks the word "async", which tells this failure to open from the failure to
    // decode above.
    EXPECT_EQ(vonoErrors().back(), "Failed to load local data | Cannot parse local file for key \"assets\" (file corrupted).");
}

TEST_F(StorageManagerTest, PendingAsynchronousWorkEndsWithTheStorage) {
    bool called = false;
    storage->storeObjectAsync("k", Value(1), [&] { called = true; });
    // Stores to one key before the same pass, here with no callback at all; the later value must
    // be the one that remains.
    storage->storeObjectAsync("k", Value(2), nullptr);
    storage->storeObjectAsync("other", Value("kept"), nullptr);
    // Ending the storage writes what is pending but drops the callbacks, so code that waits for
    // one must not count on it at shutdown.
    storage.reset();
    loop().flush();
    EXPECT_FALSE(called);
    // What was still to be written is not lost (a quit ends the storage before a later pass), and
    // the last store of a key wins.
    TestStorage reopened(dir / "data");
    EXPECT_EQ(reopened.loadObject("k"), Value(2));
    EXPECT_EQ(reopened.loadObject("other"), Value("kept"));
}

TEST_F(StorageManagerTest, PathFormsTakeNativePathsAsTheyAre) {
    Lifetime guard;
    const std::string root = storage->getCacheDirectory();
    // The name contains "=" and "&", which a key would have escaped; the path forms must leave
    // them alone.
    const std::string file = root + "/assets/playlist/h/a.png_-QMARK-_v=2&size=70";
    storage->storeBytesAtPath(file, {1, 2, 3});
    // No key escaping: the file has exactly that name, readable by the user only.
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_TRUE(storage->existsAtPath(file));
    EXPECT_FALSE(storage->isDirectoryAtPath(file));
    EXPECT_TRUE(storage->isDirectoryAtPath(root + "/assets/playlist/h"));
    EXPECT_FALSE(storage->isEmptyDirectoryAtPath(root + "/assets/playlist/h"));
    EXPECT_EQ(storage->secondsSinceCreatedAtPath(root + "/assets/none"), -1);

    const auto created = FileSystem::creationTimeMs(file);
    ASSERT_TRUE(created);
    // One day and one second after the rounded creation time, so the expected age is 86,401
    // seconds.
    loop().setEpochMs(std::floor(*created / 1000) * 1000 + 86'401'000);
    EXPECT_EQ(storage->secondsSinceCreatedAtPath(file), 86'401);

    fs::create_directories(root + "/assets/playlist/h/deep");
    std::vector<std::string> listed;
    storage->listDirectoryAtPath(
        root + "/assets/playlist/h",
        [&](const std::vector<IStorageManager::Entry>& entries) {
            // A slash is added to folders so that the final comparison also checks the isDirectory
            // flag.
            for (const auto& e : entries) listed.push_back(e.name + (e.isDirectory ? "/" : ""));
        },
        [&](int, const std::string& text) { listed.push_back("error " + text); }, guard.guard());
    // The success callback may be null. Error 2 is the system's "no such file or directory".
    storage->listDirectoryAtPath(root + "/assets/missing", nullptr,
                                 [&](int code, const std::string&) { listed.push_back("error " + std::to_string(code)); },
                                 guard.guard());
    EXPECT_TRUE(listed.empty());  // delivered on the loop
    loop().flush();
    EXPECT_EQ(listed, (std::vector<std::string>{"a.png_-QMARK-_v=2&size=70", "deep/", "error 2"}));

    // A folder goes only when empty.
    EXPECT_EQ(storage->removeAtPath(root + "/assets/playlist/h"), std::optional<std::string>("Directory not empty"));
    // The result is the error text, so an empty optional means that the removal worked.
    EXPECT_EQ(storage->removeAtPath(file), std::nullopt);
    EXPECT_EQ(storage->removeAtPath(root + "/assets/playlist/h/deep"), std::nullopt);
    // Both entries are gone, yet the folder itself remains until it is removed by its own path.
    EXPECT_TRUE(storage->isEmptyDirectoryAtPath(root + "/assets/playlist/h"));

    // A listing whose owner has ended is never delivered.
    {
        Lifetime owner;
        // The owner ends with this block, before the loop runs, so its guard must hold the
        // callback back; "error 2" stays the last entry.
        storage->listDirectoryAtPath(root + "/assets", [&](const auto&) { listed.push_back("late"); }, nullptr, owner.guard());
    }
    loop().flush();
    EXPECT_EQ(listed.back(), "error 2");
}

TEST_F(StorageManagerTest, PathFormsRefusePathsOutsideTheStorageFolder) {
    Lifetime guard;
    const std::string root = storage->getCacheDirectory();
    writeRaw(dir / "outside.file", "keep");
    writeRaw(root + "/inside.file", "keep");
    // Paths beside the folder, paths that climb out of it through "..", the folder itself and
    // relative paths, even one that names an existing file inside.
    const std::string refused[] = {dir / "outside.file", root + "/../outside.file", root + "/assets/../../outside.file",
                                   root, root + "/", "relative/inside.file", "inside.file"};
    std::vector<std::string> errors;
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(storage->existsAtPath(path));
        EXPECT_FALSE(storage->isDirectoryAtPath(path));
        EXPECT_FALSE(storage->isEmptyDirectoryAtPath(path));
        EXPECT_EQ(storage->secondsSinceCreatedAtPath(path), -1);
        // A refusal returns an error text, so the optional has a value.
        EXPECT_TRUE(storage->removeAtPath(path));
        // This call returns nothing; whether it was refused shows in the contents read after the
        // loop, which must still be "keep" and not the byte 9.
        storage->storeBytesAtPath(path, {9});
        storage->listDirectoryAtPath(path, nullptr, [&](int code, const std::string&) { errors.push_back(std::to_string(code)); },
                                     guard.guard());
    }
    loop().flush();
    // One error callback for each refused listing, so a caller always gets an answer for a path
    // outside.
    EXPECT_EQ(errors.size(), std::size(refused));
    EXPECT_EQ(FileSystem::readFile(dir / "outside.file"), std::optional<std::string>("keep"));
    EXPECT_EQ(FileSystem::readFile(root + "/inside.file"), std::optional<std::string>("keep"));
    // The absolute form of the same file is accepted, so "inside.file" was refused for being
    // relative.
    EXPECT_TRUE(storage->existsAtPath(root + "/inside.file"));
}

TEST_F(StorageManagerTest, DefaultFolderIsTheUsersDataFolder) {
    // The environment belongs to the whole process and outlives this test. An unset variable is
    // kept apart from an empty one, so that restoring can unset it again.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    // XDG_DATA_HOME takes precedence; without it the folder is placed under .local/share in HOME.
    EXPECT_EQ(StorageManager::defaultDirectory(), "/data/home/quavix");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(StorageManager::defaultDirectory(), "/home/player/.local/share/quavix");
    EXPECT_EQ(StorageManager().getCacheDirectory(), "/home/player/.local/share/quavix");
    // The checks above use EXPECT, which goes on after a failure, so the old values are restored
    // even then; an ASSERT would return before this point.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace qx
