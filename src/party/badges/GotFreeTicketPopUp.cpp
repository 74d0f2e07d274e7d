/*
 * Builds a one-button popup from translated texts and exposes its closing as a future. The future
 * is created before the popup, because both the close callback and finished() need the same one.
 */
#include "party/badges/GotFreeTicketPopUp.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS(GotFreeTicketPopUp, "party");
QX_REGISTER_INTERFACE(GotFreeTicketPopUp, IFinishedView);

namespace qx {

namespace {

std::shared_ptr<TriggerFuture> makeFinished() { return std::make_shared<TriggerFuture>(); }

}  // namespace

GotFreeTicketPopUp::GotFreeTicketPopUp() : GotFreeTicketPopUp(makeFinished()) {}

// The base is initialised before _finished, so the callback copies the parameter while it still
// holds the future; only then is it moved into the member. The callback captures no this.
GotFreeTicketPopUp::GotFreeTicketPopUp(std::shared_ptr<TriggerFuture> finished)
    : OneButtonPopup(UIUtils::translate("YOU_GOT_1_TICKET"), "", UIUtils::translate("GREAT_BTN"),
                     [finished] { finished->complete(); }, "videoAD"),
      _finished(std::move(finished)) {}

MovieClipPtr GotFreeTicketPopUp::getView() {
    auto view = ClipLibrary::instance().create("popups_PopUpGotATicket");
    if (view) view->gotoAndStop(1);
    return view;
}

void GotFreeTicketPopUp::setTextFieldsAndResize() {
    // The text goes in before autosize, which fits what the field then holds.
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        FontManager::setFormatedText(title, _title);
        UIUtils::autosize(title);
    }
    if (auto label = _clip->getDescendantAs<TextField>("button.text")) {
        FontManager::setFormatedText(label, _buttonText);
        UIUtils::autosize(label);
    }
}

}  // namespace qx
