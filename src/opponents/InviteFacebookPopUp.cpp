/*
 * Assembles the invitation clip when the popup reaches the stage: texts, button and size first,
 * then the start position and the entry animation. A click has to get through the dismissal before
 * it opens Facebook's dialog and is tracked. The dismissal refuses a popup that is already removed
 * or displaced and otherwise drops the click listener, so one showing leads to one invitation at
 * most.
 */
#include "opponents/InviteFacebookPopUp.h"

#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS(InviteFacebookPopUp, "opponents");

namespace qx {

namespace {

// The path may lead into a child, as "button.text" does; a view without the field is left as it
// is. Autosizing comes last because it depends on the text.
void writeText(const MovieClipPtr& view, const std::string& path, const std::string& text) {
    if (auto field = view->getDescendantAs<TextField>(path)) {
        FontManager::setFormatedText(field, text);
        UIUtils::autosize(field);
    }
}

}  // namespace

InviteFacebookPopUp::InviteFacebookPopUp() : BasePopup(TRACKING_NAME) {}

void InviteFacebookPopUp::addedToStage() {
    _clip = ClipLibrary::instance().create(LINKAGE_NAME);
    _clip->stop();
    _view = _clip;
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->stop();
        UIUtils::stopAtFrameLabel(*top, GRAPHIC_LOOK);
    }
    auto button = _clip->getChildByName("button");
    if (button) ButtonHelper::setupButton(button);
    MobilePopUpUtils::sizePopup(*_clip);
    writeText(_clip, "title", UIUtils::translate("INVITE_TOOLTIP_TITLE") + "!");
    writeText(_clip, "text", UIUtils::translate("YOU_DONT_HAVE_FRIENDS_PLAYING_QUAVIX"));
    writeText(_clip, "tagline", UIUtils::translate("YOU_DONT_HAVE_FRIENDS_PLAYING_QUAVIX2"));
    writeText(_clip, "button.text", UIUtils::translate("INVITE_TOOLTIP_TITLE"));
    const auto top = _clip->getChildByName("topGraphic");
    // The graphic's height goes into the start position; without a graphic it counts as 0.
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? top->height() : 0);
    if (button) _buttonClick = button->addEventListener(MouseEvent::CLICK, [this] { onButtonClick(); }, _life);
    addChild(_clip);
    animateIn();
}

void InviteFacebookPopUp::onButtonClick() {
    // A refused dismissal ends the click here, with no dialog and no tracking.
    if (!dismissPopup()) return;
    if (auto registry = NativeServiceRegistry::instance(); registry && registry->facebook())
        registry->facebook()->inviteFacebookFriends();
    trackAction();
}

bool InviteFacebookPopUp::dismissPopup() {
    if (isRemoved() || isDisplaced()) return false;
    _buttonClick.disconnect();
    return BasePopup::dismissPopup();
}

}  // namespace qx
