#pragma once

#include <cstdint>
#include <memory>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

// The tutorial's full-screen tip about the shop, over the home screen: its text and a continue
// text that acts as a button. Any tap on it ends it; on a tablet the screen beside and below the
// art is covered.
class FTUEShopTip : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "ftueTips_shopOverlayTooltip";
    static constexpr std::uint32_t FILL_COLOR = 0x20A7FC;
    static constexpr double FILL_ALPHA = 0.9;

    FTUEShopTip();
    ~FTUEShopTip() override;
    FTUEShopTip(const FTUEShopTip&) = delete;
    FTUEShopTip& operator=(const FTUEShopTip&) = delete;

    // Dispatched on every tap on the tip or on its continue button.
    Signal<> complete;
    // Stops listening for taps and leaves its parent.
    void destroy();

    const MovieClipPtr& art() const { return _art; }

private:
    void addStrip(double x, double y, double width, double height);

    MovieClipPtr _art;
    ScopedConnection _tap;
    ScopedConnection _continueTap;
    Lifetime _life;
};

}  // namespace qx
