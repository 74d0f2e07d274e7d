/*
 * Builds a titled header strip the first time the screen reaches the stage and wires two ways
 * back, a click on the header's button and the back key, into the same onBack. createHeader may
 * run again and swaps the old strip for a new one. destroy lets go of the header and its click
 * only; the back-key registration lasts until the destructor.
 */
#include "ui/navigation/BasicScreen.h"

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/TextCase.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"

namespace qx {

// The title falls back to the member _screenName, since the parameter has been moved from by then;
// this relies on _screenName being declared before _screenTitle.
BasicScreen::BasicScreen(std::string screenName, std::optional<std::string> screenTitle)
    : _screenName(std::move(screenName)), _screenTitle(screenTitle ? std::move(*screenTitle) : _screenName) {
    // The listener lives in the screen itself, so it ends with it.
    _addedToStage = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) { onAddedToStage(e); });
}

BasicScreen::~BasicScreen() {
    // The callback captures this, so its registration must not outlive the screen. It is empty if
    // the screen never reached the stage.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
}

std::string BasicScreen::getTrackingName() const { return _screenName; }

void BasicScreen::onAddedToStage(Event& /*event*/) {
    // Later arrivals then keep the existing header and do not register a second back callback.
    _addedToStage.disconnect();
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                    SAFE_AREA_COLOR));
    createHeader();
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event& e) { onBack(e); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
}

void BasicScreen::createHeader() {
    if (_header) {
        _backClick.disconnect();
        UIUtils::removeFromParent(_header);
        _header.reset();
    }
    auto header = MoreHeader::create();
    header->setScaleX(UIUtils::widthScaleRatio);
    header->setScaleY(UIUtils::widthScaleRatio);
    header->setCacheAsBitmap(true);
    if (auto button = header->backButton())
        _backClick = button->addEventListener(MouseEvent::CLICK, [this](Event& e) { onBack(e); });
    if (auto title = header->headerText()) {
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(title, _screenTitle, {}, true, true, true);
        else
            FontManager::setFormatedText(title, TextCase::toUpper(_screenTitle));
    }
    header->setY(MobileDeviceUtil::getPossibleTopOffset());
    addChild(header);
    if (DeviceUtil::isTablet()) {
        header->centreOnStage(UIUtils::stageWidth());
        // Moves the button to the screen's left edge, in header units: with the header at x 100
        // and a ratio of 2, x becomes -50, and 100 - 50 * 2 = 0.
        if (auto button = header->backButton()) button->setX(-header->x() / UIUtils::widthScaleRatio);
        // The title keeps its margin from the button where that now lies.
        header->fitTitle();
    }
    _header = std::move(header);
}

void BasicScreen::onBack(Event& /*event*/) {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

void BasicScreen::destroy() {
    _backClick.disconnect();
    if (_header) UIUtils::removeFromParent(_header);
    _header.reset();
}

}  // namespace qx
