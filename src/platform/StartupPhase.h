#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"

namespace qx {

// The app's start: from the process's start to the first frame drawn with the first screen on
// the stage. Work that screen does not need waits for the start to end (afterStartup). With
// tracing on (the app's --startup-report) the steps of the start are timed on the steady clock
// and the breakdown is ready once it ends.
class StartupPhase {
public:
    // A start that shows no screen for this long counts as over anyway, so that a start held up
    // on its splash still gets what waits for it.
    static constexpr TimeMs LONGEST_START_MS = 10000;
    // Set by a launcher (the start-up bench) to the steady-clock time in ns at which it started
    // the process, so that the breakdown includes the loader.
    static constexpr const char* LAUNCH_TIME_VARIABLE = "QX_LAUNCH_TIME_NS";

    // One timed step: what happened, when (ns of the steady clock), and the processor time the
    // loop's thread had used by then (ns).
    struct Step {
        std::string name;
        std::int64_t atNs = 0;
        std::int64_t cpuNs = 0;
    };

    StartupPhase() = delete;

    // The app starts (its entry calls this first): the start is in progress until its first
    // screen's first frame is drawn. Without this call (tests, tools) the start counts as over.
    static void begin(bool tracing);
    static bool over();
    static bool tracing();

    // Runs fn on a later pass of the loop once the start is over (on the next pass when it is),
    // unless owner has ended by then.
    static void afterStartup(std::function<void()> fn, Guard owner);

    // A step of the start, timed while tracing.
    static void mark(std::string_view step);
    // The first screen is on the stage: the next frame drawn ends the start.
    static void firstScreenShown(std::string_view name);
    // The window drew a frame.
    static void frameDrawn();

    // The start ended (after the frame that ended it was drawn; once).
    static Signal<>& ended();

    // The timed steps so far, the first being the entry's begin.
    static const std::vector<Step>& steps();
    // The breakdown: the steps with their times from the launch (or from the entry, when no
    // launcher told when it started the process), the first frames, the private memory and the
    // libraries mapped, with a last "summary" line of key=value figures for the bench.
    static std::string report();

    static void resetInstance();
};

}  // namespace qx
