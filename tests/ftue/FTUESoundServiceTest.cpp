/*
 * Runs the two versions of the onboarding's sound service, one playing over the runtime's audio
 * channels and one over native players. Channel playback is read from the entries of a recording
 * backend, native playback from the list of fake players, and both are compared with the file
 * paths the sound bundler gives. Time passes only when a test advances the loop, so fades can be
 * looked at half way. The order of calls matters throughout: init chooses the queue, then the
 * music is started, moved on and stopped, and a stop lasts beyond a later init.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ftue/FTUENativeSoundService.h"
#include "ftue/FTUESoundService.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SoundChannel.h"
#include "quiz/SoundBundler.h"
#include "quiz/SoundManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/CoreFixture.h"
#include "support/FakeNativeAacPlayer.h"
#include "support/LoopbackHttpServer.h"

namespace qx {
namespace {

using Names = std::vector<std::string>;

// Dereferences the result straight away, so it takes only sounds for which the bundler has a local
// file.
std::string pathOf(const char* soundClass) { return *SoundBundler::localUrl(soundClass); }

// The themes in the order they sound after init(true). The last entry repeats the one before it:
// once the queue has run out, its final theme is played again.
const Names FULL_QUEUE = {pathOf(SoundBundler::FTUEBackgroundMusicMelody), pathOf(SoundBundler::FTUEBackgroundMusicParty),
                          pathOf(SoundBundler::FTUEBackgroundMusicShop), pathOf(SoundBundler::FTUEBackgroundMusicMelody),
                          pathOf(SoundBundler::FTUEBackgroundMusicMelody)};

// A signed-in player whose effects setting the test switches, the sound-effect player, and both
// audio sides: the recording backend of the runtime's channels and the fake native players.
class FTUESoundServiceTest : public test::CoreFixture {
protected:
    FTUESoundServiceTest() {
        // The engine owns the backend from here on; the tests reach it again through recording().
        AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
        user = SessionProxy::create()->getUser();
    }
    void effects(bool on) { user->getLocalSettings().soundsFX = on; }

    // The onboarding's sources that started to sound on the channels, in order, once count of
    // them did (the sound manager's silent start-up click left out).
    Names channelPlays(std::size_t count) {
        // Each try moves the loop on by 16 and looks again, until count plays are recorded or the
        // limit of 5000 is reached. It returns whatever was recorded either way, so callers
        // compare the size or the whole list. Plays from earlier calls are included until the
        // recording is cleared.
        auto* rec = AudioEngine::instance().recording();
        test::LoopbackHttpServer::processEventsUntil(
            [&] {
                loop().advance(16);
                return plays(*rec).size() >= count;
            },
            5000);
        return plays(*rec);
    }
    static Names plays(const RecordingAudioBackend& rec) {
        Names out;
        for (const auto& e : rec.entries())
            if (e.action == "play" && e.source.find("FTUE") != std::string::npos) out.push_back(e.source);
        return out;
    }
    // The paths of the native players made so far.
    Names nativePaths() const {
        // Players that were disposed stay in the list, so this is the full history of the test,
        // across all services it made.
        Names out;
        for (const auto& p : bridge->players) out.push_back(p->url());
        return out;
    }

    std::shared_ptr<test::FakeNativeAacBridge> bridge = test::FakeNativeAacBridge::install();
    std::shared_ptr<User> user;
    SoundManager manager;
};

TEST_F(FTUESoundServiceTest, OnChannelsTheFullQueuePlaysEachThemeAndThenTheLastAgain) {
    FTUESoundService service;
    service.init(true);
    service.startBgMusicIfNecessary();
    // Waits for the n-th theme to sound before asking for the next, so none is passed over while
    // it is still loading. With five entries the loop asks four times, and the fifth play is
    // checked after it.
    for (std::size_t n = 1; n < FULL_QUEUE.size(); ++n) {
        ASSERT_EQ(channelPlays(n).size(), n);
        service.playNextBgMusic();
    }
    EXPECT_EQ(channelPlays(FULL_QUEUE.size()), FULL_QUEUE);
    ASSERT_TRUE(service.currentChannel());
    EXPECT_DOUBLE_EQ(service.currentChannel()->soundTransform().volume, 0.7);
}

TEST_F(FTUESoundServiceTest, OnChannelsNothingPlaysAfterTheStopEvenAfterANewInit) {
    FTUESoundService service;
    service.init(false);
    service.startBgMusicIfNecessary();
    ASSERT_EQ(channelPlays(1).size(), 1u);
    // Held by the test, so the channel can still be watched when the service no longer has it.
    auto channel = service.currentChannel();
    service.stopBgMusic();
    EXPECT_TRUE(service.stopped());
    // At 750 the fade is under way: the channel still plays, below its 0.7. Another 800 after
    // destroy makes 1550, by which time it must have ended, so the fade may not depend on the
    // service staying alive.
    loop().advance(750);
    EXPECT_TRUE(channel->active()) << "fading";
    EXPECT_LT(channel->soundTransform().volume, 0.7);
    service.destroy();
    loop().advance(800);
    EXPECT_FALSE(channel->active()) << "the fade ends, the service gone or not";
    // Neither destroy nor a new init lifts the stop: both ways of starting music leave the channel
    // null.
    service.init(true);
    service.startBgMusicIfNecessary();
    service.playNextBgMusic();
    EXPECT_EQ(service.currentChannel(), nullptr);
}

TEST_F(FTUESoundServiceTest, WithEffectsOffNoThemePlaysTheQueueStaysAndFootstepsStillSound) {
    for (const bool native : {false, true}) {
        SCOPED_TRACE(native ? "native" : "channels");
        effects(false);
        std::unique_ptr<IFTUESoundService> service;
        if (native)
            service = std::make_unique<FTUENativeSoundService>();
        else
            service = std::make_unique<FTUESoundService>();
        service->init(true);
        service->startBgMusicIfNecessary();
        service->playNextBgMusic();
        // With effects off this call does not count as the final stop, as the theme that plays
        // further down shows.
        service->stopBgMusic();
        const std::size_t playersBefore = bridge->players.size();
        // Footsteps do not follow the effects setting as the themes do, so this one sounds in both
        // versions.
        service->playNextWalkingSound();
        if (native) {
            EXPECT_EQ(nativePaths().back(), pathOf(SoundBundler::FTUEShopFootstep1));
            EXPECT_EQ(bridge->players.size(), playersBefore + 1);
        } else {
            EXPECT_EQ(channelPlays(1), (Names{pathOf(SoundBundler::FTUEShopFootstep1)}));
        }
        // With effects back on, the next theme must be Melody, the first of the queue. Had the
        // silent calls above used up themes, Party or Shop would come instead.
        effects(true);
        service->playNextBgMusic();
        if (native)
            EXPECT_EQ(nativePaths().back(), pathOf(SoundBundler::FTUEBackgroundMusicMelody)) << "the queue did not move";
        else
            EXPECT_EQ(channelPlays(2).back(), pathOf(SoundBundler::FTUEBackgroundMusicMelody)) << "the queue did not move";
        service->destroy();
        // The next pass counts its channel plays from none.
        AudioEngine::instance().recording()->clear();
    }
}

TEST_F(FTUESoundServiceTest, FootstepsWrapAfterTheFourthAndASeventhNoteIsSilent) {
    FTUENativeSoundService service;
    service.init(true);
    // Five steps over four sounds give 1, 2, 3, 4, 1.
    for (int i = 0; i < 5; ++i) service.playNextWalkingSound();
    // Chooses the rising notes for the reveal. There are six, so seven calls add six players, and
    // the expected list holds 5 + 6 = 11 paths.
    service.initRevealNewUser();
    for (int i = 0; i < 7; ++i) service.playNextRevealSound();
    const Names expected = {pathOf(SoundBundler::FTUEShopFootstep1), pathOf(SoundBundler::FTUEShopFootstep2),
                            pathOf(SoundBundler::FTUEShopFootstep3), pathOf(SoundBundler::FTUEShopFootstep4),
                            pathOf(SoundBundler::FTUEShopFootstep1), pathOf(SoundBundler::FTUEPlaylistReveal_Ascending1),
                            pathOf(SoundBundler::FTUEPlaylistReveal_Ascending2), pathOf(SoundBundler::FTUEPlaylistReveal_Ascending3),
                            pathOf(SoundBundler::FTUEPlaylistReveal_Ascending4), pathOf(SoundBundler::FTUEPlaylistReveal_Ascending5),
                            pathOf(SoundBundler::FTUEPlaylistReveal_Ascending6)};
    EXPECT_EQ(nativePaths(), expected);
    // Each footstep lets go of the one before.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(bridge->players[i]->disposed) << i;
    // After init(false) a footstep makes no player: the count stays at 11.
    FTUENativeSoundService shortIntro;
    shortIntro.init(false);
    shortIntro.playNextWalkingSound();
    EXPECT_EQ(nativePaths().size(), expected.size());
}

TEST_F(FTUESoundServiceTest, ANativeFootstepPlaysOnceAndTheFirstThemeFadesIn) {
    FTUENativeSoundService service;
    service.init(true);
    service.playNextWalkingSound();
    // Refers to the player itself and not to its place in the list, so it stays usable while
    // further players are added.
    auto& step = *bridge->players.back();
    // A player starts when it reports that it is prepared. For a footstep the finish then disposes
    // it, so it has played once.
    step.raisePrepared();
    step.raiseFinished();
    EXPECT_EQ(step.count("play:0"), 1);
    EXPECT_TRUE(step.disposed);

    service.startBgMusicIfNecessary();
    auto& first = *bridge->players.back();
    // The first theme starts at 0 and reaches 0.7 after 1500; the theme after it begins at 0.7 at
    // once.
    first.raisePrepared();
    EXPECT_DOUBLE_EQ(first.volume(), 0);
    loop().advance(1500);
    EXPECT_NEAR(first.volume(), 0.7, 1e-9);
    // A finished theme starts over on the same player, hence two plays, whereas a finished
    // footstep is disposed.
    first.raiseFinished();
    EXPECT_EQ(first.count("play:0"), 2) << "a theme repeats";

    service.playNextBgMusic();
    EXPECT_TRUE(first.disposed);
    auto& second = *bridge->players.back();
    second.raisePrepared();
    EXPECT_DOUBLE_EQ(second.volume(), 0.7);

    service.stopBgMusic();
    loop().advance(1600);
    EXPECT_TRUE(second.disposed);
    service.init(true);
    service.playNextBgMusic();
    // Compares addresses: the newest player is still the second theme's, so no player was made
    // after the stop, even with a new init.
    EXPECT_EQ(&*bridge->players.back(), &second) << "no theme after the stop";
}

}  // namespace
}  // namespace qx
