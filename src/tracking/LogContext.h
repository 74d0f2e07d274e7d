#pragma once

#include <cstddef>
#include <string>

#include "core/log/Error.h"
#include "core/log/ErrorType.h"
#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/StackTrace.h"

namespace qx {

// The app state that client, duration and server-request logs carry: the recent pages, the
// times since app start and since the analytics session started, the games played and Wi-Fi.
// The static side follows the app; a LogContext object is one log's snapshot of it, filled by
// the populate operations at the moments the log chooses. Also makes the shortened stack
// traces of the logs.
class LogContext {
public:
    // The most frames a shortened stack trace keeps.
    static constexpr int MAX_FRAMES = 5;
    // The most pages the page stack keeps.
    static constexpr std::size_t MAX_PAGES = 5;

    // The newest page of the stack and the one before it; empty: none.
    std::string pageName;
    std::string pageSource;
    // Milliseconds since app start, and since the last session start, when the time was taken.
    TimeMs timeSinceAppStart = 0;
    TimeMs timeSinceSessionStart = 0;
    // Games played: challenge, party and practice, since app start and since session start.
    int nbPvpQuizSinceAppStart = 0;
    int nbPvpQuizSinceSessionStart = 0;
    int nbPartyQuizSinceAppStart = 0;
    int nbPartyQuizSinceSessionStart = 0;
    int nbPracticeQuizSinceAppStart = 0;
    int nbPracticeQuizSinceSessionStart = 0;
    // On Wi-Fi at the network capture; false before it.
    bool wifi = false;

    // A new analytics session: its start is now, and the since-session counters start from 0.
    static void onNewSessionStarted();
    // Appends a viewed page, keeping the last MAX_PAGES (a page viewed twice takes two entries).
    static void addPageToStack(const std::string& pageName);
    // One more game of that kind, counted since app start and since session start.
    static void incrementPvpQuiz();
    static void incrementPracticeQuiz();
    static void incrementPartyQuiz();
    // Whether the registry's network service reports Wi-Fi; false without registry or service.
    static bool getIsOnWifi();
    // Back to the state of app start (tests).
    static void resetState();

    // The snapshot of a client log: game, page and time context (no network context).
    static LogContext capture();

    // The newest page and the one before it; each stays empty without such an entry.
    void populatePageContext();
    // The milliseconds since app start and since session start, now.
    void populateTimeContext();
    // Whether the device is on Wi-Fi now.
    void populateNetworkContext();
    // The six game counters, now.
    void populateGameContext();

    // Writes timeSinceAppStart, timeSinceSessionStart, pageName and pageSource (null when
    // none) into map (a new object when null) and returns it.
    Value addBasicContext(Value map = Value()) const;
    // Writes wifi likewise.
    Value addNetworkContext(Value map = Value()) const;
    // Writes the six counters likewise.
    Value addGameContext(Value map = Value()) const;

    // The first line and at most 5 frames from startIndex on, joined with ",": of error's stack
    // text (or of its name and message with the caller's stack when it has none), or without an
    // error of a new one that carries errorType's id, the caller's stack.
    static std::string createStackTrace(const Error* error = nullptr, const ErrorType* errorType = nullptr,
                                        int startIndex = 0);
    // The caller's stack, taken now for stackTraceText (cheap: the frames are named when read).
    static CapturedStack captureStack(int startIndex = 0);
    // What createStackTrace() without an error gives, for a stack taken by captureStack.
    static std::string stackTraceText(const CapturedStack& stack, int startIndex = 0);
    // A stack text ("first line\n\tat frame\n\tat frame…") shortened as above: split at every
    // "\n\tat ", the pieces kept as they are.
    static std::string shortenStackTrace(const std::string& stackText, int startIndex = 0);
};

}  // namespace qx
