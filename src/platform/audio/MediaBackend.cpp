#include "platform/audio/MediaBackend.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/GuiRuntime.h"
#include "platform/InstanceResets.h"
#include "platform/LibraryPreload.h"
#include "platform/ModuleEntry.h"
#include "platform/StartupPhase.h"
#include "platform/audio/IAudioBackend.h"
#include "platform/audio/IMediaModule.h"

// Qt's headers last: its keyword macros would clash with the platform's signal names.
#include <QByteArray>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QObject>
#include <QTimer>
#include <QtGlobal>

namespace qx {

namespace {

constexpr const char* TRACE = "MediaBackend";
// How often the loop looks whether the helper thread has loaded the libraries.
constexpr int POLL_MS = 2;

// Chooses Qt Multimedia's backend before its first use.
void chooseBackend() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", QByteArray("ffmpeg"));
}

// The chosen backend's plugin file, when it is where Qt looks for it.
std::string backendPluginPath() {
    const QString file = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/multimedia/lib" +
                         QString::fromLocal8Bit(qgetenv("QT_MEDIA_BACKEND")) + "mediaplugin.so";
    return QFileInfo::exists(file) ? file.toStdString() : std::string();
}

// The module's and the backend plugin's load on the helper thread: process-wide, as the
// libraries are, so that it outlives resets.
std::shared_ptr<const LibraryPreload::Job>& preload() {
    static std::shared_ptr<const LibraryPreload::Job> job;
    return job;
}

// Loads the module and the backend's plugin with everything they link, so that the loop's own
// load later finds them in place.
void startPreload() {
    if (preload()) return;
    std::vector<std::string> paths = {QX_MEDIA_MODULE};
    if (const std::string plugin = backendPluginPath(); !plugin.empty()) paths.push_back(plugin);
    preload() = LibraryPreload::start(std::move(paths));
}

// The module, once a load was tried (it stays loaded, whatever tests reset).
struct Loaded {
    bool tried = false;
    IMediaModule* module = nullptr;
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

IMediaModule* loadModule() {
    Loaded& l = loaded();
    if (l.tried) return l.module;
    l.tried = true;
    chooseBackend();
    using Entry = IMediaModule* (*)();
    const auto entry = reinterpret_cast<Entry>(moduleEntry(QX_MEDIA_MODULE, IMediaModule::ENTRY_POINT, TRACE, "the media backend"));
    if (!entry) return nullptr;
    l.module = entry();
    return l.module;
}

struct Waiting {
    std::function<void()> fn;
    Guard owner;
};

struct State {
    enum class Phase { Idle, Starting, Started };
    Phase phase = Phase::Idle;
    std::vector<Waiting> waiting;
    MediaBackend::Starter starter;
    // The Qt objects of the start under way (its posted calls and the poll timer end with it).
    std::unique_ptr<QObject> context;
    Lifetime lifetime;
};

State& state() {
    static State s;
    return s;
}

const InstanceResets::Registration reset(InstanceResets::Platform, &MediaBackend::resetInstance);

void finish() {
    State& s = state();
    if (s.phase == State::Phase::Started) return;
    s.phase = State::Phase::Started;
    s.context.reset();
    for (auto& w : std::exchange(s.waiting, {}))
        if (!w.owner.expired()) w.fn();
}

void beginStart() {
    State& s = state();
    if (s.phase != State::Phase::Starting) return;
    GuiRuntime::ensure();
    if (!s.context) s.context = std::make_unique<QObject>();
    if (s.starter) {
        s.starter([alive = s.lifetime.guard()] {
            if (alive.expired()) return;
            loadModule();
            finish();
        });
        return;
    }
    if (loaded().tried) {
        finish();
        return;
    }
    chooseBackend();
    startPreload();
    auto* poll = new QTimer(s.context.get());
    poll->setTimerType(Qt::PreciseTimer);
    QObject::connect(poll, &QTimer::timeout, s.context.get(), [] {
        if (!preload()->done()) return;
        loadModule();
        finish();
    });
    poll->start(POLL_MS);
}

}  // namespace

void MediaBackend::whenStarted(std::function<void()> fn, Guard owner) {
    State& s = state();
    if (s.phase == State::Phase::Started) {
        if (!owner.expired()) fn();
        return;
    }
    s.waiting.push_back({std::move(fn), std::move(owner)});
    if (s.phase != State::Phase::Idle) return;
    s.phase = State::Phase::Starting;
    if (!StartupPhase::over()) {
        StartupPhase::afterStartup([] { beginStart(); }, s.lifetime.guard());
        return;
    }
    if (!s.context) s.context = std::make_unique<QObject>();
    QTimer::singleShot(0, s.context.get(), [] { beginStart(); });
}

bool MediaBackend::started() { return state().phase == State::Phase::Started; }

IMediaModule* MediaBackend::module() { return started() ? loaded().module : nullptr; }

IMediaModule* MediaBackend::startNow() {
    if (!started()) {
        loadModule();
        finish();
    }
    return loaded().module;
}

std::unique_ptr<IAudioBackend> MediaBackend::makeDeviceOutput() {
    IMediaModule* m = startNow();
    return m ? m->makeDeviceOutput() : nullptr;
}

void MediaBackend::setStarter(Starter starter) { state().starter = std::move(starter); }

void MediaBackend::resetInstance() {
    State& s = state();
    s.lifetime.end();
    s.context.reset();
    s.waiting.clear();
    s.starter = nullptr;
    s.phase = State::Phase::Idle;
}

}  // namespace qx
