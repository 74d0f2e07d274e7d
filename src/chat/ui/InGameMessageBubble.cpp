/*
 * Fills a library clip with a message, as text or as a picture drawn by a native text field, and
 * tweens its background and mask between a collapsed and an expanded box. The constructor picks
 * the form by whether drawAsPicture has set _bitmap. onAddedToStage then fits the expanded box to
 * the content, so expand needs it to have run before it can use the right size. Only expand
 * schedules a collapse; a new bubble stays expanded until one of the two is called.
 */
#include "chat/ui/InGameMessageBubble.h"

#include <algorithm>
#include <cmath>

#include "core/native/VonoTools.h"
#include "core/value/ClassName.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "platform/text/Utf8.h"
#include "platform/tween/Tween.h"
#include "ui/FontManager.h"
#include "ui/IStageText.h"
#include "ui/IStageTextFactory.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(InGameMessageBubble, "chat", [](const std::vector<qx::Value>& a) -> qx::ObjectPtr {
    return std::make_shared<qx::InGameMessageBubble>(a.empty() ? std::string() : a.front().toText());
});
QX_REGISTER_INTERFACE(InGameMessageBubble, IInGameMessageBubble);

namespace qx {

namespace {

constexpr double COLLAPSED_Y = -62;
constexpr double COLLAPSED_MESSAGE_Y = -58.5;
constexpr double MULTILINE_HEIGHT = 120;
// The lower edge is at -132 + 120 = -12, the same as for the default box (-92 + 80) and for
// pictures through PICTURE_BACKGROUND_GAP, so a taller bubble grows upwards.
constexpr double MULTILINE_BACKGROUND_Y = -132;
constexpr double MULTILINE_MESSAGE_Y = -112.5;
constexpr double PICTURE_HEIGHT = 120;
constexpr double PICTURE_COLLAPSED_Y = -55;
constexpr double PICTURE_MARGIN = 20;
constexpr double PICTURE_BACKGROUND_GAP = 12;

// The smallest part of the picture that holds every pixel not fully transparent; null when
// there is none.
BitmapDataPtr cropToContent(const BitmapData& picture) {
    // The bounds start inverted: the first visible pixel sets all four, and right is still -1 if
    // there is none.
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.getPixel32(x, y) >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return nullptr;
    // The bounds are inclusive, hence the + 1: columns 4 to 9 and rows 2 to 5 give 6 by 4, and
    // pixel (4, 2) moves to (0, 0).
    auto cropped = std::make_shared<BitmapData>(right - left + 1, bottom - top + 1, true, 0);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) cropped->setPixel32(x - left, y - top, picture.getPixel32(x, y));
    return cropped;
}

// The first count characters of a UTF-8 text, or the whole text when it is not longer.
std::string firstCharacters(const std::string& text, int count, bool& cut) {
    // A byte offset that moves from one character end to the next, so that substr does not cut
    // inside a character; bytes left after it mean the text was longer.
    std::size_t at = 0;
    for (int i = 0; i < count && at < text.size(); ++i) at = Utf8::characterEnd(text, at);
    cut = at < text.size();
    return text.substr(0, at);
}

}  // namespace

InGameMessageBubble::InGameMessageBubble(const std::string& message)
    : _view(ClipLibrary::instance().create(LINKAGE_NAME)) {
    setMouseChildren(false);
    // Without the clip the listener below is not added, so onAddedToStage can use _view unchecked.
    if (!_view) return;
    addChild(_view);
    if (auto mask = _view->getChildByName("maskShape")) _view->setMask(mask);
    _field = _view->getDescendantAs<TextField>("messageTextfield");
    if (_field && VonoTools::isiOS() && FontManager::containsUnicodeEmoji(message)) drawAsPicture(message);
    if (_field && !_bitmap) {
        _field->setText(message);
        const bool fitted = UIUtils::truncate(_field);
        bool longer = false;
        const std::string first = firstCharacters(message, MAX_CHARS, longer);
        // Both conditions must hold. A message that did not fit but has at most 60 characters
        // stays as truncate left it, and a longer one that fitted is not cut; otherwise 60
        // characters and three dots remain.
        if (!fitted && longer) _field->setText(first + "...");
        // Read back from the field, so that message() includes whatever cut was made.
        _message = _field->text();
    }
    _addedListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAddedToStage(); }, _life);
}

InGameMessageBubble::~InGameMessageBubble() = default;

