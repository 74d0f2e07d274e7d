#pragma once

#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "tracking/IAttributionGameAccess.h"

namespace qx {

// The game as install attribution reads it: the session's user, the game machines' state changes,
// party rounds, playlist purchases, the device initialisation, deep links and the install date,
// through the objects and installed services that hold them. Made once the game is built: it
// forwards the signals of the services installed then.
class GameAttributionAccess final : public IAttributionGameAccess {
public:
    GameAttributionAccess();

    Signal<const std::optional<std::string>&>& userChanged() override { return _userChanged; }
    Signal<StateMachine&, State*, State*>& quizStateChanged() override { return _quizStateChanged; }
    Signal<>& partyStarted() override { return _partyStarted; }
    Signal<const std::string&, double>& playlistPurchased() override { return _playlistPurchased; }
    FuturePtr deviceInitComplete() override;
    void setDeepLinkPath(const std::string& path) override;
    std::optional<double> getMyInstallDate() override;

private:
    Signal<const std::optional<std::string>&> _userChanged;
    Signal<StateMachine&, State*, State*> _quizStateChanged;
    Signal<> _partyStarted;
    Signal<const std::string&, double> _playlistPurchased;
    Lifetime _life;
};

}  // namespace qx
