#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/IPlaylistPurchaseManager.h"
#include "server/ServerCallEvent.h"

namespace qx {

class Genre;
class PlaylistPurchaseOperation;

// Buys one playlist with coins or a free-playlist token, one purchase at a time whatever its
// form: the future form (makePlaylistPurchaseWithFuture) and the two callback forms. Every
// purchase that starts is logged; every accepted one resets the same-playlists count, takes the
// reply's free-playlist count, is reported as an economy event, dispatches playlistPurchased
// and, for a player without VIP, reports "buy" to the playlist recommendation. The game object
// makes the one manager ("playlistPurchaseManager"), which installs itself while it lives.
class PlaylistPurchaseManager final : public IPlaylistPurchaseManager {
public:
    PlaylistPurchaseManager();
    ~PlaylistPurchaseManager() override;
    PlaylistPurchaseManager(const PlaylistPurchaseManager&) = delete;
    PlaylistPurchaseManager& operator=(const PlaylistPurchaseManager&) = delete;

    FuturePtr makePlaylistPurchaseWithFuture(const std::shared_ptr<Genre>& genre, const std::string& referenceScreen,
                                             const std::string& purchaseScenario, const std::string& source) override;
    void makePlaylistPurchase(const std::shared_ptr<Genre>& genre, const std::string& referenceScreen,
                              const std::string& purchaseScenario, const std::string& source,
                              std::function<void()> purchaseCallback = nullptr,
                              std::function<void()> cancelCallback = nullptr) override;
    void makePromoPlaylistPurchase(const std::shared_ptr<Genre>& genre, const Value& coinPack,
                                   const std::string& referenceScreen, const std::string& purchaseScenario,
                                   const std::string& source, std::function<void()> purchaseCallback = nullptr,
                                   std::function<void()> cancelCallback = nullptr) override;

    // Whether a purchase of any form runs.
    bool isPurchaseInProgress() const { return _inProgress; }

    // Dispatched once per accepted purchase, in every form, with the playlist bought.
    static Signal<const std::shared_ptr<Genre>&>& playlistPurchased();
    Signal<const std::shared_ptr<Genre>&>* playlistPurchasedSignal() override { return &playlistPurchased(); }

    // The steps every form shares.
    // "purchasing <name> with scenario <scenario>" under "Playlist Purchase".
    static void logPurchase(const Genre& genre, const std::string& scenario);
    // Whether the signed-in player holds a free-playlist token.
    static bool hasFreePlaylist();
    // The same-playlists count to 0, and the reply's "freePlaylists" when it has one.
    static void applyPurchaseCounts(const Value& reply);
    // The economy event: the token's use, or the coin purchase.
    static void reportPurchase(const Genre& genre, bool withFreePlaylist, const std::string& referenceScreen,
                               const std::string& source);
    // "buy" to the playlist recommendation, for a player without VIP; not awaited.
    static void reportToRecommendation(const Genre& genre);

private:
    // The callback forms.
    void beginCallbackPurchase(const std::shared_ptr<Genre>& genre, const std::string& referenceScreen,
                               const std::string& purchaseScenario, const std::string& source,
                               std::function<void()> purchaseCallback, std::function<void()> cancelCallback);
    void sendCallbackPurchase();
    void onCallbackReply(const ServerCallEventPtr& event);
    void cancel();

    bool _inProgress = false;
    // The callback forms' purchase.
    std::shared_ptr<Genre> _genre;
    std::string _scenario;
    std::string _referenceScreen;
    std::string _source;
    bool _freePlaylist = false;
    std::function<void()> _purchaseCallback;
    std::function<void()> _cancelCallback;
    // The future form's purchase.
    std::shared_ptr<PlaylistPurchaseOperation> _operation;
    Lifetime _lifetime;
};

}  // namespace qx
