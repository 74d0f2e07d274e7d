#include "quiz/NativeSetPlaybackCategory.h"

#include "app/AppEntrySteps.h"
#include "core/native/NativeAacPlayer.h"
#include "ui/MobileUIUtils.h"

namespace qx {

namespace {

// The entry gives the toolkit this setter when it is added to the stage.
const bool nativeSetPlaybackCategoryStepRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::SET_PLAYBACK_CATEGORY, [] {
    static NativeSetPlaybackCategory setter;
    MobileUIUtils::init(&setter);
    return Value();
});

}  // namespace

void NativeSetPlaybackCategory::setPlaybackCategory(int mode) { NativeAacPlayer::setPlaybackCategory(mode); }

}  // namespace qx
