#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/display/MovieClip.h"
#include "tracking/IPageTracking.h"
#include "ui/IPartyBadgeView.h"
#include "ui/navigation/IFinishedView.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx {

// Thanks the player for the thank-you ticket crate: the crate's intro, then the panel; OK sends
// the "thankYou" badge to the corner, flies nine tickets into the header and counts the balance
// up from the one before the purchase. finished completes once the popup is gone, however it
// was closed.
class ThankYouBadgeTicketsPopup : public OneButtonPopup, public IPageTracking, public IFinishedView {
public:
    static constexpr const char* TRACKING_NAME = "thank you tickets pack";
    static constexpr double INTRO_FPS = 60;
    // The intro frame at which the panel starts sliding in.
    static constexpr double PANEL_FRAME = 316;
    static constexpr double BADGE_SECONDS = 0.5;
    static constexpr double ICON_DELAY = 0.1;
    static constexpr double ICON_SECONDS = 0.3;
    // The base button behaviour runs this long after the tap.
    static constexpr double CLOSE_DELAY = 1.3;

    ThankYouBadgeTicketsPopup(int startingTickets, int boughtTickets);
    ~ThankYouBadgeTicketsPopup() override;

    FuturePtr finished() override { return _finished; }
    std::string getTrackingName() const override;

    // What the popup shows while it runs (tests and pictures).
    const MovieClipPtr& introAnimation() const { return _introAnimation; }
    const std::vector<DisplayObjectPtr>& icons() const { return _icons; }
    const std::shared_ptr<DisplayObjectContainer>& badge() const { return _badge; }
    const std::shared_ptr<IPopupHeader>& header() const { return _header; }

protected:
    // The look of one flying icon.
    struct IconProps {
        double x = 0;
        double y = 0;
        double scale = 1;
        double rotation = 0;
    };

    ThankYouBadgeTicketsPopup(int starting, int bought, const char* trackingName);

    virtual std::string getBodyText(int numItems) const;
    virtual std::string getGraphicName() const;
    virtual MovieClipPtr getIntroAnimation() const;
    virtual void addThankYouHeader();
    virtual DisplayObjectPtr createIcon(const IconProps& props) const;

    void configurePopup() override;
    void onButtonClick() override;
    void animateViewIn(std::function<void()> callback = nullptr) override;

    int _startingTickets;
    int _boughtItems;

private:
    void showBadge(const Point& centre, double width);
    void flyIcons(const Point& centre);

    std::shared_ptr<TriggerFuture> _finished;
    MovieClipPtr _introAnimation;
    std::shared_ptr<DisplayObjectContainer> _badge;
    std::unique_ptr<IPartyBadgeView> _badgeView;
    std::vector<DisplayObjectPtr> _icons;
    bool _pressed = false;
};

}  // namespace qx
