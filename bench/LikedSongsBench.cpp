/*
 * Times a long list scrolled on a stage that is set up in code. A profile with generated songs is
 * handed to the profile proxy, and the screen is then built for the same player id. Each timed
 * pass moves the scroll controller and then has the screen recycle its rows. Stage, fonts,
 * translations and profile are process-wide state, so they are set before the screen is
 * constructed.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/display/Stage.h"
#include "server/ProfileDetails.h"
#include "server/ProfileProxy.h"
#include "songs/LikedSongScreen.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace {

constexpr int SONGS = 1000;

// The liked songs of player "9": SONGS songs numbered in their sort order.
qx::ProfileDetailsPtr likedSongs() {
    qx::Value data = qx::Value::list();
    qx::Value ids = qx::Value::list();
    char number[8];
    for (int i = 0; i < SONGS; ++i) {
        // Zero padding makes text order match number order: 10 gives "song 0010", after "song
        // 0009", where unpadded "10" would sort before "9".
        std::snprintf(number, sizeof number, "%04d", i);
        ids.push(qx::Value("l" + std::to_string(i)));
        data.push(qx::Value::object({{"id", "l" + std::to_string(i)},
                                     {"title", std::string("song ") + number},
                                     {"artist", std::string("artist ") + number},
                                     {"songUrls", qx::Value::object()}}));
    }
    return std::make_shared<qx::ProfileDetails>(
        qx::Value::object({{"id", "9"}, {"likes", qx::Value::object({{"data", data}, {"total", ids}})}}));
}

// One frame of a scroll through the 1000 liked songs, a screen's height at a time (the rows that
// left the top rebound and moved); at the end the list starts again from the top (untimed).
void BM_LikedSongsScrollFrame(benchmark::State& state) {
    qx::LoopScope scope;
    auto stage = std::make_shared<qx::Stage>(640, 1136);
    qx::UIUtils::setStage(stage);
    qx::UIUtils::setStageWidth(640);
    qx::UIUtils::setStageHeight(1136);
    qx::UIUtils::widthScaleRatio = 1;
    qx::FontManager::initFonts();
    qx::TranslationManager::instance().init();
    // Songs are shared between profiles, so those of an earlier benchmark are dropped before this
    // profile is built.
    qx::ProfileDetails::emptySharedSongs();
    qx::ProfileProxy::instance().setProfileDetails(likedSongs());
    auto screen = std::make_shared<qx::LikedSongScreen>(qx::Value("9"));
    stage->addChild(screen);
    const auto& scroll = screen->scrollController();
    // The loop dereferences the controller, and its times mean something only with the full set of
    // row objects.
    if (!scroll || screen->rows().size() != qx::LikedSongScreen::MAX_OBJECTS) {
        state.SkipWithError("the list was not built");
        return;
    }
    // The furthest offset at which the rows still fill the 1136-high stage.
    const double end = SONGS * qx::LikedSongScreen::ITEM_HEIGHT - 1136;
    double y = 0;
    for (auto _ : state) {
        // A step of 1000 is less than the stage height, so successive views overlap by 136.
        y += 1000;
        if (y > end) {
            state.PauseTiming();
            // The timed part of this pass then scrolls to 0, and the next one to 1000.
            y = 0;
            scroll->scrollToXY(0, 0);
            screen->recycle(-1);
            screen->selectTab(qx::LikedSongScreen::Tab::Title);
            state.ResumeTiming();
        }
        scroll->scrollToXY(0, y);
        screen->recycle(1);
        benchmark::DoNotOptimize(screen->firstItemPosition());
    }
    state.counters["rows"] = static_cast<double>(screen->rows().size());
    stage->removeChild(screen);
    qx::ProfileDetails::emptySharedSongs();
}
BENCHMARK(BM_LikedSongsScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
