#pragma once

#include <cstdint>

#include "server/AbstractController.h"
#include "server/IWeeklyTournamentController.h"

namespace qx {

// The weekly reset time the server announced: it points the reset countdown at it and plans
// the reminder shortly after it. One for the app's lifetime ("weeklyTournamentController"); it
// installs itself as IWeeklyTournamentController and keeps its time across sign-outs.
class WeeklyTournamentController final : public AbstractController, public IWeeklyTournamentController {
public:
    // The key the reset reminder is scheduled under.
    static constexpr const char* LOCAL_NOTIF_ID = "WeeklyTournamentController.LOCAL_NOTIF_ID";
    // The reminder's group and category.
    static constexpr const char* NOTIF_CATEGORY = "PvP_yourTurn";
    // The reminder repeats weekly.
    static constexpr int NOTIF_RECURRENCE = 2;
    // The reminder comes up to this many seconds after the reset, spread by a random draw.
    static constexpr int NOTIF_SPREAD_SECONDS = 600;

    WeeklyTournamentController();
    ~WeeklyTournamentController() override;
    WeeklyTournamentController(const WeeklyTournamentController&) = delete;
    WeeklyTournamentController& operator=(const WeeklyTournamentController&) = delete;

    // The controller made last; null when none lives.
    static WeeklyTournamentController* instance();

    // The reset time last announced (epoch seconds, 64 bits); 0 until the first one.
    double weeklyScoreResetTimestamp() const override { return static_cast<double>(_weeklyScoreResetTimestamp); }
    // An equal value changes nothing; a new one retargets the countdown and reschedules the reminder.
    void setWeeklyScoreResetTimestamp(std::int64_t value) override;
    // When the reminder of a reset at value comes for a draw in [0, 1): 0 to 599 s after it.
    static std::int64_t notificationTime(std::int64_t value, double draw) {
        return value + static_cast<std::int64_t>(NOTIF_SPREAD_SECONDS * draw);
    }
    // Whether a reset time is known and the device clock, in whole seconds, is past it.
    bool hasReachedEndTournament() const;

private:
    std::int64_t _weeklyScoreResetTimestamp = 0;
};

}  // namespace qx
