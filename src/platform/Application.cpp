#include "platform/Application.h"

#include "platform/ApplicationWindow.h"
#include "platform/display/TransformGestureEvent.h"
#include "platform/LibraryPreload.h"
#include "platform/StartupPhase.h"
#include "platform/SystemLocale.h"

#include "platform/display/DisplayRenderer.h"
#include "platform/display/PictureBudget.h"
#include "platform/display/Stage.h"
#include "platform/display/StageRepainter.h"
#include "platform/net/IHttpTransport.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/FontResolver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QX_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX_SANITIZED 1
#endif
#endif
#ifndef QX_SANITIZED
#define QX_SANITIZED 0
#endif

namespace qx {

namespace {

Application* g_app = nullptr;

// How long run() holds the loop for a first paint that does not come (a window the desktop
// never exposes): then the loop runs all the same.
constexpr int FIRST_PAINT_WAIT_MS = 500;

// Reads the system's font table on a helper thread once the first frame is drawn, while the
// start waits for its next steps, and then the fallback lists of the app's faces and of the
// text inputs' font: the first text drawn finds both ready (the font database may be used from
// any thread, and keeps them for all).
struct FontTable {
    // Never destroyed: a process that ends without joining it does not stop on it.
    static std::thread& thread() {
        static auto* t = new std::thread;
        return *t;
    }
    static void start() {
        static bool started = false;
        if (std::exchange(started, true)) return;
        try {
            std::vector<QFont> faces = FontResolver::everyFamily(FontRegistry::instance());
            // The native text inputs start in the toolkit's own font.
            faces.push_back(QApplication::font("QLineEdit"));
            thread() = std::thread([faces = std::move(faces)] {
                (void)QFontDatabase::families();
                for (QFont face : faces) {
                    // A font of this thread's own: the loop's copy keeps its engines apart.
                    face.setPixelSize(face.pixelSize());
                    (void)QFontMetricsF(face).height();
                }
            });
        } catch (const std::system_error&) {
            // No thread to spare: the first text reads the table itself.
        }
    }
    static void join() {
        if (thread().joinable()) thread().join();
    }
};

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::optional<std::string> option(int argc, const char* const* argv, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg.rfind(prefix, 0) == 0) return arg.substr(prefix.size());
        if (arg == "--" + name) return std::string();
    }
    return std::nullopt;
}

