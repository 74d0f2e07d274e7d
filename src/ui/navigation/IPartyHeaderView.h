#pragma once

#include <cstdint>
#include <string>

#include "platform/Signal.h"
#include "platform/display/MovieClip.h"

namespace qx {

// The party header bar as the party screen bases use it; the party hub's header view implements
// it and the screen manager hands out the one shared instance.
class IPartyHeaderView {
public:
    // The bar's height in design units.
    static constexpr double HEADER_HEIGHT = 100;

    // The header contents.
    static constexpr const char* TYPE_INBOX = "PartyHeaderType.INBOX";
    static constexpr const char* TYPE_STATS_POWERUPS = "PartyHeaderType.STATS_POWERUPS";
    static constexpr const char* TYPE_STATS_COINS = "PartyHeaderType.STATS_COINS";
    static constexpr const char* TYPE_TEXT = "PartyHeaderType.TEXT";

    virtual ~IPartyHeaderView() = default;

    // The bar's clip, which a screen adds and places; its first child is the background and its
    // backButton child the back button.
    virtual const MovieClipPtr& clip() const = 0;
    // Repaints the background.
    virtual void setBgColor(std::uint32_t colour) = 0;
    virtual std::uint32_t bgColor() const = 0;
    // Shows the content of that header type (one of the TYPE_ texts); the text form shows text.
    virtual void setHeaderType(const std::string& type, const std::string& text = {}) = 0;
    // Shows a title (fitted, faded in) in place of the counters.
    virtual void showText(const std::string& text) = 0;
    // Writes the count into the power-up counter.
    virtual void setNumPowerups(int count) = 0;
    // Whether the power-up counter follows the player's balance.
    virtual void setAutoUpdatePowerups(bool on) = 0;
    // Shows or hides the back button.
    virtual void setBackButtonVisible(bool visible) = 0;
    // Dispatched when the back button is pressed.
    virtual Signal<>& onBackClicked() = 0;
};

}  // namespace qx
