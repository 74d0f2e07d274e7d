/*
 * Passes visibility, position, text and pictures on to two shared display objects, skipping
 * whichever of them is null. The picture is the one part that can arrive late: its callback holds
 * a guard from _life and gives up once the destructor has ended that lifetime.
 */
#include "ui/InterstitialPlaylistCover.h"

#include "platform/display/Bitmap.h"
#include "ui/FontManager.h"
#include "ui/PictureManager.h"

namespace qx {

InterstitialPlaylistCover::InterstitialPlaylistCover(std::shared_ptr<DisplayObjectContainer> cover,
                                                     std::shared_ptr<TextField> textField)
    : _cover(std::move(cover)), _textField(std::move(textField)) {}

InterstitialPlaylistCover::~InterstitialPlaylistCover() { _life.end(); }

void InterstitialPlaylistCover::setVisibility(bool visible) {
    if (_cover) _cover->setVisible(visible);
    if (_textField) _textField->setVisible(visible);
}

void InterstitialPlaylistCover::setPlaylistText(const std::string& text) {
    if (!_textField) return;
    _textField->setAutoSize(TextAutoSize::Center);
    FontManager::setFormatedText(_textField, text);
}

void InterstitialPlaylistCover::setImageUrl(const std::string& url) {
    if (!_cover) return;
    const Guard alive = _life.guard();
    PictureManager::loadShopImage(
        url,
        [alive](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
            // The cover comes back through the loader as its container, so the callback needs the
            // guard but not this.
            auto into = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
            if (alive.expired() || !into || !picture) return;
            // Earlier children are hidden, not removed, and this happens before addChild so that
            // the new bitmap stays visible.
            for (const auto& child : into->children()) child->setVisible(false);
            auto bitmap = std::make_shared<Bitmap>(picture, true);
            bitmap->setWidth(PICTURE_SIZE);
            bitmap->setHeight(PICTURE_SIZE);
            into->addChild(bitmap);
        },
        _cover);
}

void InterstitialPlaylistCover::setX(double x) {
    if (_cover) _cover->setX(x);
    // With x at 100 the caption goes to 98.
    if (_textField) _textField->setX(x - CAPTION_OFFSET);
}

}  // namespace qx
