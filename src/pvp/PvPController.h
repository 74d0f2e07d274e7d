#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include <memory>
#include "pvp/PvPStatus.h"
#include "server/IPvPController.h"

namespace qx {

// The challenge controller: the standing challenges, the one being played, and the search for
// an opponent by e-mail address or username. The game object makes it ("pvpController"); it
// installs itself as the server layer's IPvPController while it lives.
class PvPController : public IPvPController {
public:
    PvPController();
    ~PvPController() override;
    PvPController(const PvPController&) = delete;
    PvPController& operator=(const PvPController&) = delete;

    PvPStatusPtr getPvpStatus(const std::string& opponentId) const override;
    PvPStatusPtr getPvPStatusFromFacebookId(const std::string& facebookId) const override;
    std::map<std::string, double, std::less<>>& deletedPvps() override { return _deletedPvps; }
    void fetchAndProcessBestMatchesDetails() override {}
    bool forceLoadPreviousOpponents() const override { return _forceLoadPreviousOpponents; }
    void setForceLoadPreviousOpponents(bool value) override;
    const std::vector<PvPStatusPtr>& previousPVPStatuses() const override { return _previousPvpStatuses; }
    void addPreviousPvps(const Value& pvps) override;

    bool hasActivePvpStatus() const override { return _activePvpStatus != nullptr; }
    PvPStatusPtr getActivePvpStatus() const override { return _activePvpStatus; }
    bool checkCanStartNewChallenge() const override;
    void validateOpponentEmailOrUsername(const std::string& text) override;
    void clear() override { _activePvpStatus = nullptr; }

    // Whether the text is looked up as an e-mail address: it holds both "@" and ".".
    static bool looksLikeEmail(const std::string& text);

private:
    // The server's checks of a username and of an address, under the loading screen.
    void validateOpponentLogin(const std::string& login);
    void validateOpponentEmail(const std::string& email);

    std::map<std::string, double, std::less<>> _deletedPvps;
    std::vector<PvPStatusPtr> _previousPvpStatuses;
    PvPStatusPtr _activePvpStatus;
    bool _forceLoadPreviousOpponents = true;
    // Expires with the controller, for replies still under way.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qx
