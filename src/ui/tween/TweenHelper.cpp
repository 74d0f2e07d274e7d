/*
 * Builds the app's named ease curves and hands them out by reference. The getters share one slot
 * that is filled as a whole on first use; init fills it too and then registers more names over two
 * shared segment lists. resetInstance empties the slot.
 */
#include "ui/tween/TweenHelper.h"

#include <optional>
#include <vector>

#include "platform/InstanceResets.h"

namespace qx {

namespace {

using Segments = std::vector<CustomEase::Segment>;

// Each triple starts on the value where the one before ended (0.844, then 1.004), so the curve has
// no jumps. It passes 1 and then settles on it.
const Segments CUSTOM_BOUNCE_SEGMENTS = {{0, 0.593, 0.844}, {0.844, 1.095, 1.004}, {1.004, 0.913, 1}};
const Segments CARD_FLIP_SEGMENTS = {{0, 0.59, 0.844}, {0.844, 1.098, 1.016}, {1.016, 0.934, 1}};

struct Constants {
    CustomEase pictureComingIn = CustomEase::create(
        "playersComingIn", {{0, 0.838, 1.088}, {1.088, 1.338, 1}, {1, 0.662, 1}});
    CustomEase buttonEase =
        CustomEase::create("buttonEase", {{0, 0.741, 1.004}, {1.004, 1.26699, 1.052}, {1.052, 0.837, 1}});
    CustomEase songPanels = CustomEase::create("songPanels", {{0, 0.57799, 0.828}, {0.828, 1.078, 1}});
    CustomEase popupComingIn =
        CustomEase::create("popUpTransitionIn", {{0, 0.591, 0.848}, {0.848, 1.105, 1.028}, {1.028, 0.951, 1}});
    CustomEase customBounce = CustomEase::create("customBounce", CUSTOM_BOUNCE_SEGMENTS);
};

// A function-local static is built on first call, so it is ready even for code that runs during
// static initialisation. The getters' references point into it and must not be kept across
// resetInstance.
std::optional<Constants>& constantsSlot() {
    static std::optional<Constants> c;
    return c;
}

const Constants& constants() {
    auto& c = constantsSlot();
    if (!c) c.emplace();
    return *c;
}

const InstanceResets::Registration tweenHelperResetRegistration(InstanceResets::Game, &TweenHelper::resetInstance);

}  // namespace

const CustomEase& TweenHelper::PICTURE_COMING_IN() { return constants().pictureComingIn; }
const CustomEase& TweenHelper::BUTTON_EASE() { return constants().buttonEase; }
const CustomEase& TweenHelper::SONG_PANELS_EASE() { return constants().songPanels; }
const CustomEase& TweenHelper::POPUP_COMING_IN() { return constants().popupComingIn; }
const CustomEase& TweenHelper::CUSTOM_BOUNCE() { return constants().customBounce; }

void TweenHelper::init() {
    constants();
    CustomEase::create("cardFlip", CARD_FLIP_SEGMENTS);
    CustomEase::create("pulse", CARD_FLIP_SEGMENTS);
    // Constants has already registered this name with the same segments, so the curve stays the
    // same.
    CustomEase::create("customBounce", CUSTOM_BOUNCE_SEGMENTS);
    CustomEase::create("cardCollapse", CUSTOM_BOUNCE_SEGMENTS);
    CustomEase::create("popUp", CARD_FLIP_SEGMENTS);
    CustomEase::create("pop", CARD_FLIP_SEGMENTS);
}

void TweenHelper::resetInstance() { constantsSlot().reset(); }

}  // namespace qx
