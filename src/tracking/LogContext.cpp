/*
 * Keeps one process-wide record of recent pages, the session start and game counts, and copies it
 * into LogContext objects. The static calls change the state behind shared(); the populate methods
 * copy from it, the clock and the network service into one object; the add methods write that
 * object's fields into a Value. Later changes to the shared state do not reach an object already
 * filled, so each group of fields is as old as its last populate call. The stack functions stand
 * apart: they build or take a stack text and cut it down in shortenStackTrace.
 */
#include "tracking/LogContext.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "core/native/NativeServiceRegistry.h"
#include "platform/InstanceResets.h"
#include "platform/StackTrace.h"

namespace qx {

namespace {

// The first line of an error's stack text: "<name>: <message>", or the name alone.
std::string firstLine(const std::string& name, const std::string& message) {
    return message.empty() ? name : name + ": " + message;
}

// A captured frame as a stack line: its function name without the parameter list and ABI tags,
// and no commas (they join the lines).
std::string frameLine(std::string frame) {
    // The search resumes at the erased position, so several tags in one name all go:
    // "f[abi:cxx11](int)" becomes "f(int)". A tag without "]" takes the rest of the text with it.
    for (auto tag = frame.find("[abi:"); tag != std::string::npos; tag = frame.find("[abi:", tag)) {
        const auto close = frame.find(']', tag);
        frame.erase(tag, close == std::string::npos ? std::string::npos : close - tag + 1);
    }
    if (!frame.empty() && frame.back() == ')') {
        int depth = 0;
        // Walks back from the last ")" to the "(" that balances it, so nested parentheses are not
        // mistaken for the start of the list: "run(void (*)(int))" becomes "run".
        for (std::size_t i = frame.size(); i-- > 0;) {
            if (frame[i] == ')') ++depth;
            else if (frame[i] == '(' && --depth == 0) {
                frame.erase(i);
                break;
            }
        }
    }
    // Commas can remain in template arguments: "Map<int, int>" becomes "Map<int; int>".
    std::replace(frame.begin(), frame.end(), ',', ';');
    return "at " + frame;
}

const InstanceResets::Registration registration(InstanceResets::Tracking, &LogContext::resetState);

// What the logs share: the pages, the session start and the game counters.
struct SharedState {
    // Oldest page at the front, newest at the back.
    std::deque<std::string> pages;
    // Stays 0 until the first session starts; until then both times of a snapshot are equal.
    TimeMs sessionStartTime = 0;
    int pvpSinceAppStart = 0;
    int pvpSinceSessionStart = 0;
    int partySinceAppStart = 0;
    int partySinceSessionStart = 0;
    int practiceSinceAppStart = 0;
    int practiceSinceSessionStart = 0;
};

SharedState& shared() {
    static SharedState state;
    return state;
}

Value textOrNull(const std::string& text) { return text.empty() ? Value() : Value(text); }

// Anything that is not an object is replaced, not only null, so the set calls that follow have an
// object to write to.
Value orNewObject(Value map) { return map.isObject() ? map : Value::object(); }

}  // namespace

// Leaves the pages and the since-app-start counters as they are.
void LogContext::onNewSessionStarted() {
    auto& s = shared();
    s.sessionStartTime = Loop::current().now();
    s.pvpSinceSessionStart = 0;
    s.partySinceSessionStart = 0;
    s.practiceSinceSessionStart = 0;
}

void LogContext::addPageToStack(const std::string& pageName) {
    auto& pages = shared().pages;
    // Added before the trim, so the oldest page makes room: after A to E, adding F leaves B to F.
    pages.push_back(pageName);
    while (pages.size() > MAX_PAGES) pages.pop_front();
}

void LogContext::incrementPvpQuiz() {
    ++shared().pvpSinceAppStart;
    ++shared().pvpSinceSessionStart;
}

void LogContext::incrementPracticeQuiz() {
    ++shared().practiceSinceAppStart;
    ++shared().practiceSinceSessionStart;
}

void LogContext::incrementPartyQuiz() {
    ++shared().partySinceAppStart;
    ++shared().partySinceSessionStart;
}

bool LogContext::getIsOnWifi() {
    const auto registry = NativeServiceRegistry::instance();
    const auto& network = registry ? registry->networkInfo() : nullptr;
    return network && network->isOnWifi();
}

void LogContext::resetState() { shared() = SharedState(); }

// Leaves wifi at false; a log that reports it must call populateNetworkContext itself.
LogContext LogContext::capture() {
    LogContext context;
    context.populateGameContext();
    context.populatePageContext();
    context.populateTimeContext();
    return context;
}

void LogContext::populatePageContext() {
    const auto& pages = shared().pages;
    pageName = pages.empty() ? std::string() : pages.back();
    // The size is unsigned, so the test for fewer than two pages must come before size() - 2,
    // which would wrap around. With Home then Shop, pageName is Shop and pageSource is Home.
    pageSource = pages.size() < 2 ? std::string() : pages[pages.size() - 2];
}

void LogContext::populateTimeContext() {
    timeSinceAppStart = Loop::current().now();
    // Uses the reading just stored, so both times belong to the same moment: at 9000 with a
    // session started at 4000 this gives 5000.
    timeSinceSessionStart = timeSinceAppStart - shared().sessionStartTime;
}

void LogContext::populateNetworkContext() { wifi = getIsOnWifi(); }

void LogContext::populateGameContext() {
    const auto& s = shared();
    nbPvpQuizSinceAppStart = s.pvpSinceAppStart;
    nbPvpQuizSinceSessionStart = s.pvpSinceSessionStart;
    nbPartyQuizSinceAppStart = s.partySinceAppStart;
    nbPartyQuizSinceSessionStart = s.partySinceSessionStart;
    nbPracticeQuizSinceAppStart = s.practiceSinceAppStart;
    nbPracticeQuizSinceSessionStart = s.practiceSinceSessionStart;
}

Value LogContext::addBasicContext(Value map) const {
    Value o = orNewObject(std::move(map));
    o.set("timeSinceAppStart", timeSinceAppStart);
    o.set("timeSinceSessionStart", timeSinceSessionStart);
    o.set("pageName", textOrNull(pageName));
    o.set("pageSource", textOrNull(pageSource));
    return o;
}

Value LogContext::addNetworkContext(Value map) const {
    Value o = orNewObject(std::move(map));
    o.set("wifi", wifi);
    return o;
}

Value LogContext::addGameContext(Value map) const {
    Value o = orNewObject(std::move(map));
    o.set("nbPvpQuizSinceAppStart", nbPvpQuizSinceAppStart);
    o.set("nbPvpQuizSinceSessionStart", nbPvpQuizSinceSessionStart);
    o.set("nbPartyQuizSinceAppStart", nbPartyQuizSinceAppStart);
    o.set("nbPartyQuizSinceSessionStart", nbPartyQuizSinceSessionStart);
    o.set("nbPracticeQuizSinceAppStart", nbPracticeQuizSinceAppStart);
    o.set("nbPracticeQuizSinceSessionStart", nbPracticeQuizSinceSessionStart);
    return o;
}

// Kept out of line so that it has a frame of its own, the one that the skip count of 1 below
// removes. Without an error, an errorType with id 12 gives the first line "Error: Error #12", and
// no errorType gives "Error".
[[gnu::noinline]] std::string LogContext::createStackTrace(const Error* error, const ErrorType* errorType,
                                                           int startIndex) {
    // An error with a stack text of its own wins, and errorType is then not looked at.
    if (error && !error->stackTrace().empty()) return shortenStackTrace(error->stackTrace(), startIndex);
    // The stack of this call, without this function's own frame.
    std::string text = error ? firstLine(error->name(), error->message())
                             : firstLine("Error", errorType ? "Error #" + std::to_string(errorType->id()) : "");
    // Asks for startIndex frames more than are kept, because shortenStackTrace drops that many:
    // for 2, seven are taken and five remain. "\n\t" and the "at " from frameLine form the
    // delimiter it splits at.
    for (const auto& frame : StackTrace::frames(1, startIndex + MAX_FRAMES)) text += "\n\t" + frameLine(frame);
    return shortenStackTrace(text, startIndex);
}

// Does not drop the first startIndex frames, it only takes that many more; pass the same
// startIndex to stackTraceText, which drops them.
[[gnu::noinline]] CapturedStack LogContext::captureStack(int startIndex) {
    // The stack of this call, without this function's own frame.
    return StackTrace::capture(1, startIndex + MAX_FRAMES);
}

std::string LogContext::stackTraceText(const CapturedStack& stack, int startIndex) {
    std::string text = firstLine("Error", "");
    for (const auto& frame : stack.frames()) text += "\n\t" + frameLine(frame);
    return shortenStackTrace(text, startIndex);
}

// With startIndex 1, "E: bad\n\tat a\n\tat b\n\tat c" splits into "E: bad", "a", "b" and "c" and
// gives "E: bad,b,c".
std::string LogContext::shortenStackTrace(const std::string& stackText, int startIndex) {
    // The description, then one piece per frame: each frame begins a line with a tab and "at ".
    static constexpr std::string_view FRAME_DELIMITER = "\n\tat ";
    std::vector<std::string> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t to = stackText.find(FRAME_DELIMITER, from);
        // Runs at least once, so pieces[0] exists even for an empty text or one without frames.
        pieces.push_back(stackText.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + FRAME_DELIMITER.size();
    }
    std::string out = pieces[0];
    // Piece 0 is the description, so frame 0 is piece 1. A negative startIndex counts as 0; one
    // past the last frame leaves the description alone.
    const std::size_t first = 1 + static_cast<std::size_t>(std::max(0, startIndex));
    for (std::size_t i = first; i < pieces.size() && i < first + MAX_FRAMES; ++i) out += "," + pieces[i];
    return out;
}

}  // namespace qx
