#include "ui/generic/LoadingAnimationFactory.h"

#include "platform/InstanceResets.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MovieClip.h"

namespace qx {
namespace {

std::shared_ptr<MovieClip>& sharedWheel() {
    static std::shared_ptr<MovieClip> wheel;
    return wheel;
}

const InstanceResets::Registration registration(InstanceResets::Game, &LoadingAnimationFactory::resetInstance);

}  // namespace

std::shared_ptr<MovieClip> LoadingAnimationFactory::getLoadingWheel(bool newInstance) {
    if (newInstance) return ClipLibrary::instance().create(LOADING_WHEEL);
    auto& wheel = sharedWheel();
    if (!wheel) wheel = ClipLibrary::instance().create(LOADING_WHEEL);
    return wheel;
}

void LoadingAnimationFactory::resetInstance() { sharedWheel().reset(); }

}  // namespace qx
