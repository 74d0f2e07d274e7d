#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "ui/IDestroyable.h"
#include "ui/popups/IPartyPopup.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// The base of the party popups: at the first arrival on the display it draws and runs init;
// every arrival then fires onAdded and runs setup; every removal fires onRemoved and runs
// teardown; destroy fires onDestroy (and runs no teardown).
class MobilePartyPopup : public BasePopup, public IDestroyable, public IPartyPopup {
public:
    explicit MobilePartyPopup(std::optional<std::string> trackingName = std::nullopt);
    ~MobilePartyPopup() override;

    // Fired once, with the popup, by destroy.
    Signal<DisplayObjectPtr>& onDestroy() final { return _onDestroy; }
    // Fired after the first-time build of every addition to the display, before setup.
    Signal<>& onAdded() { return _onAdded; }
    // Fired at the start of every removal from the display.
    Signal<>& onRemoved() { return _onRemoved; }

    // Not used by the base itself.
    virtual std::uint32_t bgColor() const { return 0xFFFFFF; }
    // Whether the popup is on the display.
    virtual bool isActive() const;
    void destroy() override;

protected:
    // The removal step itself; an override calls this one.
    virtual void removeHandler();
    virtual void drawBG() {}
    virtual void init() {}
    virtual void setup() {}
    virtual void teardown() {}

private:
    void onAddedToDisplay();

    bool _initialized = false;
    bool _destroyed = false;
    Signal<DisplayObjectPtr> _onDestroy;
    Signal<> _onAdded;
    Signal<> _onRemoved;
    Lifetime _subscriptions;
};

}  // namespace qx
