/*
 * Puts a wheel from the clip library into a new container on each call, while the wheel itself may
 * come from a static slot that is filled on demand. The modal variant draws its rectangle and
 * nests the plain variant above it. The names given to the parts let a caller find them again with
 * getChildByName.
 */
#include "ui/generic/LoadingAnimationFactory.h"

#include "platform/InstanceResets.h"
#include "platform/clips/ClipLibrary.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// A function-local static exists from its first use on, whatever the order in which other statics
// are initialized.
MovieClipPtr& sharedWheel() {
    static MovieClipPtr wheel;
    return wheel;
}

// Hooks resetInstance into the Game group of resets during static initialization.
const InstanceResets::Registration loadingAnimationFactoryResetRegistration(InstanceResets::Game, &LoadingAnimationFactory::resetInstance);

}  // namespace

std::shared_ptr<Sprite> LoadingAnimationFactory::createLoadingAnimationWithModal(double modalWidth, double modalHeight,
                                                                                 std::uint32_t modalColor,
                                                                                 double modalOpacity) {
    auto container = std::make_shared<Sprite>();
    auto modal = std::make_shared<Sprite>();
    modal->setName(MODAL_IDENTIFIER);
    modal->graphics().beginFill(modalColor, modalOpacity);
    modal->graphics().drawRect(0, 0, modalWidth, modalHeight);
    modal->graphics().endFill();
    container->addChild(modal);
    // Takes the shared wheel, so a second modal animation pulls the wheel out of the first.
    container->addChild(createLoadingAnimation(modalWidth, modalHeight));
    return container;
}

std::shared_ptr<Sprite> LoadingAnimationFactory::createLoadingAnimation(double parentWidth, double parentHeight,
                                                                        bool newInstance) {
    auto container = std::make_shared<Sprite>();
    container->setName(WHEEL_CONTAINER_IDENTIFIER);
    auto wheel = getLoadingWheel(newInstance);
    wheel->setName(WHEEL_IDENTIFIER);
    // A parent of 640 x 400 puts the wheel at (320, 200). Position and scale are set on each call
    // because a shared wheel still carries those of its last use.
    wheel->setX(parentWidth * 0.5);
    wheel->setY(parentHeight * 0.5);
    wheel->setScaleX(UIUtils::scaleRatio);
    wheel->setScaleY(UIUtils::scaleRatio);
    container->addChild(wheel);
    return container;
}

MovieClipPtr LoadingAnimationFactory::getLoadingWheel(bool newInstance) {
    if (newInstance) return ClipLibrary::instance().create("loadingAnimation_LoadingWheel");
    auto& wheel = sharedWheel();
    if (!wheel) wheel = ClipLibrary::instance().create("loadingAnimation_LoadingWheel");
    return wheel;
}

// Only empties the slot; the next request for the shared wheel creates another.
void LoadingAnimationFactory::resetInstance() { sharedWheel() = nullptr; }

}  // namespace qx