// The game window: the stage drawn scaled to fit, centred, with the pointer mapped back onto
// the stage, repainted on the frames where something on the stage changed. Touches arrive as
// the mouse events that Qt makes of them.
class GameWindow : public QWidget {
public:
    GameWindow(Application& app, Stage& stage, std::function<void()> painted)
        : _app(app),
          _stage(stage),
          _painted(std::move(painted)),
          _repainter(stage, [this](const Rectangle& area) { repaintPixels(area); }) {
        setWindowTitle("Quavix");
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

protected:
    bool event(QEvent* e) override {
        switch (e->type()) {
            case QEvent::WindowActivate: _app.activated().dispatch(); break;
            case QEvent::WindowDeactivate: _app.deactivated().dispatch(); break;
            case QEvent::WindowStateChange:
                if (windowState() & Qt::WindowMinimized) _app.minimized().dispatch();
                break;
            default: break;
        }
        return QWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
            _app.backPressed().dispatch();
            e->accept();
            return;
        }
        // F8 takes the device's network away, and gives it back.
        if (e->key() == Qt::Key_F8 && !e->isAutoRepeat()) {
            IHttpTransport::setNetworkReachable(!IHttpTransport::networkReachable());
            std::fprintf(stderr, "The device is %s\n", IHttpTransport::networkReachable() ? "online" : "offline");
            e->accept();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        _app.closing().dispatch();
        e->accept();
        _app.quit(0);
    }
    void paintEvent(QPaintEvent* e) override {
        // Drawn at the screen's own pixel density.
        const double ratio = devicePixelRatioF();
        const View v = view();
        const StageRepainter::Placement placed{v.scale * ratio, v.x * ratio, v.y * ratio,
                                               static_cast<int>(std::ceil(width() * ratio)),
                                               static_cast<int>(std::ceil(height() * ratio))};
        // Kept pictures may take a few screens of the pixels the stage covers.
        const std::int64_t pixels =
            std::llround(_stage.stageWidth() * placed.scale) * std::llround(_stage.stageHeight() * placed.scale);
        if (pixels != _screenPixels) PictureBudget::instance().setScreenPixels(_screenPixels = pixels);
        _repainter.setPlacement(placed);
        const QRect area = e->rect();
        QPainter p(this);
        _repainter.paintWindow(p, {area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio},
                               ratio);
        StartupPhase::frameDrawn();
        FontTable::start();
        if (_painted) std::exchange(_painted, nullptr)();
        // What the toolkit left out of the bounding rectangle was not painted: it comes next.
        if (e->region().rectCount() > 1) update(QRegion(area) - e->region());
    }
    // Asks for the window's pixels that hold an area of its surface.
    void repaintPixels(const Rectangle& area) {
        const double ratio = devicePixelRatioF();
        update(QRectF(area.x / ratio, area.y / ratio, area.width / ratio, area.height / ratio).toAlignedRect());
    }
    void mousePressEvent(QMouseEvent* e) override {
        // A minimised window still shown (a display without a window manager): the click
        // brings the app back, as the window manager's restore does.
        if (isMinimized()) {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            std::fprintf(stderr, "The app is back in the foreground\n");
            _app.activated().dispatch();
            e->accept();
            return;
        }
        if (e->button() == Qt::LeftButton) _stage.pointerDown(toStage(e->position()));
        updateCursor();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        _stage.pointerMove(toStage(e->position()));
        updateCursor();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) _stage.pointerUp(toStage(e->position()));
        updateCursor();
    }
    void leaveEvent(QEvent*) override { _stage.pointerLeave(); }
    // Ctrl + wheel stands for a pinch: one zoom step per notch, while the stage takes gestures.
    void wheelEvent(QWheelEvent* e) override {
        const int delta = e->angleDelta().y();
        if (!(e->modifiers() & Qt::ControlModifier) || delta == 0 || !_stage.gestureMode()) return;
        _stage.dispatchEvent(TransformGestureEvent::zoom(delta > 0 ? WHEEL_ZOOM_STEP : 1 / WHEEL_ZOOM_STEP));
    }
    static constexpr double WHEEL_ZOOM_STEP = 1.1;
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        detail::windowViewChanged().dispatch();
    }

public:
    // Where the stage sits in the window: its scale and top-left corner.
    struct View {
        double scale, x, y;
    };
    View view() const {
        const double sw = _stage.stageWidth(), sh = _stage.stageHeight();
        const double scale = std::max(1e-3, std::min(width() / sw, height() / sh));
        return {scale, (width() - sw * scale) / 2, (height() - sh * scale) / 2};
    }

private:
    Point toStage(const QPointF& p) const {
        const View v = view();
        return {(p.x() - v.x) / v.scale, (p.y() - v.y) / v.scale};
    }
    void updateCursor() { setCursor(_stage.pointerOverButton() ? Qt::PointingHandCursor : Qt::ArrowCursor); }

    Application& _app;
    Stage& _stage;
    std::function<void()> _painted;  // told of the first paint
    StageRepainter _repainter;
    std::int64_t _screenPixels = 0;
};

GameWindow* g_window = nullptr;

}  // namespace

namespace detail {

QWidget* applicationWindow() { return g_window; }

Rectangle stageToWindow(const Rectangle& r) {
    if (!g_window) return r;
    const auto v = g_window->view();
    return {v.x + r.x * v.scale, v.y + r.y * v.scale, r.width * v.scale, r.height * v.scale};
}

double windowScale() { return g_window ? g_window->view().scale : 1.0; }

Signal<>& windowViewChanged() {
    static Signal<> signal;
    return signal;
}

}  // namespace detail

