#pragma once

#include <memory>
#include <string>

namespace qx {

class ICrashlyticsBridge;
class ICrashReportGameAccess;
class IDeviceIdProvider;

// Connects the app to the native crash reporter: keeps the "elapsed time", "quiz played",
// "appInFocus", "sessionId" and "userId" keys and the user identifier up to date for the run,
// and when the reporter announces that the previous run crashed, sends a crash record of its own
// to the game server. Static operations over one state for the run; the app entry calls setUp,
// initCrashListener and start once at start-up, and setAppInFocus on every focus change.
class CrashlyticsController {
public:
    static constexpr const char* ELAPSED_TIME = "elapsed time";
    static constexpr const char* QUIZ_PLAYED = "quiz played";
    static constexpr const char* APP_IN_FOCUS = "appInFocus";
    static constexpr const char* SESSION_ID = "sessionId";
    static constexpr const char* USER_ID = "userId";

    CrashlyticsController() = delete;

    // The reporter (the desktop stand-in when none) and the game as read here (none: no player,
    // rounds or crash requests).
    static void setUp(std::shared_ptr<ICrashlyticsBridge> reporter, std::shared_ptr<ICrashReportGameAccess> game);
    // Gives the controller its access to the game, the reporter kept as it is.
    static void setGameAccess(std::shared_ptr<ICrashReportGameAccess> game);
    // Starts the reporter (with false), sets "appInFocus" to true on iOS, starts the never-stopped
    // 1000 ms "elapsed time" timer, counts "quiz played" at every finished round, and updates the
    // identity at every processed own profile and completed logout. Later calls do nothing.
    static void start();
    // On iOS writes "appInFocus"; elsewhere nothing.
    static void setAppInFocus(bool isInFocus);
    // Adds one to the key's counter (from 0) and writes the new value to the reporter.
    static void incrementCounter(const std::string& key);
    // Listens for the reporter's crash of the previous run; once the device ids are known, the
    // crash record goes out with sendCrashId (none when they are not within the provider's time).
    static void initCrashListener(std::shared_ptr<IDeviceIdProvider> deviceIdProvider);

    // Forgets the state of the run (tests).
    static void resetInstance();
};

}  // namespace qx
