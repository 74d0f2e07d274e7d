// One whole challenge round on the real screen manager, round machine and quiz screen, one
// 1/60 s frame at a time, each repaint done as the game window does it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RenderScenes.h"
#include "app/config/GameConstants.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/StageRepainter.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/screen/QuizScreenFixture.h"
#include "support/FakeDeviceCapabilities.h"
#include "support/FakeSettingsController.h"
#include "support/LoopbackHttpServer.h"
#include "support/QuizFlowDriver.h"
#include "support/RecordingScreen.h"
#include "ui/navigation/ScreenManager.h"

namespace {

using namespace qx;
using namespace qx::bench;

constexpr double FRAME_MS = 1000.0 / 60;

// The game window on a device's screen, shown at its size: asked to repaint a part of its
// surface, it paints once the loop's pass is over, all the asks of a pass in one paint, as the
// toolkit does.
class Window {
public:
    explicit Window(const Stage& stage)
        : _surface(std::make_shared<BitmapData>(stage.stageWidth(), stage.stageHeight(), false, 0)),
          _repainter(stage, [this](const Rectangle& area) { _asked = _asked.unionWith(area); }) {}

    // Paints what was asked since the last pass; the time it took, or a negative number.
    double paintIfAsked() {
        if (_asked.isEmpty()) return -1;
        const Rectangle area = _asked;
        _asked = {};
        _lastShare = area.width * area.height / (_surface->rect().width * _surface->rect().height);
        Stopwatch w;
        paintNow(area);
        return w.ms();
    }
    // Paints the whole window now, as when it is uncovered.
    double paint() {
        Stopwatch w;
        paintNow(_surface->rect());
        return w.ms();
    }
    bool changed() const { return _repainter.changed(); }
    const BitmapData& surface() const { return *_surface; }
    // The share of the surface that the last paint covered.
    double lastShare() const { return _lastShare; }

private:
    // The window's paint, straight onto its surface.
    [[gnu::noinline]] void paintNow(const Rectangle& area) { _repainter.paint(*_surface, area); }

    BitmapDataPtr _surface;
    StageRepainter _repainter;
    Rectangle _asked;
    double _lastShare = 1;
};

// The figures of a run of painted frames.
struct PaintStats {
    std::vector<double> times;

    double at(double share) const {
        if (times.empty()) return 0;
        std::vector<double> t = times;
        std::sort(t.begin(), t.end());
        const auto i = static_cast<std::size_t>(std::ceil(share * static_cast<double>(t.size()))) - 1;
        return t[std::min(i, t.size() - 1)];
    }
    double max() const { return times.empty() ? 0 : *std::max_element(times.begin(), times.end()); }
    int over(double ms) const {
        return static_cast<int>(std::count_if(times.begin(), times.end(), [ms](double t) { return t > ms; }));
    }
};

// A round against an opponent who played it, on a device profile, set up as the round flow
// tests set it: clips from the loopback server played on the recording audio backend, the
// result screen a stand-in.
class RoundScene : public test::QuizScreenFixture {
public:
    explicit RoundScene(const std::string& device) : QuizScreenFixture(device) {
        GameConstants::isMobile = true;
        AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
        NativeServiceRegistry::Services services;
        services.deviceCapabilities = capabilities;
        NativeServiceRegistry::create(std::move(services));
        SongPlayerManager::install(songs.get());
        UIUtils::setSettingsController(&settings);
        user->updateWithObject(Value::object({{"id", "me"}}), false);
        SessionProxy::instance().setUser(user);
        translations.texts.insert({{"NEXT_UP_LABEL", "Next up"},
                                   {"SENT_BY_LABEL", "Sent by Alexandra"},
                                   {"PICKED_BY_ME_LABEL", "Picked by you"},
                                   {"PICK_AN_ANSWER", "Pick an answer!"},
                                   {"DELETE_ARTISTS", "Remove 2 artists"},
                                   {"DELETE_SONGS", "Remove 2 songs"}});
        standIns.screen("ResultScreen");
        screens = std::make_unique<ScreenManager>(stage);
        driver = std::make_unique<test::QuizFlowDriver>(*screens, server);
    }
    ~RoundScene() override {
        driver.reset();
        screens.reset();
        SongPlayerManager::install(nullptr);
        UIUtils::setSettingsController(nullptr);
    }
    void TestBody() override {}

    // The stage, for the window.
    const Stage& shownStage() const { return *stage; }
    // Shows the round's screen and loads its clips; false when they do not come.
    bool prepare() {
        driver->start({});
        return driver->screen && driver->loadClips();
    }

