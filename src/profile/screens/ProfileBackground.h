#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace qx {

// What lies behind the profile's header: a regular band that stretches with the scroll, or the
// red VIP art with one of three panels, uncovered by pulling the content down. Dispatches
// SHOP_CLICK when the VIP panel's button is tapped.
//
// setHeight() and setAlpha() act on the art (the background's own scale and alpha stay as they
// are); tweens of "height" and "alpha" do the same.
class ProfileBackground : public Sprite {
public:
    static constexpr const char* BOTH_VIP_STATE = "bothVipState";
    static constexpr const char* ONLY_PROFILE_VIP_STATE = "onlyProfileVipState";
    static constexpr const char* CURRENT_USER_VIP_STATE = "currentUserVipState";
    // The event of the VIP panel's button.
    static constexpr const char* SHOP_CLICK = "shop_click";

    static constexpr const char* REGULAR_LINKAGE = "ProfileRegularBackground";
    static constexpr const char* VIP_LINKAGE = "ProfileVIPBackground";
    static constexpr const char* TABLET_VIP_LINKAGE = "VIPBackground213";
    // The colour behind the tablet VIP art.
    static constexpr std::uint32_t VIP_BACKDROP_COLOR = 0xEC3A4E;
    // The colour of the VIP panel's button label.
    static constexpr std::uint32_t VIP_BUTTON_LABEL_COLOR = 0xED3A4F;

    // Creates the mask (a 640 design px wide black rectangle); no art yet.
    ProfileBackground();
    ~ProfileBackground() override;
    ProfileBackground(const ProfileBackground&) = delete;
    ProfileBackground& operator=(const ProfileBackground&) = delete;

    // The art becomes a new regular band, not masked.
    void convertToRegularBackground();
    // The art becomes the VIP art (the tablet art on tablets) showing the state's panel.
    void convertToVipBackground(const std::string& state);

    // Whether the VIP art is shown.
    bool isVip() const { return _isVip; }

    // VIP art: only the mask's height (more or less of the art uncovered); regular: the band's
    // and the mask's height.
    void setHeight(double v) override;
    // VIP art: the alpha of its visible panel; regular: nothing.
    void setAlpha(double v);

    // The current art; null before the first conversion.
    const MovieClipPtr& art() const { return _art; }
    // The mask of the VIP art.
    const std::shared_ptr<Shape>& maskShape() const { return _mask; }
    // The visible panel of the VIP art; null with the regular art.
    DisplayObjectPtr visiblePanel() const;

    bool setTweenProperty(std::string_view name, double value) override;

private:
    // Takes out the art and the tablet backdrop and ends their listeners.
    void removeArt();
    void setupNotVipPanel(const DisplayObjectPtr& panel);

    MovieClipPtr _art;
    std::shared_ptr<Shape> _mask;
    std::shared_ptr<Shape> _backdrop;
    std::string _state;
    bool _isVip = false;
    Lifetime _artLife;
};

}  // namespace qx
