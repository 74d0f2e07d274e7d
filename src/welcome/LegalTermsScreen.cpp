/*
 * Shows a scrolled legal page that is built on the first ADDED_TO_STAGE and finished in a second
 * stage. build() lays out header, page, scroll and back key and sends the page to the region's
 * frame; an enter-frame listener then waits until that frame's label is current and lets
 * setupPage() fill in texts and links. An orientation change replaces the header and sets the
 * scroll up again, while the page stays. Taps on the links end in openLink(), which hands web
 * addresses to the device.
 */
#include "welcome/LegalTermsScreen.h"

#include <algorithm>

#include "app/Game.h"
#include "app/config/BuildSettings.h"
#include "app/config/GameConfig.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollController.h"

// The argument list is ignored: the screen finds its region and its addresses itself.
QX_REGISTER_CLASS_WITH_ARGUMENTS(LegalTermsScreen, "welcome", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::LegalTermsScreen>());
});

namespace qx {

namespace {

constexpr const char* TITLE = "LegalTermsScreen";

// Without a translation manager the key itself is shown. A null field is skipped, so a frame may
// lack a label.
void setLabel(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key);
    else
        FontManager::setFormatedText(field, key);
    field->setMouseEnabled(false);
}

bool isWebAddress(const std::string& url) {
    const std::string lower = TextCase::toLower(url.substr(0, 8));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

// Each entry has to equal a frame label of the page letter for letter, since onEnterFrame()
// compares the label with it.
const std::vector<std::string> LegalTermsScreen::SUPPORTED_LOCALES = {"en-US", "fr-FR", "en-GB"};

LegalTermsScreen::LegalTermsScreen() {
    _addedToStage = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] {
        // On a later return to the stage _built is set and the existing page is kept.
        if (!_built) build();
    });
}

LegalTermsScreen::~LegalTermsScreen() {
    // The callback exists only after build(), so a screen that was never on the stage has nothing
    // to unregister.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
}

// The match is exact: "fr-FR" gives "fr-FR", but "fr-CA" and "en-us" give "default".
std::string LegalTermsScreen::frameNameFor(const std::string& region) {
    return std::find(SUPPORTED_LOCALES.begin(), SUPPORTED_LOCALES.end(), region) != SUPPORTED_LOCALES.end()
               ? region
               : std::string(DEFAULT_FRAME);
}

std::string LegalTermsScreen::helpCenterUrl() { return Game::HELP_URL; }

// False also comes back when no device capabilities are registered, and then nothing is logged.
// True means that the address was handed to the device, not that a page appeared.
bool LegalTermsScreen::openLink(const std::string& url) {
    if (!isWebAddress(url)) {
        Logger::warn(TITLE, "not a web address, not opened: " + url);
        return false;
    }
    auto registry = NativeServiceRegistry::instance();
    if (!registry || !registry->deviceCapabilities()) return false;
    registry->deviceCapabilities()->openURL(url);
    return true;
}

