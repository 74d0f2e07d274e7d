#pragma once

#include <vector>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "quiz/Question.h"
#include "quiz/QuizStateBase.h"

namespace qx {

class ProfileSummary;

// Loads and prepares the round's clips: the duration log, the players' locations, the count of
// games with the same playlists, the loading reports to the view and the slow-download popup
// (abort or wait). Then resumes saved answers and goes on to Ready, or straight to the results
// when every answer was saved.
class QuizStateSetup final : public QuizStateBase {
public:
    static constexpr TimeMs RETRY_TIMER = 10000;
    static constexpr TimeMs ABORT_TIMER = 60000;
    static constexpr TimeMs ABORT_TIMER_SECOND_TIME = 30000;
    // Download percents reported earlier than this after the loading start are not passed on.
    static constexpr double PROGRESS_GUARD_MS = 3000;
    static constexpr TimeMs SONGS_LOADER_DELAY = 3000;

    using QuizStateBase::QuizStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    void showLocations(const ProfileSummary* opponent);
    void startSongLoader();
    void displaySongsLoader();
    void onNewSongLoaded(int count);
    void onSongLoading(const std::vector<int>& percents);
    void startSlowDownloadTimer();
    void onSlowDownloadTick();
    // Stops and drops the timer; with removePopup, also the popup on screen (only when a timer
    // existed).
    void stopSlowDownloadTimer(bool removePopup);
    void showSlowDownloadPopup();
    void waitForSongsDL();
    void abortSongsDL();
    void setupComplete();
    void stopListeningToLoader();

    bool _active = false;
    std::vector<QuestionPtr> _questions;
    Timer _slowDownloadTimer;
    bool _hasSlowDownloadTimer = false;
    TimeMs _slowDownloadPeriod = RETRY_TIMER;
    int _tickCount = 0;
    double _loadingStart = 0;
    Connection _loadedListener;
    Connection _loadingListener;
    // Ends at exit: delayed calls, future callbacks and popup answers of this entry.
    Lifetime _entry;
};

}  // namespace qx
