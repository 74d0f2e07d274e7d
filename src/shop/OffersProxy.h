#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "server/AbstractProxy.h"

namespace qx {

// The shop's offer lists as the server last sent them (coin, ticket and power-up packs, kept
// unchanged), the playlist locales of the catalogue, and when the offer lists were last asked
// for. Each setter stores the value and then notifies the listeners of the field's update key
// (the field's own name) with it. The game object's proxy is the instance.
class OffersProxy : public AbstractProxy {
public:
    // The update keys.
    static constexpr const char* onUpdateCoinsList = "_cashOffersList";
    static constexpr const char* onUpdateTicketsList = "_ticketsList";
    static constexpr const char* onUpdatePowerupsList = "_powerupsList";
    static constexpr const char* onUpdateAvailableGenreLocales = "_availableGenreLocales";

    // The device type that offer requests carry: "Android" or "iOS" on a mobile device (not the
    // iOS simulator), "Canvas" elsewhere.
    static std::string getDeviceTypeForOffers();

    // The proxy, made on first use.
    static OffersProxy& instance();
    // Drops the proxy (tests).
    static void resetInstance();

    // The coin packs ("cashList" entries) sorted by local price; null until the first reply.
    const Value& getCoinsList() const { return _cashOffersList; }
    void setCoinsList(Value list);
    // The ticket packs ("liveEventItems" entries) sorted by amount; null until the first reply.
    const Value& getTicketsList() const { return _ticketsList; }
    void setTicketsList(Value list);
    // The power-up packs ("powerupList" entries) in the server's order; null until the first reply.
    const Value& getPowerupsList() const { return _powerupsList; }
    void setPowerupsList(Value list);
    // The playlist locales of the catalogue; none until the catalogue list was processed and
    // after a purge.
    const std::optional<std::vector<std::string>>& getAvailableGenreLocales() const { return _availableGenreLocales; }
    // Set when the catalogue list has been processed.
    void setAvailableGenreLocales(std::optional<std::vector<std::string>> locales);
    // When the offer lists were last asked for, in app-clock milliseconds; minus infinity before.
    double getLastRefreshTime() const { return _lastOffersListsRefreshTime; }
    void setLastRefreshTime(double time) { _lastOffersListsRefreshTime = time; }

    // Forgets the offers (logout): drops every listener, sets the four lists to null through
    // their setters and the last refresh time to minus infinity.
    void purge() override;

protected:
    Value getAttr(const std::string& key) const override;

private:
    Value _cashOffersList;
    Value _ticketsList;
    Value _powerupsList;
    std::optional<std::vector<std::string>> _availableGenreLocales;
    double _lastOffersListsRefreshTime = -std::numeric_limits<double>::infinity();
};

}  // namespace qx
