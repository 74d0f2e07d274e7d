#include "quiz/NativeSetPlaybackCategory.h"

#include "core/native/NativeAacPlayer.h"

namespace qx {

void NativeSetPlaybackCategory::setPlaybackCategory(int mode) { NativeAacPlayer::setPlaybackCategory(mode); }

}  // namespace qx