void LegalTermsScreen::build() {
    _built = true;
    // 1. Orientation and the own removal.
    _orientationListener = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); });
    _removedFromStage = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemoved(); });
    // 2. The white background over the whole stage.
    _background = std::make_shared<Shape>();
    _background->graphics().beginFill(0xFFFFFF);
    _background->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    _background->graphics().endFill();
    _background->setCacheAsBitmap(true);
    addChild(_background);
    // 3. The header.
    makeHeader();
    // 4. The page on the region's frame.
    _legalTerms = ClipLibrary::instance().create(PAGE_LINKAGE_NAME);
    // Script index 0 is frame 1. The clip holds the script, so the script captures a plain
    // pointer; a shared one would make the clip own itself.
    _legalTerms->addFrameScript(0, [page = _legalTerms.get()] {
        page->stop();
        if (auto link = page->getChildByName("legalTermLink")) link->setVisible(false);
    });
    // The clip may stand on frame 1 since its creation, without the script having run, so the link
    // is hidden by hand as well.
    if (auto link = _legalTerms->getChildByName("legalTermLink"); link && _legalTerms->currentFrame() == 1)
        link->setVisible(false);
    // The name is kept in a member because onEnterFrame() compares the current label with it.
    _targetFrameName = frameNameFor(User::getUserCurrentRegion());
    _legalTerms->gotoAndStop(_targetFrameName);
    // 5. The licensing link, the frame wait, the picture cache.
    _legalTermsLink = std::string(BuildSettings::MUSIC_LICENSING_URL);
    // The texts and links are looked up on the target frame, so their setup waits for its label;
    // until then linksReady() stays false.
    _frameWait = Loop::current().enterFrame().add([this] { onEnterFrame(); }, _lifetime);
    _legalTerms->setCacheAsBitmap(true);
    // 6. The scrolling container above the background, the header above it.
    _scrollContainer = std::make_shared<Sprite>();
    _scrollContainer->addChild(_legalTerms);
    addChild(_scrollContainer);
    addChild(_header);
    // Both axes take the width ratio, which keeps the page's proportions.
    _scrollContainer->setScaleX(UIUtils::widthScaleRatio);
    _scrollContainer->setScaleY(UIUtils::widthScaleRatio);
    // This needs the header made and scaled: with the header at y 40 and 100 high, the page starts
    // at 140.
    _scrollContainer->setY(_header->y() + _header->height());
    // 7. The scroll.
    setupScroll();
    // 8. The safe-area strip.
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        _safeAreaStrip = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(),
                                                            MobileDeviceUtil::getPossibleTopOffset(),
                                                            GenericScreen::SAFE_AREA_COLOR);
        // Added after the header and the container, so the strip covers both where they overlap.
        addChild(_safeAreaStrip);
    }
    // 9. The back key.
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
    // The callback is kept in a member because the destructor needs the same one to unregister it.
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    // 10. Tablets.
    if (DeviceUtil::isTablet()) layoutForTablet();
}

// Runs in build() and again on each orientation change. It only makes the header and connects its
// button; the caller has to add it to the stage.
void LegalTermsScreen::makeHeader() {
    _header = MoreHeader::create();
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(_header->headerText(), "LEGAL_TERMS_TITLE", {}, true, true, true);
    _header->setScaleX(UIUtils::widthScaleRatio);
    _header->setScaleY(UIUtils::widthScaleRatio);
    if (auto button = _header->backButton())
        _headerBackListener = button->addEventListener(MouseEvent::CLICK, [this] { back(); }, _lifetime);
    _header->setCacheAsBitmap(true);
}

// Centres header and page by their widths. The page's own width leaves out the container's scale,
// so it is multiplied in: a stage of 1000, a page of 640 and a scale of 1.25 give (1000 - 800) / 2
// = 100.
void LegalTermsScreen::layoutForTablet() {
    const double stageWidth = UIUtils::stageWidth();
    if (_header) {
        _header->setX((stageWidth - _header->width()) / 2);
        _header->stretchToStage(stageWidth);
    }
    if (_scrollContainer && _legalTerms)
        _scrollContainer->setX((stageWidth - _legalTerms->width() * _scrollContainer->scaleX()) / 2);
}

// Reads the header's position and height, so it must follow makeHeader(). An existing controller
// is used again; a new one is made only when there is none.
void LegalTermsScreen::setupScroll() {
    if (!_scroll) _scroll = std::make_shared<ScrollController>();
    // Vertical only, over the stage below the header, the page's measured area 50 px taller.
    MobileUIUtils::setupVerticalScrollController(*_scroll, _legalTerms,
                                                 std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _header->y() + _header->height(), true, 0, SCROLL_PADDING);
}

void LegalTermsScreen::onEnterFrame() {
    if (!_legalTerms || _legalTerms->currentFrameLabel() != _targetFrameName) return;
    // The wait ends before the setup, so that setupPage() runs once; a second run would add the
    // click listeners twice.
    _frameWait = ScopedConnection();
    setupPage();
}

