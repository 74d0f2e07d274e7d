#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/display/Stage.h"
#include "shop/Playlist.h"
#include "shop/playlists/PlaylistListItem.h"
#include "shop/playlists/VerticalPlaylistList.h"
#include "ui/UIUtils.h"

namespace {

// One frame of a 300-playlist grid gliding through a phone's screen: the grid moves by a glide
// step and its frame update gives rows coming into view tiles from the pool and takes them from
// rows leaving it. At either end the glide turns round.
void BM_PlaylistGridGlideFrame(benchmark::State& state) {
    qx::LoopScope scope;
    auto stage = std::make_shared<qx::Stage>(640, 1136);
    qx::UIUtils::setStage(stage);
    qx::UIUtils::widthScaleRatio = 1;
    qx::UIUtils::setStageWidth(640);
    qx::UIUtils::setStageHeight(1136);
    std::vector<qx::PlaylistPtr> playlists;
    for (int i = 0; i < 300; ++i)
        playlists.push_back(qx::Playlist::fromObject(
            qx::Value::object({{"id", "p" + std::to_string(i)}, {"name", "Playlist " + std::to_string(i)}, {"basePrice", 400}})));
    auto grid = std::make_shared<qx::VerticalPlaylistList>(playlists, "home", qx::Value());
    stage->addChild(grid);
    grid->update();
    const double bottom = -(grid->getContentHeight() - 1136);
    double speed = -state.range(0);
    for (auto _ : state) {
        double y = grid->y() + speed;
        if (y < bottom || y > 0) {
            speed = -speed;
            y = grid->y() + speed;
        }
        grid->setY(y);
        grid->update();
        benchmark::DoNotOptimize(grid->rowsWithTiles());
    }
    state.counters["tiles made"] = static_cast<double>(qx::PlaylistListItem::poolSize() + grid->tiles().size());
    stage->removeChild(grid);
    qx::PlaylistListItem::resetInstance();
    qx::UIUtils::setStage(nullptr);
}
BENCHMARK(BM_PlaylistGridGlideFrame)->Arg(20)->Arg(60);

}  // namespace
