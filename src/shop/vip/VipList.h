#pragma once

#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "ui/generic/SafeEventDispatcher.h"

namespace qx {

class Event;

// The scrolled content of the VIP tab, by the player's state at construction: for a subscriber
// the benefits only; for a VIP without a subscription the purchase section above the benefits on
// a white background; otherwise the illustration, the benefits and the purchase section over
// their end; on a turned tablet the not-VIP content stands in two columns, the picture above the
// purchase section beside the benefits. Built on its arrival on the display; its listeners end
// when it leaves.
class VipList : public SafeEventDispatcher {
public:
    static constexpr double PADDING = 15;
    // The picture's scale on screens as short as 16:9 or shorter, and the least it takes to
    // make room for longer benefits.
    static constexpr double SHORT_SCREEN_ILLUSTRATION = 0.55;
    // The least scale the picture takes to leave the buy button and its terms whole in the
    // list's window.
    static constexpr double LEAST_ILLUSTRATION = 0.28;
    // The least room between two benefits' rows (art units) where they come closer together to
    // leave the buy button and its terms whole.
    static constexpr double LEAST_ROW_GAP = 16;
    static constexpr const char* ILLUSTRATION_ART = "shop_VipBecomingOne";
    static constexpr const char* BENEFITS_ART = "ShopVipFooter";
    static constexpr const char* PURCHASE_ART = "VIPbuttonSection";
    // The page name of the purchases made here.
    static constexpr const char* PAGE_NAME = "shop VIP screen";
    // The tracking name of the screen whose purchases end in a full refresh and a way back.
    static constexpr const char* DAILY_BONUS_PAGE = "daily bonus";
    static constexpr const char* SHOP_TIP_STATE = "FTUEStateHomeScreenShopTip";
    // The benefit lines, in order.
    static constexpr const char* BENEFIT_KEYS[] = {"VIP_PERK_ENTIRE_PLAYLISTS_CATALOG", "VIP_PERK_NO_ADS",
                                                   "VIP_PERK_UP_TO_300_GAMES", "VIP_PERK_XP_NOTE",
                                                   "VIP_PERK_EXCLUSIVE_PARTIES", "VIP_PERK_LONGER_CLIPS_BETTER_QUALITY"};

    VipList(std::string source, double width, double offsetY = 0);
    ~VipList() override;

    // The height of the window the list shows in, in list units: the picture gives up height
    // (now, or when the list is built) so that the buy button shows whole in it.
    void fitToWindow(double height);

    // Widens the white background of the VIP-without-subscription content to the stage.
    void redrawBgShape();

    bool isVip() const { return _isVip; }
    bool isSubscriber() const { return _isSubscriber; }
    bool trialAvailable() const { return _trialAvailable; }
    const MovieClipPtr& illustration() const { return _illustration; }
    const MovieClipPtr& benefits() const { return _benefits; }
    const MovieClipPtr& purchaseSection() const { return _purchaseSection; }
    const std::shared_ptr<Shape>& background() const { return _background; }

    // The purchase button's tap.
    void onUpgradeMonthlyNow(Event* event = nullptr);

private:
    void build();
    // The not-VIP content of a turned tablet: the picture over the purchase section in the
    // stage's left half, the benefits in its right half.
    void runIllustrationEdgeToEdge();
    void buildSideBySide();
    // The benefits at y, width wide and centred on centreX (list units).
    void buildBenefits(double y, double width, double centreX);
    // Makes the picture smaller by the height that the last benefit's further lines take.
    void fitIllustrationToBenefits();
    // Makes the picture smaller by as much as the buy button or its terms reach below the
    // window; where the picture's least is not enough, the purchase section rises too, and then
    // the benefits' rows come closer together.
    void fitIllustrationToWindow();
    // Brings the benefits' rows up to by closer together (list units), each keeping
    // LEAST_ROW_GAP below the one above it; the height they gave up.
    double closeUpBenefits(double by);
    // Makes the picture up to by shorter, never below leastShare of its art's height: its band
    // keeps its width, the drawing on it shrinks about its middle; the height it gave up.
    double shrinkIllustration(double by, double leastShare);
    void buildPurchaseSection(double y);
    // The bottom of the benefits' background in list units.
    double benefitsBottom() const;
    // The bottom of the last benefit's text or icon in list units.
    double lastBenefitBottom() const;

    std::string _source;
    double _width;
    double _offsetY;
    double _viewHeight = 0;
    bool _isVip = false;
    bool _isSubscriber = false;
    bool _trialAvailable = false;
    bool _iosOrTrial = false;
    bool _built = false;
    bool _sideBySide = false;
    // The picture's centre across the list.
    double _illustrationCentre = 0;
    MovieClipPtr _illustration;
    MovieClipPtr _benefits;
    MovieClipPtr _purchaseSection;
    std::shared_ptr<Shape> _background;
    std::shared_ptr<Shape> _strip;
    Lifetime _life;
};

}  // namespace qx
