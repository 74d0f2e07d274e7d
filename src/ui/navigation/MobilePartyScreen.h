#pragma once

#include <cstdint>
#include <string>

#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"

namespace qx {

// The base of every party screen: init builds the content at the first arrival on the display;
// every arrival then draws the background, runs setup and fires onAdded; every removal fires
// onRemoved and runs teardown; destroy runs teardown once more and fires onDestroy.
class MobilePartyScreen : public Sprite, public virtual IPageTracking, public IDestroyable {
public:
    static constexpr std::uint32_t BGCOLOR_WHITE = 0xFFFFFF;
    static constexpr std::uint32_t BGCOLOR_BLUE = 0x0060D1;

    MobilePartyScreen();
    ~MobilePartyScreen() override;

    // Fired once, with the screen, by destroy.
    Signal<DisplayObjectPtr>& onDestroy() { return _onDestroy; }
    // Fired at the end of every addition to the display.
    Signal<>& onAdded() { return _onAdded; }
    // Fired at the start of every removal from the display.
    Signal<>& onRemoved() { return _onRemoved; }

    // Whether the screen is on the display (late results check it before acting).
    virtual bool isActive() const;
    // The display's background colour while the screen is shown.
    virtual std::uint32_t bgColor() const { return BGCOLOR_WHITE; }
    void destroy() override;
    // The class's short name unless a screen names its page.
    std::string getTrackingName() const override;

protected:
    // Gives the display the screen's background colour.
    virtual void drawBG();
    // Builds the content, once.
    virtual void init() {}
    // Attaches listeners and refreshes the content, at every showing.
    virtual void setup() {}
    // Detaches what setup attached; safe to run twice in a row.
    virtual void teardown() {}
    virtual void added();
    virtual void removed();

    bool _initialized = false;

private:
    Signal<DisplayObjectPtr> _onDestroy;
    Signal<> _onAdded;
    Signal<> _onRemoved;
    Lifetime _subscriptions;
    bool _destroyed = false;
};

}  // namespace qx
