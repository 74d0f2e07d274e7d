/*
 * Builds a header when the screen arrives on the stage, and again on later arrivals, then has the
 * subclass prepare its content through setup. The header is made before setup runs; the content,
 * the header and the safe-area strip are then added in that order, so the later ones lie on top.
 * An empty header text, or a setup that is not overridden, logs an error and ends the build early.
 * The header's button and the back key both lead to back.
 */
#include "ui/navigation/GenericScreen.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"

namespace qx {

GenericScreen::GenericScreen() {
    // Both listeners live in the screen itself and end with it.
    _addedToStage = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) { onAddedToStage(e); });
    _removedFromStage =
        addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) { onRemovedFromStage(e); });
}

GenericScreen::~GenericScreen() {
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
}

std::string GenericScreen::getTrackingName() const { return ClassName::shortName(*this); }

void GenericScreen::onAddedToStage(Event& /*event*/) {
    _scale = UIUtils::scaleRatio;
    // What the base itself added last time goes; the subclass tears down its own.
    if (_header) UIUtils::removeFromParent(_header);
    if (_safeAreaStrip) UIUtils::removeFromParent(_safeAreaStrip);
    // makeHeader leaves _header null when it has no title, and the check after it relies on that;
    // an old pointer kept here would pass for a new header.
    _header.reset();
    _safeAreaStrip.reset();

    makeHeader();
    if (!_header) return;
    // Cleared before the virtual call and set by the base setup alone, so an override that also
    // calls the base version stops the build too.
    _setupMissing = false;
    setup();
    if (_setupMissing) return;
    if (_screen) addChild(_screen);
    addChild(_header);
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        _safeAreaStrip = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(),
                                                            MobileDeviceUtil::getPossibleTopOffset(), SAFE_AREA_COLOR);
        addChild(_safeAreaStrip);
    }
}

void GenericScreen::setup() {
    _setupMissing = true;
    Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, MISSING_SETUP_ERROR);
}

void GenericScreen::makeHeader() {
    if (_headerText.empty()) {
        Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, MISSING_TITLE_ERROR);
        return;
    }
    auto header = MoreHeader::create();
    FontManager::setFormatedText(header->headerText(), _headerText);
    header->setScaleX(UIUtils::widthScaleRatio);
    header->setScaleY(UIUtils::widthScaleRatio);
    header->setCacheAsBitmap(true);
    header->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (!_hasBackButton) {
        if (const DisplayObjectPtr button = header->backButton()) button->setVisible(false);
    } else if (auto button = std::dynamic_pointer_cast<InteractiveObject>(header->backButton())) {
        UIUtils::addClickListener(button, [this](const std::shared_ptr<InteractiveObject>& b, const std::vector<Value>&) {
            back(b);
        });
    }
    // makeHeader runs again on later arrivals, so the previous registration goes first; otherwise
    // one back press could reach several callbacks of this screen. Emptying the member keeps the
    // destructor from unregistering it again when there is no back button.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = {};
    if (_hasBackButton) {
        // The back key has no button to pass, so back must accept null.
        _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(nullptr); });
        NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    }
    if (DeviceUtil::isTablet()) {
        header->centreOnStage(UIUtils::stageWidth());
        // Cancels the centring shift for the button but keeps its own margin: with the button at
        // 20, the header at 100 and a scale of 2, x becomes 20 - 50 = -30, which lands at 100 - 60
        // = 40, the same place as in an uncentred header.
        if (auto button = header->backButton()) button->setX(button->x() - header->x() / header->scaleX());
        // The title keeps its margin from the button where that now lies.
        header->fitTitle();
    }
    _header = std::move(header);
}

void GenericScreen::back(const std::shared_ptr<InteractiveObject>& /*button*/) {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

// The header and strip stay in place on leaving; the next arrival replaces them.
void GenericScreen::onRemovedFromStage(Event& /*event*/) {}

}  // namespace qx
