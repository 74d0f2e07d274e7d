/*
 * Fills in the tip's translated labels and gives its single button a handler that closes the
 * screen and then tracks the action; showing the clip is left to the base class.
 */
#include "interstitials/screens/TipRemoveTwoInterstitial.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(TipRemoveTwoInterstitial, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::TipRemoveTwoInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(TipRemoveTwoInterstitial);

namespace qx {

TipRemoveTwoInterstitial::TipRemoveTwoInterstitial(Value record) : ContentClipInterstitial(std::move(record), CONTENT_LINKAGE) {}

void TipRemoveTwoInterstitial::setupContent() {
    setLabel("title", "TIP_REMOVE_TWO_INTERSTITIAL_TITLE");
    setLabel("description", "TIP_REMOVE_TWO_INTERSTITIAL_DESCRIPTION");
    // A dotted path: the field "text" inside the clip "button", the same clip that gets the
    // handler below.
    setLabel("button.text", "OK_BTN");
    setLabel("removeText", "DELETE_SONGS");
    setupButton("button", [this] { onButton(); });
}

void TipRemoveTwoInterstitial::onButton() {
    onClose();
    trackAction();
}

}  // namespace qx
