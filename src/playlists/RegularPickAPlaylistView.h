#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"
#include "playlists/IPickAPlaylistView.h"

namespace qx {

class TextField;

// The regular pick screen's drawing for one build: the header with title, back button and
// coins, the fourth slot with the divider under it, the footer, and the promotion banner that
// slides in over the top of the content.
class RegularPickAPlaylistView final : public IPickAPlaylistView {
public:
    static constexpr const char* HEADER_LINKAGE = "pickAPlaylist_Header";
    static constexpr const char* DIVIDER_LINKAGE = "pickAPlaylist_Divider";
    static constexpr double ITEM_MARGIN_BOTTOM = 30;
    static constexpr double DIVIDER_GAP = 20;
    static constexpr double BELOW_DIVIDER = ITEM_MARGIN_BOTTOM - DIVIDER_GAP;
    static constexpr double TITLE_X_WITHOUT_BACK = 30;
    static constexpr double TITLE_COINS_GAP = 24;
    // How far the title's letters keep from the back arrow, as a share of their style's size.
    static constexpr double TITLE_BACK_SHARE = 0.5;
    static constexpr double EARLY_MORE_BUTTON_GAP = 20;
    static constexpr double VIP_ICON_OFFSET = 10;
    static constexpr double BANNER_DELAY = 2;
    static constexpr double BANNER_SLIDE = 0.5;
    static constexpr const char* SHOP_REFERENCE = "pick a playlist";
    static constexpr const char* VIP_PICK = "vip-pick";

    explicit RegularPickAPlaylistView(DisplayObjectContainerPtr content);
    ~RegularPickAPlaylistView() override;

    void createHeader(bool showBackButton, Action onBackClick) override;
    double createFeatureContent(FourthSlotButton::ClickCallback clickCallback, bool forcePurchasePlaylist = false) override;
    const MovieClipPtr& header() const override { return _header; }
    double headerHeight() const override;
    void fitTitle(double left, double right) override;
    PickPlaylistFooterPtr createFooter(Action clickCallback) override;
    void checkToasts(double maskHeight) override;
    bool hasPowerUpButton() const override { return true; }
    Signal<>& remove4thSlot() override { return _remove4thSlot; }
    void destroy() override {}

    const FourthSlotButtonPtr& fourthSlot() const { return _freeGenreButton; }
    const MovieClipPtr& divider() const { return _divider; }
    const PickPlaylistFooterPtr& footer() const { return _footer; }
    const std::shared_ptr<Sprite>& toastBanner() const { return _toastBanner; }
    // The banner's promotion name, "[object <class>]".
    static std::string bannerPromoName(const std::string& className) { return "[object " + className + "]"; }

private:
    void setupVipLine(PickPlaylistFooter& footer);
    // The title at the art's height, fitted anew to its box.
    void writeTitle(const std::shared_ptr<TextField>& title) const;

    DisplayObjectContainerPtr _content;
    MovieClipPtr _header;
    // The title's text and its box's place and height in the art, before a fit moved them.
    std::string _titleText;
    double _titleY = 0;
    double _titleHeight = 0;
    MovieClipPtr _divider;
    FourthSlotButtonPtr _freeGenreButton;
    std::shared_ptr<Sprite> _toastBanner;
    PickPlaylistFooterPtr _footer;
    Signal<> _remove4thSlot;
    ScopedConnection _slotRemoval;
    Lifetime _lifetime;
};

}  // namespace qx
