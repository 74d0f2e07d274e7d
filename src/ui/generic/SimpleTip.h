#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

// A tinted band across the screen with a tooltip clip and up to two translated lines; a tap on
// it removes it.
class SimpleTip : public MovieClip {
public:
    // topTip and heightTip in stage pixels; a line without a key stays empty.
    SimpleTip(double topTip, double heightTip, std::optional<std::string> txt1Key, const Value& txt1Values,
              std::optional<std::string> txt2Key, const Value& txt2Values, double offsetY = 0,
              std::uint32_t overlayColor = 0x20A7FC);

    // Stops the tooltip clip.
    void destroy();

    const std::shared_ptr<Sprite>& band() const { return _shape; }
    const MovieClipPtr& tip() const { return _tip; }

private:
    void onTap();

    std::shared_ptr<Sprite> _shape = std::make_shared<Sprite>();
    MovieClipPtr _tip;
    ScopedConnection _tap;
    Lifetime _life;
};

}  // namespace qx
