/*
 * Builds a column of category buttons once, in the constructor, and opens the tapped category
 * through the screen manager. Later catalogue changes do not reach the buttons by themselves;
 * resetLocale() rewrites the local one, through the button and category kept at construction.
 * playlistCount() supplies the number in both cases.
 */
#include "shop/playlists/BrowseCategoryList.h"

#include "core/log/Logger.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/RegionController.h"
#include "shop/MusicShopController.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Null when no screen manager is installed and also when the installed one is of another type;
// open() then ignores the tap.
ScreenManager* screens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

void writeCount(const MovieClipPtr& button, const MusicShopCategory& category) {
    if (auto count = button->getDescendantAs<TextField>("count"))
        FontManager::setFormatedText(count, std::to_string(BrowseCategoryList::playlistCount(category)));
}

}  // namespace

BrowseCategoryList::BrowseCategoryList(std::string source) : _source(std::move(source)) {
    double y = 0;
    for (const MusicShopCategoryPtr& category : MusicShopController::instance().categories()) {
        if (!category) continue;
        MovieClipPtr button = ClipLibrary::instance().create(BUTTON_LINKAGE);
        if (!button) button = std::make_shared<MovieClip>();
        button->stop();
        ButtonHelper::setupButton(button);
        // Makes the button itself the target of a tap, not the text or flag inside it.
        button->setMouseChildren(false);
        button->setCacheAsBitmap(true);
        if (auto name = button->getDescendantAs<TextField>("playlistName"))
            FontManager::setFormatedText(name, category->label().value_or(category->id()));
        auto flags = button->getDescendantAs<MovieClip>("flags");
        if (category->id() == MusicShopCategory::LOCAL_ID) {
            _localButton = button;
            _localCategory = category;
            showRegionFlag(flags, RegionController::instance().getSelectedRegion());
        } else if (flags) {
            flags->setVisible(false);
        }
        writeCount(button, *category);
        // Each button starts where the one before ends: heights of 80, 80 and 90 give y 0, 80 and
        // 160. Skipped null categories leave no gap.
        button->setY(y);
        y += button->height();
        // The listener does not keep the category alive; if it is gone by the time of the tap,
        // nothing opens.
        std::weak_ptr<MusicShopCategory> weak = category;
        button->addEventListener(MouseEvent::CLICK, [this, weak] {
            if (auto tapped = weak.lock()) open(tapped);
        }, _life);
        addChild(button);
        _buttons.push_back(std::move(button));
    }
}

BrowseCategoryList::~BrowseCategoryList() = default;

// The local test comes first, so that category's own children are never looked at. A category with
// children counts only what they hold: children with 12 and 5 playlists give 17, and a playlist
// listed under both counts twice. A missing list counts as 0.
int BrowseCategoryList::playlistCount(const MusicShopCategory& category) {
    MusicShopController& catalogue = MusicShopController::instance();
    if (category.id() == MusicShopCategory::LOCAL_ID) {
        const auto local = catalogue.getPlaylistsByLocale(RegionController::instance().getSelectedRegion());
        return local ? static_cast<int>(local->size()) : 0;
    }
    const auto children = category.children();
    if (children.empty()) {
        const auto playlists = catalogue.getPlaylistsByCategory(category);
        return playlists ? static_cast<int>(playlists->size()) : 0;
    }
    int sum = 0;
    for (const MusicShopCategoryPtr& child : children)
        if (child) sum += playlistCount(*child);
    return sum;
}

// For a region without a frame the clip is still made visible and stays on its current frame.
void BrowseCategoryList::showRegionFlag(const MovieClipPtr& flags, const std::string& region) {
    if (!flags) return;
    flags->setVisible(true);
    if (flags->frameOfLabel(region)) {
        flags->gotoAndStop(region);
        return;
    }
    Logger::warn("PlaylistList Flag", "wrong flag displayed");
}

// Does nothing when the catalogue had no local category at construction.
void BrowseCategoryList::resetLocale() {
    if (!_localButton || !_localCategory) return;
    showRegionFlag(_localButton->getDescendantAs<MovieClip>("flags"), RegionController::instance().getSelectedRegion());
    writeCount(_localButton, *_localCategory);
}

void BrowseCategoryList::open(const MusicShopCategoryPtr& category) {
    ScreenManager* manager = screens();
    if (!manager) return;
    const Value model(std::static_pointer_cast<Object>(category));
    // The same test as in playlistCount(): a category whose number is a sum leads to its
    // sub-categories, any other to its playlists.
    if (!category->children().empty())
        manager->showCategorySubListScreen(model, Value(_source));
    else
        manager->showCategoryPlaylistsListViewScreen(model, Value(_source));
}

}  // namespace qx
