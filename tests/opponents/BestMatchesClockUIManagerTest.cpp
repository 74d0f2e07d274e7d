/*
 * Checks the countdown that BestMatchesClockUIManager writes into registered clips, from the
 * target given to initClock down to zero, where the best matches are fetched again. The manager is
 * used through static calls, so its target, clips and timer are shared state that the calls of a
 * test build up in turn. Time passes through tick(), which advances the loop by whole timer steps,
 * and sync() brings the count back in line with the device clock.
 */
#include "opponents/BestMatchesClockUIManager.h"

#include <gtest/gtest.h>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "pvp/PvPControllerFixture.h"

namespace qx {
namespace {

constexpr const char* MATCHES = "api/v3/pvp/match/best-matches/matches";

// The clock on virtual time with the real challenge controller; the device clock stands at NOW.
class BestMatchesClockUIManagerTest : public test::PvPControllerFixture {
protected:
    static std::shared_ptr<DisplayObjectContainer> makeClip() {
        return std::dynamic_pointer_cast<DisplayObjectContainer>(ClipLibrary::instance().create("BestMatchesClock"));
    }
    // Gives the three fields joined as "01:02:05", or "hidden" as soon as one of them is not
    // visible. The clip must have all three, since the fields are used without a null check.
    static std::string shown(const DisplayObjectContainer& clip) {
        std::string out;
        for (const char* name : {"hours", "minutes", "seconds"}) {
            auto f = clip.getDescendantAs<TextField>(name);
            if (!f->visible()) return "hidden";
            out += (out.empty() ? "" : ":") + f->text();
        }
        return out;
    }
    // Counts what was sent since the fixture was set up, so a second fetch would show as 2.
    int fetches() const {
        int n = 0;
        for (const auto& c : http.sent) n += c->request.url.ends_with(MATCHES) ? 1 : 0;
        return n;
    }
    void tick(int n = 1) { loop().advance(BestMatchesClockUIManager::TICK_MS * n); }
};

TEST_F(BestMatchesClockUIManagerTest, ARegisteredClipShowsTheTimeLeftAtOnceAndEachTick) {
    // 3725 s is 1 h, 2 min and 5 s. The target is set before the clip is registered, so
    // registering alone has to draw the time, without waiting for a tick.
    BestMatchesClockUIManager::initClock(static_cast<std::int32_t>(NOW + 3725));
    auto clip = makeClip();
    BestMatchesClockUIManager::registerBestMatchesClockUI(clip);
    EXPECT_EQ(shown(*clip), "01:02:05");
    EXPECT_EQ(clip->getDescendantAs<TextField>("description")->text(), "LIST_BESTMATCH_REFRESHED");
    tick();
    EXPECT_EQ(shown(*clip), "01:02:04");
    tick();
    EXPECT_EQ(shown(*clip), "01:02:03");
    BestMatchesClockUIManager::registerBestMatchesClockUI(clip);
    EXPECT_EQ(BestMatchesClockUIManager::getCount(), 1) << "a clip counts once";
}

TEST_F(BestMatchesClockUIManagerTest, FiveSecondsLeftExpireOnTheSixthTickAtZero) {
    auto clip = makeClip();
    BestMatchesClockUIManager::registerBestMatchesClockUI(clip);
    BestMatchesClockUIManager::initClock(static_cast<std::int32_t>(NOW + 5));
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        tick();
        seen.push_back(shown(*clip));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"00:00:04", "00:00:03", "00:00:02", "00:00:01", "00:00:00"}));
    EXPECT_EQ(fetches(), 0);
    // The fifth tick brought the count to zero without a fetch. Expiry belongs to the next tick,
    // which finds zero already there, stops the timer and asks for the list.
    tick();
    EXPECT_EQ(shown(*clip), "00:00:00");
    EXPECT_EQ(fetches(), 1) << "the list is fetched again";
    EXPECT_FALSE(BestMatchesClockUIManager::isTimerRunning());
    tick(3);
    EXPECT_EQ(fetches(), 1) << "once";
}

TEST_F(BestMatchesClockUIManagerTest, HundredsOfHoursKeepAllTheirDigits) {
    // One second over 100 hours: the hours grow to three digits and are neither cut to two nor
    // turned into days.
    BestMatchesClockUIManager::initClock(static_cast<std::int32_t>(NOW + 100 * 3600 + 1));
    auto clip = makeClip();
    BestMatchesClockUIManager::registerBestMatchesClockUI(clip);
    EXPECT_EQ(shown(*clip), "100:00:01");
}

TEST_F(BestMatchesClockUIManagerTest, WithoutATargetOnlyTheDescriptionShows) {
    auto clip = makeClip();
    BestMatchesClockUIManager::registerBestMatchesClockUI(clip);
    EXPECT_EQ(shown(*clip), "hidden");
    EXPECT_EQ(clip->getDescendantAs<TextField>("description")->text(), "LIST_BESTMATCH_REFRESHED");
    tick(3);
    EXPECT_EQ(shown(*clip), "hidden");
    BestMatchesClockUIManager::sync();
    EXPECT_FALSE(BestMatchesClockUIManager::isTimerRunning());
}

TEST_F(BestMatchesClockUIManagerTest, SyncAfterTheDeviceClockJumpedRecomputesTheTimeLeft) {
    BestMatchesClockUIManager::initClock(static_cast<std::int32_t>(NOW + 3600));
    auto clip = makeClip();
    BestMatchesClockUIManager::registerBestMatchesClockUI(clip);
    // The device clock jumps half an hour ahead, but a tick merely takes one second off the count,
    // from 3600 to 3599.
    loop().setEpochMs((NOW + 1800) * 1000);
    tick();
    EXPECT_EQ(shown(*clip), "00:59:59") << "the ticks alone count on";
    // The device clock now stands 1801 s past NOW, so the count becomes 3600 - 1801 = 1799, and
    // the tick after it shows 1798 s as 00:29:58.
    BestMatchesClockUIManager::sync();
    tick();
    EXPECT_EQ(shown(*clip), "00:29:58");
}

TEST_F(BestMatchesClockUIManagerTest, TheServiceIsTheServerLayersClock) {
    // Constructing the service is what installs it. The object has to stay alive while calls go
    // through installed(), which returns a pointer to it.
    BestMatchesClockUIManager::Service service;
    ASSERT_EQ(IBestMatchesClockUIManager::installed(), &service);
    IBestMatchesClockUIManager::installed()->initClock(NOW + 60);
    EXPECT_EQ(BestMatchesClockUIManager::targetTime(), static_cast<std::int32_t>(NOW + 60));
    EXPECT_TRUE(BestMatchesClockUIManager::isTimerRunning());
}

}  // namespace
}  // namespace qx
