#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/async/Future.h"
#include "platform/Lifetime.h"

namespace qx {

class Genre;

// One coin purchase of a playlist in the future form: confirmation, the coin check (with the
// coin shop popup), the server purchase under the loading overlay and the thank-you popup.
// Completes with "SUCCESS" when the thank-you popup has closed, or fails with "CANCELED",
// "NOT_ENOUGH_CASH" or "PURCHASE_FAILED". Used by PlaylistPurchaseManager only.
class PlaylistPurchaseOperation : public Future {
public:
    PlaylistPurchaseOperation(std::shared_ptr<Genre> genre, std::string purchaseScenario, std::string referenceScreen,
                              std::string source);

    // Logs the purchase, takes the free-playlist flag and asks for confirmation.
    void start();

    const std::shared_ptr<Genre>& genre() const { return _genre; }
    // Whether the player held a free-playlist token as the purchase began.
    bool usesFreePlaylist() const { return _freePlaylist; }

private:
    std::shared_ptr<PlaylistPurchaseOperation> me();
    void onConfirmed();
    void send();
    void onReply(const Value& loadEvent);
    void end(const char* error);

    std::shared_ptr<Genre> _genre;
    std::string _scenario;
    std::string _referenceScreen;
    std::string _source;
    bool _freePlaylist = false;
};

}  // namespace qx
