/*
 * Shows a message in a text field owned by the panel and cuts it before the fourth line when it is
 * too long. render resets the state and decides whether the text is cut; a tap then switches
 * between expand and collapse, and each of them goes through draw. The flag _cut says whether taps
 * do anything, while _collapsed says which of the two texts is shown. The field has to hold the
 * whole message whenever the cut is measured, because the cut depends on its current layout.
 */
#include "profile/screens/ProfileDescription.h"

#include <cmath>

#include "core/native/DeviceUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/IStageText.h"
#include "ui/IStageTextFactory.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// The native field's room around the text.
constexpr int PICTURE_MARGIN = 15;

}  // namespace

ProfileDescription::ProfileDescription(std::shared_ptr<TextField> textfield, DisplayObjectPtr gradient,
                                       std::function<void()> onUpdate)
    : _textfield(std::move(textfield)), _gradientMask(std::move(gradient)), _onUpdate(std::move(onUpdate)) {
    // Clicks on the fade or the picture count as clicks on the block itself, which has the
    // listener.
    setMouseChildren(false);
    if (_textfield) {
        _textfield->setAutoSize(TextAutoSize::Left);
        _textfield->addEventListener(MouseEvent::CLICK, [this] { onTap(); }, _life);
    }
    if (_gradientMask) {
        _gradientMask->setVisible(false);
        UIUtils::removeFromParent(_gradientMask);
    }
    addEventListener(MouseEvent::CLICK, [this] { onTap(); }, _life);
}

ProfileDescription::~ProfileDescription() = default;

double ProfileDescription::x() const { return _textfield ? _textfield->x() : Sprite::x(); }

double ProfileDescription::y() const { return _textfield ? _textfield->y() : Sprite::y(); }

void ProfileDescription::setY(double v) {
    if (_textfield) _textfield->setY(v);
    Sprite::setY(v);
}

// Sends "y" through setY, so a tween moves the text field together with the block; other
// properties go to Sprite.
bool ProfileDescription::setTweenProperty(std::string_view name, double value) {
    if (name == "y") {
        setY(value);
        return true;
    }
    return Sprite::setTweenProperty(name, value);
}

std::string ProfileDescription::cutBeforeFourthLine(const TextField& field) {
    if (field.numLines() <= COLLAPSED_LINES) return field.text();
    const int start = field.getLineOffset(COLLAPSED_LINES);
    // A negative offset means the line has no known start, so the text stays whole.
    if (start < 0) return field.text();
    std::string kept = field.text().substr(0, static_cast<std::size_t>(start));
    // The third line's own break would show as an empty fourth line.
    while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r')) kept.pop_back();
    return kept;
}

void ProfileDescription::render(const std::string& message) {
    _fullMessage = message;
    _cut = false;
    _collapsed = false;
    // The fade and the picture of the previous message go first, so an empty or short message does
    // not inherit them.
    hideGradient();
    if (_bitmap) {
        UIUtils::removeFromParent(_bitmap);
        _bitmap.reset();
    }
    if (!_textfield) {
        _visible = false;
        return;
    }
    _textfield->setVisible(true);
    // The whole message is laid out before its lines are counted below.
    FontManager::setFormatedText(_textfield, message);
    if (message.empty()) {
        _visible = false;
        return;
    }
    _visible = true;
    if (_textfield->numLines() > COLLAPSED_LINES) {
        _cut = true;
        _collapsed = true;
        draw(cutBeforeFourthLine(*_textfield));
        showGradient();
        return;
    }
    draw(message);
}

// A message that fits ignores taps. The callback runs last, when the field already holds the new
// text and its owner can lay out around it.
void ProfileDescription::onTap() {
    if (!_cut) return;
    if (_collapsed)
        expand();
    else
        collapse();
    if (_onUpdate) _onUpdate();
}

void ProfileDescription::expand() {
    _collapsed = false;
    hideGradient();
    draw(_fullMessage);
}

void ProfileDescription::collapse() {
    _collapsed = true;
    // The field holds the expanded text, so the full message is set again for the cut to be
    // measured on it.
    FontManager::setFormatedText(_textfield, _fullMessage);
    draw(cutBeforeFourthLine(*_textfield));
    showGradient();
}

void ProfileDescription::draw(const std::string& text) {
    _textfield->setVisible(true);
    FontManager::setFormatedText(_textfield, text);
    // Only a full text, short or expanded, is wrapped evenly; the cut text is left out of this.
    if (!_collapsed) UIUtils::wrapEvenly(*_textfield);
    if (DeviceUtil::isiOS()) drawAsPicture();
    Sprite::setX(_textfield->x());
    Sprite::setY(_textfield->y());
}

void ProfileDescription::drawAsPicture() {
    if (_bitmap) {
        UIUtils::removeFromParent(_bitmap);
        _bitmap.reset();
    }
    std::shared_ptr<IStageText> native = IStageTextFactory::create();
    if (!native) return;
    // The text's own margins (an even wrap's) narrow the picture's room about the same lines.
    const TextFormat paragraph = _textfield->getTextFormat(0);
    // With scale 1, a field 200 wide and margins of 20 on both sides, the insets are 40, the
    // picture is 160 + 15 = 175 wide and stands at x 20, over the same lines.
    const double inset = _textfield->scaleX() * paragraph.leftMargin.value_or(0);
    const double insets = inset + _textfield->scaleX() * paragraph.rightMargin.value_or(0);
    const int width = static_cast<int>(std::ceil(_textfield->width() - insets)) + PICTURE_MARGIN;
    const int height = static_cast<int>(std::ceil(_textfield->height())) + PICTURE_MARGIN;
    auto picture = std::make_shared<BitmapData>(width, height, true, 0);
    native->init(true);
    const TextFormat format = _textfield->defaultTextFormat();
    native->setText(_textfield->text());
    native->setColor(_textfield->textColor());
    native->setTextAlign(IStageText::alignName(format.align));
    if (format.font) native->setFontFamily(*format.font);
    if (format.size) native->setFontSize(static_cast<int>(*format.size));
    native->setViewPort(picture->rect());
    const bool drawn = native->drawViewPortToBitmapData(*picture);
    native->dispose();
    // A native field that drew nothing leaves the text to the text field.
    if (!drawn) return;
    // The field is hidden only once the picture is drawn, so the text never shows twice or
    // disappears.
    _textfield->setVisible(false);
    _bitmap = std::make_shared<Bitmap>(picture, true);
    _bitmap->setX(inset);
    // The lowest place keeps the picture under the fade.
    addChildAt(_bitmap, 0);
}

void ProfileDescription::showGradient() {
    if (!_gradientMask) return;
    _gradientMask->setY(GRADIENT_Y);
    _gradientMask->setVisible(true);
    addChild(_gradientMask);
}

void ProfileDescription::hideGradient() {
    if (!_gradientMask) return;
    _gradientMask->setVisible(false);
    _gradientMask->setY(0);
    UIUtils::removeFromParent(_gradientMask);
}

}  // namespace qx
