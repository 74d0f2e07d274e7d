/*
 * Shows a category's playlists as a vertical list of pooled rows, which setup rebuilds from
 * scratch each time it runs. The list's items are indexes into _playlists, so that copy and the
 * list are always replaced together. onFrame waits for the list to stand still before the rows
 * load their pictures, and openRow notes the scroll position that the next setup restores.
 * dropList undoes the list part and runs before a rebuild, on leaving the stage and on
 * destruction.
 */
#include "shop/playlists/CategoryPlaylistsListView.h"

#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "server/IShopController.h"
#include "server/RegionController.h"
#include "shop/MusicShopController.h"
#include "shop/playlists/BrowseCategoryList.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

// Built by the screen manager with [category, source].
QX_REGISTER_CLASS_WITH_ARGUMENTS(CategoryPlaylistsListView, "shop", [](const std::vector<qx::Value>& a) {
    // A missing first argument, or one that is not a category, becomes null; the view then shows
    // no playlists.
    auto category = a.empty() ? nullptr : std::dynamic_pointer_cast<qx::MusicShopCategory>(a[0].ref());
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::CategoryPlaylistsListView>(std::move(category), a.size() > 1 ? a[1].toText() : std::string()));
});
QX_REGISTER_INTERFACE(CategoryPlaylistsListView, ITransitionScreen);

