#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Lifetime.h"

#include "core/async/TriggerFuture.h"
#include "core/StateMachine.h"
#include "tracking/IAttributionGameAccess.h"

namespace qx::test {

// States named as the game machines' are.
struct PvpStateInit : State {
    using State::State;
};
struct PvpStatePrepareQuiz : State {
    using State::State;
};
struct PvpStatePlayQuiz : State {
    using State::State;
};
struct PracticeModeStatePlayQuiz : State {
    using State::State;
};

// The game as install attribution reads it: the test fires the session, quiz, party and
// purchase signals, completes the device initialisation and sets the own install date; the deep links
// set are kept.
class FakeAttributionGameAccess : public IAttributionGameAccess {
public:
    ~FakeAttributionGameAccess() override;
    TriggerFuturePtr deviceInit = std::make_shared<TriggerFuture>();
    // The own profile's install date in epoch ms; none: nobody signed in.
    std::optional<double> installDate;
    std::vector<std::string> deepLinks;

    Signal<const std::optional<std::string>&>& userChanged() override { return _userChanged; }
    Signal<StateMachine&, State*, State*>& quizStateChanged() override { return _quizStateChanged; }
    Signal<>& partyStarted() override { return _partyStarted; }
    Signal<const std::string&, double>& playlistPurchased() override { return _playlistPurchased; }
    FuturePtr deviceInitComplete() override { return deviceInit; }
    void setDeepLinkPath(const std::string& path) override { deepLinks.push_back(path); }
    std::optional<double> getMyInstallDate() override { return installDate; }

    void changeUser(const std::optional<std::string>& id) { _userChanged.dispatch(id); }
    void startParty() { _partyStarted.dispatch(); }
    void purchasePlaylist(const std::string& id, double price) { _playlistPurchased.dispatch(id, price); }

    // A game machine over the game's state names (the states below); like the quiz controller,
    // the fake announces each of its changes as quizStateChanged, after the machine's own
    // listeners.
    class Machine : public StateMachine {
    public:
        explicit Machine(FakeAttributionGameAccess& game) {
            stateChanged.add(
                [this, &game](State* previous, State* next) { game._quizStateChanged.dispatch(*this, previous, next); },
                _owner);
        }
        // Enters a new state of class S.
        template <class S>
        void enter() {
            doTransition(createState<S>(*this));
        }

    private:
        Lifetime _owner;
    };

private:
    Signal<const std::optional<std::string>&> _userChanged;
    Signal<StateMachine&, State*, State*> _quizStateChanged;
    Signal<> _partyStarted;
    Signal<const std::string&, double> _playlistPurchased;
};

}  // namespace qx::test
