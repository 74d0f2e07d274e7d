/*
 * Measures frame time and memory on the stage's frames and sends averaged figures as a client log
 * at set marks of foreground time. Construction decides whether this instance samples at all;
 * after that the activate and deactivate signals call start and stop, while a one-second timer
 * counts the time. onEnterFrame adds to the running totals, report turns them into one log and
 * drops the mark reached, and the last mark ends the sampling. Totals and counter survive a stop,
 * so a resumed run continues the same averages.
 */
#include "tracking/sdk/PerformanceMeasureService.h"

#include <cmath>

#include "core/log/ErrorType.h"
#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "core/native/INativeApplication.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Vono.h"
#include "core/value/Date.h"
#include "core/value/Json.h"
#include "platform/RuntimeVersion.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Stage.h"
#include "tracking/ClientLogTracker.h"

namespace qx {

namespace {

// Bytes to the report's megabytes.
constexpr double BYTES_TO_MB = 0.000000954;
constexpr double MS_PER_DAY = 86'400'000.0;

// The nearest integer, halves upwards.
double roundHalfUp(double x) { return std::floor(x + 0.5); }

// NaN and infinity become 0, because casting them to an integer is undefined behaviour. 59.5 gives
// 60.
std::int64_t roundToInt(double x) { return std::isfinite(x) ? static_cast<std::int64_t>(roundHalfUp(x)) : 0; }

// The checkpoints as the log lines show them: "60, 120, 300".
std::string joinSeconds(const std::vector<double>& seconds) {
    std::string out;
    for (double s : seconds) {
        if (!out.empty()) out += ", ";
        out += Value(s).toText();
    }
    return out;
}

// The local calendar day of a device-clock moment, as a day number.
double localDay(double epochMs) {
    // Adding the offset before dividing makes the day turn at local midnight: with an offset of
    // 120 minutes, 23:00 UTC counts as hour 25 and so falls on the next day.
    return std::floor((epochMs + Loop::current().timezoneOffsetMinutes() * 60'000.0) / MS_PER_DAY);
}

}  // namespace

const std::vector<double>& PerformanceMeasureService::defaultTrackingSeconds() {
    static const std::vector<double> seconds{60, 120, 300, 600, 1200, 2400, 3600, 7200};
    return seconds;
}

PerformanceMeasureService::PerformanceMeasureService(Stage* stage, std::shared_ptr<IStorageManager> storageManager,
                                                     const std::optional<std::vector<double>>& trackingSeconds)
    : PerformanceMeasureService(stage, std::move(storageManager), trackingSeconds, &ProcessMemory::resident,
                                [] { return ProcessMemory::read().privateResident; }) {}

PerformanceMeasureService::PerformanceMeasureService(Stage* stage, std::shared_ptr<IStorageManager> storageManager,
                                                     const std::optional<std::vector<double>>& trackingSeconds,
                                                     MemoryReader memoryInUse, MemoryReader privateMemory)
    : _stage(stage),
      _storage(std::move(storageManager)),
      _memoryInUse(std::move(memoryInUse)),
      _privateMemory(std::move(privateMemory)) {
    // Each early return in this constructor leaves the object inert: no signal is connected and
    // start() is not called.
    if (!_stage) {
        Logger::warn(LOG_TAG, "stage can't be null");
        return;
    }
    if (!_storage) {
        Logger::warn(LOG_TAG, "storageManager can't be null");
        return;
    }
    // Calling an empty std::function throws, so a missing reader falls back to the process
    // figures.
    if (!_memoryInUse) _memoryInUse = &ProcessMemory::resident;
    if (!_privateMemory) _privateMemory = [] { return ProcessMemory::read().privateResident; };
    // An empty list from the caller is kept rather than replaced by the defaults; start() then
    // returns at once.
    _checkpoints = trackingSeconds.value_or(defaultTrackingSeconds());

    // This must come before the new date is stored below, or the check would always find today.
    if (alreadyTrackedToday()) {
        Logger::info(LOG_TAG, "Already tracked performances on this device today. Will track again tomorrow.");
        return;
    }
    // Stored before any sample, so that the day counts as done even if the app closes early.
    _storage->storeObject(LAST_SESSION_DATE_STORAGE_KEY, Date::value(Loop::current().epochMs()));

    // Without a registry or an application service nothing pauses the sampling, and it simply runs
    // on from the start() below.
    if (const auto registry = NativeServiceRegistry::instance()) {
        if (const auto& application = registry->nativeApplicationManager()) {
            application->onActivate().add([this] { start(); }, _lifetime);
            application->onDeactivate().add([this] { stop(); }, _lifetime);
        }
    }
    Logger::info(LOG_TAG, "Initialized with Will track after " + joinSeconds(_checkpoints) + " seconds");
    start();
}

PerformanceMeasureService::~PerformanceMeasureService() = default;

bool PerformanceMeasureService::alreadyTrackedToday() const {
    // A stored value that yields no date counts as not tracked. The days are compared for
    // equality, so a device clock set back to yesterday also allows sampling again.
    const auto date = Date::from(_storage->loadObject(LAST_SESSION_DATE_STORAGE_KEY));
    return date && localDay(date->time()) == localDay(Loop::current().epochMs());
}

// Runs from the constructor and at every activation, so it must tolerate being called while
// sampling is already on: the listener and the timer are each added only when absent. Once the
// checkpoints are used up it does nothing.
void PerformanceMeasureService::start() {
    if (_checkpoints.empty()) return;
    if (_seconds == 0)
        Logger::info(LOG_TAG, "Starting");
    else
        Logger::info(LOG_TAG, "Resuming at " + std::to_string(_seconds) + " seconds");
    // Forgetting the last frame start keeps the time spent in the background from being counted as
    // one very long, lagging frame.
    _currentFrameStart.reset();
    if (!_enterFrame.connected())
        _enterFrame = _stage->addEventListener(
            DisplayEventType::ENTER_FRAME, [this] { onEnterFrame(); }, _lifetime);
    if (!_secondsTimer.active()) _secondsTimer = Loop::current().setInterval(1000, [this] { ++_seconds; });
}

void PerformanceMeasureService::stop() {
    // The timer doubles as the running flag, so a second deactivation, or one after the last
    // checkpoint, changes nothing and logs nothing.
    if (!_secondsTimer.active()) return;
    _enterFrame.disconnect();
    _secondsTimer.cancel();
    Logger::info(LOG_TAG, "Stopped at " + std::to_string(_seconds) + " seconds");
}

void PerformanceMeasureService::onEnterFrame() {
    const TimeMs now = Loop::current().now();
    // A frame is measured from one ENTER_FRAME to the next, so the first event after a start only
    // sets the starting point.
    if (_currentFrameStart) {
        const double duration = static_cast<double>(now - *_currentFrameStart);
        ++_frameCount;
        _frameDurationSum += duration;
        // Slower than 10 frames per second: longer than 100 ms.
        if (duration > 0 && 1000.0 / duration < LAG_FPS_THRESHOLD) _lagDurationSum += duration;
        _lastMemory = static_cast<double>(_memoryInUse());
        _memorySum += _lastMemory;
    }
    // At least one measured frame is required because buildReport() divides by the count. Only one
    // checkpoint is handled per frame: if the counter has passed both 60 and 120, the second
    // report follows on the next frame.
    if (_frameCount > 0 && !_checkpoints.empty() && static_cast<double>(_seconds) >= _checkpoints.front()) report();
    _currentFrameStart = now;
}

// Needs _frameCount above zero, which onEnterFrame() checks before reporting. For example, 3600
// frames lasting 60,000 ms in total have a mean of 16.67 ms and give an averageFPS of 60.
Value PerformanceMeasureService::buildReport() const {
    const double meanDuration = _frameDurationSum / static_cast<double>(_frameCount);
    const double lagSeconds = _lagDurationSum / 1000.0;
    // A share of the elapsed time with two decimals, not a percentage: 1.5 s of lag in 60 s gives
    // 2.5, rounded to 3, and so 0.03.
    const double relativeLag =
        _seconds > 0 ? roundHalfUp(100.0 * lagSeconds / static_cast<double>(_seconds)) / 100.0 : 0.0;
    const double meanMemory = _memorySum / static_cast<double>(_frameCount);
    VonoTools* tools = Vono::tools();
    Value report = Value::object({
        {"averageFPS", meanDuration > 0 ? roundToInt(1000.0 / meanDuration) : 0},
        {"relativeLagTime", relativeLag},
        {"currentTotalMemoryMB", roundToInt(static_cast<double>(_privateMemory()) * BYTES_TO_MB)},
        {"currentFlashMemoryMB", roundToInt(_lastMemory * BYTES_TO_MB)},
        {"averageFlashMemoryMB", roundToInt(meanMemory * BYTES_TO_MB)},
        {"elapsedSeconds", _seconds},
    });
    report.set("os", tools ? Value(tools->os()) : Value());
    report.set("appVersion", Vono::clientVersion());
    // Drops the first four characters. The text must be at least that long, since substr throws
    // when the start lies past the end.
    report.set("flashVersion", RuntimeVersion::text().substr(4));
    report.set("device", tools ? Value(tools->deviceModel()) : Value());
    return report;
}

void PerformanceMeasureService::report() {
    ClientLogTracker::instance().log(LogLevel::INFO, Json::stringify(buildReport()),
                                     ErrorType::PERFORMANCE_TRACKING.id());
    // The reached checkpoint is removed after its report, so the next frame compares against the
    // following one.
    _checkpoints.erase(_checkpoints.begin());
    if (_checkpoints.empty()) {
        Logger::info(LOG_TAG, "All tracking done");
        stop();
    } else {
        Logger::info(LOG_TAG, "Remaining tracking times: " + joinSeconds(_checkpoints) + " seconds");
    }
}

}  // namespace qx
