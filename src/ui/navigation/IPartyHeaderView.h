#pragma once

#include <cstdint>
#include <string>

#include "platform/Signal.h"
#include "platform/display/DisplayObject.h"

namespace qx {

// The party header bar as the party screen bases drive it; the party hub's PartyHeaderView
// implements it (the screen manager hands out the shared one by name).
class IPartyHeaderView {
public:
    // The bar's height in units of the 640-wide design canvas.
    static constexpr double HEADER_HEIGHT = 100;

    // The four contents, the values of PartyHeaderType (src/party/hub/).
    static constexpr const char* TYPE_INBOX = "PartyHeaderType.INBOX";
    static constexpr const char* TYPE_STATS_COINS = "PartyHeaderType.STATS_COINS";
    static constexpr const char* TYPE_STATS_POWERUPS = "PartyHeaderType.STATS_POWERUPS";
    static constexpr const char* TYPE_TEXT = "PartyHeaderType.TEXT";

    virtual ~IPartyHeaderView() = default;

    // The header art; its owner adds it to its display content and places it.
    virtual DisplayObjectPtr clip() const = 0;
    virtual std::uint32_t bgColor() const = 0;
    virtual void setBgColor(std::uint32_t colour) = 0;
    virtual double bgAlpha() const = 0;
    virtual void setBgAlpha(double alpha) = 0;
    virtual void setBackButtonVisible(bool visible) = 0;
    // Fired by the back button and the back key.
    virtual Signal<>& onBackClicked() = 0;
    virtual void setAutoUpdatePowerups(bool on) = 0;
    // The four contents.
    virtual void showInboxAndTickets() = 0;
    virtual void showStatsCoins() = 0;
    virtual void showStatsWithPowerups() = 0;
    virtual void showText(const std::string& text) = 0;
    // The content shown now; none before the first.
    virtual DisplayObjectPtr currentVisibleObject() const { return nullptr; }
    // Writes a count into the power-up counter.
    virtual void setNumPowerups(int count) { (void)count; }
    // Re-checks the rewarded-video button.
    virtual void updateVideoButtonState() = 0;
    // Releases a bar that a screen built for itself (never the shared one).
    virtual void dispose() = 0;
};

}  // namespace qx
