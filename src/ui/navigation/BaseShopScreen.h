#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/ISpecialEventBlockingScreen.h"

namespace qx {

class ScrollController;
class TextField;

// The frame of every shop tab: the shop header (back button, coin counter), an optional sale
// banner with its 500 ms countdown, the scrolled content and the tab bar. Laid out in design
// units and scaled as a whole by the width scale ratio. Built by init (the first offer list
// a tab receives); the template operations below are what the tabs change.
class BaseShopScreen : public Sprite, public IPageTracking, public ISpecialEventBlockingScreen {
public:
    static constexpr const char* COINS_TAB = "coinsButton";
    static constexpr const char* POWERUP_TAB = "powerUpButton";
    static constexpr const char* PLAYLIST_TAB = "playlistButton";
    static constexpr const char* VIP_TAB = "vipButton";
    static constexpr const char* TICKETS_TAB = "ticketsButton";
    static constexpr double CONTENT_PADDING_TOP = 15;
    static constexpr double CONTENT_PADDDING_TOP_IN_SALE = 30;
    static constexpr TimeMs OFFER_TIMER_MS = 500;
    // The bubbling event of a list's purchase that the banner answers.
    static constexpr const char* PACK_PURCHASED_EVENT = "packPurchased";
    static constexpr std::uint32_t SAFE_AREA_COLOR = 0x20A7FC;
    static constexpr std::uint32_t VIP_SAFE_AREA_COLOR = 0xC21D3A;
    static constexpr const char* HEADER_ART = "shopHeader";
    static constexpr const char* TABS_ART = "shopTabs";
    static constexpr const char* TABLET_TABS_ART = "shopTabs213";
    static constexpr const char* BANNER_ART = "saleShopTopBanner";
    // The tab label keys by tab id.
    static std::string tabLabelKey(const std::string& tabId);

    explicit BaseShopScreen(std::string source, bool canShowSale = false);
    ~BaseShopScreen() override;

    // Builds or rebuilds the whole screen.
    virtual void init();
    // The id of this screen's own tab; "" in the base.
    virtual std::string getTabName() const { return ""; }
    // The short class name.
    std::string getTrackingName() const override;
    // Height in stage pixels of the scrolled area.
    virtual double containerViewPortHeight() const;
    // Rebuilds the scroller over content.
    virtual void resetScroller();
    // Stores the scroller's vertical position for the next resetScroller.
    void rememberVerticalScrollPosition();
    // Header height plus the banner's, less the banner's 25-unit overlap.
    virtual double getHeaderHeight() const;
    // The bottom safe-area strip, or none.
    const std::shared_ptr<Shape>& iphoneXBottomPadding() const { return _iphoneXBottomPadding; }

    const std::string& source() const { return _source; }
    bool isTabOnSale() const { return _isTabOnSale; }
    bool canShowSale() const { return _canShowSale; }
    const MovieClipPtr& header() const { return _header; }
    const MovieClipPtr& tabs() const { return _tabs; }
    const MovieClipPtr& topBannerSale() const { return _topBannerSale; }
    const DisplayObjectContainerPtr& content() const { return _content; }
    const std::shared_ptr<ScrollController>& scroller() const { return _scroller; }
    bool offerTimerRunning() const { return _offerTimer.active(); }
    bool flashingAnimationAllowed() const { return _flashingAnimationAllowed; }

protected:
    virtual void onAddedToStage();
    virtual void onRemoved();
    // Once per screen, when content has children: a white cover fading out in 0.3 s.
    void fadeInContent();
    virtual void createHeader();
    // The purchases left that the banner shows; 0 in the base.
    virtual int getSalePurchaseCount() const { return 0; }
    // Makes the header's coin counter a button to the coins tab and registers its count with
    // the coin balance; run again after the header changes frame, which brings other children.
    void setupHeaderCoins();
    // Places a second counter in the header beside the coin counter.
    void addAdditionalHeader(const DisplayObjectPtr& addedHeader);
    virtual void onAddHeader();
    virtual void onRemoveHeader();
    virtual void onBack();
    void initTabs();
    // Fills content; empty in the base.
    virtual void createContent() {}
    const std::shared_ptr<Shape>& iphoneXTopPadding() const { return _iphoneXTopPadding; }
    // Opens the tab of that id with this screen's source.
    void openTab(const std::string& tabId);

    MovieClipPtr _header;
    DisplayObjectContainerPtr _content;
    std::shared_ptr<ScrollController> _scroller;
    MovieClipPtr _tabs;
    bool _contentHasBeenFadedIn = false;
    bool _isTabOnSale = false;
    std::string _source;
    // Ends with the screen.
    Lifetime _life;

private:
    void createSaleOffer();
    void destroySaleOffer();
    void renderTopBannerSale();
    void setupPanel(const MovieClipPtr& panel, const char* expiresKey);
    void updateOfferTimer(bool tick);
    void onPackPurchased();
    void writeBuys();
    void addSafeAreaStrips();

    DisplayObjectContainerPtr _contentContainer;
    bool _hasAnySale = false;
    bool _canShowSale = false;
    Timer _offerTimer;
    int _offerTicks = 0;
    bool _blockedOnce = false;
    MovieClipPtr _topBannerSale;
    double _lastScrollPosition = 0;
    bool _flashingAnimationAllowed = true;
    std::shared_ptr<Shape> _iphoneXTopPadding;
    std::shared_ptr<Shape> _iphoneXBottomPadding;
    std::shared_ptr<TextField> _headerCash;
    ScopedConnection _saleStatus;
    Lifetime _headerLife;
    Lifetime _tabsLife;
    Lifetime _bannerLife;
    NativeApplicationBackButtonUtil::Callback _backCallback;
};

}  // namespace qx
