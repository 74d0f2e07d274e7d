#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/Rectangle.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"

namespace qx {

// The full-screen tip that invites a player to a first party: "TIP_LETS_PARTY" with the party's
// name over the screen, the rest of the stage filled in the app's blue. It has no controls and takes no touches, so what lies under it (the
// party button) still does; its host removes it. Built by name with the party's name.
class PartyTipFirstTime : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "ftueTips_PartyTip1";
    static constexpr std::uint32_t FILL_COLOR = 0x20A7FC;
    static constexpr double FILL_ALPHA = 0.95;
    // The fill's fade-in, seconds.
    static constexpr double FILL_FADE_TIME = 1;

    explicit PartyTipFirstTime(const std::string& partyName = {});
    ~PartyTipFirstTime() override;

    const MovieClipPtr& art() const { return _art; }

private:
    // Fills the stage around the art, wherever the tip stands on it (again when that moved).
    void drawFill();
    // Makes the invitation's ground as high as its lines and its margin.
    void fitGround(const TextField& text);

    static constexpr std::uint32_t GROUND_COLOR = 0x20A7FC;
    static constexpr double GROUND_CORNER = 32;

    MovieClipPtr _art;
    std::shared_ptr<Shape> _fill = std::make_shared<Shape>();
    Tween _fillFade;
    // The stage in the tip's coordinates when the fill was drawn.
    std::optional<Rectangle> _filled;
    Lifetime _life;
};

}  // namespace qx
