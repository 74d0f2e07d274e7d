#pragma once

#include <memory>
#include <string>

#include "core/async/Future.h"
#include "platform/InstalledSlot.h"

namespace qx {

class Genre;

// What lower code and the result screens ask of the playlist purchase manager (the game
// object's "playlistPurchaseManager"), which implements it and installs itself when it is
// created; until then no purchase starts.
class IPlaylistPurchaseManager {
public:
    static constexpr const char* PURCHASE_IN_PROGRESS = "PURCHASE_IN_PROGRESS";

    virtual ~IPlaylistPurchaseManager() = default;

    // Buys the playlist with coins (confirmation, coin check, server purchase, thank-you
    // popup); succeeds when it was bought, fails at once with "PURCHASE_IN_PROGRESS" while
    // another purchase runs.
    virtual FuturePtr makePlaylistPurchaseWithFuture(const std::shared_ptr<Genre>& genre, const std::string& referenceScreen,
                                                     const std::string& purchaseScenario, const std::string& source) = 0;

    // The installed one; null while the higher class does not exist.
    static IPlaylistPurchaseManager* installed() { return InstalledSlot<IPlaylistPurchaseManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(IPlaylistPurchaseManager* value) { InstalledSlot<IPlaylistPurchaseManager>::set(value); }
};

}  // namespace qx
