/*
 * Lets the player choose the region whose playlists the shop offers. setup() places a scaled
 * container under the header, reads the current region and calls buildList(), which makes one row
 * per region that has playlists. A tap goes to choose(), which stores the region in
 * RegionController and builds the rows again to move the highlight. The scroller is attached once,
 * on the first build that has rows, and released when the screen leaves the stage.
 */
#include "shop/playlists/SelectPlaylistRegionScreen.h"

#include <algorithm>

#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "server/RegionController.h"
#include "shop/MusicShopController.h"
#include "shop/ShopController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "welcome/LanguageListPanel.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(SelectPlaylistRegionScreen, "shop", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::SelectPlaylistRegionScreen>());
});

namespace qx {

namespace {

std::string countryName(const std::string& code) {
    for (const auto& [locale, name] : TranslationManager::COUNTRY_NAMES)
        if (locale == code) return name;
    // A code without a listed name is shown as it is, so its row never lacks a label.
    return code;
}

}  // namespace

SelectPlaylistRegionScreen::SelectPlaylistRegionScreen() {
    ITranslationManager* translations = UIUtils::translationManager();
    _headerText = translations ? translations->getText(TITLE_KEY) : std::string(TITLE_KEY);
}

SelectPlaylistRegionScreen::~SelectPlaylistRegionScreen() {
    if (_scroller) _scroller->removeScrollControll();
}

std::vector<std::string> SelectPlaylistRegionScreen::offeredRegions() {
    MusicShopController& catalogue = MusicShopController::instance();
    std::vector<std::string> locales = catalogue.availableLocales();
    std::stable_sort(locales.begin(), locales.end(),
                     [](const std::string& a, const std::string& b) { return ShopController::sortWithCountryNames(a, b) < 0; });
    // Regions with no list or an empty one are dropped, so a row can't lead to an empty shop: of
    // three locales with 12, 0 and 5 playlists, two remain.
    std::erase_if(locales, [&catalogue](const std::string& locale) {
        const auto local = catalogue.getPlaylistsByLocale(locale);
        return !local || local->empty();
    });
    return locales;
}

void SelectPlaylistRegionScreen::setup() {
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    _screen = std::make_shared<MovieClip>();
    _screen->setScaleX(UIUtils::widthScaleRatio);
    _screen->setScaleY(UIUtils::widthScaleRatio);
    _screen->setY(_header->y() + _header->height());
    addChild(_screen);
    // Must come before buildList(), which compares each code with it to pick the highlighted row.
    _selectedLocale = RegionController::instance().getSelectedRegion();
    buildList();
}

void SelectPlaylistRegionScreen::buildList() {
    if (!_screen) return;
    // The tapped row may still be delivering its tap: the old rows live until this returns.
    const auto previousRows = _rows;
    // Ends the click listeners of the old rows, so that none of them can still call choose() after
    // the rebuild.
    _rowsLife.end();
    _rows.clear();
    _screen->removeChildren();
    double y = 0;
    double rowWidth = 0;
    for (const std::string& code : offeredRegions()) {
        auto row = std::make_shared<LanguageListPanel>();
        row->setY(y);
        if (code == _selectedLocale) {
            row->gotoAndStop(LanguageListPanel::FRAME_CURRENT);
            row->setMouseEnabled(false);
        } else {
            row->gotoAndStop(LanguageListPanel::FRAME_CHOOSABLE);
            row->localeCode = code;
            row->setButtonMode(true);
            // The code is captured by value because the loop's reference is gone by the time of a
            // tap.
            row->addEventListener(MouseEvent::CLICK, [this, code] { choose(code); }, _rowsLife);
        }
        if (auto field = row->textfield()) FontManager::setFormatedText(field, countryName(code));
        _screen->addChild(row);
        _rows.push_back(row);
        y += row->height();
        rowWidth = std::max(rowWidth, row->width());
    }
    // One x for all rows, from the widest, keeps their left edges aligned; it has to wait until
    // the loop has seen every row. DEFAULT_WIDTH fits here because the container itself is scaled:
    // if it were 640 and the widest row 500, x would be 70.
    for (const auto& row : _rows) row->setX((UIUtils::DEFAULT_WIDTH - rowWidth) / 2);
    if (!_scroller) _scroller = std::make_shared<ScrollController>();
    // With no rows the flag stays false, so a later build can still attach the scroller; after
    // that, rebuilds reuse it.
    if (!_scrollerAttached && !_rows.empty()) {
        const double top = _header->y() + _header->height();
        _scroller->setHorizontalScrollingEnabled(false);
        const Rectangle bounds = _screen->getBounds(_screen.get());
        // The visible window is the stage below the header, and the content is the measured rows
        // plus padding, so the last row can scroll clear of the bottom edge.
        _scroller->addScrollControll(_screen, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                     Rectangle{0, top, static_cast<double>(UIUtils::stageWidth()), UIUtils::stageHeight() - top},
                                     Rectangle{bounds.x, bounds.y, bounds.width, bounds.height + SCROLL_PADDING});
        _scrollerAttached = true;
    }
}

void SelectPlaylistRegionScreen::choose(const std::string& locale) {
    if (locale == _selectedLocale) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // Set before the rebuild so that the tapped row comes back as the current one, with its mouse
    // input off.
    _selectedLocale = locale;
    RegionController::instance().setSelectedRegion(locale);
    buildList();
}

void SelectPlaylistRegionScreen::onRemovedFromStage(Event& event) {
    GenericScreen::onRemovedFromStage(event);
    if (_scroller) _scroller->removeScrollControll();
    // Dropping the scroller and clearing the flag together lets a later buildList() create and
    // attach a fresh one.
    _scroller.reset();
    _scrollerAttached = false;
}

}  // namespace qx