AppOptions AppOptions::parse(int argc, const char* const* argv) {
    AppOptions o;
    o.device = DeviceProfile::fromCommandLine(argc, argv);
    // The device's locale is the system's, as a phone's is, unless the command line names one.
    if (auto l = option(argc, argv, "locale"); l && !l->empty())
        o.device.locale = *l;
    else if (auto system = SystemLocale::messagesName())
        o.device.locale = *system;
    o.headless = option(argc, argv, "headless").has_value() || !hasDisplay();
    if (auto q = option(argc, argv, "quit-after")) o.quitAfterMs = std::atoll(q->c_str());
    if (auto s = option(argc, argv, "storage")) o.storageDir = *s;
    if (auto s = option(argc, argv, "screenshot")) o.screenshotPath = *s;
    if (auto s = option(argc, argv, "screenshot-after")) o.screenshotAfterMs = std::atoll(s->c_str());
    o.offline = option(argc, argv, "offline").has_value();
    o.startupReport = option(argc, argv, "startup-report").has_value();
    o.quitAtFirstScreen = option(argc, argv, "quit-at-first-screen").has_value();
    for (int i = 1; i < argc; ++i) o.arguments.emplace_back(argv[i] ? argv[i] : "");
    if (auto s = option(argc, argv, "server-url"))
        o.serverUrl = *s;
    else if (const char* env = std::getenv("QX_SERVER_URL"))
        o.serverUrl = env;
    if (auto s = option(argc, argv, "ftue-config-url"))
        o.ftueConfigUrl = *s;
    else if (const char* env = std::getenv("QX_FTUE_CONFIG_URL"))
        o.ftueConfigUrl = env;
    if (auto s = option(argc, argv, "store-sandbox-url"))
        o.storeSandboxUrl = *s;
    else if (const char* env = std::getenv("QX_STORE_SANDBOX_URL"))
        o.storeSandboxUrl = env;
    if (auto s = option(argc, argv, "push-url"))
        o.pushUrl = *s;
    else if (const char* env = std::getenv("QX_PUSH_URL"))
        o.pushUrl = env;
    return o;
}

struct Application::Impl {
    AppOptions options;
    Loop loop{Loop::Mode::System};
    std::unique_ptr<QApplication> qapp;
    std::shared_ptr<Stage> stage;
    std::unique_ptr<GameWindow> window;
    Timer screenshotTimer;
    QTimer driver;
    Signal<> activated;
    Signal<> deactivated;
    Signal<> closing;
    Signal<> minimized;
    Signal<> backPressed;
    Timer quitTimer;
    Lifetime lifetime;
    // Once run, the loop's passes wait for the window's first paint: what the stage holds
    // before the loop runs (the splash) is drawn as a frame of its own, before the next frame's
    // work begins.
    bool painted = true;
    QTimer paintWait;
    // Asked to quit: the loop runs no further pass, not even one already due.
    bool quitting = false;

    // The window drew: the loop may run.
    void windowPainted() {
        if (std::exchange(painted, true)) return;
        paintWait.stop();
        reschedule();
    }

    // Wakes the Qt loop when the earliest timer or frame is due.
    void reschedule() {
        if (!painted || quitting) return;
        auto due = loop.nextDueTime();
        if (!due) {
            driver.stop();
            return;
        }
        const double wait = std::max(0.0, std::ceil(*due - static_cast<double>(loop.now())));
        driver.start(static_cast<int>(std::min(wait, 1e9)));
    }
};

