/*
 * Drives the start sequence from a portrait stage to the running main module. onStageChange()
 * leads once into start(), which shows the splash if it can be read; then startNetworkCalls() and
 * startMainModule() follow through one-shot frame listeners. Invocations can arrive at any point:
 * until _mainRoot exists the latest waits in _invokeEvent, afterwards they are passed on directly.
 * The root's "complete" event ends the sequence.
 */
#include "app/preloader/QuavixPreloader.h"

#include <algorithm>
#include <vector>

#include "app/preloader/QuavixStartupLoader.h"
#include "core/log/Logger.h"
#include "core/native/INativeApplicationBridge.h"
#include "core/native/NativeInvokeEvent.h"
#include "platform/DeviceProfile.h"
#include "platform/FileSystem.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "platform/StartupPhase.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Stage.h"

namespace qx {

namespace {

// Registers the reset during static initialization, so InstanceResets can drop the second stage,
// and whatever its function captured, together with the other game-level state.
const InstanceResets::Registration quavixPreloaderResetRegistration(InstanceResets::Game, &QuavixPreloader::resetInstance);

constexpr const char* TRACE = "[QuavixPreloader]";
constexpr const char* ORIENTATION_CHANGE = "orientationChange";

// A function-local static is built on first use, so a second stage can be registered from another
// file's static initialization, whatever the order.
QuavixPreloader::SecondStage& secondStage() {
    static QuavixPreloader::SecondStage stage;
    return stage;
}

// A fresh event of the same invocation, for dispatching on the main module's root.
EventPtr copyOf(const EventPtr& event) {
    if (auto invoke = std::dynamic_pointer_cast<NativeInvokeEvent>(event))
        return std::make_shared<NativeInvokeEvent>(invoke->reason(), invoke->arguments());
    // An event of another type is replaced by a standard invocation without arguments.
    return std::make_shared<NativeInvokeEvent>(NativeInvokeEvent::STANDARD, std::vector<std::string>{});
}

}  // namespace

std::shared_ptr<QuavixPreloader> QuavixPreloader::create(Stage& stage, std::shared_ptr<INativeApplicationBridge> application) {
    auto preloader = std::make_shared<QuavixPreloader>(std::move(application));
    // Adding comes before listen(), because listen() checks the stage at once through stage();
    // without a stage that check would return and the start would wait for the next resize.
    stage.addChildAt(preloader, 0);
    preloader->listen(stage);
    return preloader;
}

void QuavixPreloader::registerSecondStage(SecondStage stage) { secondStage() = std::move(stage); }

void QuavixPreloader::resetInstance() { secondStage() = nullptr; }

// The widths are tested from large to small and the first match wins, so new sizes must keep that
// order. A 1170 x 2532 screen passes 1242 and stops at 1125, giving "Default-812h@3x~iphone.png".
// Height matters only for telling landscape from portrait and at widths 640 to 749. A square
// screen counts as portrait.
std::optional<std::string> QuavixPreloader::splashImagePathFor(int w, int h) {
    if (w > h) {
        if (w >= 2732) return "Default-Landscape@2x.png";
        if (w >= 2224) return "Default-Landscape-1112h@2x.png";
        if (w >= 1024) return "Default-LandscapeLeft@2x~ipad.png";
        return std::nullopt;
    }
    if (w >= 2048) return "Default-Portrait-1112h@2x.png";
    if (w >= 1668) return "Default-Portrait@2x.png";
    if (w >= 1536) return "Default-Portrait@2x~ipad.png";
    if (w >= 1242) return "Default-414w-736h@3x~iphone.png";
    if (w >= 1125) return "Default-812h@3x~iphone.png";
    if (w >= 768) return "Default-Portrait~ipad.png";
    if (w >= 750) return "Default-375w-667h@2x~iphone.png";
    if (w >= 640 && h >= 1136) return "Default-568h@2x~iphone.png";
    if (w >= 640) return "Default@2x~iphone.png";
    return "Default~iphone.png";
}

QuavixPreloader::QuavixPreloader(std::shared_ptr<INativeApplicationBridge> application) : _application(std::move(application)) {
    if (_application) _application->invoked().add([this](const EventPtr& e) { onInvoke(e); }, _lifetime);
}

void QuavixPreloader::prepareForTransitionOut(int) {}

void QuavixPreloader::listen(Stage& stage) {
    stage.addEventListener(DisplayEventType::RESIZE, [this] { onStageChange(); }, _stageListeners);
    stage.addEventListener(ORIENTATION_CHANGE, [this] { onStageChange(); }, _stageListeners);
    onStageChange();
}

void QuavixPreloader::onStageChange() {
    const Stage* s = stage();
    // A square stage does not count as portrait and keeps waiting. Once the start has begun, the
    // stage listeners end, so later rotations neither restart the sequence nor lay out the splash
    // again.
    if (_started || !s || s->stageWidth() >= s->stageHeight()) return;
    _stageListeners.end();
    _started = true;
    start();
}

void QuavixPreloader::start() {
    const DeviceProfile& device = DeviceProfile::current();
    // These two members hold the screen's device pixels, not the stage's size. With a stage 750
    // wide and a screen 1500 wide the preloader scales by 0.5, so children can be placed in device
    // pixels. A zero width skips the division.
    _stageWidth = device.screenWidth;
    _stageHeight = device.screenHeight;
    if (const Stage* s = stage(); s && _stageWidth > 0) {
        const double scale = static_cast<double>(s->stageWidth()) / _stageWidth;
        setScaleX(scale);
        setScaleY(scale);
    }
    _splashImagePath = splashImagePathFor(_stageWidth, _stageHeight);
    if (!_splashImagePath) {
        Logger::info(TRACE, "no splash picture for a screen of " + std::to_string(_stageWidth) + "x" + std::to_string(_stageHeight));
        // Without a picture there is nothing to draw first, so the network calls start in this
        // same frame.
        startNetworkCalls();
        return;
    }
    const auto bytes = FileSystem::readFile(FileSystem::applicationDirectory() + "/" + *_splashImagePath);
    BitmapDataPtr picture = bytes ? BitmapData::fromEncoded(std::vector<std::uint8_t>(bytes->begin(), bytes->end())) : nullptr;
    if (!picture) {
        Logger::info(TRACE, "the splash picture " + *_splashImagePath + " could not be read");
        startNetworkCalls();
        return;
    }
    showSplash(picture);
    StartupPhase::mark("preloader: splash");
    // Waiting for the next frame lets the splash be drawn before the start-up work takes up the
    // thread.
    Loop::current().enterFrame().addOnce([this] { startNetworkCalls(); }, _lifetime);
}

void QuavixPreloader::showSplash(const BitmapDataPtr& picture) {
    _splashScreen = std::make_shared<Bitmap>(picture, true);
    const double w = picture->width(), h = picture->height();
    // On iOS both axes are stretched separately to fill the screen. Elsewhere the picture keeps
    // its proportions, covers the screen and is centred: 1000 x 2000 on 1080 x 2400 first gives
    // 1.08, but 2160 is too low, so the scale becomes 1.2 and x is (1080 - 1200) / 2 = -60.
    if (DeviceProfile::current().isIOS()) {
        _splashScreen->setScaleX(_stageWidth / w);
        _splashScreen->setScaleY(_stageHeight / h);
    } else {
        double scale = _stageWidth / w;
        if (h * scale < _stageHeight) scale = _stageHeight / h;
        _splashScreen->setScaleX(scale);
        _splashScreen->setScaleY(scale);
        _splashScreen->setX((_stageWidth - w * scale) / 2);
        _splashScreen->setY((_stageHeight - h * scale) / 2);
    }
    addChild(_splashScreen);
}

void QuavixPreloader::startNetworkCalls() {
    StartupPhase::mark("preloader: network calls");
    QuavixStartupLoader::instance().init();
    StartupPhase::mark("preloader: network calls sent");
    Loop::current().enterFrame().addOnce([this] { startMainModule(); }, _lifetime);
}

void QuavixPreloader::startMainModule() {
    StartupPhase::mark("preloader: main module");
    const SecondStage& make = secondStage();
    // With no second stage, or a null root, the sequence stops here: the splash stays up and
    // invocations keep replacing one another in _invokeEvent.
    if (!make) {
        Logger::info(TRACE, "no main module to start");
        return;
    }
    DisplayObjectPtr root = make();
    if (!root) {
        Logger::info(TRACE, "the main module could not be started");
        return;
    }
    // _mainRoot is set before passOn(), which dereferences it. The exchange empties _invokeEvent,
    // so the pending invocation is delivered once, before the root joins the stage.
    _mainRoot = root;
    if (EventPtr pending = std::exchange(_invokeEvent, nullptr)) passOn(pending);
    // Listening starts before the root is added, so a "complete" dispatched while it is being
    // added is heard.
    root->addEventListener(COMPLETE, [this] { onMainModuleComplete(); }, _lifetime);
    if (Stage* s = stage()) s->addChild(root);
}

void QuavixPreloader::onInvoke(const EventPtr& event) {
    if (_mainRoot)
        passOn(event);
    else
        _invokeEvent = event;
}

void QuavixPreloader::passOn(const EventPtr& invocation) { _mainRoot->dispatchEvent(copyOf(invocation)); }

void QuavixPreloader::onMainModuleComplete() {
    // A repeated "complete" is ignored, so the two intro events go out once.
    if (_animationIsComplete) return;
    _animationIsComplete = true;
    if (Stage* s = stage()) s->setColor(0xFFFFFF);
    dispatchEvent(std::make_shared<Event>(INTRO_ADDED, true));
    dispatchEvent(std::make_shared<Event>(ANIMATION_COMPLETED, true));
}

}  // namespace qx
