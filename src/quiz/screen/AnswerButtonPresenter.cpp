/*
 * Turns a button state into text colour, opacity and the placement of the fill shape, looked up by
 * child name on each call. renderForState records the state first and then lets applyState draw
 * it; the right answer also starts the fade kept in _fade. updateButtonProgress works apart from
 * the recorded states and moves the same fill, so whichever call comes last decides the fill's
 * rectangle. Fade tweens are tied to _life, and the text format cached by displayText is shared by
 * later fields until cleanUp.
 */
#include "quiz/screen/AnswerButtonPresenter.h"

#include <algorithm>

#include "platform/display/TextField.h"
#include "ui/FontManager.h"

namespace qx {
namespace {

constexpr const char* TEXT = "text";
constexpr const char* PROGRESS_BACKGROUND = "progressBackground";

DisplayObjectPtr fillOf(const DisplayObjectContainer& button) { return button.getChildByName(PROGRESS_BACKGROUND); }

// The background's rectangle in the button's coordinates; none without a first child.
std::optional<Rectangle> backgroundRect(const DisplayObjectContainer& button) {
    auto background = button.getChildAt(0);
    if (!background) return std::nullopt;
    return background->getBounds(&button);
}

void setAlpha(DisplayObject& object, double alpha) {
    // Writes only on a change, so rendering the same state again does not touch the object.
    if (object.alpha() != alpha) object.setAlpha(alpha);
}

void setTextColor(const DisplayObjectContainer& button, std::uint32_t color) {
    auto text = std::dynamic_pointer_cast<TextField>(button.getChildByName(TEXT));
    if (text && text->textColor() != color) text->setTextColor(color);
}

void hideFill(const DisplayObjectContainer& button) {
    if (auto fill = fillOf(button)) fill->setVisible(false);
}

}  // namespace

void AnswerButtonPresenter::renderForState(const ButtonPtr& button, int state) {
    if (!button) return;
    // Must be read before the new state is stored, because the check for OTHER_ANSWER followed by
    // INIT needs the previous one.
    const std::optional<int> recorded = stateOf(button.get());
    // The map is keyed by raw address, so entries of destroyed buttons are purged; a new button at
    // a reused address must not inherit an old state.
    std::erase_if(_states, [](const auto& entry) { return entry.second.button.expired(); });
    _states[button.get()] = Recorded{button, state};
    // INIT is already recorded here, so a second INIT on the same button passes this check and
    // restores the full look.
    if (recorded == BUTTON_STATE_OTHER_ANSWER && state == BUTTON_STATE_INIT) return;
    applyState(button, state);
}

std::optional<int> AnswerButtonPresenter::stateOf(const DisplayObject* button) const {
    const auto it = _states.find(button);
    if (it == _states.end() || it->second.button.expired()) return std::nullopt;
    return it->second.state;
}

void AnswerButtonPresenter::applyState(const ButtonPtr& target, int state) {
    DisplayObjectContainer& button = *target;
    switch (state) {
        case BUTTON_STATE_INIT: {
            setTextColor(button, TEXT_COLOR_NORMAL);
            setAlpha(button, 1);
            auto fill = fillOf(button);
            const auto bg = backgroundRect(button);
            // Text colour and opacity are already set at this point; only the fill's placement
            // needs both the fill and the background.
            if (!fill || !bg) break;
            // A fade left from the right answer would go on writing alpha over the value set
            // below, so it is killed first.
            Tween::killTweensOf(fill, {"alpha"});
            fill->setVisible(true);
            setAlpha(*fill, 1);
            fill->setX(bg->x);
            // The resting fill covers the lower half of the background: with a top of 10 and a
            // height of 80 it starts at 50 and is 40 high.
            fill->setY(bg->y + bg->height / 2);
            fill->setWidth(bg->width);
            fill->setHeight(bg->height / 2);
            break;
        }
        case BUTTON_STATE_RIGHT:
            setTextColor(button, TEXT_COLOR_RIGHT);
            fadeInButtonProgress(target);
            break;
        case BUTTON_STATE_WRONG:
            setTextColor(button, TEXT_COLOR_WRONG);
            hideFill(button);
            break;
        case BUTTON_STATE_OTHER_ANSWER:
        case BUTTON_STATE_DONE:
            setTextColor(button, TEXT_COLOR_NORMAL);
            setAlpha(button, DIMMED_ALPHA);
            hideFill(button);
            break;
        default:
            break;
    }
}

void AnswerButtonPresenter::updateButtonProgress(const ButtonPtr& button, double percent) {
    if (!button) return;
    auto fill = fillOf(*button);
    const auto bg = backgroundRect(*button);
    if (!fill || !bg) return;
    const double p = std::clamp(percent, 0.0, 1.0);
    fill->setVisible(true);
    // The left edge moves as the width grows, which keeps the right edge fixed: for a background
    // at x 10, 200 wide, 0.25 gives x 160 and width 50, ending at 210.
    fill->setX(bg->x + bg->width * (1 - p));
    fill->setY(bg->y);
    fill->setWidth(bg->width * p);
    fill->setHeight(bg->height);
}

void AnswerButtonPresenter::fadeInButtonProgress(const ButtonPtr& button) {
    if (!button) return;
    auto fill = fillOf(*button);
    if (!fill) return;
    fill->setVisible(true);
    fill->setAlpha(0);
    _fade = Tween::to(fill, FILL_FADE_DURATION, {{"alpha", 1}},
                      {.delay = FILL_FADE_DELAY, .ease = "linear", .owner = _life.guard()});
}

void AnswerButtonPresenter::stopFadingButtonProgress() { _fade.kill(); }

void AnswerButtonPresenter::displayText(const std::shared_ptr<TextField>& field, std::string_view text) {
    if (!field) return;
    field->setAutoSize(TextAutoSize::Center);
    // Taken from the first field seen, before its fonts are switched, and reused for later fields
    // that are not yet on embedded fonts.
    if (!_defaultFormat) _defaultFormat = field->defaultTextFormat();
    if (!field->embedFonts()) {
        field->setEmbedFonts(true);
        field->setDefaultTextFormat(*_defaultFormat);
    }
    FontManager::setFormatedText(field, text);
    // The line count depends on the text and format just applied, so the position can only be
    // chosen after both are set.
    const double y = field->numLines() > 1 ? TEXT_Y_MORE_LINES : TEXT_Y_ONE_LINE;
    if (field->y() != y) field->setY(y);
}

void AnswerButtonPresenter::cleanUp() { _defaultFormat.reset(); }

}  // namespace qx
