#pragma once

#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace qx {

// The block under the pick list: the pick position (shuffle, free power-ups or power-up sale
// button), the more-playlists button and the line that sells the VIP pass. The VIP line keeps
// its place in the parent's coordinates wherever the footer is moved (moveToX).
class PickPlaylistFooter : public Sprite {
public:
    static constexpr double PICK_BUTTON_Y = 84;
    static constexpr double MORE_BUTTON_Y = 195;
    static constexpr double VIP_ICON_X = 461;
    static constexpr double VIP_ICON_WIDTH = 41;
    static constexpr double VIP_ICON_HEIGHT = 63;
    static constexpr double VIP_TEXT_X = 126;
    static constexpr double VIP_TEXT_Y = 11;
    static constexpr const char* SHUFFLE_PHONE = "pickAPlaylist_ShuffleButtonPhone";
    static constexpr const char* SHUFFLE_TABLET = "pickAPlaylist_ShuffleButtonTablet";
    static constexpr const char* FREE_PHONE = "pickAPlaylist_FreePowerUpsButtonPhone";
    static constexpr const char* FREE_TABLET = "pickAPlaylist_FreePowerUpsButtonTablet";
    static constexpr const char* SALE = "pickAPlaylist_PowerUpSaleButton";
    static constexpr const char* MORE_PHONE = "pickAPlaylist_MorePlaylistsButtonPhone";
    static constexpr const char* MORE_TABLET = "pickAPlaylist_MorePlaylistsButtonTablet";
    static constexpr const char* VIP_ICON = "pickAPlaylist_VipPassAnimation";
    static constexpr const char* VIP_TEXT = "pickAPlaylist_VipPassText";

    PickPlaylistFooter();

    // The shuffle button, made once, at y 84 and visible.
    void showDefaultButton();
    // Hides the shuffle button and adds a new free power-ups button labelled "GET_FREE_POWERUPS".
    void showOfferButton();
    // Hides the shuffle button and adds a new sale button labelled "GET_MORE_POWER_UPS_BTN".
    void showSaleButton();
    // Sets x and keeps the VIP line at 126 and 461 of the parent.
    void moveToX(double x);

    const MovieClipPtr& pickGenreButton() const { return _pickGenreButton; }
    void setPickGenreButton(MovieClipPtr button) { _pickGenreButton = std::move(button); }
    const MovieClipPtr& pickGenreButtonFree() const { return _pickGenreButtonFree; }
    const MovieClipPtr& pickGenreButtonSale() const { return _pickGenreButtonSale; }
    const MovieClipPtr& moreGenreButton() const { return _moreGenreButton; }
    const MovieClipPtr& vipIcon() const { return _vipIcon; }
    const std::shared_ptr<TextField>& vipTextfield() const { return _vipTextfield; }

private:
    static MovieClipPtr make(const char* phone, const char* tablet);
    void label(const MovieClipPtr& button, const std::string& key);

    MovieClipPtr _pickGenreButton;
    MovieClipPtr _pickGenreButtonFree;
    MovieClipPtr _pickGenreButtonSale;
    MovieClipPtr _moreGenreButton;
    MovieClipPtr _vipIcon;
    std::shared_ptr<TextField> _vipTextfield;
};

using PickPlaylistFooterPtr = std::shared_ptr<PickPlaylistFooter>;

}  // namespace qx
