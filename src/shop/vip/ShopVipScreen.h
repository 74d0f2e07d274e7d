#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "shop/vip/VipData.h"
#include "ui/IDestroyable.h"
#include "ui/navigation/BaseShopScreen.h"

namespace qx {

class VipList;

// The VIP tab of the shop. Its form is fixed at construction: not VIP (the shop header, the
// illustration, the benefits, the purchase section), VIP without an active subscription (the
// time-left header, the purchase section, the benefits) or subscriber (the renewal header with
// the manage button, the benefits). Every appearance and orientation change lays it out again;
// the tab bar may be hidden for the first appearance only.
class ShopVipScreen : public BaseShopScreen, public IDestroyable {
public:
    static constexpr const char* SUBSCRIBER_HEADER_ART = "YouAreVipTopSection";
    static constexpr double NON_SUBSCRIBER_HEADER_HEIGHT = 320;
    static constexpr double SUBSCRIBER_HEADER_HEIGHT = 380;
    static constexpr double VIP_HEADER_HEIGHT = 100;
    static constexpr std::uint32_t TABLET_HEADER_COLOR = 0xEC3A4E;

    ShopVipScreen(std::string source, bool disableTabs = false);
    ~ShopVipScreen() override;

    std::string getTabName() const override { return VIP_TAB; }
    std::string getTrackingName() const override { return "shop vip"; }
    double getHeaderHeight() const override;
    double containerViewPortHeight() const override;
    void resetScroller() override;
    void destroy() override {}

    // Opens the subscription's store page: only http and https addresses, others are refused
    // with a warning. Whether it was opened.
    static bool openStoreUrl(const std::string& url);
    // The renewal line's date values {dd, mm, yyyy} of a moment (epoch seconds) in the device's
    // zone, without padding.
    static Value renewalDate(double epochSeconds);

    bool isVip() const { return _isVip; }
    bool tabsDisabled() const { return _tabsDisabled; }
    double headerOffset() const { return _headerOffset; }
    const std::shared_ptr<VipList>& list() const { return _list; }

protected:
    void onAddedToStage() override;
    void onRemoved() override;
    void createHeader() override;
    void createContent() override;

private:
    void createVipHeader(const MovieClipPtr& header, double height);
    void fillSubscriberHeader(const MovieClipPtr& header);

    VipDataPtr _vip;
    bool _isVip = false;
    bool _isSubscriber = false;
    bool _tabsDisabled = false;
    bool _tabsHidden = false;
    double _headerOffset = 0;
    std::shared_ptr<VipList> _list;
    std::shared_ptr<Shape> _tabletBand;
    ScopedConnection _orientation;
    Lifetime _vipHeaderLife;
};

}  // namespace qx
