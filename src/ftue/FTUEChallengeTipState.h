#pragma once

#include <memory>

#include "ftue/FTUEStateBase.h"

namespace qx {

class Tip;

// The common part of the tutorial's first two challenges: the step ends with the game that it
// sees reach a pick-a-playlist state (a challenge's or a practice game's), and shows its tip
// over that screen unless the player is VIP. Its tip completes when the player shuffles the
// offered playlists or leaves the screen.
class FTUEChallengeTipState : public FTUEStateBase {
public:
    // The pick-a-playlist states of a challenge and of a practice game.
    static constexpr const char* PVP_PICK_A_PLAYLIST_STATE = "PvpStatePickAPlaylist";
    static constexpr const char* PRACTICE_PICK_A_PLAYLIST_STATE = "PracticeModeStatePickAPlaylist";

    ~FTUEChallengeTipState() override;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;
    void onQuizControllerStateChanged(StateMachine* gameMachine, State* previousState, State* newState) override;

    // Replaces the tip shown by a new one on the current screen (after the screen was rebuilt);
    // the replaced tip's completion no longer counts.
    void readdTip();

    // The tip shown; null before one shows.
    Tip* tip() const { return _tip.get(); }
    // Whether a tip is held whose completion has not run.
    bool holdsTip() const { return _tipHeld; }

protected:
    struct Settings {
        const char* name;
        const char* textKey;
        const char* pageView;
        // The step ends at the game machine's end (else at the round's results).
        bool endsWithGameMachine;
        // The replacements hold the number of owned playlists.
        bool countsOwnedPlaylists;
        // No tip over a screen that is no tip screen (else the tip stays inert, logged).
        bool onlyOverTipScreens;
    };
    FTUEChallengeTipState(FTUEMachine& machine, const Settings& settings);

    // The step's status flag.
    virtual bool isTipComplete() const = 0;
    virtual void setTipComplete() const = 0;
    // Sets the flag, sends the page view and removes the tip.
    void completeTip();

private:
    void showTip();
    Value replacements() const;

    Settings _settings;
    std::unique_ptr<Tip> _tip;
    bool _tipHeld = false;
    bool _subscribed = false;
};

}  // namespace qx
