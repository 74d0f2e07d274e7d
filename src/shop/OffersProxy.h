#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qx {

// The player's shop offers and the playlist locales of the catalogue. The game object's proxy
// is the instance.
class OffersProxy {
public:
    // The device type that offer requests carry: "Android" or "iOS" on a mobile device (not the
    // iOS simulator), "Canvas" elsewhere.
    static std::string getDeviceTypeForOffers();

    // The proxy, made on first use.
    static OffersProxy& instance();
    // Drops the proxy (tests).
    static void resetInstance();

    // The playlist locales of the catalogue; none until the catalogue list was processed and
    // after a purge.
    const std::optional<std::vector<std::string>>& getAvailableGenreLocales() const { return _availableGenreLocales; }
    // Set when the catalogue list has been processed.
    void setAvailableGenreLocales(std::optional<std::vector<std::string>> locales) {
        _availableGenreLocales = std::move(locales);
    }
    // Forgets the offers (logout).
    void purge();

private:
    std::optional<std::vector<std::string>> _availableGenreLocales;
};

}  // namespace qx
