/*
 * Runs the static countdown clock against a fixed time and checks the texts it writes into
 * registered clips and text fields. initClock() takes a target in whole epoch seconds and splits
 * the remaining time; after that, ticks count it down and write it into the clips. The clock's
 * state and the translation manager are shared by the process, so loops over cases reset and set
 * them again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/CoreFixture.h"
#include "support/FakeTranslationManager.h"
#include "ui/ClockUIManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

constexpr double NOW_SECONDS = 1'800'000'000;

class ClockUIManagerTest : public test::CoreFixture {
protected:
    ClockUIManagerTest() {
        // Starting 250 ms into a second makes sure that a fraction of a second does not disturb
        // the split.
        loop().setEpochMs(NOW_SECONDS * 1000 + 250);
        translations.texts = {{"WEEKLY_TOURNAMENT_RESET_IN", "Resets in"},
                              {"DAYS_LABEL", "days"},
                              {"WEEKLY_SCORE_RESET_IN_DAYS", "days left"},
                              {"WEEKLY_SCORE_RESET_IN_MINS", "minutes left"}};
        UIUtils::setTranslationManager(&translations);
    }
    // UIUtils was given the address of a member, so it must let go before that member is
    // destroyed.
    ~ClockUIManagerTest() override { UIUtils::setTranslationManager(nullptr); }

    // A countdown clip with its four digit fields and five labels.
    static std::shared_ptr<MovieClip> countdown() {
        auto clip = std::make_shared<MovieClip>();
        for (const char* name : {"days", "hours", "minutes", "seconds", "tournamentTextfield", "daysTextfield",
                                 "hoursTextfield", "minutesTextfield", "secondsTextfield"}) {
            auto f = std::make_shared<TextField>();
            f->setName(name);
            clip->addChild(f);
        }
        return clip;
    }
    static std::string text(const MovieClip& clip, const char* name) {
        // The cast is unchecked: the name must be one of those that countdown() adds as text
        // fields.
        return std::static_pointer_cast<TextField>(clip.getChildByName(name))->text();
    }
    static bool visible(const MovieClip& clip, const char* name) { return clip.getChildByName(name)->visible(); }
    static std::string digits(const MovieClip& clip) {
        return text(clip, "days") + " " + text(clip, "hours") + " " + text(clip, "minutes") + " " +
               text(clip, "seconds");
    }

    test::FakeTranslationManager translations;
};

// Each expected text is one second below the starting time. A full day has to borrow through every
// field, from 01 00 00 00 to 00 23 59 59, and 150 days show as 50.
TEST_F(ClockUIManagerTest, SyncSplitsTheRemainingTimeAndEachTickBorrows) {
    struct Case {
        double remaining;
        std::string afterOneTick;
    };
    const std::vector<Case> cases = {
        {86400 + 3600 + 60 + 1, "01 01 01 00"},
        {86400, "00 23 59 59"},
        {59, "00 00 00 58"},
        {3600 * 24 * 150 + 5, "50 00 00 04"},  // from 100 on only the last two digits show
    };
    for (const auto& c : cases) {
        InstanceResets::resetAll();
        UIUtils::setTranslationManager(&translations);
        auto clip = countdown();
        ClockUIManager::registerCountdownUI(clip);
        // Counted from the current clock, because the tick of an earlier case may have moved it.
        // The cast drops the 250 ms, so the target is a whole second.
        ClockUIManager::initClock(static_cast<std::int32_t>(loop().epochMs() / 1000 + c.remaining));
        loop().advance(ClockUIManager::TICK_MS);
        EXPECT_EQ(digits(*clip), c.afterOneTick) << c.remaining;
    }
}

// Read without a tick, so initClock() itself makes the split. The exact distance is 90060.75 s,
// and the missing quarter must not turn the 1 second into 0.
TEST_F(ClockUIManagerTest, SyncGivesTheSplitOfTheRemainingTime) {
    ClockUIManager::initClock(static_cast<std::int32_t>(NOW_SECONDS + 86400 + 3600 + 60 + 1));
    EXPECT_EQ(ClockUIManager::days(), 1);
    EXPECT_EQ(ClockUIManager::hours(), 1);
    EXPECT_EQ(ClockUIManager::minutes(), 1);
    EXPECT_EQ(ClockUIManager::seconds(), 1);
}

// A target equal to the current second counts as past, like one 10 s ago. Without a target, sync()
// alone must give the same result.
TEST_F(ClockUIManagerTest, APastTargetShowsZerosOnceAndStopsTheTimer) {
    for (const std::int32_t target : {0, static_cast<std::int32_t>(NOW_SECONDS - 10), static_cast<std::int32_t>(NOW_SECONDS)}) {
        InstanceResets::resetAll();
        UIUtils::setTranslationManager(&translations);
        console.clear();
        auto clip = countdown();
        ClockUIManager::registerCountdownUI(clip);
        if (target == 0) {
            ClockUIManager::sync();  // before any target
        } else {
            ClockUIManager::initClock(target);
        }
        // A single tick still comes: it writes the zeros and then stops the timer.
        loop().advance(ClockUIManager::TICK_MS);
        EXPECT_EQ(digits(*clip), "00 00 00 00");
        EXPECT_FALSE(ClockUIManager::isRunning());
        // The tick after that does not come.
        std::static_pointer_cast<TextField>(clip->getChildByName("seconds"))->setText("x");
        loop().advance(ClockUIManager::TICK_MS * 3);
        // The marker would be overwritten with "00" if another tick wrote to the clip.
        EXPECT_EQ(text(*clip, "seconds"), "x");
    }
}

TEST_F(ClockUIManagerTest, AClipRegisteredWhileStoppedShowsLabelsAndHiddenDigitsUntilTheClockRuns) {
    auto clip = countdown();
    ClockUIManager::registerCountdownUI(clip);
    // The second registration of the same clip must not count, or it would be written twice at
    // each tick.
    ClockUIManager::registerCountdownUI(clip);
    EXPECT_EQ(ClockUIManager::getCount(), 1);
    EXPECT_EQ(text(*clip, "tournamentTextfield"), "Resets in");
    EXPECT_EQ(text(*clip, "daysTextfield"), "days");
    EXPECT_FALSE(visible(*clip, "days"));
    EXPECT_FALSE(visible(*clip, "seconds"));

    ClockUIManager::initClock(static_cast<std::int32_t>(NOW_SECONDS + 100));
    // Setting a target does not touch the clip yet. 100 s is 01:40, and the tick that shows the
    // digits has already taken one second off.
    EXPECT_FALSE(visible(*clip, "days"));  // at the next tick
    loop().advance(ClockUIManager::TICK_MS);
    EXPECT_TRUE(visible(*clip, "days"));
    EXPECT_EQ(digits(*clip), "00 00 01 39");

    // A clip registered while running is written at once.
    auto late = countdown();
    ClockUIManager::registerCountdownUI(late);
    EXPECT_EQ(digits(*late), "00 00 01 39");
    ClockUIManager::unRegisterCountdownUI(late);
    EXPECT_EQ(ClockUIManager::getCount(), 1);
}

TEST_F(ClockUIManagerTest, DigitFieldsTakeTheFormatOfTheDaysField) {
    auto clip = countdown();
    TextFormat big;
    big.size = 33;
    // Set on the days field before registration; the seconds field, which was never given a
    // format, must end up with the same size.
    std::static_pointer_cast<TextField>(clip->getChildByName("days"))->setDefaultTextFormat(big);
    ClockUIManager::registerCountdownUI(clip);
    ClockUIManager::initClock(static_cast<std::int32_t>(NOW_SECONDS + 100));
    loop().advance(ClockUIManager::TICK_MS);
    auto seconds = std::static_pointer_cast<TextField>(clip->getChildByName("seconds"));
    EXPECT_EQ(seconds->defaultTextFormat().size, 33);
}

// No tick runs in this test, so the texts come from the calls alone. Three days choose the
// sentence for days, 120 s the one for minutes.
TEST_F(ClockUIManagerTest, ATextFieldShowsTheSentenceOfTheRemainingTime) {
    auto f = std::make_shared<TextField>();
    ClockUIManager::registerCountdownTextfield(f);
    EXPECT_FALSE(f->visible());
    ClockUIManager::initClock(static_cast<std::int32_t>(NOW_SECONDS + 3 * 86400));
    auto g = std::make_shared<TextField>();
    ClockUIManager::registerCountdownTextfield(g);
    EXPECT_TRUE(f->visible());
    EXPECT_EQ(f->text(), "days left");
    EXPECT_EQ(g->text(), "days left");
    ClockUIManager::initClock(static_cast<std::int32_t>(NOW_SECONDS + 120));
    // Rewrites the field for the new target at once, without waiting for a tick.
    ClockUIManager::updateCountdownUITextfield();
    EXPECT_EQ(f->text(), "minutes left");
}

}  // namespace
}  // namespace qx
