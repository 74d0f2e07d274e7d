#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Random.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

using namespace qx;

// A 640 x 1136 stage of 500 objects: gradient shapes, text fields (labels, wrapped paragraphs and
// counters that change every frame), shared pictures, and nested sprites with opacity, filters
// and layers.
struct Scene {
    StagePtr stage = std::make_shared<Stage>(640, 1136);
    std::vector<DisplayObjectPtr> movers;
    std::vector<TextFieldPtr> counters;
    int count = 0;
    Random random{7};

    double between(double lo, double hi) { return lo + (hi - lo) * random.nextDouble(); }
    std::uint32_t colour() { return static_cast<std::uint32_t>(random.nextInt(0x1000000)); }

    ShapePtr gradientShape() {
        auto s = std::make_shared<Shape>();
        const double w = between(30, 90), h = between(30, 90);
        auto& g = s->graphics();
        const bool radial = random.nextInt(2) == 0;
        g.beginGradientFill(radial ? GradientType::Radial : GradientType::Linear, {colour(), colour(), colour()},
                            {1, 0.8, 1}, {0, 128, 255}, Matrix::gradientBox(w, h, between(0, 3)));
        if (radial) g.drawCircle(w / 2, h / 2, w / 2);
        else g.drawRoundRect(0, 0, w, h, 16);
        g.endFill();
        if (random.nextInt(3) == 0) {
            g.lineStyle(2, colour());
            g.drawRect(0, 0, w, h);
        }
        return s;
    }

    TextFieldPtr textField(int i) {
        auto t = std::make_shared<TextField>();
        TextFormat f;
        f.font = i % 2 == 0 ? "Museo Sans Rounded 900" : "Museo Sans Rounded 500";
        f.size = 18 + i % 4 * 6;
        f.color = colour();
        f.align = i % 3 == 0 ? TextAlign::Center : TextAlign::Left;
        t->setDefaultTextFormat(f);
        t->setEmbedFonts(true);
        if (i % 5 == 0) {
            t->setWordWrap(true);
            t->setWidth(220);
            t->setHeight(90);
            t->setText("Guess the title or the artist of each song as fast as you can.");
        } else {
            t->setWidth(200);
            t->setHeight(40);
            t->setText(i % 5 == 1 ? "12,345" : "Player name");
        }
        return t;
    }

    BitmapDataPtr picture(int size) {
        auto data = std::make_shared<BitmapData>(size, size, true, 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                data->setPixel32(x, y, 0xFF000000u | static_cast<std::uint32_t>((x * 4) << 16 | (y * 4) << 8 | 0x80));
        return data;
    }

    Scene() {
        stage->setColor(0x20A7FC);
        std::vector<BitmapDataPtr> pictures{picture(64), picture(48), picture(32)};
        auto place = [&](const DisplayObjectPtr& o) {
            o->setX(between(-20, 620));
            o->setY(between(-20, 1116));
        };
        for (int i = 0; i < 150; ++i) {
            auto s = stage->addChild(gradientShape());
            place(s);
            if (i % 4 == 0) s->setRotation(between(-45, 45));
            if (i % 4 == 0) movers.push_back(s);
        }
        for (int i = 0; i < 50; ++i) {
            auto t = stage->addChild(textField(i));
            place(t);
            if (i % 5 == 1 && counters.size() < 4) counters.push_back(t);  // changes every frame
            else if (i % 4 == 0) movers.push_back(t);
        }
        for (int i = 0; i < 100; ++i) {
            auto b = stage->addChild(std::make_shared<Bitmap>(pictures[static_cast<std::size_t>(i % 3)], i % 2 == 0));
            place(b);
            if (i % 2 == 0) b->setScaleX(1.5);
            if (i % 5 == 0) movers.push_back(b);
        }
        for (int i = 0; i < 40; ++i) {
            auto group = stage->addChild(std::make_shared<Sprite>());
            place(group);
            group->setAlpha(0.7);
            auto inner = group->addChild(std::make_shared<Sprite>());
            inner->addChild(gradientShape());
            inner->addChild(std::make_shared<Bitmap>(pictures[2]))->setX(20);
            inner->addChild(gradientShape())->setY(30);
            if (i % 4 == 0) group->setFilters({std::make_shared<GlowFilter>(0xFFFFFF, 1, 8, 8, 2)});
            else if (i % 4 == 1) group->setFilters({std::make_shared<DropShadowFilter>(4, 45, 0, 0.5, 6, 6)});
            else if (i % 4 == 2) group->setBlendMode(BlendMode::Layer);
            movers.push_back(group);
        }
    }

    // Moves a quarter of the objects and counts the counters up, as animations do.
    void step() {
        ++count;
        for (const auto& t : counters) t->setText(std::to_string(10000 + count));
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const auto& o = movers[i];
            o->setX(std::fmod(o->x() + 1.5, 660) - (o->x() > 640 ? 20 : 0));
        }
    }
};

void renderFrames(benchmark::State& state, bool animate) {
    Scene scene;
    auto frame = std::make_shared<BitmapData>(640, 1136, false, 0);
    frame->draw(*scene.stage);  // the first frame fills the caches
    for (auto _ : state) {
        if (animate) scene.step();
        frame->draw(*scene.stage);
        benchmark::DoNotOptimize(frame->getPixel32(320, 568));
    }
    state.counters["objects"] = 500;
}

void BM_RenderStillFrame(benchmark::State& state) { renderFrames(state, false); }
BENCHMARK(BM_RenderStillFrame)->Unit(benchmark::kMillisecond);

void BM_RenderAnimatedFrame(benchmark::State& state) { renderFrames(state, true); }
BENCHMARK(BM_RenderAnimatedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
