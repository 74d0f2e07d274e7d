/*
 * Follows the app's start through one shared Phase and holds back work until that start is over.
 * The usual path is begin, firstScreenShown, then frameDrawn, which calls end; end releases the
 * waiting functions and dispatches the ended signal. A timer armed by afterStartup can call end
 * instead when no first screen gets drawn in time. While tracing, mark collects timed steps along
 * the way, and report turns them into text together with the memory and library figures that end
 * took.
 */
#include "platform/StartupPhase.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/InstanceResets.h"
#include "platform/ProcessMaps.h"
#include "platform/ProcessMemory.h"

namespace qx {

namespace {

// begin moves Over to InProgress, firstScreenShown moves that to FirstScreenShown, and end returns
// to Over from either. Over is also the initial value, so without begin nothing waits.
enum class State { Over, InProgress, FirstScreenShown };

struct Waiting {
    std::function<void()> fn;
    Guard owner;
};

struct Phase {
    State state = State::Over;
    bool tracing = false;
    std::optional<std::int64_t> launchNs;  // when the launcher started the process
    std::int64_t cpuAtBeginNs = 0;         // the loop thread's processor time at the entry
    std::int64_t beginNs = 0;
    std::optional<std::int64_t> firstFrameNs;
    std::optional<std::int64_t> firstScreenFrameNs;
    std::string firstScreen;
    std::vector<StartupPhase::Step> steps;
    std::vector<Waiting> waiting;
    Timer limit;
    // Taken when the start ends: what the first screen's first frame found.
    ProcessMemory::Figures memory;
    std::size_t libraries = 0;
    std::vector<std::string> codecLibraries;
    Signal<> ended;
};

// Built on first use, so static initialisers elsewhere can reach it whatever order they run in.
Phase& phase() {
    static Phase p;
    return p;
}

const InstanceResets::Registration reset(InstanceResets::Platform, &StartupPhase::resetInstance);

std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The processor time of the calling thread (the loop's): helper threads are not counted.
std::int64_t cpuNs() {
    // A clock that cannot be read counts as 0 rather than failing the start.
    timespec t{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void runLater(Waiting w) { Loop::current().callLater(0, std::move(w.fn), std::move(w.owner)); }

// Reached from frameDrawn or from the limit timer, whichever comes first; the state check turns a
// second call into nothing, so the waiting functions are handed over once per start.
void end() {
    Phase& p = phase();
    if (p.state == State::Over) return;
    // Set before anything is handed out, so that afterStartup called from an ended handler goes
    // straight to the loop and not into the list being emptied.
    p.state = State::Over;
    p.limit.cancel();
    if (p.tracing) {
        p.memory = ProcessMemory::read();
        const auto libraries = ProcessMaps::libraries();
        p.libraries = libraries.size();
        for (const auto& path : libraries)
            if (ProcessMaps::isCodecLibrary(path)) p.codecLibraries.push_back(path);
    }
    // The list is emptied first and its functions are only queued on the loop, so none of them
    // runs inside end.
    for (auto& w : std::exchange(p.waiting, {})) runLater(std::move(w));
    p.ended.dispatch();
}

// The start counts as over LONGEST_START_MS after the entry, whatever it shows by then.
void keepLimit() {
    Phase& p = phase();
    // One timer serves all the waiting functions: the first afterStartup arms it and later ones
    // find it active.
    if (p.state == State::Over || p.limit.active()) return;
    // Time already used since the entry is taken off: 3000 ms after it the timer gets 7000 ms, and
    // after 12000 ms it gets 0 instead of a negative delay.
    const auto elapsedMs = static_cast<TimeMs>((steadyNs() - p.beginNs) / 1'000'000);
    p.limit = Loop::current().setTimeout(std::max<TimeMs>(0, StartupPhase::LONGEST_START_MS - elapsedMs), [] { end(); });
}

std::string milliseconds(std::int64_t ns) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ns) / 1e6);
    return text;
}

}  // namespace

void StartupPhase::begin(bool tracing) {
    Phase& p = phase();
    p.state = State::InProgress;
    p.tracing = tracing;
    p.beginNs = steadyNs();
    p.cpuAtBeginNs = cpuNs();
    p.launchNs.reset();
    if (const char* launch = std::getenv(LAUNCH_TIME_VARIABLE); launch && *launch) {
        char* end = nullptr;
        const long long ns = std::strtoll(launch, &end, 10);
        // Accepted only as a whole positive number not later than the entry: "123abc" stops at "a"
        // and is ignored, and an overflowing value becomes the largest long long, which lies after
        // the entry. Otherwise the report counts from the entry.
        if (end && *end == '\0' && ns > 0 && ns <= p.beginNs) p.launchNs = ns;
    }
    p.steps.clear();
    // Reuses the entry's own readings, so the first step falls exactly on beginNs.
    if (tracing) p.steps.push_back({"entry", p.beginNs, p.cpuAtBeginNs});
}

bool StartupPhase::over() { return phase().state == State::Over; }

bool StartupPhase::tracing() { return phase().tracing; }

void StartupPhase::afterStartup(std::function<void()> fn, Guard owner) {
    Waiting w{std::move(fn), std::move(owner)};
    if (over()) {
        runLater(std::move(w));
        return;
    }
    phase().waiting.push_back(std::move(w));
    keepLimit();
}

void StartupPhase::mark(std::string_view step) {
    Phase& p = phase();
    // Steps are dropped once the state is Over, so whoever ends the start must mark its last step
    // first.
    if (p.tracing && p.state != State::Over) p.steps.push_back({std::string(step), steadyNs(), cpuNs()});
}

void StartupPhase::firstScreenShown(std::string_view name) {
    Phase& p = phase();
    // Only the first screen of a start counts; a later call changes neither the name nor the
    // state.
    if (p.state != State::InProgress) return;
    p.state = State::FirstScreenShown;
    p.firstScreen = std::string(name);
    mark("first screen shown: " + p.firstScreen);
}

void StartupPhase::frameDrawn() {
    Phase& p = phase();
    if (p.state == State::Over) return;
    const std::int64_t now = steadyNs();
    // This may be a frame drawn before the first screen, such as a splash. If the first screen was
    // already shown, the same frame sets both times to the same value.
    if (!p.firstFrameNs) {
        p.firstFrameNs = now;
        mark("first frame drawn");
    }
    if (p.state != State::FirstScreenShown) return;
    p.firstScreenFrameNs = now;
    // Has to come before end, after which mark records nothing.
    mark("first screen's first frame drawn");
    end();
}

Signal<>& StartupPhase::ended() { return phase().ended; }

const std::vector<StartupPhase::Step>& StartupPhase::steps() { return phase().steps; }

// Can be called before the start has ended: first frames not yet drawn show as "-", and the
// library count is still 0.
std::string StartupPhase::report() {
    const Phase& p = phase();
    const std::int64_t origin = p.launchNs.value_or(p.beginNs);
    const std::string from = p.launchNs ? "launch" : "entry";
    std::string out;
    auto line = [&out](const std::string& text) { out += "[startup] " + text + "\n"; };
    line("ms from the " + from + ", +ms since the step before (of which processor ms)");
    if (p.launchNs)
        line(milliseconds(p.beginNs - *p.launchNs) + " loader and static initialisers (processor " +
             milliseconds(p.cpuAtBeginNs) + ")");
    // Example with the launch at 1 ms, the entry at 6 ms and a step at 9.5 ms: the lines read
    // "5.00 +5.00" and "8.50 +3.50". Processor time starts from 0, so the entry's figure covers
    // all the thread used before it.
    std::int64_t before = origin, cpuBefore = 0;
    for (const auto& step : p.steps) {
        line(milliseconds(step.atNs - origin) + " +" + milliseconds(step.atNs - before) + " (" +
             milliseconds(step.cpuNs - cpuBefore) + ") " + step.name);
        before = step.atNs;
        cpuBefore = step.cpuNs;
    }
    const double mib = 1024.0 * 1024.0;
    char memory[160];
    std::snprintf(memory, sizeof memory, "private memory %.1f MiB, resident %.1f MiB, %zu libraries mapped",
                  static_cast<double>(p.memory.privateResident) / mib, static_cast<double>(p.memory.resident) / mib,
                  p.libraries);
    line(memory);
    std::string codecs;
    for (const auto& path : p.codecLibraries) codecs += (codecs.empty() ? "" : " ") + path;
    line("codec libraries mapped: " + (codecs.empty() ? std::string("none") : codecs));
    // A missing time still yields a value, so each key of the summary line is present in every
    // report.
    auto figure = [&](const std::optional<std::int64_t>& at) { return at ? milliseconds(*at - origin) : std::string("-"); };
    line("summary from=" + from + " loader_ms=" + (p.launchNs ? milliseconds(p.beginNs - *p.launchNs) : std::string("-")) +
         " first_frame_ms=" + figure(p.firstFrameNs) + " first_screen_frame_ms=" + figure(p.firstScreenFrameNs) +
         " first_screen=" + (p.firstScreen.empty() ? std::string("-") : p.firstScreen) +
         " private_kib=" + std::to_string(p.memory.privateResident / 1024) +
         " resident_kib=" + std::to_string(p.memory.resident / 1024) + " libraries=" + std::to_string(p.libraries) +
         " codec_libraries=" + std::to_string(p.codecLibraries.size()));
    return out;
}

void StartupPhase::resetInstance() {
    Phase& p = phase();
    // Cancelled so that a timer from this start cannot end a later one. The waiting functions are
    // dropped without being run.
    p.limit.cancel();
    p.waiting.clear();
    p.steps.clear();
    p.codecLibraries.clear();
    p.firstScreen.clear();
    p.firstFrameNs.reset();
    p.firstScreenFrameNs.reset();
    p.launchNs.reset();
    p.memory = {};
    p.libraries = 0;
    p.tracing = false;
    p.state = State::Over;
    p.ended.removeAll();
}

}  // namespace qx
