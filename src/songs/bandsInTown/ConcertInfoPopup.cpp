/*
 * Fills a library clip with the concert's texts and animates it in as a popup. The click on the
 * clip's button does not run the button callback itself: it plays a sound, tracks the action and
 * starts the closing animation. The callback waits in dismissPopup, so a closing that gets there
 * without the button runs it too.
 */
#include "songs/bandsInTown/ConcertInfoPopup.h"

#include <cmath>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

namespace qx {

namespace {

// A path that leads to no text field is skipped, so a clip lacking one of the fields still shows
// the others.
void writeFitted(const MovieClipPtr& view, const std::string& path, const std::string& text) {
    if (auto field = view->getDescendantAs<TextField>(path)) {
        FontManager::setFormatedText(field, text);
        UIUtils::autosize(field);
    }
}

}  // namespace

ConcertInfoPopup::ConcertInfoPopup(std::string title, std::string location, std::string date,
                                   std::function<void()> buttonCallback)
    : BasePopup(TRACKING_NAME),
      _title(std::move(title)),
      _location(std::move(location)),
      _date(std::move(date)),
      _buttonCallback(std::move(buttonCallback)) {}

void ConcertInfoPopup::addedToStage() {
    _clip = ClipLibrary::instance().create(LINKAGE_NAME);
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _clip->stop();
    _view = _clip;
    auto button = _clip->getDescendantAs<MovieClip>("button");
    if (button) ButtonHelper::setupButton(button);
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) top->gotoAndStop("tickets");
    MobilePopUpUtils::sizePopup(*_clip);
    writeFitted(_clip, "title", _title);
    writeFitted(_clip, "location", _location);
    writeFitted(_clip, "date", _date);
    if (auto text = _clip->getDescendantAs<TextField>("text")) {
        FontManager::setFormatedText(text, UIUtils::translate("BANDS_COMING_LABEL"));
        UIUtils::reduceFontSizeIfWidthTooBig(text);
    }
    writeFitted(_clip, "button.text", UIUtils::translate("BANDS_LEARN_BTN"));
    const auto top = _clip->getChildByName("topGraphic");
    // An x of -40 is passed on as 40, and a clip without the graphic passes 0.
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? std::abs(top->x()) : 0);
    if (button)
        button->addEventListener(MouseEvent::CLICK, [this] {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
            trackAction();
            animateOut();
        }, _life);
    addChild(_clip);
    animateIn();
}

bool ConcertInfoPopup::dismissPopup() {
    // When the base class refuses, the callback stays stored for a later call. Once it accepts,
    // the exchange below empties the member before the callback runs, so a repeated dismissal
    // finds nothing to call.
    if (!BasePopup::dismissPopup()) return false;
    // The details open however the popup was closed.
    if (auto callback = std::exchange(_buttonCallback, nullptr)) callback();
    return true;
}

}  // namespace qx
