/*
 * Fills a two-button popup with texts from the party's grand-winner data and turns its buttons
 * into the outcome of one future. The private constructor shares that future between the button
 * callbacks and the object itself. The overrides supply the clip, find its buttons, lay out the
 * texts and wire the terms link; configurePopup() has to come before setTextFieldsAndResize(),
 * which uses the buttons it finds. Without a party or its data the texts are empty and the link
 * does nothing.
 */
#include "party/hub/GrandWinnerPartyPopUp.h"

#include <cmath>

#include "core/value/ClassName.h"
#include "party/hub/PartyRoundsPopupViews.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(GrandWinnerPartyPopUp, "party.hub", [](const std::vector<qx::Value>& arguments) {
    return std::make_shared<qx::GrandWinnerPartyPopUp>(arguments.empty() ? nullptr : arguments[0].as<qx::Party>());
});
QX_REGISTER_INTERFACE(GrandWinnerPartyPopUp, IOutcomePopup);

namespace qx {

namespace {

// One check covers both a null party and a party without the data. The result points into the
// party's data, so callers use it at once and do not keep it.
const PartyGrandWinnerData* dataOf(const PartyPtr& party) {
    return party && party->grandWinnerData() ? &*party->grandWinnerData() : nullptr;
}

std::string textOf(const PartyPtr& party, const std::string& (PartyGrandWinnerData::*field)() const) {
    const PartyGrandWinnerData* data = dataOf(party);
    return data ? (data->*field)() : std::string();
}

}  // namespace

GrandWinnerPartyPopUp::GrandWinnerPartyPopUp(PartyPtr party)
    : GrandWinnerPartyPopUp(std::move(party), std::make_shared<TriggerFuture>()) {}

// The base is built before the members, so party is still intact for every textOf() call and is
// moved into _party only afterwards. The callbacks hold the future itself, not this, so they do
// not depend on the popup's members.
GrandWinnerPartyPopUp::GrandWinnerPartyPopUp(PartyPtr party, std::shared_ptr<TriggerFuture> future)
    : TwoButtonPopup(textOf(party, &PartyGrandWinnerData::popupTitleText),
                     textOf(party, &PartyGrandWinnerData::popupBodyText),
                     textOf(party, &PartyGrandWinnerData::popupYesText), [future] { future->complete(); },
                     textOf(party, &PartyGrandWinnerData::popupNoText), [future] { future->fail(); },
                     std::string(TOP_GRAPHIC_FRAME), nullptr, std::string(TRACKING_NAME)),
      _party(std::move(party)),
      _future(std::move(future)) {}

GrandWinnerPartyPopUp::~GrandWinnerPartyPopUp() = default;

MovieClipPtr GrandWinnerPartyPopUp::getView() {
    MovieClipPtr view = ClipLibrary::instance().create(LINKAGE_NAME);
    return view ? view : std::make_shared<MovieClip>();
}

void GrandWinnerPartyPopUp::configurePopup() {
    // The view's own frame stays as drawn.
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->stop();
        UIUtils::stopAtFrameLabel(*top, TOP_GRAPHIC_FRAME);
    }
    _yesButton = _clip->getChildByName("yesButton");
    _noButton = _clip->getChildByName("noButton");
}

void GrandWinnerPartyPopUp::setTextFieldsAndResize() {
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        FontManager::setFormatedText(title, _title);
        UIUtils::autosize(title);
    }
    double growth = 0;
    if (auto body = _clip->getDescendantAs<TextField>("text")) {
        FontManager::setFormatedText(body, _text);
        // Must be read before the height changes. A field 100 high whose text and margin need 140
        // gives a growth of 40; text shorter than the field gives a negative growth and the popup
        // shrinks.
        growth = body->textHeight() + TEXTFIELD_MARGIN - body->height();
        body->setHeight(body->height() + growth);
    }
    auto link = _clip->getChildByName("grandWinnerButton");
    if (link) link->setY(link->y() + growth);
    auto background = _clip->getChildByName("background");
    if (background) background->setHeight(background->height() + growth);
    // Runs after the background has its new height, since the buttons hang from its lower edge:
    // with a background 500 high and a button 80 high, y is 420 less BUTTON_MARGIN.
    for (const auto& button : {_yesButton, _noButton})
        if (button && background) button->setY(background->height() - button->height() - BUTTON_MARGIN);
    if (auto linkText = _clip->getDescendantAs<TextField>("grandWinnerButton.textfield")) {
        FontManager::setFormatedText(linkText, textOf(_party, &PartyGrandWinnerData::popupLinkText));
        UIUtils::autosize(linkText);
    }
    // A button that is no container, has no "text" field or was given no text keeps its drawn
    // label.
    auto label = [this](const DisplayObjectPtr& button, const std::optional<std::string>& text) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
        auto field = container ? container->getDescendantAs<TextField>("text") : nullptr;
        if (field && text) displayMultilineTextForButton(field, button, *text);
    };
    label(_yesButton, _buttonYesText);
    label(_noButton, _buttonNoText);
}

void GrandWinnerPartyPopUp::addListeners() {
    TwoButtonPopup::addListeners();
    if (auto link = _clip->getChildByName("grandWinnerButton")) {
        ButtonHelper::setupButton(link);
        _link = link->addEventListener(MouseEvent::CLICK, [this] {
            // The data is looked up again at the tap, so nothing is opened if the party no longer
            // has any.
            if (const PartyGrandWinnerData* data = dataOf(_party)) PartyRoundsPopupViews::openTermsAddress(data->externalTermsUrl());
        }, _life);
    }
}

bool GrandWinnerPartyPopUp::dismissPopup() {
    _link.disconnect();
    return TwoButtonPopup::dismissPopup();
}

}  // namespace qx
