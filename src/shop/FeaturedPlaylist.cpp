/*
 * Builds a playlist offer from a keyed object, with the type read first because it decides which
 * further keys are required. An offer made from a catalogue playlist is packed into the same kind
 * of object, so both ways pass the same checks. A failed check leaves a usable object whose type
 * tells callers to ignore it.
 */
#include "shop/FeaturedPlaylist.h"

#include "core/log/Logger.h"
#include "server/IPackSaleController.h"
#include "shop/Playlist.h"

namespace qx {

namespace {

constexpr const char* DESERIALIZATION_ERROR = "FeaturedPlaylist deserialization";

// A key that is present but null passes the has() checks and reads as empty text.
std::string featuredPlaylistTextOf(const Value& v) { return v.isNull() ? std::string() : v.toText(); }

}  // namespace

FeaturedPlaylist::FeaturedPlaylist(const Value& object) {
    if (!object.has("type")) {
        invalid("Missing type");
        return;
    }
    _type = featuredPlaylistTextOf(object.get("type"));
    // Ends without a logged error, since such an offer needs no name or id.
    if (_type == TYPE_NOTHING) return;
    if (!object.has("name")) {
        invalid("Missing name");
        return;
    }
    _name = featuredPlaylistTextOf(object.get("name"));
    if (!object.has("id")) {
        invalid("Missing id");
        return;
    }
    _id = featuredPlaylistTextOf(object.get("id"));
    if (object.has("ref")) _ref = featuredPlaylistTextOf(object.get("ref"));
    if (_type == TYPE_SPONSORED) {
        if (!object.has("sponsorImage")) {
            invalid("Missing sponsorImage");
            return;
        }
        _sponsorImage = featuredPlaylistTextOf(object.get("sponsorImage"));
    } else if (_type == TYPE_PURCHASE) {
        if (!object.has("price")) {
            invalid("Missing price");
            return;
        }
        _price = static_cast<std::int32_t>(object.get("price").toInt());
    }
}

void FeaturedPlaylist::invalid(const std::string& detail) {
    Logger::deprecatedError(DESERIALIZATION_ERROR, detail);
    // A "purchase" object with name and id "7" but no price ends as "nothing", still with id "7"
    // and price 0.
    _type = TYPE_NOTHING;
}

FeaturedPlaylistPtr FeaturedPlaylist::createFromPlaylist(const Playlist& playlist, bool toBePurchased, std::int32_t origin) {
    IPackSaleController* sales = IPackSaleController::installed();
    const int price = sales ? sales->getCurrentPlaylistPrice(playlist) : playlist.basePrice();
    // The price goes in for both types, but the constructor reads it only for "purchase", so a
    // free offer keeps 0.
    auto offer = std::make_shared<FeaturedPlaylist>(Value::object({{"id", playlist.getId()},
                                                                   {"name", playlist.getName()},
                                                                   {"type", toBePurchased ? TYPE_PURCHASE : TYPE_FREE},
                                                                   {"price", price}}));
    offer->_origin = origin;
    return offer;
}

}  // namespace qx
