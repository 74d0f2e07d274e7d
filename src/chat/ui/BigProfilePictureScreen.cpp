/*
 * Variant of the picture viewer for a player's profile picture. It keeps the player's ids and
 * replaces the loading step, while layout, gestures and closing come from the base class. The base
 * calls loadPicture once on stage, when the ids are already set.
 */
#include "chat/ui/BigProfilePictureScreen.h"

#include "app/loading/CachedAssetType.h"
#include "core/value/ClassName.h"
#include "ui/PictureManager.h"

// As in the base class, missing arguments become null values.
QX_REGISTER_CLASS_WITH_ARGUMENTS(BigProfilePictureScreen, "chat.ui", [](const std::vector<qx::Value>& a) {
    const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::BigProfilePictureScreen>(arg(0), arg(1), arg(2), arg(3)));
});
QX_REGISTER_INTERFACE(BigProfilePictureScreen, IPictureViewerScreen);
QX_REGISTER_INTERFACE(BigProfilePictureScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(BigProfilePictureScreen, IPageTracking);
QX_REGISTER_INTERFACE(BigProfilePictureScreen, IDestroyable);

namespace qx {

namespace {

// A null id becomes empty text instead of whatever text a null value would give.
std::string idText(const Value& v) { return v.isNull() ? std::string() : v.toText(); }

}  // namespace

BigProfilePictureScreen::BigProfilePictureScreen(const Value& facebookId, const Value& userId,
                                                 const Value& firstPicture, const Value& startRect)
    : BigPictureScreen(Value(), Value(), Value("CLOSE_BTN"), firstPicture, startRect),
      _facebookId(idText(facebookId)),
      _userId(idText(userId)) {}

void BigProfilePictureScreen::loadPicture() {
    const Guard guard = _life.guard();
    const auto url = PictureManager::loadOtherUserPicture(
        _facebookId, _userId,
        [this, guard](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>&) {
            // The picture may arrive after the screen is gone, so the guard is tested before the
            // member call.
            if (!guard.expired()) setBitmapData(picture);
        },
        {}, &CachedAssetType::PROFILE_LARGE);
    // An address comes back only in some cases; when there is one, its load is observed and
    // destroy() in the base releases it.
    if (url) observeLoad(*url);
}

}  // namespace qx