    // Runs one frame of the loop: the app clock moves to the next frame's time.
    void frame() {
        ++_frames;
        const auto due = static_cast<TimeMs>(std::ceil(static_cast<double>(_frames) * FRAME_MS - 1e-6));
        loop().advance(std::max<TimeMs>(0, due - loop().now()));
    }
    // The frames, one at a time, until condition holds or maxMs have passed; each frame calls
    // after(); false on timeout.
    template <class Condition, class After>
    bool framesUntil(Condition condition, double maxMs, After after) {
        for (double waited = 0; waited <= maxMs; waited += FRAME_MS) {
            if (condition()) return true;
            frame();
            after();
        }
        return condition();
    }
    // The round from the countdown: a touch on an answer (the right one but on the third
    // question) held for 200 ms, once each question's buttons have come to rest, then the
    // frames up to the result screen.
    template <class After>
    bool play(After after) {
        auto& d = *driver;
        for (int q = 0; q < 5; ++q) {
            const auto shownBefore = d.displayed.size();
            if (!framesUntil([&] { return d.displayed.size() > shownBefore || d.resultScreen; }, 15000, after))
                return false;
            framesUntil([] { return false; }, 600, after);
            const int right = d.rightButton();
            if (right < 0) return false;
            const int pick = q == 2 ? (right + 1) % 4 : right;
            const auto& buttons = d.screen->answerButtonsHelper->answerButtons();
            const Rectangle b = buttons[static_cast<std::size_t>(pick)]->getBounds(stage.get());
            const Point centre{b.x + b.width / 2, b.y + b.height / 2};
            stage->pointerDown(centre);
            framesUntil([] { return false; }, 200, after);
            stage->pointerUp(centre);
        }
        return framesUntil([&] { return d.resultScreen != nullptr; }, 15000, after);
    }

    // A stage of the same size holding only the round's static background.
    StagePtr backgroundOnly() const {
        auto still = std::make_shared<Stage>(stage->stageWidth(), stage->stageHeight());
        still->setColor(stage->color());
        auto background = std::make_shared<Sprite>();
        background->graphics().beginFill(QuizScreen::BG_COLOR);
        background->graphics().drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
        background->graphics().endFill();
        still->addChild(background);
        return still;
    }

private:
    test::LoopbackHttpServer server;
    test::ScreenStandIns standIns;
    std::shared_ptr<test::FakeDeviceCapabilities> capabilities = std::make_shared<test::FakeDeviceCapabilities>();
    std::shared_ptr<MobileSongPlayerManager> songs = std::make_shared<MobileSongPlayerManager>();
    std::shared_ptr<User> user = std::make_shared<User>();
    test::FakeSettingsController settings;
    std::unique_ptr<ScreenManager> screens;
    std::unique_ptr<test::QuizFlowDriver> driver;
    long _frames = 0;
};

// The round on a device: the frames on which the stage changed, the frames the window painted
// (and of these, the ones painted in the frame of their change), the painted frames' times,
// and a full paint of the same stage holding only its background.
void quizRound(benchmark::State& state, const std::string& device) {
    for (auto _ : state) {
        RoundScene scene(device);
        if (!scene.prepare()) {
            state.SkipWithError("the clips did not load");
            return;
        }
        Window window(scene.shownStage());
        const double first = window.paint();
        PaintStats stats, shares;
        int changedFrames = 0, paintedFrames = 0, late = 0, idle = 0;
        std::uint64_t stamp = scene.shownStage().innerStamp();
        const bool played = scene.play([&] {
            const std::uint64_t now = scene.shownStage().innerStamp();
            const bool changed = now != stamp;
            stamp = now;
            const double ms = window.paintIfAsked();
            changedFrames += changed;
            if (ms >= 0) {
                ++paintedFrames;
                stats.times.push_back(ms);
                shares.times.push_back(window.lastShare());
                if (!changed) ++idle;
            }
            // What changed and is not on the window shows a frame late (or later).
            if (window.changed()) ++late;
        });
        if (!played) {
            state.SkipWithError("the round did not reach its result screen");
            return;
        }
        if (const char* dir = std::getenv("QX_BENCH_PNG_DIR"))
            window.surface().savePng(std::string(dir) + "/quiz_round_" + device + ".png");
        // After the partial repaints, the window shows what a whole picture of the stage shows.
        const Stage& shown = scene.shownStage();
        const auto expected = DisplayRenderer::renderToBitmap(shown, shown.stageWidth(), shown.stageHeight())->getPixels32();
        const auto actual = window.surface().getPixels32();
        std::size_t stale = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) stale += actual[i] != expected[i];

        const StagePtr still = scene.backgroundOnly();
        Window stillWindow(*still);
        PaintStats background;
        const double stillFirst = stillWindow.paint();
        for (int i = 0; i < 60; ++i) background.times.push_back(stillWindow.paint());

        state.counters["changed"] = changedFrames;
        state.counters["painted"] = paintedFrames;
        state.counters["late"] = late;
        state.counters["idle"] = idle;
        state.counters["first_ms"] = first;
        state.counters["median_ms"] = stats.at(0.5);
        state.counters["p95_ms"] = stats.at(0.95);
        state.counters["max_ms"] = stats.max();
        state.counters["over_16.7ms"] = stats.over(FRAME_MS);
        state.counters["area_median"] = shares.at(0.5);
        state.counters["stale_px"] = static_cast<double>(stale);
        state.counters["bg_first_ms"] = stillFirst;
        state.counters["bg_median_ms"] = background.at(0.5);
    }
}

void BM_QuizRoundIphone(benchmark::State& state) { quizRound(state, "iphone"); }
BENCHMARK(BM_QuizRoundIphone)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_QuizRoundIpad(benchmark::State& state) { quizRound(state, "ipad"); }
BENCHMARK(BM_QuizRoundIpad)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
