/*
 * Reads the details reply into plain fields, then asks the music shop whether the playlist's race
 * is running.
 */
#include "shop/vip/PlaylistInfo.h"

#include "shop/MusicShopController.h"

namespace qx {

namespace {

// A whole number of coins; 0 when missing or not a number.
int coinsOf(const Value& value) { return static_cast<int>(value.toNumber(0)); }

}  // namespace

PlaylistInfo::PlaylistInfo(const Value& details)
    : id(details.get("genreId").toText()),
      name(details.get("genreName").toText()),
      dynamicPicUrl(details.get("dynamicPicUrl").toText()),
      picUrl(details.get("picUrl").toText()) {
    // A price of 0 or none keeps the default of 399.
    if (const int price = coinsOf(details.get("price")); price != 0) regularPrice = price;
    const int discounted = coinsOf(details.get("discountedPrice"));
    // Needs regularPrice settled first: a price of 499 without a discounted one gives 399, and
    // with neither given 299.
    priceAfterDiscount = discounted != 0 ? discounted : regularPrice - DEFAULT_DISCOUNT;
    if (details.has("albumPics")) albumPics = details.get("albumPics");
    const auto playlist = MusicShopController::instance().getPlaylistByIdIncludeHidden(id);
    hasMasteryRace = playlist && playlist->raceInProgress();
    genre = Genre::createFromObject(details);
}

}  // namespace qx
