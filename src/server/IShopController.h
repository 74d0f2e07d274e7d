#pragma once

#include <memory>
#include <string>

#include <functional>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

class FeaturedPlaylist;
class Genre;

// What lower code asks of the shop and its offer lists. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IShopController {
public:
    virtual ~IShopController() = default;

    // Refreshes the offer lists when forced or older than their limit.
    virtual void refreshOffersListsIfNecessary(bool useCacheIfRefreshing, bool forceRefresh) = 0;
    // Copies the activation flag of each of the player's playlists into the catalogue.
    virtual void updatePlaylistsStatusBasedOnUserProfile() {}

    // Forgets the playlist being tried.
    virtual void clear() {}
    // The flag that makes the thank-you popup after a playlist purchase offer to play it at once.
    virtual void setProposeToPlayWithTheBoughtPlaylist(bool) {}
    // The playlist the player is trying for free; null when none.
    virtual std::shared_ptr<FeaturedPlaylist> getPlaylistToTry() const { return nullptr; }
    // Keeps the playlist the player tries for free in the next game.
    virtual void setPlaylistToTry(std::shared_ptr<FeaturedPlaylist> playlist) { (void)playlist; }
    // Drops the playlist tried for free; whether there was one.
    virtual bool deletePlaylistToTry() { return false; }
    // Sends the switch of a playlist on or off; a failure shows the shop's error popup. The
    // future of the server's reply; failed while there is no shop.
    virtual FuturePtr setPlaylistActivation(const std::shared_ptr<Genre>&, bool) {
        return Future::failed(Value("no shop controller"));
    }
    // Shows the coin shop, opened from source.
    virtual void openCashShop(const std::string& source = "") { (void)source; }
    // Shows a playlist's details (profileDetails: another player's ProfileDetails, or null).
    virtual void showPlaylistInfo(const std::string& genreId, const std::string& tracking, const Value& discoveryTracking = {},
                                  bool showOnOffButton = true, std::function<void()> dismissCallback = nullptr,
                                  const Value& profileDetails = {}) {
        (void)genreId, (void)tracking, (void)discoveryTracking, (void)showOnOffButton, (void)dismissCallback,
            (void)profileDetails;
    }
    // Marks the new playlists seen and shows the playlist shop, opened from source.
    virtual void openPlaylistShop(const std::string& source = "", bool doTrack = true) { (void)source, (void)doTrack; }
    // Shows the player's owned playlists, for picking the game's playlist or for editing.
    virtual void openOwnedPlaylistScreen(bool isInPickAPlaylistMode, bool isInEditMode = false, const Value& ref = {}) {
        (void)isInPickAPlaylistMode, (void)isInEditMode, (void)ref;
    }
    // Shows the power-up shop, opened from source.
    virtual void openPowerupShop(const std::string& source = "") { (void)source; }
    // Shows the ticket shop, opened from source.
    virtual void openTicketShop(const std::string& source = "") { (void)source; }
    // Shows the VIP shop screen, opened from source.
    virtual void openVipShop(const std::string& source = "", bool keepPrevious = false, bool disableTabs = false) {
        (void)source, (void)keepPrevious, (void)disableTabs;
    }

    // The installed one; null while the higher class does not exist.
    static IShopController* installed() { return InstalledSlot<IShopController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IShopController* value) { InstalledSlot<IShopController>::set(value); }
};

}  // namespace qx
