#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Signal.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"

namespace qx {

// The base of every party screen. On each addition to the stage it runs init (the first time
// only), drawBG, setup and then dispatches onAdded; on removal it dispatches onRemoved, then runs
// teardown. Subclasses fill the hooks; only this base calls them.
class MobilePartyScreen : public Sprite, public IDestroyable, public IPageTracking {
public:
    static constexpr std::uint32_t BGCOLOR_WHITE = 0xFFFFFF;
    static constexpr std::uint32_t BGCOLOR_BLUE = 0x0060D1;

    MobilePartyScreen();
    ~MobilePartyScreen() override;
    MobilePartyScreen(const MobilePartyScreen&) = delete;
    MobilePartyScreen& operator=(const MobilePartyScreen&) = delete;

    // Runs teardown, stops following the stage, dispatches onDestroy once and drops the
    // listeners of onAdded and onRemoved. Overrides call the base first.
    void destroy() override;

    // The short class name by default.
    std::string getTrackingName() const override;

    // Whether the screen is on the stage.
    bool isActive() const { return _isActive; }

    Signal<>& onAdded() { return _onAdded; }
    Signal<>& onRemoved() { return _onRemoved; }
    // Dispatched once, by destroy, with the screen.
    Signal<MobilePartyScreen*>& onDestroy() { return _onDestroy; }

protected:
    // The stage colour while the screen is shown.
    virtual std::uint32_t bgColor() const { return BGCOLOR_WHITE; }
    // Once, at the first addition to the stage.
    virtual void init() {}
    // Sets the stage colour to bgColor.
    virtual void drawBG();
    // At every addition to the stage.
    virtual void setup() {}
    // At every removal from the stage, and in destroy.
    virtual void teardown() {}

    bool _initialized = false;

private:
    void onAddedToStage();
    void onRemovedFromStage();

    bool _isActive = false;
    bool _destroyed = false;
    Signal<> _onAdded;
    Signal<> _onRemoved;
    Signal<MobilePartyScreen*> _onDestroy;
    ScopedConnection _addedListener;
    ScopedConnection _removedListener;
};

}  // namespace qx
