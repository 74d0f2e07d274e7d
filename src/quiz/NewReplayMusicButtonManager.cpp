/*
 * Runs the sample buttons so that one button and its song are current at a time. A tap moves the
 * button from play through loading to pause, loadSample starts the song once it is prepared, and a
 * frame listener then moves the progress clip until the song ends. Pausing keeps the current song;
 * stopping or aborting drops it and stores its playback data for tracking. All of this lives in
 * one shared state object that resetInstance replaces.
 */
#include "quiz/NewReplayMusicButtonManager.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/InstanceResets.h"
#include "platform/Lifetime.h"
#include "platform/display/DisplayEventType.h"
#include "quiz/BasePlayMusicButton.h"
#include "quiz/ISound.h"
#include "quiz/Song.h"
#include "quiz/SoundProblemEvent.h"
#include "tracking/ITrackerGameAccess.h"
#include "tracking/TrackerController.h"
#include "ui/MobileUIUtils.h"

namespace qx {

namespace {

// Everything that changes is kept together, so replacing the object clears it and ends its
// listeners and pending loads in one step.
struct NewReplayMusicButtonManagerState {
    std::shared_ptr<Song> song;
    std::shared_ptr<BasePlayMusicButton> button;
    bool loading = false;
    std::vector<Value> records;
    Signal<> playbackEnded;
    // The frame listener on the current button.
    Lifetime following;
    // The problem listener on the song being loaded.
    Lifetime problems;
    // Pending loads and preparations; they end with the state.
    Lifetime loads;
};

std::unique_ptr<NewReplayMusicButtonManagerState>& statePtr() {
    static std::unique_ptr<NewReplayMusicButtonManagerState> s = std::make_unique<NewReplayMusicButtonManagerState>();
    return s;
}

NewReplayMusicButtonManagerState& state() { return *statePtr(); }

const InstanceResets::Registration newReplayMusicButtonManagerResetRegistration(InstanceResets::Game, &NewReplayMusicButtonManager::resetInstance);

void show(const std::shared_ptr<BasePlayMusicButton>& button, const char* label) {
    if (button) button->clip()->gotoAndStop(std::string_view(label));
}

void rewindProgress(const std::shared_ptr<BasePlayMusicButton>& button) {
    if (!button) return;
    if (auto progress = button->musicPlayingProgress()) progress->gotoAndStop(1);
}

// Sends nothing unless there is a tracker, a game access and a page name.
void trackTap(const char* ref) {
    TrackerController* tracker = TrackerController::instance();
    if (!tracker) return;
    std::optional<std::string> page;
    if (const auto& game = tracker->gameAccess()) page = game->getCurrentScreenPageTrackingName();
    if (!page) return;
    tracker->pageAction(*page, "click", std::string_view(ref));
}

// Step 1 of a stop: the button back to idle with its song stopped.
void stopCurrentButton() {
    NewReplayMusicButtonManagerState& s = state();
    if (!s.button) return;
    if (s.song) s.song->stop();
    show(s.button, BasePlayMusicButton::PLAY);
    // The frame listener must end here, or onFrame would go on running for a button that is idle.
    s.following.end();
    rewindProgress(s.button);
}

}  // namespace

void NewReplayMusicButtonManager::setupPlayMusicButton(const std::shared_ptr<BasePlayMusicButton>& playMusicButton,
                                                       const std::shared_ptr<Song>& song) {
    if (!playMusicButton) return;
    playMusicButton->setSong(song);
    show(playMusicButton, BasePlayMusicButton::PLAY);
    rewindProgress(playMusicButton);
}

void NewReplayMusicButtonManager::onPlayMusicButtonClick(const std::shared_ptr<BasePlayMusicButton>& playBtn,
                                                         const Event* event) {
    if (!playBtn) return;
    MobileUIUtils::makeGameAudibleWhenSilentModeEnabled();
    NewReplayMusicButtonManagerState& s = state();
    std::shared_ptr<Song> song = playBtn->getSong();
    // Must run before the new button is stored, because pauseSongPlayback acts on the current
    // button and song.
    if (s.button && s.button != playBtn) pauseSongPlayback();
    s.button = playBtn;
    s.song = song;
    // The clip's label serves as the button's state: play starts a load, pause pauses, and any
    // other label, such as loading, ignores the tap.
    const std::string label = playBtn->clip()->currentLabel();
    if (label == BasePlayMusicButton::PLAY) {
        // Calls made without an event act the same but are not tracked as taps.
        if (event) trackTap("play sample");
        show(playBtn, BasePlayMusicButton::LOADING);
        loadSample();
    } else if (label == BasePlayMusicButton::PAUSE) {
        if (event) trackTap("stop sample");
        pauseSongPlayback();
    }
}

void NewReplayMusicButtonManager::loadSample() {
    NewReplayMusicButtonManagerState& s = state();
    // One load runs at a time; further calls return until loading is cleared.
    if (s.loading || !s.song) return;
    s.loading = true;
    rewindProgress(s.button);
    s.problems.end();
    // A problem with the song clears the loading mark, so that a later tap can start a new load.
    s.song->addEventListener(SoundProblemEvent::PROBLEM, [] {
        state().problems.end();
        state().loading = false;
    }, s.problems);
    // The guard belongs to this state object. After a reset it has expired, so late callbacks from
    // the old state return before they touch the new one.
    Guard alive = s.loads.guard();
    s.song->load([alive](const Event*, const std::shared_ptr<ISound>& player) {
        if (alive.expired() || !player) return;
        player->prepare()->onSuccess([alive] {
            if (alive.expired()) return;
            NewReplayMusicButtonManagerState& st = state();
            // The song is read again because a stop or abort may have cleared it while the load
            // was pending; in that case nothing is played.
            if (auto song = st.song) {
                st.problems.end();
                song->setVolume(1);
                song->play();
                show(st.button, BasePlayMusicButton::PAUSE);
                followFrames();
            }
            st.loading = false;
        });
    }, true);
}

void NewReplayMusicButtonManager::followFrames() {
    NewReplayMusicButtonManagerState& s = state();
    // Ends the earlier listener first, so that onFrame runs once per frame and only for the
    // current button.
    s.following.end();
    if (!s.button) return;
    s.button->clip()->addEventListener(DisplayEventType::ENTER_FRAME, [] { onFrame(); }, s.following);
}

void NewReplayMusicButtonManager::onFrame() {
    NewReplayMusicButtonManagerState& s = state();
    if (!s.button || !s.song) return;
    auto progress = s.button->musicPlayingProgress();
    if (!progress) return;
    // The pause label means the sample is playing; in other states the progress clip is left
    // alone.
    if (s.button->clip()->currentLabel() != BasePlayMusicButton::PAUSE) return;
    const double p = s.song->progress();
    if (p < 1) {
        // Frames count from 1, so progress 0 shows frame 1. If there were 100 progress frames, 0.5
        // would show 1 + 50 = 51.
        progress->gotoAndStop(1 + static_cast<int>(p * BasePlayMusicButton::PROGRESS_FRAMES));
    } else {
        stopSongPlayback(true);
    }
}

// Keeps the button, song and progress frame, and adds no tracking record.
void NewReplayMusicButtonManager::pauseSongPlayback() {
    NewReplayMusicButtonManagerState& s = state();
    if (!s.song) return;
    s.song->pause();
    show(s.button, BasePlayMusicButton::PLAY);
    s.following.end();
}

void NewReplayMusicButtonManager::stopSongPlayback(bool playbackEnded) {
    NewReplayMusicButtonManagerState& s = state();
    // Has to come before the resets below, since it needs both the button and the song.
    stopCurrentButton();
    if (s.song) s.records.push_back(s.song->getPlaybackData());
    s.button.reset();
    s.song.reset();
    s.loading = false;
    MobileUIUtils::makeGameSilentWhenSilentModeEnabled();
    // Sent last, so listeners find no current song and can start another one. Only a song that
    // played to its end, as onFrame reports it, passes true from this code.
    if (playbackEnded) s.playbackEnded.dispatch();
}

void NewReplayMusicButtonManager::abortSong() {
    NewReplayMusicButtonManagerState& s = state();
    stopCurrentButton();
    // The song is taken out of the state before stop and abort, so code they trigger sees no
    // current song. Unlike stopSongPlayback, this keeps the button and sends no signal.
    if (auto song = std::exchange(s.song, nullptr)) {
        s.records.push_back(song->getPlaybackData());
        song->stop();
        song->abort();
    }
    s.loading = false;
    MobileUIUtils::makeGameSilentWhenSilentModeEnabled();
}

// Hands over the collected records and empties the store, so each record is reported once.
Value NewReplayMusicButtonManager::getPlayBackTrackingInfo() {
    Value list = Value::list();
    for (Value& record : std::exchange(state().records, {})) list.push(std::move(record));
    return list;
}

// The signal is part of the state, so a reference to it must not be kept across resetInstance, and
// connections have to be made again afterwards.
Signal<>& NewReplayMusicButtonManager::playbackEnded() { return state().playbackEnded; }

std::shared_ptr<BasePlayMusicButton> NewReplayMusicButtonManager::currentButton() { return state().button; }
std::shared_ptr<Song> NewReplayMusicButtonManager::currentSong() { return state().song; }
bool NewReplayMusicButtonManager::isLoading() { return state().loading; }

// Assigning the new state destroys the old one, which ends its frame and problem listeners and
// expires the guards of pending loads.
void NewReplayMusicButtonManager::resetInstance() { statePtr() = std::make_unique<NewReplayMusicButtonManagerState>(); }

}  // namespace qx
