#pragma once

#include <functional>
#include <memory>

#include "quiz/Genre.h"
#include "shop/Playlist.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// Asks the player to confirm a coin purchase of a playlist, with the price and, below the base
// price, the regular price and the saving. "BUY_IT" runs onSuccess once the popup is gone; every
// other close (the no button, the overlay, the back key) runs onFail. Shows the coin balance.
class BuyPlaylistConfirmationPopup final : public TwoButtonPopup {
public:
    static constexpr const char* LINKAGE = "shop_PopUpBuyPlaylist";
    static constexpr const char* SALE_FRAME = "salePlaylist";
    static constexpr std::uint32_t SALE_PRICE_GREY = 0x898989;
    // The yes button's rim on sale: the sale colour at this share of its brightness.
    static constexpr double RIM_SHADE = 0.75;

    BuyPlaylistConfirmationPopup(std::shared_ptr<Genre> genre, std::function<void()> onSuccess, std::function<void()> onFail);
    ~BuyPlaylistConfirmationPopup() override;

    int currentPrice() const { return _currentPrice; }
    int percentDiscount() const { return _percentDiscount; }

protected:
    MovieClipPtr getView() override;
    void configurePopup() override;
    void setTextFieldsAndResize() override;

private:
    std::shared_ptr<Genre> _genre;
    PlaylistPtr _playlist;
    int _currentPrice = 0;
    int _percentDiscount = 0;
};

}  // namespace qx
