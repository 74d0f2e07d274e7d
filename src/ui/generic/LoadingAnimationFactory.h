#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

// Makes the loading wheel, alone or over a plain modal rectangle. One wheel is shared: wherever
// it is put, it leaves where it was; callers that show two wheels at once ask for a new one.
class LoadingAnimationFactory {
public:
    static constexpr const char* WHEEL_IDENTIFIER = "wheel";
    static constexpr const char* WHEEL_CONTAINER_IDENTIFIER = "animation";
    static constexpr const char* MODAL_IDENTIFIER = "modal";
    static constexpr std::uint32_t MODAL_COLOR = 0xFFFFFF;
    static constexpr double MODAL_OPACITY = 1;

    LoadingAnimationFactory() = delete;

    // A container: the modal rectangle "modal" from (0, 0) of that size, then the wheel centred
    // on it.
    static std::shared_ptr<Sprite> createLoadingAnimationWithModal(double modalWidth = 0, double modalHeight = 0,
                                                                   std::uint32_t modalColor = MODAL_COLOR,
                                                                   double modalOpacity = MODAL_OPACITY);
    // A container "animation" holding the wheel "wheel" at the centre of the parent's size,
    // scaled by the scale ratio.
    static std::shared_ptr<Sprite> createLoadingAnimation(double parentWidth = 0, double parentHeight = 0,
                                                          bool newInstance = false);
    // The shared wheel, made on first use, or a new one.
    static MovieClipPtr getLoadingWheel(bool newInstance = false);

    // Forgets the shared wheel (tests).
    static void resetInstance();
};

}  // namespace qx
