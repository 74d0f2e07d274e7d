#pragma once

#include <string>

#include "platform/Loop.h"

namespace qx {

class DisplayObjectContainer;

// The sale countdown of the sale views, and the word of their savings badges.
class PackSaleUtil {
public:
    PackSaleUtil() = delete;

    // How often, in ms, a sale view rewrites its countdown.
    static constexpr TimeMs REFRESH_RATE = 500;
    static constexpr const char* DEFAULT_KEY = "IAP_SALE_HMS_DESC";

    // The time left until the sale's end by the device clock, as the key's text with {hours}
    // (not wrapped at 24), {mins} and {sec}, each of at least two digits; 00 after the end.
    static std::string getTimestampExpirationText(const std::string& defaultKey = DEFAULT_KEY);
    // Writes the badge's word beside its percentage (its child "off" or "offText", drawn in
    // English) in the player's language ("OFF_DISCOUNT"), fitted to it; a badge without the
    // word is left alone.
    static void writeOffWord(const DisplayObjectContainer& badge);
    // The same for a shop popup's row, once laid out: a longer word at its size, on two lines
    // in the row's grown disc ("savingsBackground", centred on its origin).
    static void writeRowOffWord(const DisplayObjectContainer& row);
    // The same for a badge centred on its origin (a sale announcement's): its texts kept inside
    // the radius (its ring's), its drawings grown about the origin as far as a longer word needs.
    static void writeCentredOffWord(const DisplayObjectContainer& badge, double radius);
};

}  // namespace qx