namespace qx {

namespace {

constexpr int SPACER = -1;

// One row clip for the whole process, only to measure a row.
Rectangle rowSize() {
    // Measured on first use and kept. Without the clip in the library, rows count as 640 by 120,
    // so the list can still be laid out.
    static const Rectangle size = [] {
        MovieClipPtr clip = ClipLibrary::instance().create(PlayListItem::LINKAGE);
        return clip ? Rectangle{0, 0, clip->width(), clip->height()} : Rectangle{0, 0, 640, 120};
    }();
    return size;
}

}  // namespace

CategoryPlaylistsListView::CategoryPlaylistsListView(MusicShopCategoryPtr category, std::string source)
    : GenericShopScreen(std::move(source)), _category(std::move(category)) {}

CategoryPlaylistsListView::~CategoryPlaylistsListView() { dropList(); }

// A null category counts as not local, so callers need no null check of their own.
bool CategoryPlaylistsListView::isLocal() const { return _category && _category->id() == MusicShopCategory::LOCAL_ID; }

void CategoryPlaylistsListView::prepareForTransitionIn() {
    // Connected from the transition in until the transition out, so a turn of the device outside
    // that span does not rebuild the view.
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
}

void CategoryPlaylistsListView::prepareForTransitionOut() { _orientation.disconnect(); }

std::shared_ptr<MovieClip> CategoryPlaylistsListView::regionButton() const {
    return _header ? _header->getDescendantAs<MovieClip>("shopParts.regionFlag") : nullptr;
}

void CategoryPlaylistsListView::makeHeader() {
    // The listener on the previous header's flag ends before the base makes the header anew, so
    // one tap cannot reach openRegions twice.
    _flagLife.end();
    GenericShopScreen::makeHeader();
    if (!isLocal()) return;
    auto flags = regionButton();
    if (!flags) return;
    flags->setVisible(true);
    ButtonHelper::setupButton(flags);
    flags->addEventListener(MouseEvent::CLICK, [this] { openRegions(); }, _flagLife);
}

void CategoryPlaylistsListView::setup() {
    MusicShopController& catalogue = MusicShopController::instance();
    MusicShopController::PlaylistList source;
    if (isLocal()) {
        const std::string& region = RegionController::instance().getSelectedRegion();
        source = catalogue.getPlaylistsByLocale(region);
        // Redrawn on each setup, because a region update comes back through setup and the header
        // may still show the previous flag.
        if (auto flags = regionButton()) BrowseCategoryList::showRegionFlag(flags->getDescendantAs<MovieClip>("flagMc"), region);
        // setup runs many times but must subscribe once. The subscription belongs to _life rather
        // than _listLife, since dropList ends the latter in the middle of this very method.
        if (!_regions.connected())
            _regions = RegionController::instance().regionsUpdated.add([this] {
                // Off the stage there is nothing to rebuild.
                if (stage()) setup();
            }, _life);
    } else if (_category) {
        source = catalogue.getPlaylistsByCategory(*_category);
    }
    // A copy, so the indexes held by the list keep matching even if the catalogue's own list
    // changes. A null result leaves it empty, and the list then holds just the spacer.
    _playlists = source ? *source : std::vector<PlaylistPtr>();

    // Must come before _pool is replaced below, so that rows released during disposal do not land
    // in the new list's pool.
    dropList();
    // The scale is a divisor further down, so zero or a negative ratio falls back to 1.
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    if (!_content) {
        _content = std::make_shared<Sprite>();
        _content->setName("listContent");
    }
    _content->removeChildren();
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    const double top = _header ? _header->y() + _header->height() : 0;
    _content->setY(top);
    addChild(_content);
    _pool = std::make_unique<DynamicPool<PlayListItemPtr>>([] { return std::make_shared<PlayListItem>(); });

    // Three playlists give the items 0, 1, 2 and -1, where -1 is the blank strip of SPACER_HEIGHT
    // under the last row.
    Value items = Value::list();
    for (std::size_t i = 0; i < _playlists.size(); ++i) items.push(Value(static_cast<int>(i)));
    items.push(Value(SPACER));
    const Rectangle row = rowSize();
    // The viewport is measured in the content's unscaled units: a stage height of 1000, a header
    // bottom at 100 and a scale of 1.5 give (1000 - 100) / 1.5 = 600.
    _list = ScrollList::create(
        ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL, items,
        Rectangle{0, 0, UIUtils::DEFAULT_WIDTH, (UIUtils::stageHeight() - top) / scale},
        [row](const Value& item) { return item.toInt() == SPACER ? Rectangle{0, 0, row.width, SPACER_HEIGHT} : row; },
        [this](const Value& item) -> DisplayObjectPtr {
            const int index = item.toInt();
            // The spacer gets a plain empty sprite. The release callback's cast to PlayListItem
            // fails for it, so it does not enter the row pool.
            if (index < 0 || index >= static_cast<int>(_playlists.size())) return std::make_shared<Sprite>();
            PlayListItemPtr rowItem = _pool->pop();
            rowItem->setData(_playlists[static_cast<std::size_t>(index)], index);
            return rowItem;
        },
        [this](const DisplayObjectPtr& released) {
            if (auto rowItem = std::dynamic_pointer_cast<PlayListItem>(released); rowItem && _pool) _pool->push(rowItem);
        });
    if (!_list) return;
    _list->addEventListener(ScrollListEvent::CLICK, [this](ScrollListEvent& e) {
        if (auto rowItem = std::dynamic_pointer_cast<PlayListItem>(e.listElement())) openRow(*rowItem);
    }, _listLife);
    // Centres the column: if the stage, in content units, is 200 wider than DEFAULT_WIDTH, x
    // becomes 100.
    if (DeviceUtil::isTablet()) _list->setX((UIUtils::stageWidth() / scale - UIUtils::DEFAULT_WIDTH) / 2);
    _content->addChild(_list);
    if (_scrollPosition != 0 && _list->scrollController()) _list->scrollController()->scrollToXY(0, _scrollPosition, false);
    _frame = Loop::current().enterFrame().add([this] { onFrame(); }, _listLife);
}

void CategoryPlaylistsListView::onFrame() {
    if (!_list || !stage()) return;
    // With a threshold of 0 any vertical movement, up or down, counts as scrolling and marks the
    // pictures as due.
    if (std::abs(_list->speed().y) > PHOTO_LOAD_SCROLLING_SPEED_THRESHOLD) {
        _picturesDue = true;
        return;
    }
    // Without this flag every frame at rest would ask all the rows for their pictures again.
    if (!_picturesDue) return;
    _picturesDue = false;
    for (const DisplayObjectPtr& element : _list->elements())
        if (auto rowItem = std::dynamic_pointer_cast<PlayListItem>(element)) rowItem->doLoadImage();
}

void CategoryPlaylistsListView::openRow(const PlayListItem& row) {
    if (!row.playlist()) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // Read before the details open, because leaving the stage drops the list and its scroll
    // controller with it.
    if (_list && _list->scrollController()) _scrollPosition = _list->scrollController()->scrollPosition().y;
    if (IShopController* shop = IShopController::installed())
        shop->showPlaylistInfo(row.playlist()->getId(), source(), Value(DISCOVERY_SOURCE));
}

void CategoryPlaylistsListView::openRegions() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (auto* manager = dynamic_cast<ScreenManager*>(IScreenManager::installed())) manager->showPlaylistRegionScreen();
}

// Also runs when there is no list. The frame handler and the listeners go first, so none of them
// meets a disposed list; _picturesDue is raised so that the next list loads its pictures on its
// first still frame.
void CategoryPlaylistsListView::dropList() {
    _frame.disconnect();
    _listLife.end();
    if (_list) {
        _list->dispose();
        UIUtils::removeFromParent(_list);
    }
    _list.reset();
    _picturesDue = true;
}

void CategoryPlaylistsListView::onRemovedFromStage(Event& event) {
    GenericShopScreen::onRemovedFromStage(event);
    dropList();
}

// Replays a removal and an adding by hand: the first drops the list, the second lets the base
// handle entering the stage with the new stage size.
void CategoryPlaylistsListView::onOrientationChanged() {
    Event removed(DisplayEventType::REMOVED_FROM_STAGE);
    onRemovedFromStage(removed);
    Event added(DisplayEventType::ADDED_TO_STAGE);
    onAddedToStage(added);
}

}  // namespace qx
