#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "pvp/PvPStatus.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the challenge controller: the standing challenge with an opponent,
// the deletions, the best matches and the previous opponents. The controller implements it and
// installs itself when it is created; until then there is no challenge with anybody.
class IPvPController {
public:
    virtual ~IPvPController() = default;

    // The previous-opponent entry, else the list entry, of that opponent; null when none.
    virtual PvPStatusPtr getPvpStatus(const std::string& opponentId) const = 0;
    // The list entry whose opponent has that social-network id; null when none.
    virtual PvPStatusPtr getPvPStatusFromFacebookId(const std::string& facebookId) const = 0;
    // The challenges deleted on this device: opponent id (or challenge id) to the time of the
    // deletion, whole device seconds.
    virtual std::map<std::string, std::int64_t, std::less<>>& deletedPvps() = 0;
    // Fetches the best matches unless they are current or were asked for less than 120 s ago;
    // completes with the processed reply (at once when nothing is asked).
    virtual FuturePtr fetchAndProcessBestMatchesDetails() = 0;

    // Whether previous opponents must still be loaded (true at first). Setting it true empties
    // the previous-opponent lists and puts the session's page index back to 0.
    virtual bool forceLoadPreviousOpponents() const = 0;
    virtual void setForceLoadPreviousOpponents(bool value) = 0;
    // The previous-opponent entries loaded so far.
    virtual const std::vector<PvPStatusPtr>& previousPVPStatuses() const = 0;
    // Appends a page of previous opponents (the server's list); null adds nothing.
    virtual void addPreviousPvps(const Value& pvps) = 0;

    // Whether that player is among the previous opponents loaded.
    virtual bool isPreviousOpponent(const std::string& userId) const {
        (void)userId;
        return false;
    }
    // Whether a challenge is active (one is being played or set up).
    virtual bool hasActivePvpStatus() const { return false; }
    // The challenge being played; null outside a game.
    virtual PvPStatusPtr getActivePvpStatus() const { return nullptr; }
    // Whether a new challenge may be started now (from the social-network friends, from a
    // profile); when not, the limit is explained to the player.
    virtual bool checkCanStartNewChallenge(bool isFB = false, bool fromProfilScreen = false) {
        (void)isFB, (void)fromProfilScreen;
        return true;
    }
    // Looks an opponent up by e-mail address (a text with "@" and ".") or else by username,
    // under the loading screen, and starts a challenge with the player found; tells the player
    // when nobody was found.
    virtual void validateOpponentEmailOrUsername(const std::string& text) { (void)text; }
    // Forgets the active challenge.
    virtual void clear() {}
    // Forgets the previous opponents.
    virtual void resetPreviousOpponents() {}
    // At logout: the best matches count as not fetched and the opponents' details are dropped.
    virtual void purgeBestMatchesAndOpponentDetails() {}

    // The installed one; null before it exists.
    static IPvPController* installed() { return InstalledSlot<IPvPController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IPvPController* service) { InstalledSlot<IPvPController>::set(service); }
};

}  // namespace qx
