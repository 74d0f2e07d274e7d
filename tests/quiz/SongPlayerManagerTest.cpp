/*
 * Checks which clip address a song player manager picks, which player class it makes, and how live
 * players are registered. The choice depends on the device, the VIP flag, the load times reported
 * so far and several global settings, which the tests change directly. A mobile manager picks
 * among AAC variants or falls back to MP3 paths, and the name of its last choice is kept in static
 * state. The register of players is static too, so it is shared by all managers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppEntrySteps.h"
#include "app/config/GameConstants.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Vono.h"
#include "quiz/M4aSound.h"
#include "quiz/M4aSoundAndroid.h"
#include "quiz/M4aSoundiOS.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/Mp3Sound.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "support/CoreFixture.h"
#include "support/FakeGameHost.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeNativeAacPlayer.h"
#include "support/FakeNativeServices.h"

namespace qx {
namespace {

class SongPlayerManagerTest : public test::CoreFixture {
protected:
    // The sample base is put in front of relative MP3 paths. The Vono setup uses the registry
    // member, which is ready by then because members are initialised before this body runs.
    SongPlayerManagerTest() {
        Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
        GameConstants::isMobile = true;
        SongPlayerManager::setSampleBaseUrl("https://samples.test/");
        Vono::config("qx2_dev", "2.1.0", "prod", registry);
    }
    // A song's clip addresses: every AAC variant and an MP3 path.
    static Value urls() {
        // The MP3 path is relative while each AAC address is absolute and ends in its own key, so
        // a result shows at once which variant was taken.
        Value v = Value::object({{"songUrl", "s1.mp3"}, {"m4aUrl", "s1.m4a"}});
        for (const char* key : SongPlayerManager::M4A_KEYS) v.set(key, std::string("https://aac.test/") + key);
        return v;
    }
    // The variant name is static and belongs to the latest choice, so it is read straight after
    // the call that made it.
    std::string choose(SongPlayerManager& m, bool vip) {
        m.getUrlString(urls(), vip);
        return SongPlayerManager::debugOutput();
    }

    test::FakeNativeServices fakes;
    // Built from fakes, which must therefore stay declared above it.
    NativeServiceRegistryPtr registry = fakes.registry();
    std::shared_ptr<test::FakeNativeAacBridge> bridge = test::FakeNativeAacBridge::install();
    std::shared_ptr<MobileSongPlayerManager> manager = std::make_shared<MobileSongPlayerManager>();
};

// A mean of 4500 ms steps the VIP choice down to mono; a mean of 850 ms steps it up to HD, where
// it stays. Without VIP the clips are the 10 s ones, and a slow connection turns stereo into mono.
TEST_F(SongPlayerManagerTest, TheChoiceFollowsTheAverageLoadTimeAndTheVipTier) {
    struct Case {
        const char* name;
        std::vector<int> reports;
        std::vector<bool> vipChoices;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"fresh, no VIP", {}, {false}, {"aac-/stereo/10s/"}},
        {"fresh, VIP keeps the medium tier", {}, {true}, {"aac-/stereo/15s/SD/"}},
        {"one slow report", {4500}, {false}, {"aac-/mono/10s/"}},
        {"one slow report, VIP steps down", {4500}, {true}, {"aac-/mono/15s/"}},
        {"fast reports, VIP steps up then stays", {800, 900}, {true, true}, {"aac-/stereo/15s/HD/", "aac-/stereo/15s/HD/"}},
        {"1000 and 1001 are not fast", {1000, 1001}, {true}, {"aac-/stereo/15s/SD/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new manager, as load times and the VIP tier are kept per manager and
        // would colour the next case.
        auto m = std::make_shared<MobileSongPlayerManager>();
        for (int t : c.reports) m->logLoadingTime(t);
        std::vector<std::string> got;
        for (bool vip : c.vipChoices) got.push_back(choose(*m, vip));
        EXPECT_EQ(got, c.expected);
    }
    auto m = std::make_shared<SongPlayerManager>();
    // The reports add up to 2001, and half of that is cut to 1000. This is not fast, so fast means
    // strictly below 1000 ms.
    m->logLoadingTime(1000);
    m->logLoadingTime(1001);
    EXPECT_EQ(m->averageLoadTime(), 1000);
    EXPECT_FALSE(m->isConnectionFast());
    EXPECT_FALSE(m->isConnectionSlow());
}

// Reports alone do not move the tier; a VIP choice does, by one step. After the slow start it is 0
// and stays 0 through the hundred quick reports. The mean over all 103 is then about 242 ms, and
// two choices are needed to climb through SD to HD.
TEST_F(SongPlayerManagerTest, TheSpeedTierMovesOneStepPerVipChoice) {
    for (int i = 0; i < 3; ++i) manager->logLoadingTime(5000);
    EXPECT_EQ(choose(*manager, true), "aac-/mono/15s/");
    for (int i = 0; i < 100; ++i) manager->logLoadingTime(100);  // now fast
    EXPECT_EQ(manager->vipSpeedTier(), 0);
    EXPECT_EQ(choose(*manager, true), "aac-/stereo/15s/SD/");
    EXPECT_EQ(choose(*manager, true), "aac-/stereo/15s/HD/");
}

TEST_F(SongPlayerManagerTest, AndroidTakesTheMp3TiersUnlessAacIsAllowedAndTheDeviceHasNotFailedTooOften) {
    DeviceProfileScope android("android");
    test::FakeGameHost host;
    auto user = SessionProxy::create()->getUser();
    const std::string device = Vono::tools()->getDeviceID();

    // The MP3 path shows the tier: free without the VIP argument, paid/20s with it. The HD folder
    // appears once the user is VIP and on wifi, and is lost again when wifi goes.
    EXPECT_EQ(manager->getUrlString(urls()), std::optional<std::string>("https://samples.test/free/s1.mp3"));
    EXPECT_EQ(manager->getUrlString(urls(), true), std::optional<std::string>("https://samples.test/paid/20s/s1.mp3"));
    host.currentUserVip = true;
    fakes.networkInfo->onWifi = true;
    EXPECT_EQ(manager->getUrlString(urls(), true), std::optional<std::string>("https://samples.test/paid/20sHD/s1.mp3"));
    fakes.networkInfo->onWifi = false;
    EXPECT_EQ(manager->getUrlString(urls(), true), std::optional<std::string>("https://samples.test/paid/20s/s1.mp3"));
    auto sound = manager->getSound(urls());
    // The Android player class is used even though the address chosen is an MP3 one.
    EXPECT_NE(dynamic_cast<M4aSoundAndroid*>(sound.get()), nullptr);
    EXPECT_EQ(sound->urlKey(), "MP3");

    // From here AAC is allowed on Android, and the user's flag holds a failure count per device
    // id. A count of 2 still gets AAC; 3 puts this device back on MP3.
    GameConstants::useM4aOnAndroid = true;
    user->setFlag(UserFlagsController::BAD_ANDROID_SOUND_DEVICES, Value::object({{device, 2}}));
    EXPECT_EQ(choose(*manager, false), "aac-/stereo/10s/");
    user->setFlag(UserFlagsController::BAD_ANDROID_SOUND_DEVICES, Value::object({{device, 3}}));
    EXPECT_EQ(choose(*manager, false), "MP3");
}

TEST_F(SongPlayerManagerTest, AbsoluteMp3AddressesComeBackUnchangedAndMissingVariantsFallBack) {
    // Listing the current model forces the MP3 branch, where an absolute address is used as it is:
    // neither the sample base nor a free or paid folder is added, with VIP or without.
    GameConstants::noM4aDevices = std::vector<std::string>{GameConstants::mobileDeviceModel};
    Value song = urls();
    song.set("songUrl", "https://other.test/clip.mp3");
    for (bool vip : {false, true}) EXPECT_EQ(manager->getUrlString(song, vip), "https://other.test/clip.mp3");

    GameConstants::noM4aDevices = std::vector<std::string>{};
    // With no AAC variant to choose from, the relative path goes through the free tier even though
    // the device list is now empty.
    Value onlyMp3 = Value::object({{"songUrl", "x.mp3"}});
    EXPECT_EQ(manager->getUrlString(onlyMp3), "https://samples.test/free/x.mp3");
    EXPECT_EQ(SongPlayerManager::debugOutput(), "MP3");
    EXPECT_TRUE(SongPlayerManager::isMissingM4aUrls(onlyMp3));
    EXPECT_FALSE(SongPlayerManager::isMissingM4aUrls(urls()));
    // No MP3 path: an AAC variant even where AAC is off; without it too, no URL but a player.
    GameConstants::useM4aLoading = false;
    Value onlyAac = urls();
    onlyAac.remove("songUrl");
    EXPECT_EQ(manager->getUrlString(onlyAac), std::string("https://aac.test/aac-/stereo/10s/"));
    EXPECT_EQ(manager->getUrlString(Value::object()), std::nullopt);
    EXPECT_NE(manager->getSound(Value::object()), nullptr);
}

TEST_F(SongPlayerManagerTest, ThePlayerClassFollowsTheManagerAndTheDevice) {
    test::FakeHttpTransport transport;
    auto base = std::make_shared<SongPlayerManager>();
    EXPECT_NE(dynamic_cast<M4aSound*>(base->getSoundFromUrl("https://a.test/x.m4a").get()), nullptr);
    EXPECT_NE(dynamic_cast<Mp3Sound*>(base->getSoundFromUrl("https://a.test/x.mp3").get()), nullptr);
    struct Case {
        const char* device;
        bool ios, android;
    };
    for (const Case& c : {Case{"iphone", true, false}, Case{"android", false, true}, Case{"desktop", false, false}}) {
        SCOPED_TRACE(c.device);
        DeviceProfileScope profile(c.device);
        auto sound = manager->getSoundFromUrl("https://a.test/x.m4a");
        EXPECT_EQ(dynamic_cast<M4aSoundiOS*>(sound.get()) != nullptr, c.ios);
        EXPECT_EQ(dynamic_cast<M4aSoundAndroid*>(sound.get()) != nullptr, c.android);
        EXPECT_EQ(dynamic_cast<Mp3Sound*>(sound.get()) != nullptr, !c.ios && !c.android);
    }
}

TEST_F(SongPlayerManagerTest, PlayersAreRegisteredUntilTheyCloseSoPauseAllReachesLiveClips) {
    auto a = manager->getSound(urls());
    auto b = manager->getSound(urls(), true);
    EXPECT_EQ(SongPlayerManager::registeredCount(), 2u);
    a->close();
    EXPECT_EQ(SongPlayerManager::registeredCount(), 1u);
    SongPlayerManager::pauseAll();
    // Players are numbered in the order they were made, so 0 is the closed one. It has left the
    // register and gets no pause, while 1 does.
    EXPECT_EQ(bridge->players[0]->count("pause"), 0);
    EXPECT_EQ(bridge->players[1]->count("pause"), 1);
    // The entry's focus-out step on Android is the same pause.
    AppEntrySteps::run(AppEntrySteps::PAUSE_SONG_PLAYERS);
    EXPECT_EQ(bridge->players[1]->count("pause"), 2);
    // More than 30 entries empty the registry whole before the next player is made.
    std::vector<std::shared_ptr<ISound>> many;
    // One live player plus these 30 makes 31. The limit is checked before a new player is added,
    // so the register may reach 31, and the next request finds more than 30, empties it and adds
    // its own player as the only entry.
    for (int i = 0; i < 30; ++i) many.push_back(manager->getSound(urls()));
    EXPECT_EQ(SongPlayerManager::registeredCount(), 31u);
    many.push_back(manager->getSound(urls()));
    EXPECT_EQ(SongPlayerManager::registeredCount(), 1u);
    SongPlayerManager::purgeSongCache();
    EXPECT_EQ(SongPlayerManager::registeredCount(), 0u);
}

}  // namespace
}  // namespace qx