Application::Application(int& argc, char** argv, AppOptions options) : _impl(std::make_unique<Impl>()) {
    StartupPhase::begin(options.startupReport);
    _impl->options = std::move(options);
    // The frames keep time from here, as a display's refresh runs whatever the app does: the
    // toolkit's start below is not waited for by the first frame's clock.
    _impl->loop.setFrameRate(_impl->options.device.frameRate);
    if (_impl->options.headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A process that already drew without a window (a test) keeps its application object.
    if (!QCoreApplication::instance()) _impl->qapp = std::make_unique<QApplication>(argc, argv);
    StartupPhase::mark("Qt application");
    g_app = this;
    DeviceProfile::setCurrent(_impl->options.device);
    Loop::setCurrent(&_impl->loop);

    // A window that is never shown on a screen (no expose from the desktop) holds the loop
    // no longer than this.
    _impl->paintWait.setSingleShot(true);
    QObject::connect(&_impl->paintWait, &QTimer::timeout, [this] { _impl->windowPainted(); });
    _impl->driver.setSingleShot(true);
    _impl->driver.setTimerType(Qt::PreciseTimer);
    QObject::connect(&_impl->driver, &QTimer::timeout, [this] {
        _impl->loop.runDue();
        _impl->reschedule();
    });
    _impl->loop.setScheduleChanged([this] { _impl->reschedule(); });

    // The device's screen in pixels; the window shows it scaled to fit the desktop's screen.
    const auto [sw, sh] = stageSize(_impl->options.device);
    double w = sw, h = sh;
    _impl->stage = std::make_shared<Stage>(sw, sh);
    _impl->window = std::make_unique<GameWindow>(*this, *_impl->stage, [this] { _impl->windowPainted(); });
    g_window = _impl->window.get();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        const double fit = std::min({1.0, avail.width() * 0.95 / w, avail.height() * 0.9 / h});
        if (fit > 0) {
            w *= fit;
            h *= fit;
        }
    }
    _impl->window->resize(static_cast<int>(w), static_cast<int>(h));
    StartupPhase::mark("window");
    StartupPhase::ended().add(
        [this] {
            if (_impl->options.startupReport) std::fputs(StartupPhase::report().c_str(), stderr);
            if (_impl->options.quitAtFirstScreen) quit(0);
        },
        _impl->lifetime);

    if (!_impl->options.screenshotPath.empty())
        _impl->screenshotTimer = _impl->loop.setTimeout(_impl->options.screenshotAfterMs, [this] {
            const Stage& s = *_impl->stage;
            DisplayRenderer::renderToPng(s, s.stageWidth(), s.stageHeight(), _impl->options.screenshotPath);
        });
    if (_impl->options.quitAfterMs) _impl->quitTimer = _impl->loop.setTimeout(*_impl->options.quitAfterMs, [this] { quit(0); });
}

Application::~Application() {
    FontTable::join();
    _impl->loop.setScheduleChanged(nullptr);
    g_window = nullptr;
    _impl->window.reset();
    _impl->stage.reset();
    if (Loop::current().mode() == Loop::Mode::System && &Loop::current() == &_impl->loop) Loop::setCurrent(nullptr);
    g_app = nullptr;
}

Application* Application::instance() { return g_app; }

const AppOptions& Application::options() const { return _impl->options; }

Loop& Application::loop() { return _impl->loop; }

Stage& Application::stage() { return *_impl->stage; }

std::pair<int, int> Application::stageSize(const DeviceProfile& device) {
    return {std::max(1, device.screenWidth), std::max(1, device.screenHeight)};
}

int Application::run() {
    _impl->quitting = false;
    if (!_impl->window->isVisible()) {
        _impl->painted = false;
        _impl->driver.stop();
        _impl->paintWait.start(FIRST_PAINT_WAIT_MS);
    }
    _impl->window->show();
    _impl->reschedule();
    const int code = QApplication::exec();
    FontTable::join();
    LibraryPreload::finish();
    return code;
}

int Application::endProcess(int status) {
#if QX_SANITIZED
    return status;
#else
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}

void Application::quit(int code) {
    _impl->quitting = true;
    _impl->driver.stop();
    _impl->paintWait.stop();
    QApplication::exit(code);
}

Signal<>& Application::activated() { return _impl->activated; }
Signal<>& Application::deactivated() { return _impl->deactivated; }
Signal<>& Application::closing() { return _impl->closing; }
Signal<>& Application::minimized() { return _impl->minimized; }
Signal<>& Application::backPressed() { return _impl->backPressed; }

void Application::minimize() {
    if (!_impl->window || _impl->window->isMinimized()) return;
    // Sends the window its state change at once, which announces the minimising.
    _impl->window->setWindowState(_impl->window->windowState() | Qt::WindowMinimized);
    std::fprintf(stderr, "The app is in the background (window minimised)\n");
}

}  // namespace qx
