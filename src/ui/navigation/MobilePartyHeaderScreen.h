#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/IPartyHeaderView.h"
#include "ui/navigation/MobilePartyScreen.h"

namespace qx {

// A party screen with the party header bar at its top (the shared bar, or one of its own) and
// a loading wheel below it. Subclasses configure the bar through the read-only hooks and call
// setupHeader from setup, then add the bar's clip to their content.
class MobilePartyHeaderScreen : public MobilePartyScreen {
public:
    ~MobilePartyHeaderScreen() override;

    // Asks the configured bar to re-check its rewarded-video button.
    virtual void updateVideoButtonState();
    // Fired by the bar's back button or the back key, at most once per setupHeader.
    virtual Signal<>& onBackClicked() { return _backSignal; }
    virtual bool hasBackButton() const { return true; }
    virtual std::uint32_t headerColor() const { return _headerColor; }
    // Stores the colour and recolours a configured bar at once.
    virtual void setHeaderColor(std::uint32_t colour);
    // One of PartyHeaderType's four values; any other leaves the bar's content as it is.
    virtual std::string headerType() const { return IPartyHeaderView::TYPE_STATS_COINS; }
    virtual std::string headerText() const { return "< header text >"; }
    virtual bool autoUpdatePowerups() const { return true; }
    virtual double headerAlpha() const { return 1; }
    void destroy() override;
    // A fresh wheel below the bar (placed again on every call).
    virtual void showLoadingWheel();
    virtual void removeLoadingWheel();

    // The bar that setupHeader configured last; null before.
    const std::shared_ptr<DisplayObject>& headerObject() const { return _headerObject; }
    IPartyHeaderView* headerView() const { return _headerView; }
    // The wheel shown now, or null.
    const MovieClipPtr& loadingWheel() const { return _loadingWheel; }

protected:
    // Configures the shared bar, or a bar of the screen's own, and returns it.
    virtual IPartyHeaderView* setupHeader(bool owned = false);
    // Makes the bar's next back click, and only the next, fire onBackClicked.
    virtual void addBackButtonSignal();
    // Withdraws the forwarding of addBackButtonSignal.
    virtual void resetHeader();
    // The wheel's vertical position: the middle of the area below the bar.
    virtual double loadingWheelYPosition() const;

    MovieClipPtr _loadingWheel;

private:
    std::shared_ptr<DisplayObject> _headerObject;
    IPartyHeaderView* _headerView = nullptr;
    std::shared_ptr<DisplayObject> _ownedHeader;
    std::uint32_t _headerColor = 0x0060D1;
    Signal<> _backSignal;
    ScopedConnection _backForwarding;
    ScopedConnection _resetOnRemoved;
};

}  // namespace qx
