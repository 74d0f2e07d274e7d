#pragma once

#include <map>
#include <string>

#include "pvp/PvPStatus.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the challenge controller: the standing challenge with an opponent.
// The controller implements it and installs itself when it is created; until then there is no
// challenge with anybody.
class IPvPController {
public:
    virtual ~IPvPController() = default;

    // The previous-opponent entry, else the list entry, of that opponent; null when none.
    virtual PvPStatusPtr getPvpStatus(const std::string& opponentId) const = 0;
    // The list entry whose opponent has that social-network id; null when none.
    virtual PvPStatusPtr getPvPStatusFromFacebookId(const std::string& facebookId) const = 0;
    // The challenges deleted on this device: opponent id (or challenge id) to the time of the
    // deletion, device seconds.
    virtual std::map<std::string, double, std::less<>>& deletedPvps() = 0;
    // Fetches the best matches unless fetched recently.
    virtual void fetchAndProcessBestMatchesDetails() = 0;

    // The installed one; null before it exists.
    static IPvPController* installed() { return InstalledSlot<IPvPController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IPvPController* service) { InstalledSlot<IPvPController>::set(service); }
};

}  // namespace qx
