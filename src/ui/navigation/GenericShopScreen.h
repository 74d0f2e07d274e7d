#pragma once

#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/ISpecialEventBlockingScreen.h"

namespace qx {

class TextField;

// The base of the shop screens: a GenericScreen whose header is the shop header, with the back
// button, a title (none when the subclass gives none), the coin counter (bound to the balance
// while on the stage; a tap opens the coin shop from the screen's source) and the power-up counter; the search field and the region
// flag start hidden. The header's look is "coinsShop" (coins only) or "powerUpShop" (coins and
// power-ups). Arrival events wait while a shop screen is current.
class GenericShopScreen : public GenericScreen, public ISpecialEventBlockingScreen {
public:
    static constexpr const char* HEADER_LINKAGE = "header_ShopHeader";
    static constexpr const char* COINS_FRAME = "coinsShop";
    static constexpr const char* POWER_UPS_FRAME = "powerUpShop";

    explicit GenericShopScreen(std::string source);
    ~GenericShopScreen() override;

    // The tracking name of the place that opened the screen.
    const std::string& source() const { return _source; }
    // The header's look: COINS_FRAME or POWER_UPS_FRAME.
    const std::string& headerFrame() const { return _headerFrame; }
    // The header's parts, null before the header exists.
    std::shared_ptr<MovieClip> coinCounter() const;
    std::shared_ptr<MovieClip> powerUpCounter() const;
    std::shared_ptr<TextField> titleField() const;
    // The header's width when it was last made, for subclasses that centre it again.
    double headerWidth() const { return _headerWidth; }

protected:
    void makeHeader() override;
    // Shows the look; the power-up count is bound only in POWER_UPS_FRAME.
    void setHeaderFrame(const std::string& frame);
    // Whether a coin field is bound to the balance.
    bool coinFieldBound() const { return _boundCoins != nullptr; }
    // The coin field bound to the balance, or unbound.
    void bindCoinField(bool bound);

private:
    void bindPowerUpField(bool bound);

    std::string _source;
    std::string _headerFrame = COINS_FRAME;
    double _headerWidth = 0;
    // The counters' fields while bound to the balances.
    std::shared_ptr<TextField> _boundCoins;
    std::shared_ptr<TextField> _boundPowerUps;
    Lifetime _headerLife;
};

}  // namespace qx
