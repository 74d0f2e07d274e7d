#include "welcome/SelectLocaleScreen.h"

#include <algorithm>
#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/TextCase.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ISettingsController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "welcome/LanguageListPanel.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(SelectLocaleScreen, "welcome", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::SelectLocaleScreen>());
});
QX_REGISTER_INTERFACE(SelectLocaleScreen, ITransitionScreen);

namespace qx {

namespace {

constexpr const char* HEADER_KEY = "LOCALE_HEADER";

}  // namespace

SelectLocaleScreen::SelectLocaleScreen() { _headerText = headerText(); }

SelectLocaleScreen::~SelectLocaleScreen() {
    if (_scroll) _scroll->removeScrollControll();
}

std::string SelectLocaleScreen::headerText() {
    ITranslationManager* translations = UIUtils::translationManager();
    return TextCase::toUpper(translations ? translations->getText(HEADER_KEY) : std::string(HEADER_KEY));
}

void SelectLocaleScreen::setup() {
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    _screen = std::make_shared<MovieClip>();
    _screen->setScaleX(UIUtils::widthScaleRatio);
    _screen->setScaleY(UIUtils::widthScaleRatio);
    _screen->setY(_header->y() + _header->height());
    ITranslationManager* translations = UIUtils::translationManager();
    _selectedLocale = translations ? translations->getCurrentLocale() : std::string(TranslationManager::DEFAULT_LOCALE);
    _orientationListener = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); });
    // Arriving again after the transition (back from a later screen): the list at once.
    if (_screenTransitionComplete) refresh();
}

void SelectLocaleScreen::prepareForTransitionAsComplete() {
    _screenTransitionComplete = true;
    refresh();
    if (DeviceUtil::isTablet()) centerContent();
    showSelectedRow();
}

// A current row below the fold (a language late in the list on a short screen) is scrolled up
// to about the middle of the window, as far as the list scrolls, a row's top at the window's.
void SelectLocaleScreen::showSelectedRow() {
    if (!_scroll || !_scroll->scrollRect()) return;
    const Rectangle window = *_scroll->scrollRect();
    for (const auto& row : _rows) {
        if (row->currentFrame() != LanguageListPanel::FRAME_CURRENT) continue;
        if (row->y() + row->height() <= window.y + window.height) return;
        const auto area = _scroll->contentRect();
        const double most = area ? std::max(0.0, area->y + area->height - window.height) : 0.0;
        const double middle = std::clamp(row->y() + row->height() / 2 - window.height / 2, 0.0, most);
        // At a row's top, so that no row shows cut under the header.
        const double rowHeight = row->height();
        _scroll->scrollToXY(window.x, rowHeight > 0 ? std::floor(middle / rowHeight) * rowHeight : middle);
        return;
    }
}

void SelectLocaleScreen::refresh() {
    if (!_screen) return;
    for (const auto& row : _rows) UIUtils::removeFromParent(row);
    _rows.clear();
    _screen->removeChildren();
    makeRows();
    if (!_scroll) _scroll = std::make_shared<ScrollController>();
    if (!_scrollAttached) {
        const double headerHeight = _header->height() + MobileDeviceUtil::getPossibleTopOffset();
        MobileUIUtils::setupVerticalScrollController(*_scroll, _screen, std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                     headerHeight, false);
        _scrollAttached = true;
    }
}

void SelectLocaleScreen::makeRows() {
    if (!_screenTransitionComplete) return;
    double y = 0;
    double rowHeight = 0;
    for (const std::string& code : TranslationManager::SUPPORTED_LOCALE) {
        auto row = std::make_shared<LanguageListPanel>();
        row->setY(y);
        if (code == _selectedLocale) {
            row->gotoAndStop(LanguageListPanel::FRAME_CURRENT);
            row->setMouseEnabled(false);
        } else {
            row->gotoAndStop(LanguageListPanel::FRAME_CHOOSABLE);
            row->localeCode = code;
            row->setButtonMode(true);
            row->addEventListener(
                MouseEvent::CLICK, [this, code] { choose(code); }, _lifetime);
        }
        if (auto field = row->textfield())
            FontManager::setFormatedText(field, TranslationManager::getLocaleName(code));
        _screen->addChild(row);
        _rows.push_back(row);
        rowHeight = row->height();
        y += rowHeight;
    }
    // One row of scroll past the last row.
    auto mark = std::make_shared<Shape>();
    mark->graphics().beginFill(0xFFFFFF, 0);
    mark->graphics().drawRect(0, 0, 1, 1);
    mark->graphics().endFill();
    mark->setY(y + rowHeight);
    _screen->addChild(mark);
}

void SelectLocaleScreen::choose(std::string code) {
    if (code == _selectedLocale) return;
    // The tapped row is still delivering the tap: the old rows live until the end of the choice.
    const auto previousRows = _rows;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    _selectedLocale = code;
    if (ISettingsController* settings = UIUtils::settingsController()) settings->setLanguage(code);
    refresh();
    _headerText = headerText();
    if (ITranslationManager* translations = UIUtils::translationManager(); translations && _header) {
        translations->setText(_header->headerText(), HEADER_KEY, {}, true, true, true);
        _header->fitTitle();
    }
}

void SelectLocaleScreen::onOrientationChanged() {
    if (_header) UIUtils::removeFromParent(_header);
    _header.reset();
    makeHeader();
    if (_header) {
        _header->setY(MobileDeviceUtil::getPossibleTopOffset());
        addChild(_header);
    }
    centerContent();
}

void SelectLocaleScreen::centerContent() {
    if (!_screen || _rows.empty()) return;
    _screen->setX((UIUtils::stageWidth() - _rows.front()->width() * _screen->scaleX()) / 2);
}

void SelectLocaleScreen::onRemovedFromStage(Event& event) {
    GenericScreen::onRemovedFromStage(event);
    _orientationListener = ScopedConnection();
    if (_scroll) _scroll->removeScrollControll();
    _scrollAttached = false;
}

}  // namespace qx
