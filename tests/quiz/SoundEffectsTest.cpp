/*
 * Checks the way from an effect's name to a sound on two routes: on Android the manager's delegate
 * plays through the native bridge, elsewhere the manager plays through AudioEngine and may cache
 * the audio. Tests of the first route read bridge->simpleSounds, tests of the second read a
 * recording backend. That backend is set before the manager is made, because the manager prepares
 * a silent click of its own at start-up. Decoding ends later than the play call, so those tests
 * flush or advance the loop and process events until a length is known. NativeSFX and the playback
 * category are checked against the same bridge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "app/AppEntrySteps.h"
#include "app/Game.h"
#include "core/log/ErrorType.h"
#include "platform/FileSystem.h"
#include "platform/StartupPhase.h"
#include "platform/audio/MediaBackend.h"
#include "platform/audio/AudioEngine.h"
#include "platform/display/Stage.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "quiz/AndroidSoundManagerDelegate.h"
#include "quiz/NativeSFX.h"
#include "quiz/NativeSetPlaybackCategory.h"
#include "quiz/SoundBundler.h"
#include "quiz/SoundManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/CoreFixture.h"
#include "support/SessionFixture.h"
#include "support/FakeNativeAacPlayer.h"
#include "support/LoopbackHttpServer.h"
#include "ui/MobileUIUtils.h"
#include "ui/PlaybackCategories.h"

namespace qx {
namespace {

using test::FakeNativeAacPlayer;

class SoundEffectsTest : public test::CoreFixture {
protected:
    SoundEffectsTest() { Logger::init(LogLevel::DEBUG, LogLevel::ERROR); }
    // gtest builds a new fixture object for each test, so the bridge is installed again before
    // each body runs.
    std::shared_ptr<test::FakeNativeAacBridge> bridge = test::FakeNativeAacBridge::install();
};

TEST_F(SoundEffectsTest, TheCatalogueHolds105DistinctEffectsEachWithItsFileInTheAssets) {
    const auto& all = SoundBundler::all();
    ASSERT_EQ(all.size(), 105u);
    // Sets drop duplicates, so a size of 105 at the end proves that no name and no file content
    // occurs twice.
    std::set<std::string> names, files;
    for (const auto& e : all) {
        names.insert(e.name);
        const std::string path = *SoundBundler::localUrl(e.name);
        EXPECT_EQ(path, std::string("assets/sounds/") + e.stem + ".mp3");
        // The catalogue's path is relative, so the file itself is read through the assets
        // directory of the build.
        const auto bytes = FileSystem::readFile(std::string(QX_ASSETS_DIR) + "/sounds/" + e.stem + ".mp3");
        ASSERT_TRUE(bytes) << path;
        EXPECT_LT(bytes->size(), 4000u) << path;
        files.insert(*bytes);
    }
    EXPECT_EQ(names.size(), 105u);
    EXPECT_EQ(files.size(), 105u);  // distinct tones
    EXPECT_EQ(SoundBundler::localUrl("NoSuchEffect"), std::nullopt);
}

TEST_F(SoundEffectsTest, PartyLoadingMusicByBadge) {
    // Pop and dance share one piece. A badge without music of its own, such as jazz or the empty
    // text, falls back to Misc.
    const std::pair<const char*, const char*> cases[] = {
        {"country", SoundBundler::SoundPartyLoadingCountry}, {"pop", SoundBundler::SoundPartyLoadingPopDance},
        {"dance", SoundBundler::SoundPartyLoadingPopDance},  {"rock", SoundBundler::SoundPartyLoadingRock},
        {"rnb", SoundBundler::SoundPartyLoadingRnB},         {"rap", SoundBundler::SoundPartyLoadingRapHipHop},
        {"jazz", SoundBundler::SoundPartyLoadingMisc},       {"", SoundBundler::SoundPartyLoadingMisc},
    };
    for (const auto& [badge, effect] : cases) EXPECT_STREQ(SoundBundler::getPartyLoadingSound(badge), effect) << badge;
}

TEST_F(SoundEffectsTest, EffectsOffMeansNothingIsPlayedOnAnyPlatformAndNoPlayerMeansOn) {
    for (const char* device : {"iphone", "android"}) {
        SCOPED_TRACE(device);
        DeviceProfileScope profile(device);
        // Each device starts without a session and so without a user, the case in which effects
        // count as on. The user made further down then switches them off.
        SessionProxy::resetInstance();
        SoundManager manager;
        manager.setDelegate(std::make_shared<AndroidSoundManagerDelegate>());
        EXPECT_TRUE(manager.getSoundsFX());
        auto user = SessionProxy::create()->getUser();
        user->getLocalSettings().soundsFX = false;
        // Emptied so that only a sound from the next play could be found in it.
        bridge->simpleSounds.clear();
        EXPECT_EQ(manager.play(SoundBundler::SoundGood), nullptr);
        EXPECT_TRUE(bridge->simpleSounds.empty());
        // On Android the manager caches nothing itself. Elsewhere the click is there from
        // construction, and the refused play must not add a second entry.
        EXPECT_EQ(manager.cachedCount(), std::string(device) == "android" ? 0u : 1u);  // the start-up click only
    }
}

TEST_F(SoundEffectsTest, OnAndroidTheDelegatePlaysOnceAndCachesExactlyTheListedEffects) {
    DeviceProfileScope android("android");
    SoundManager manager;
    manager.setDelegate(std::make_shared<AndroidSoundManagerDelegate>());
    // The huge loop count is ignored on this route: 105 calls give 105 sounds. The result is null
    // although the sound plays, so a null here does not mean failure.
    for (const auto& e : SoundBundler::all()) EXPECT_EQ(manager.play(e.name, 2147483647), nullptr);

    ASSERT_EQ(bridge->simpleSounds.size(), 105u);
    int cached = 0;
    // Sounds and catalogue entries are matched by index, which works because the plays above were
    // made in catalogue order.
    for (std::size_t i = 0; i < 105; ++i) {
        const auto& played = bridge->simpleSounds[i];
        EXPECT_EQ(played.path, *SoundBundler::localUrl(SoundBundler::all()[i].name));
        EXPECT_DOUBLE_EQ(played.volume, 0.7);
        EXPECT_EQ(played.cache, SoundManager::isCachedEffect(SoundBundler::all()[i].name));
        // The flag adds 0 or 1, so the sum is the number of effects the native side was asked to
        // cache.
        cached += played.cache;
    }
    EXPECT_EQ(cached, 21);
    // Caching is left to the native side on this route, so the manager's own store stays empty.
    EXPECT_EQ(manager.cachedCount(), 0u);

    // An unknown name stops in the delegate and never reaches the bridge.
    AndroidSoundManagerDelegate().play("NoSuchEffect");
    EXPECT_EQ(bridge->simpleSounds.size(), 105u);
}

TEST_F(SoundEffectsTest, ElsewhereACachedEffectReusesItsAudioAndOthersAreMadeAnew) {
    AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
    SoundManager manager;
    EXPECT_EQ(SoundManager::instance(), &manager);
    auto first = manager.play(SoundBundler::SoundGood);
    auto second = manager.play(SoundBundler::SoundGood);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // One cached audio can sound twice at the same time, because each play gets a channel of its
    // own.
    EXPECT_NE(first, second);
    auto good = manager.cachedSound(SoundBundler::SoundGood);
    ASSERT_NE(good, nullptr);
    manager.play(SoundBundler::SoundCamera);
    manager.play(SoundBundler::SoundCamera);
    // Two plays of an effect outside the list leave nothing behind in the cache.
    EXPECT_EQ(manager.cachedSound(SoundBundler::SoundCamera), nullptr);
    EXPECT_EQ(manager.cachedCount(), 2u);  // the start-up click and "good"
    EXPECT_EQ(manager.play("NoSuchEffect"), nullptr);
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_EQ(clientLogs.entries.back().errorId, ErrorType::ERROR_GAME_STATE_GENERAL.id());
    EXPECT_NE(clientLogs.entries.back().message.find("Could not play NoSuchEffect"), std::string::npos);

    // The built-in audio decodes and both channels of "good" sound at 0.7, the click at 0.
    loop().flush();
    // A length above 0 is the sign that decoding is done. The cached object exists before that, so
    // a non-null pointer would not be enough.
    ASSERT_TRUE(test::LoopbackHttpServer::processEventsUntil([&] { return good->length() > 0; }));
    auto* rec = AudioEngine::instance().recording();
    auto plays = rec->entriesOf("assets/sounds/good.mp3");
    // No time has passed on the loop yet, so the entries are the two starts and no end is among
    // them.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_DOUBLE_EQ(plays[0].volume, 0.7);
    loop().advance(1000);
    EXPECT_FALSE(first->active());
}

// The returned channels are thrown away on purpose. A sound must not be cut off because its caller
// keeps no pointer to it.
TEST_F(SoundEffectsTest, AnEffectPlayedAndLetGoSoundsToItsEndCachedOrNot) {
    AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
    SoundManager manager;
    manager.play(SoundBundler::SoundCamera);  // made anew for this play
    manager.play(SoundBundler::SoundGood);    // cached, not decoded yet
    auto* rec = AudioEngine::instance().recording();
    ASSERT_TRUE(test::LoopbackHttpServer::processEventsUntil([&] {
        // The loop is flushed inside the condition, so work queued while waiting also gets its
        // turn before each check.
        loop().flush();
        return manager.cachedSound(SoundBundler::SoundGood)->length() > 0 &&
               manager.cachedSound(SoundBundler::SoundButtonClick)->length() > 0 &&
               !rec->entriesOf("assets/sounds/camera.mp3").empty();
    })) << "every effect decodes and starts";
    // Together with the play made before decoding, this covers both cases for one effect: a start
    // that has to wait and one that does not.
    manager.play(SoundBundler::SoundGood);  // decoded: at once
    loop().advance(5000);
    for (const char* path : {"assets/sounds/camera.mp3", "assets/sounds/good.mp3"}) {
        SCOPED_TRACE(path);
        const auto entries = rec->entriesOf(path);
        std::vector<std::string> actions;
        for (const auto& e : entries) actions.push_back(e.action);
        // good was played twice and camera once.
        const std::size_t plays = std::string(path).find("good") != std::string::npos ? 2 : 1;
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "play"), static_cast<long>(plays));
        // As many ends as plays, and no stop, means that each play ran out by itself.
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "end"), static_cast<long>(plays));
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "stop"), 0);
    }
    EXPECT_EQ(AudioEngine::instance().playingChannels(), 0u) << "ended channels are let go";
}

TEST_F(SoundEffectsTest, TheStartUpClickIsDecodedOnlyOnceTheFirstScreenIsDrawn) {
    AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
    // Must come before the manager is made, so that its click finds the start still under way.
    StartupPhase::begin(false);
    SoundManager manager;
    auto click = manager.cachedSound(SoundBundler::SoundButtonClick);
    ASSERT_NE(click, nullptr);
    // Advances the loop's clock by 16 on each check and gives up after ms. The result tells
    // whether the click was decoded.
    auto wait = [&](int ms) {
        return test::LoopbackHttpServer::processEventsUntil(
            [&] {
                loop().advance(16);
                return click->length() > 0;
            },
            ms);
    };
    EXPECT_FALSE(wait(300)) << "the click waits for the start to end";
    // The media backend has not even started, so the click is held back before decoding and is not
    // merely slow.
    EXPECT_FALSE(MediaBackend::started());
    StartupPhase::firstScreenShown("WelcomeScreen");
    StartupPhase::frameDrawn();
    ASSERT_TRUE(wait(10000));
    const auto plays = AudioEngine::instance().recording()->entriesOf("assets/sounds/buttonClick.mp3");
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.front().action, "play");
    // The click runs at volume 0, so it is prepared without being heard.
    EXPECT_DOUBLE_EQ(plays.front().volume, 0) << "silent";
}

TEST_F(SoundEffectsTest, NativeSfxPlaysByItsLoopCount) {
    struct Case {
        int loops;
        int plays;  // before it destroys itself; -1: still going
    };
    // -1 and 1 both mean a single play, 3 means three, and 0 repeats until the owner destroys the
    // effect.
    for (const Case c : {Case{-1, 1}, Case{1, 1}, Case{3, 3}, Case{0, -1}}) {
        SCOPED_TRACE(c.loops);
        bridge->players.clear();
        auto sfx = std::make_shared<NativeSFX>(SoundBundler::FTUEBackgroundMusicMelody, 0.8, c.loops);
        // The reference is still read after the effect has destroyed itself, so it relies on the
        // bridge keeping the player until the list is cleared for the next case.
        FakeNativeAacPlayer& native = bridge->last();
        EXPECT_EQ(native.url(), "assets/sounds/QX2_FTUEMelody.mp3");
        // The volume is set before the load, so the sound cannot start at another level.
        EXPECT_EQ(native.calls, (std::vector<std::string>{"volume:0.80", "load"}));
        native.raiseLoaded();
        native.raisePrepared();
        // Starts at 1 for the play already under way. With three loops, the first two finishes
        // leave the effect alive and raise the count to 3; the third destroys it.
        int plays = 1;
        for (int i = 0; i < 6 && sfx->alive(); ++i) {
            native.raiseFinished();
            if (sfx->alive()) ++plays;
        }
        if (c.plays < 0) {
            EXPECT_TRUE(sfx->alive());
            // The first play plus one restart for each of the six finishes.
            EXPECT_EQ(native.count("play:0"), 7);
            sfx->destroy();
        } else {
            EXPECT_EQ(plays, c.plays);
        }
        EXPECT_FALSE(sfx->alive());
        EXPECT_TRUE(native.disposed);
    }
}

TEST_F(SoundEffectsTest, NativeSfxFadesInOverItsDurationAndAnErrorDestroysIt) {
    // Set before the effect is made, so that its player is born in the loading state and the fade
    // has to wait for raisePrepared.
    bridge->nextState = NativeAacPlayer::State::Loading;
    auto sfx = std::make_shared<NativeSFX>(SoundBundler::PreGameBGM, 0.6, 0, true, 1.5);
    FakeNativeAacPlayer& native = bridge->last();
    EXPECT_DOUBLE_EQ(sfx->volume(), 0);
    native.raisePrepared();
    loop().advance(750);
    // Half of the 1.5 second fade has passed. A straight line would stand at exactly 0.3, so the
    // volume must run ahead of it.
    EXPECT_GT(sfx->volume(), 0.3);
    EXPECT_LT(sfx->volume(), 0.6);
    // 750 + 800 = 1550 passes the end of the fade at 1500, and the volume must rest at 0.6 without
    // going over.
    loop().advance(800);
    EXPECT_DOUBLE_EQ(sfx->volume(), 0.6);
    EXPECT_DOUBLE_EQ(native.currentVolume, 0.6);
    native.raiseError("boom");
    EXPECT_FALSE(sfx->alive());

    // An unknown name still yields an object, but one that is already dead, so a caller has to ask
    // alive() and not test the pointer.
    auto none = std::make_shared<NativeSFX>("NoSuchEffect", 1);
    EXPECT_FALSE(none->alive());
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_EQ(clientLogs.entries.back().errorId, ErrorType::ERROR_MISSING_SOUND_LOCAL_URL.id());
}

TEST_F(SoundEffectsTest, TheSilentSwitchModesSetTheCategoryThroughTheNativePlayer) {
    NativeSetPlaybackCategory setter;
    // Only the address is handed over, so setter must outlive both mode switches below.
    MobileUIUtils::init(&setter);
    MobileUIUtils::makeGameAudibleWhenSilentModeEnabled();
    EXPECT_EQ(AudioEngine::instance().playbackMode(), "media");
    MobileUIUtils::makeGameSilentWhenSilentModeEnabled();
    EXPECT_EQ(AudioEngine::instance().playbackMode(), "ambient");
    // Each switch reaches the engine's mode and the native player, and the list shows them in call
    // order.
    EXPECT_EQ(bridge->categories,
              (std::vector<int>{PlaybackCategories::PLAYBACK_MODE_MEDIA, PlaybackCategories::PLAYBACK_MODE_AMBIENT}));
}

// The entry's audio steps, as this folder registers them: the toolkit's playback-category
// setter and the sound manager's delegate.
TEST_F(SoundEffectsTest, TheEntryStepsGiveTheToolkitTheNativeSetterAndTheManagerItsDelegate) {
    AppEntrySteps::run(AppEntrySteps::SET_PLAYBACK_CATEGORY);
    MobileUIUtils::makeGameAudibleWhenSilentModeEnabled();
    EXPECT_EQ(bridge->categories, std::vector<int>{PlaybackCategories::PLAYBACK_MODE_MEDIA});

    DeviceProfileScope android("android");
    SoundManager manager;
    EXPECT_EQ(manager.play(SoundBundler::SoundGood), nullptr);
    // play returns null on Android with or without a delegate, so only the bridge's list shows
    // whether a sound went out.
    EXPECT_TRUE(bridge->simpleSounds.empty());
    AppEntrySteps::run(AppEntrySteps::SET_SOUND_MANAGER_DELEGATE);
    manager.play(SoundBundler::SoundGood);
    ASSERT_EQ(bridge->simpleSounds.size(), 1u);
    EXPECT_EQ(bridge->simpleSounds[0].path, *SoundBundler::localUrl(SoundBundler::SoundGood));
}

// The game object makes the one sound manager through this folder's factory and keeps it.
class SoundManagerGameTest : public test::SessionFixture {};

TEST_F(SoundManagerGameTest, TheGameObjectMakesAndKeepsTheSoundManager) {
    ASSERT_EQ(SoundManager::instance(), nullptr);
    Game::Config config;
    config.stage = std::make_shared<Stage>();
    Game& game = Game::create(std::move(config));
    ASSERT_NE(SoundManager::instance(), nullptr);
    // Both sides are compared as plain addresses, which proves that the registered service and
    // instance() are the same object.
    EXPECT_EQ(game.service("soundManager").get(), static_cast<void*>(SoundManager::instance()));
    // Dropping the game must destroy the manager too and clear instance(), so no pointer taken
    // from it may be used afterwards.
    Game::resetInstance();
    EXPECT_EQ(SoundManager::instance(), nullptr);
}

}  // namespace
}  // namespace qx
