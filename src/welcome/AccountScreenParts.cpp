/*
 * Gives the account screens one shared way to lay out content, switch a button between dimmed and
 * enabled, and trim text. The functions keep no state: isDimmed reads back from the button what
 * dimButton set.
 */
#include "welcome/AccountScreenParts.h"

#include "platform/display/BlendMode.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/InteractiveObject.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// A container's children are switched too, as they could otherwise still take the touch
// themselves.
void setTouchable(const DisplayObjectPtr& button, bool on) {
    if (auto interactive = std::dynamic_pointer_cast<InteractiveObject>(button)) interactive->setMouseEnabled(on);
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button)) container->setMouseChildren(on);
}

}  // namespace

// The scale is set first because width() includes it. The gap is scaled as well, but the header's
// measures are used as they are: a header ending at 100, a gap of 30 and a scale of 2 give y =
// 160.
void AccountScreenParts::placeBelowHeader(DisplayObject& view, const DisplayObject* header, double gap) {
    const double scale = UIUtils::scaleRatio;
    view.setScaleX(scale);
    view.setScaleY(scale);
    view.setX((UIUtils::stageWidth() - view.width()) / 2);
    view.setY((header ? header->y() + header->height() : 0) + gap * scale);
}

void AccountScreenParts::dimButton(const DisplayObjectPtr& button) {
    if (!button) return;
    setTouchable(button, false);
    button->setAlpha(DIMMED_ALPHA);
    // Layer blending composes the button before fading it, so overlapping parts do not show
    // through each other.
    button->setBlendMode(BlendMode::Layer);
}

void AccountScreenParts::enableButton(const DisplayObjectPtr& button) {
    if (!button) return;
    setTouchable(button, true);
    button->setAlpha(1);
    button->setBlendMode(BlendMode::Layer);
}

bool AccountScreenParts::isDimmed(const DisplayObject& button) {
    auto* interactive = dynamic_cast<const InteractiveObject*>(&button);
    // Both signs are needed: a button that merely ignores the mouse at full alpha does not count
    // as dimmed.
    return interactive && !interactive->mouseEnabled() && button.alpha() < 1;
}

std::string AccountScreenParts::trim(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    // For empty or all-blank text there is no first position, and substr would throw on npos.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace qx