void InGameMessageBubble::onAddedToStage() {
    // The layout is done for the first addition only; a later one would overwrite positions that
    // the tweens have set since.
    _addedListener.disconnect();
    if (auto reply = _view->getDescendantAs<TextField>("replyButton.textfield")) {
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(reply, "REPLY_BTN");
        else
            reply->setText(UIUtils::translate("REPLY_BTN"));
    }
    if (_bitmap) {
        // A picture 40 high gives a background 60 high at y -72, with the picture at -60. One 110
        // high would need 130 and is held at 120, which gives -132 and -120.
        _expandedBackgroundHeight = std::min(_bitmap->height() + PICTURE_MARGIN, PICTURE_HEIGHT);
        _expandedBackgroundY = -_expandedBackgroundHeight - PICTURE_BACKGROUND_GAP;
        _expandedMessageY = -_expandedBackgroundHeight;
        for (const char* name : {"background", "maskShape"})
            if (auto part = _view->getChildByName(name)) {
                part->setY(_expandedBackgroundY);
                part->setHeight(_expandedBackgroundHeight);
            }
        _bitmap->setY(_expandedMessageY);
        return;
    }
    // A single line keeps the members' initial values: 80 high at -92, with the text at -72.5.
    if (!_field || _field->numLines() <= 1) return;
    _expandedBackgroundHeight = MULTILINE_HEIGHT;
    _expandedBackgroundY = MULTILINE_BACKGROUND_Y;
    _expandedMessageY = MULTILINE_MESSAGE_Y;
    for (const char* name : {"background", "maskShape"})
        if (auto part = _view->getChildByName(name)) {
            part->setY(_expandedBackgroundY);
            part->setHeight(_expandedBackgroundHeight);
        }
    _field->setY(_expandedMessageY);
}

void InGameMessageBubble::drawAsPicture(const std::string& message) {
    const int width = static_cast<int>(std::ceil(_field->width()));
    std::shared_ptr<IStageText> native = IStageTextFactory::create();
    if (!native || width <= 0) return;
    auto picture = std::make_shared<BitmapData>(width, static_cast<int>(PICTURE_HEIGHT), true, 0);
    native->init(true);
    const TextFormat format = _field->defaultTextFormat();
    native->setText(message);
    // Colour, font and size are optional in the format; one that is unset is not passed on to the
    // native field.
    if (format.color) native->setColor(*format.color);
    native->setTextAlign(IStageText::alignName(format.align));
    if (format.font) native->setFontFamily(*format.font);
    if (format.size) native->setFontSize(static_cast<int>(*format.size));
    native->setViewPort(picture->rect());
    const bool drawn = native->drawViewPortToBitmapData(*picture);
    // The pixels are in the bitmap by now, so the native field is disposed of before the outcome
    // is judged, whether or not it drew.
    native->dispose();
    // A native field that drew nothing leaves the message to the text field (with its cuts).
    BitmapDataPtr cropped = drawn ? cropToContent(*picture) : nullptr;
    if (!cropped) return;
    _bitmap = std::make_shared<Bitmap>(cropped, true);
    _bitmap->setX(_field->x());
    _bitmap->setY(PICTURE_COLLAPSED_Y);
    _field->setVisible(false);
    // Added under the field's own parent, because the x taken from the field is only valid in that
    // coordinate space.
    _field->parent()->addChild(_bitmap);
    // The full text: the truncation of the text form is not applied on this path.
    _message = message;
}

void InGameMessageBubble::collapse() {
    // The flag changes when the tween starts, not when it ends. Collapsed, the mask (277 by 48) is
    // smaller than the background (290 by 51), whereas expand gives both the same box.
    _isExpanded = false;
    moveTo(COLLAPSED_Y, 277, 48, COLLAPSED_Y, 290, 51, _bitmap ? PICTURE_COLLAPSED_Y : COLLAPSED_MESSAGE_Y);
}

void InGameMessageBubble::expand() {
    _isExpanded = true;
    moveTo(_expandedBackgroundY, EXPANDED_WIDTH, _expandedBackgroundHeight, _expandedBackgroundY, EXPANDED_WIDTH,
           _expandedBackgroundHeight, _expandedMessageY);
    // Only the latest expansion's collapse runs.
    const int expansion = ++_expansions;
    // With calls at 0 and 2 seconds, the first timer fires at 4.2, compares 1 with 2 and does
    // nothing; the second collapses the bubble at 6.2. The owner guard ties the call to the
    // bubble's lifetime, which matters because it captures this.
    Tween::delayedCall(TIME_BEFORE_COLLAPSING + ANIMATION_DURATION, [this, expansion] {
        if (expansion == _expansions) collapse();
    }, {.owner = _life.guard()});
}

// The first three numbers are the mask's box and the next three the background's. messageY goes to
// the picture if there is one, since the field is then hidden, and otherwise to the field.
void InGameMessageBubble::moveTo(double y, double width, double height, double backgroundY, double backgroundWidth,
                                 double backgroundHeight, double messageY) {
    if (!_view) return;
    const TweenOptions options{.owner = _life.guard()};
    if (auto mask = _view->getChildByName("maskShape"))
        Tween::to(mask, ANIMATION_DURATION, {{"y", y}, {"width", width}, {"height", height}}, options);
    if (auto background = _view->getChildByName("background"))
        Tween::to(background, ANIMATION_DURATION,
                  {{"y", backgroundY}, {"width", backgroundWidth}, {"height", backgroundHeight}}, options);
    if (_bitmap)
        Tween::to(_bitmap, ANIMATION_DURATION, {{"y", messageY}}, options);
    else if (_field)
        Tween::to(_field, ANIMATION_DURATION, {{"y", messageY}}, options);
}

}  // namespace qx
