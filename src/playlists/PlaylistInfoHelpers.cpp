/*
 * Looks up, fills and sizes single parts of the playlist details screen. The functions keep no
 * state and do not depend on each other. A missing catalogue, clip or translation gives null, an
 * empty clip or the key, so a page can still be drawn with parts absent.
 */
#include "playlists/PlaylistInfoHelpers.h"

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/TextField.h"
#include "server/IMusicShopController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::playlist_info_helpers {

PlaylistPtr catalogueEntry(const std::string& id) {
    IMusicShopController* catalogue = IMusicShopController::installed();
    return catalogue && !id.empty() ? catalogue->getPlaylistByIdIncludeHidden(id) : nullptr;
}

MovieClipPtr clipOrEmpty(const char* linkage) {
    MovieClipPtr clip = ClipLibrary::instance().create(linkage);
    return clip ? clip : std::make_shared<MovieClip>();
}

std::string translate(const std::string& key, const Value& values) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key, values) : key;
}

void setText(const MovieClipPtr& clip, const std::string& path, const std::string& text, bool html) {
    if (!clip) return;
    if (auto field = clip->getDescendantAs<TextField>(path)) FontManager::setFormatedText(field, text, html);
}

ScreenManager* screens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

PictureManager::Callback coverLoader() {
    return [](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
        auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
        if (!picture || !holder) return;
        // Measured in the container's own coordinates before anything changes, so the picture
        // takes the place of the default art. A picture that failed to load returns above and
        // leaves that art visible.
        const Rectangle bounds = holder->getBounds(holder.get());
        for (const auto& child : holder->children()) child->setVisible(false);
        auto bitmap = std::make_shared<Bitmap>(picture, true);
        bitmap->setX(bounds.x);
        bitmap->setY(bounds.y);
        bitmap->setWidth(bounds.width);
        bitmap->setHeight(bounds.height);
        // Added after the loop that hides the children, or the picture would be hidden with them.
        holder->addChild(bitmap);
    };
}

BitmapFilterPtr greyscaleFilter() {
    constexpr double third = 1.0 / 3.0;
    // Each of the first three rows gives one output channel as a third of red, green and blue.
    // Pure red of 255 becomes 85 in all three.
    return std::make_shared<ColorMatrixFilter>(std::array<double, 20>{third, third, third, 0, 0,  //
                                                                      third, third, third, 0, 0,  //
                                                                      third, third, third, 0, 0,  //
                                                                      0, 0, 0, 1, 0});
}

void fitTitle(const std::shared_ptr<TextField>& title) {
    if (!title) return;
    title->setWordWrap(true);
    title->setMultiline(true);
    // Auto-sizing lets the field grow with its wrapped lines. A title of one or two lines keeps
    // that fitted height.
    title->setAutoSize(TextAutoSize::Left);
    if (title->numLines() <= 2) return;
    // Auto-sizing must be off before the height is fixed, or the field would follow its text
    // again.
    title->setAutoSize(TextAutoSize::None);
    title->setHeight(110);
    UIUtils::reduceFontSizeIfHeightTooBig(title, 10);
}

// Besides "background", children named "divider" and "footerBackground" are stretched too. Only
// direct children are looked at.
void spanStage(MovieClip& view, double left, double width) {
    for (const auto& child : view.children())
        if (child->name() == "background" || child->name() == "divider" || child->name() == "footerBackground") {
            child->setX(left);
            child->setWidth(width);
        }
}

// One pass over the original characters, so the ampersand of an entity just written is not escaped
// again. Text that already holds entities is escaped a second time, so pass it raw. Bytes of UTF-8
// letters go through unchanged.
std::string escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace qx::playlist_info_helpers