void LegalTermsScreen::setupPage() {
    // A child that is absent or of another type gives null, which the callers skip, so one setup
    // serves frames with different contents.
    auto field = [this](const char* clip, const char* name = nullptr) {
        auto child = _legalTerms->getChildByName(clip);
        if (!name) return std::dynamic_pointer_cast<TextField>(child);
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(child);
        return container ? std::dynamic_pointer_cast<TextField>(container->getChildByName(name)) : nullptr;
    };
    setLabel(field("privacyLabel"), "PRIVACY_LABEL");
    setupLink("privacyLink", [] { return Game::PRIVACY_POLICY_URL(); });
    setLabel(field("supportLabel"), "SUPPORT_LABEL");
    setupLink("supportLink", [] { return helpCenterUrl(); });
    setLabel(field("tosLabel"), "TOS_LABEL");
    setupLink("tosLink", [] { return Game::TOS_URL(); });
    if (auto version = field("versionTexfield")) {
        // The game object's version, which the entry sets from the build's (before it exists, the build's).
        const std::string appVersion =
            Game::current() ? Game::current()->appVersion() : std::string(GameConfig::APP_VERSION);
        // With an app version of "1.2.3" the line reads "Version 1.2.3", followed by BUILD_ID in
        // brackets.
        FontManager::setFormatedText(version, "Version " + appVersion + " (" + BUILD_ID + ")");
    }
    if (auto link = std::dynamic_pointer_cast<InteractiveObject>(_legalTerms->getChildByName("legalTermLink"))) {
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(link.get())) {
            // The link takes the tap as a whole, not its text field.
            container->setMouseChildren(false);
            if (auto text = std::dynamic_pointer_cast<TextField>(container->getChildByName("textfield")))
                FontManager::setFormatedText(text, _legalTermsLink);
        }
        // The listener captures this, so it is tied to _lifetime and ends with the screen.
        link->addEventListener(
            MouseEvent::CLICK,
            [this] {
                openLink(_legalTermsLink);
                UIUtils::playClick();
            },
            _lifetime);
    }
    _linksReady = true;
    // The texts changed under the cached picture.
    _legalTerms->setCacheAsBitmap(false);
    _legalTerms->setCacheAsBitmap(true);
}

// The address comes as a function and is called twice over: once here for the shown text, and
// again at each tap, so a tap opens the address valid at that moment. A frame without the named
// clip is skipped.
void LegalTermsScreen::setupLink(const std::string& linkName, std::function<std::string()> address) {
    auto clip = std::dynamic_pointer_cast<DisplayObjectContainer>(_legalTerms->getChildByName(linkName));
    if (!clip) return;
    auto text = std::dynamic_pointer_cast<TextField>(clip->getChildByName("textfield"));
    if (text) FontManager::setFormatedText(text, address());
    clip->setMouseChildren(false);
    ButtonHelper::setupTextActingLikeButton(clip, text, true);
    clip->addEventListener(
        MouseEvent::CLICK,
        [address = std::move(address)] {
            openLink(address());
            UIUtils::playClick();
        },
        _lifetime);
}

// Serves both the header's button and the back key. Without an installed screen manager only the
// click sounds.
void LegalTermsScreen::back() {
    UIUtils::playClick();
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

// The old header has to leave the stage before makeHeader() overwrites _header, or it would stay
// there beside the new one. The scroll comes last because its top edge is taken from the new
// header.
void LegalTermsScreen::onOrientationChanged() {
    _headerBackListener = ScopedConnection();
    if (_header) UIUtils::removeFromParent(_header);
    makeHeader();
    addChild(_header);
    layoutForTablet();
    if (_scroll) _scroll->removeScrollControll();
    setupScroll();
}

// The first line drops the listener that led here, so this runs once. With _scroll reset, the
// destructor has no scroll left to remove.
void LegalTermsScreen::onRemoved() {
    _removedFromStage = ScopedConnection();
    _orientationListener = ScopedConnection();
    if (_scroll) _scroll->removeScrollControll();
    _scroll.reset();
}

}  // namespace qx
