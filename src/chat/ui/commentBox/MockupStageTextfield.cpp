/*
 * Mirrors a text field into a native input: the field holds the text, format and position, and
 * draw pushes them to the input and hides the field. The stage listener does nothing until a first
 * draw has made the input. Nothing here watches the field for changes, so a new text or position
 * reaches the input only with the next draw or refreshViewport.
 */
#include "chat/ui/commentBox/MockupStageTextfield.h"

#include <cmath>

#include "platform/display/DisplayEventType.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "ui/IStageText.h"
#include "ui/IStageTextFactory.h"

namespace qx {

namespace {

// An unset alignment counts as left, which leaves the switch for the common return at the end.
const char* alignName(const std::optional<TextAlign>& align) {
    switch (align.value_or(TextAlign::Left)) {
        case TextAlign::Center:
            return "center";
        case TextAlign::Right:
            return "right";
        case TextAlign::Justify:
            return "justify";
        case TextAlign::Left:
            break;
    }
    return "left";
}

}  // namespace

MockupStageTextfield::MockupStageTextfield(bool multiline) : MockupTextfield(SIZE), _multiline(multiline) {
    TextFormat format = defaultTextFormat();
    format.color = 0x000000;
    format.align = TextAlign::Left;
    setDefaultTextFormat(format);
    setTextColor(0x000000);
    setMultiline(multiline);
    setWordWrap(multiline);
    _addedListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] {
        if (!_stageText) return;
        _stageText->setAutoCorrect(false);
        _stageText->setAutoCapitalize("none");
        draw();
    }, _life);
}

MockupStageTextfield::~MockupStageTextfield() { clear(); }

void MockupStageTextfield::draw() {
    if (!_stageText) {
        _stageText = IStageTextFactory::create();
        // When the factory gives no input, the field stays visible and the next draw tries again.
        if (!_stageText) return;
        _stageText->init(_multiline);
    }
    _stageText->setText(text());
    _stageText->setColor(textColor());
    _stageText->setStage(stage());
    const TextFormat& format = defaultTextFormat();
    _stageText->setTextAlign(alignName(format.align));
    _stageText->setFontFamily(format.font.value_or(""));
    // The product is cut, not rounded: size 35 at scale 1.5 is 52.5 and is passed on as 52.
    _stageText->setFontSize(static_cast<int>(format.size.value_or(SIZE) * _currentScale));
    refreshViewport();
    setVisible(false);
}

void MockupStageTextfield::refreshViewport() {
    if (!_stageText) return;
    // Text taller than the field stretches the viewport past it. At y 100 and height 60, a text
    // height of 82.4 gives a bottom of 100 + 82 + 10 = 192, while a text height of 40 gives 165.
    const double bottom = height() < textHeight() ? y() + std::round(textHeight()) + 10 : y() + height() + 5;
    Point topLeft{x(), y()};
    Point bottomRight{x() + width(), bottom};
    if (const DisplayObjectContainer* holder = parent()) {
        topLeft = holder->localToGlobal(topLeft);
        bottomRight = holder->localToGlobal(bottomRight);
    }
    // Rounding down here and up at the far corner can only enlarge the area, so no edge of the
    // text is cut: 10.6 to 50.2 becomes 10 to 51.
    const double left = std::floor(topLeft.x);
    const double top = std::floor(topLeft.y);
    const Rectangle port = Rectangle::fromEdges(left, top, std::ceil(bottomRight.x), std::ceil(bottomRight.y));
    if (port.isEmpty()) return;  // the platform refuses it
    _stageText->setViewPort(port);
}

void MockupStageTextfield::clear() {
    // The listener is not connected again. A later draw still makes a new input, but being added
    // to the stage no longer triggers one.
    _addedListener.disconnect();
    if (!_stageText) return;
    _stageText->setStage(nullptr);
    _stageText->dispose();
    _stageText.reset();
}

void MockupStageTextfield::freeze() {
    if (_stageText) (void)_stageText->setVisible(false);
}

void MockupStageTextfield::unfreeze() {
    if (_stageText) (void)_stageText->setVisible(true);
}

}  // namespace qx
