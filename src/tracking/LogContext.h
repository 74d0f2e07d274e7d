#pragma once

#include <string>

#include "core/log/Error.h"
#include "core/log/ErrorType.h"
#include "platform/Loop.h"
#include "platform/Signal.h"

namespace qx {

// The game and page context of a client log at the moment it is built, and the shortened stack
// traces that client logs carry.
class LogContext {
public:
    // The most frames a shortened stack trace keeps.
    static constexpr int MAX_FRAMES = 5;

    // The screen's tracking name, and that of the screen before it.
    std::string pageName;
    std::string pageSource;
    // The app clock when the session started (0: at app start).
    TimeMs sessionStartTime = 0;
    // Quizzes played: challenge, party and practice, since app start and since session start.
    int nbPvpQuizSinceAppStart = 0;
    int nbPvpQuizSinceSessionStart = 0;
    int nbPartyQuizSinceAppStart = 0;
    int nbPartyQuizSinceSessionStart = 0;
    int nbPracticeQuizSinceAppStart = 0;
    int nbPracticeQuizSinceSessionStart = 0;

    // Each listener fills its part of the context of every new client log (the screen manager
    // the page names, the session its start, the quiz controller the counters).
    static Signal<LogContext&>& providers();
    // The context of this moment, as the providers give it.
    static LogContext capture();

    // The first line and at most 5 frames from startIndex on, joined with ",": of error's stack
    // text (or of its name and message with the caller's stack when it has none), or without an
    // error of a new one that carries errorType's id, the caller's stack.
    static std::string createStackTrace(const Error* error = nullptr, const ErrorType* errorType = nullptr,
                                        int startIndex = 0);
    // A stack text ("first line\n\tat frame\n…") shortened as above.
    static std::string shortenStackTrace(const std::string& stackText, int startIndex = 0);
};

}  // namespace qx
