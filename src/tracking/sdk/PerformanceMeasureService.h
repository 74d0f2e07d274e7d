#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/ProcessMemory.h"

namespace qx {

class IStorageManager;
class Stage;

// Samples the frame rate and the memory while the app is in the foreground and, each time the
// foreground time reaches a checkpoint, reports the figures as an INFO client log with the
// error id PERFORMANCE_TRACKING. It samples on at most one local calendar day per device: the
// day is stored before the first sample, and a later start on the same day stays inert. It is
// driven by the stage's frames and the application's activate and deactivate signals; it has no
// public operations. The figures are running totals over every frame measured that day.
class PerformanceMeasureService {
public:
    // The title of every log line.
    static constexpr const char* LOG_TAG = "PerformanceMeasureService";
    // Where the moment sampling last began is stored.
    static constexpr const char* LAST_SESSION_DATE_STORAGE_KEY = "PerformanceMeasureService.lastSessionDate";
    // Frames slower than this many per second count as lag.
    static constexpr double LAG_FPS_THRESHOLD = 10;
    // The checkpoints when none are given, in seconds of foreground time.
    static const std::vector<double>& defaultTrackingSeconds();

    // Reads one memory figure in bytes.
    using MemoryReader = std::function<std::uint64_t()>;

    // Sets everything up and starts sampling, unless the stage or the storage is missing or
    // today has already been sampled. The memory figures are the process's own.
    PerformanceMeasureService(Stage* stage, std::shared_ptr<IStorageManager> storageManager,
                              const std::optional<std::vector<double>>& trackingSeconds = {});
    // The same, with the memory in use (read at every measured frame) and the private memory
    // (read at every report) taken from the readers given.
    PerformanceMeasureService(Stage* stage, std::shared_ptr<IStorageManager> storageManager,
                              const std::optional<std::vector<double>>& trackingSeconds, MemoryReader memoryInUse,
                              MemoryReader privateMemory);
    ~PerformanceMeasureService();
    PerformanceMeasureService(const PerformanceMeasureService&) = delete;
    PerformanceMeasureService& operator=(const PerformanceMeasureService&) = delete;

private:
    // Whether the stored sampling day is today's local calendar date.
    bool alreadyTrackedToday() const;
    void start();
    void stop();
    void onEnterFrame();
    void report();
    // The report's figures, then its context keys.
    Value buildReport() const;

    Stage* _stage = nullptr;
    std::shared_ptr<IStorageManager> _storage;
    MemoryReader _memoryInUse;
    MemoryReader _privateMemory;
    // The remaining checkpoints, ascending.
    std::vector<double> _checkpoints;
    // Whole seconds of foreground time since sampling began.
    std::int64_t _seconds = 0;
    Timer _secondsTimer;
    // The start of the frame now running; none: the next frame is not measured.
    std::optional<TimeMs> _currentFrameStart;
    // Running totals of the measured frames.
    std::int64_t _frameCount = 0;
    double _frameDurationSum = 0;
    double _lagDurationSum = 0;
    double _memorySum = 0;
    double _lastMemory = 0;
    ScopedConnection _enterFrame;
    Lifetime _lifetime;
};

}  // namespace qx
