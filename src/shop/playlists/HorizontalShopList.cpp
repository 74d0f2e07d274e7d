/*
 * Builds one row of the shop's home page from a definition value: a header, a strip of cells that
 * scrolls sideways and, for release rows, a countdown. The first adding to the stage builds it
 * all, and a frame handler then activates the cells near the screen. When the countdown runs out,
 * fetchReleases asks the catalogue for fresh data and rebuildAfterRelease replaces the strip.
 * stopRow is the common teardown for removal, rebuild and destruction. _definition is the shared
 * state: the release time and the cell data are written into it and read back from it.
 */
#include "shop/playlists/HorizontalShopList.h"

#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/util/TimeUtil.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shop/MusicShopController.h"
#include "shop/playlists/CategoryListItem.h"
#include "shop/playlists/PlaylistListItem.h"
#include "shop/playlists/WebHScrollControl.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/TextFieldProperties.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

std::string horizontalShopListTranslate(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = UIUtils::translationManager();
    // Without a translation manager the key itself is shown.
    return t ? t->getText(key, values) : key;
}

// Guards the scale ratios, several of which are divisors: zero, negative values, NaN and infinity
// all become 1. NaN fails the first comparison.
double ratio(double value) { return value > 0 && std::isfinite(value) ? value : 1; }

ScreenManager* horizontalShopListScreens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

Value listOf(const std::vector<PlaylistPtr>& playlists) {
    Value list = Value::list();
    for (const PlaylistPtr& playlist : playlists) list.push(Value(std::static_pointer_cast<Object>(playlist)));
    return list;
}

// The label's text for the player's language, "en" or "template"; none without usable text.
std::optional<std::string> labelText(const Value& label) {
    std::optional<std::string> text = TranslationManager::instance().getLocalizedString(label);
    // Empty text counts as none, so that the constructor's fallback to the id applies.
    if (text && text->empty()) return std::nullopt;
    return text;
}

}  // namespace

HorizontalShopList::HorizontalShopList(Value definition, std::string source, bool tryForFree, double initialHScroll)
    : _definition(std::move(definition)),
      _source(std::move(source)),
      _tryForFree(tryForFree),
      _initialHScroll(initialHScroll) {
    _id = _definition.get("id").toText();
    _discoverySource = Value(TrackerController::getDiscoverySourceFromSectionId(_id));
    // For the two release rows the catalogue's current lists replace whatever data the definition
    // brought along.
    if (_id == NEW_RELEASES) _definition.set("data", listOf(MusicShopController::instance().newReleases()));
    if (_id == RE_RELEASES) _definition.set("data", listOf(MusicShopController::instance().reReleases()));
    // The title is empty for the sale row, the id when the definition has no label, and again the
    // id when the label holds no usable text.
    if (_id == ON_SALE)
        _title.clear();
    else if (!_definition.has("label"))
        _title = _id;
    else
        _title = labelText(_definition.get("label")).value_or(_id);
    // The target is compared so that an event coming from a child of the row does not build or
    // stop it.
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _life);
}

HorizontalShopList::~HorizontalShopList() { stopRow(); }

int HorizontalShopList::homePageCount() const {
    // A missing count, or one that is not a number, gives the default; a fraction is cut off, so
    // 4.7 becomes 4.
    const Value& count = _definition.get("homePageCount");
    return count.isNumber() ? static_cast<int>(count.toNumber()) : DEFAULT_HOME_PAGE_COUNT;
}

double HorizontalShopList::hScrollPosition() const { return _scroller ? _scroller->scrollPosition().x : 0; }

// Links this row's scroller and the parent's in both directions. The previous link is taken off
// first, so calling it again with the same parent, as setupScroller does, does not add a second
// one.
void HorizontalShopList::setParentScroller(const std::shared_ptr<ScrollController>& parent) {
    if (auto previous = _parentScroller.lock(); previous && _scroller) {
        previous->removePartnerScroller(*_scroller);
        _scroller->removePartnerScroller(*previous);
    }
    // Remembered even when the row has no scroller yet; setupScroller makes the link once there is
    // one.
    _parentScroller = parent;
    if (!parent || !_scroller) return;
    parent->addPartnerScroller(*_scroller);
    _scroller->addPartnerScroller(*parent);
}

bool HorizontalShopList::isSeeAllShown() const {
    auto button = _header ? _header->getChildByName("seeAllButton") : nullptr;
    return button && button->visible();
}

void HorizontalShopList::onAdded() {
    // Connected on every adding, because stopRow ends it on removal. The rest of this method is
    // meant for the first adding.
    _frame = Loop::current().enterFrame().add([this] { updateVisibility(); }, _stageLife);
    if (_built) return;
    _built = true;
    _header = ClipLibrary::instance().create(isReleaseRow() ? RELEASE_HEADER_LINKAGE : HEADER_LINKAGE);
    if (!_header) _header = std::make_shared<MovieClip>();
    _header->setX(HEADER_X);
    _header->setY(HEADER_Y);
    addChild(_header);
    if (auto title = _header->getDescendantAs<TextField>("titleText")) FontManager::setFormatedText(title, TextCase::toUpper(_title));
    if (auto button = _header->getDescendantAs<MovieClip>("seeAllButton")) {
        const Value& data = _definition.get("data");
        // True if the row holds more entries than it shows: 12 entries with a page count of 10.
        const bool more = data.isList() && static_cast<int>(data.asList()->size()) > homePageCount();
        // Release rows show the button regardless of their size; other rows need a link or surplus
        // entries.
        const bool show = isReleaseRow() || !_definition.get("seeAllLink").toText().empty() || more;
        button->setVisible(show);
        // On a tablet the row spans the stage: the button keeps its margin from the right edge.
        if (DeviceUtil::isTablet())
            button->setX(button->x() + UIUtils::stageWidth() / ratio(UIUtils::widthScaleRatio) - UIUtils::DEFAULT_WIDTH);
        if (show) {
            if (auto label = button->getDescendantAs<TextField>("txt")) {
                FontManager::setFormatedText(label, horizontalShopListTranslate("SEE_ALL_LABEL"));
                UIUtils::autosize(label);  // a longer language's word is shrunk into the button
            }
            ButtonHelper::setupButton(button);
            // Bound to _life and not to _stageLife, since the header outlives stopRow and is not
            // built again.
            button->addEventListener(MouseEvent::CLICK, [this] { onSeeAll(); }, _life);
        }
    }
    if (isReleaseRow()) {
        if (auto field = countdownField()) {
            // Captured before any countdown text is set, so that renderCountdown can return to the
            // untouched layout.
            _countdownLayout = std::make_shared<TextFieldProperties>(field, false);
            field->setVisible(false);
        }
        setupCountdown();
        Signal<std::int32_t>& changed = _id == NEW_RELEASES ? MusicShopController::instance().nextNewReleaseTimeChanged()
                                                            : MusicShopController::instance().nextReReleaseTimeChanged();
        // Just stores the new time. A running countdown reads the definition on each tick and so
        // picks it up by itself.
        _releaseTime = changed.add([this](std::int32_t next) { _definition.set("nextTimestamp", next); }, _stageLife);
    }
    buildCells();
}

// Creates the strip and its cells below the header, then the scroller, which needs the finished
// strip to measure it. Runs on the first adding and again after a release.
void HorizontalShopList::buildCells() {
    _strip = std::make_shared<Sprite>();
    _strip->setY(_header->y() + _header->height() + 10 * ratio(UIUtils::scaleRatio));
    addChild(_strip);
    _cells.clear();
    const std::string type = _definition.get("type").toText();
    const Value::List* entries = _definition.get("data").asList();
    // With another type or without a list the strip stays empty, but it still gets its scroller.
    if (entries && (type == "genres" || type == "sections")) {
        // A negative count is raised to 0 before the cast, as -1 would turn into a huge unsigned
        // number. With 12 entries and a count of 10, ten cells are made.
        const std::size_t count = std::min(entries->size(), static_cast<std::size_t>(std::max(homePageCount(), 0)));
        double x = FIRST_CELL_X;
        for (std::size_t i = 0; i < count; ++i) {
            const Value& entry = (*entries)[i];
            HorizontalListItemPtr cell;
            if (type == "genres") {
                auto playlistCell = std::make_shared<PlaylistListItem>(entry, _source, _discoverySource);
                if (_tryForFree) {
                    // The offer is marked twice, on the cell for its display and on the playlist
                    // in the catalogue; an entry that is not a playlist gets just the first.
                    playlistCell->setupTryForFree();
                    if (auto playlist = entry.as<Playlist>()) MusicShopController::instance().setTryForFree(*playlist, true);
                }
                cell = playlistCell;
            } else {
                cell = std::make_shared<CategoryListItem>(entry, _source, _discoverySource);
            }
            cell->setX(x);
            cell->setY(1);
            _strip->addChild(cell);
            // Each cell starts after the real width of the one before it plus the gap, so cells of
            // different widths do not overlap.
            x += cell->width() + CELL_GAP;
            _cells.push_back(cell);
        }
    }
    setupScroller();
}

void HorizontalShopList::setupScroller() {
    // The strip may be a new one, and the old controller must let go before it is replaced.
    if (_scroller) _scroller->removeScrollControll();
    _scroller = std::make_shared<ScrollController>();
    _scroller->setVerticalScrollingEnabled(false);
    _scroller->setDisplayHorizontalScrollbar(false);
    _scroller->setDisplayVerticalScrollbar(false);
    // Measured in the strip's own coordinates, so its position in the row plays no part.
    const Rectangle bounds = _strip->getBounds(_strip.get());
    const double scale = ratio(UIUtils::scaleRatio);
    const double widthScale = ratio(UIUtils::widthScaleRatio);
    // An empty strip would have no height; 1 keeps the rectangles below from collapsing.
    const double stripHeight = std::max(bounds.y + bounds.height, 1.0);
    // Leaves some room after the last cell: bounds from 20 with a width of 1000 and a scale of 1
    // give 20 + 1000 + 35 = 1055.
    const Rectangle content{0, 0, bounds.x + bounds.width + 35 * scale, stripHeight};
    // Starts a little above the strip and is taller by the same amount, so the lower edges agree.
    // With the strip at 100, a height of 200 and a ratio of 1, it runs from 93 to 300.
    const Rectangle viewport{0, _strip->y() - 7 * widthScale, UIUtils::stageWidth() / widthScale, stripHeight + 7 * widthScale};
    _scroller->addScrollControll(_strip, std::static_pointer_cast<DisplayObjectContainer>(sharedSelf()), viewport, content, 1);
    if (_initialHScroll != 0) _scroller->scrollToXY(_initialHScroll, 0, false);
    // The scroller is new, so the link to the parent has to be made again.
    if (auto parent = _parentScroller.lock()) setParentScroller(parent);
    // What follows is for the web, where a mouse moves over the row.
    if (!DeviceUtil::isWeb()) return;
    auto hit = std::make_shared<Shape>();
    // A fill with zero alpha is not seen but gives the gaps between cells an area for the mouse.
    // It goes to the back, at index 0, so that it does not cover the cells.
    hit->graphics().beginFill(0xFFFFFF, 0);
    hit->graphics().drawRect(0, 20, viewport.width, std::max(height(), 1.0));
    hit->graphics().endFill();
    addChildAt(hit, 0);
    // A rebuild leaves the previous control behind; it is destroyed and taken off before its
    // successor gets the new scroller.
    if (_webControl) {
        _webControl->destroy();
        UIUtils::removeFromParent(_webControl);
    }
    _webControl = std::make_shared<WebHScrollControl>(_scroller);
    _webControl->setY(_header->y() + _header->height());
    addChild(_webControl);
    // The strip's listeners hold the control weakly and so do not prolong its life.
    std::weak_ptr<WebHScrollControl> control = _webControl;
    _strip->addEventListener(MouseEvent::MOUSE_OVER, [control] {
        if (auto c = control.lock()) c->onStripOver();
    }, _stageLife);
    _strip->addEventListener(MouseEvent::MOUSE_OUT, [control] {
        if (auto c = control.lock()) c->onStripOut();
    }, _stageLife);
}

// Runs on every frame, so activate and deactivate reach a cell over and over and have to cope with
// repeated calls.
void HorizontalShopList::updateVisibility() {
    Stage* on = stage();
    if (!on) return;
    const double w = on->stageWidth();
    const double h = on->stageHeight();
    for (const HorizontalListItemPtr& cell : _cells) {
        const Rectangle b = cell->getBounds(on);
        // The zone reaches half a stage beyond each edge. On a stage 1000 wide, a cell is near if
        // its right edge is at -500 or more and its left edge at 1500 or less.
        const bool near = b.x + b.width >= -w / 2 && b.x <= w * 1.5 && b.y + b.height >= -h / 2 && b.y <= h * 1.5;
        if (near)
            cell->activate();
        else
            cell->deactivate();
    }
}

// Three cases: the link "browseAll" opens the whole catalogue, another link is taken as a category
// id, and no link shows the row's own data. Each sets the reference that is reported at the end.
void HorizontalShopList::onSeeAll() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    ScreenManager* manager = horizontalShopListScreens();
    const std::string link = _definition.get("seeAllLink").toText();
    std::string reference;
    if (link == "browseAll") {
        if (manager) manager->showPlaylistBrowseScreen(Value(_source));
        reference = "all";
    } else if (!link.empty()) {
        MusicShopCategoryPtr category = MusicShopController::instance().getCategoryById(link);
        // An unknown category opens nothing and is not reported either.
        if (!category) return;
        if (manager) manager->showCategoryViewScreen(Value(std::static_pointer_cast<Object>(category)), Value(_source));
        reference = link;
    } else {
        if (!_definition.has("data")) return;
        if (manager) manager->showPlaylistListViewScreen(_definition.get("data"), _title, Value(_source), _discoverySource);
        reference = _title;
    }
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::PLAYLISTS_LIST, "seeAll", "click", reference);
}

// --- Countdown to the next release

std::shared_ptr<TextField> HorizontalShopList::countdownField() const {
    return _header ? _header->getDescendantAs<TextField>("countdown") : nullptr;
}

// A missing release time counts as 0, so the result is the negated server time; setupCountdown
// treats a negative value as no countdown.
double HorizontalShopList::secondsToRelease() const {
    const Value& next = _definition.get("nextTimestamp");
    return (next.isNumber() ? next.toNumber() : 0) - TimeUtil::serverTime();
}

void HorizontalShopList::setupCountdown() {
    const double s = secondsToRelease();
    auto field = countdownField();
    if (s < 0 || !field) return;
    // Far from the release a fixed text in days is enough, and no timer is started.
    if (s > ONE_DAY_THRESHOLD) {
        // Rounds to the nearest day: 120960 seconds are 1.4 days and give 1, while 129600 are 1.5
        // and give 2.
        const int days = static_cast<int>(std::floor(s / 86400 + 0.5));
        FontManager::setFormatedText(field, days < 2 ? horizontalShopListTranslate("NEXT_RELEASES_1_DAY")
                                                     : horizontalShopListTranslate("NEXT_RELEASES_X_DAYS", Value::object({{"days", days}})));
        field->setVisible(true);
        return;
    }
    renderCountdown();
    // The call above may have found the time already up and begun a fetch. A timer is then not
    // wanted, as a failed fetch starts its own.
    if (!_countdownOver && !_releaseFetch) _countdown = Loop::current().setInterval(COUNTDOWN_TICK_MS, [this] { renderCountdown(); });
}

void HorizontalShopList::renderCountdown() {
    auto field = countdownField();
    if (!field) return;
    // Undoes what the previous text did to the field before a new one is fitted.
    if (_countdownLayout) _countdownLayout->resetTextField();
    const double s = secondsToRelease();
    if (s > 0) {
        field->setVisible(true);
        FontManager::setFormatedText(field, horizontalShopListTranslate("NEXT_RELEASES_X_HRS_MINS",
                                                      Value::object({{"time", UIUtils::getHoursMinutesAndSecondsString(static_cast<int>(s))}})));
        return;
    }
    field->setVisible(false);
    // One forced fetch per release; after a failure another at most once a minute.
    if (_releaseFetch) return;
    const TimeMs now = Loop::current().now();
    // The timer keeps ticking after a failure, and this check turns the ticks away until the wait
    // is over.
    if (_lastFailedFetch && now - *_lastFailedFetch < RETRY_AFTER_FAILURE_MS) return;
    fetchReleases();
}

void HorizontalShopList::fetchReleases() {
    // The first attempt covers the screen with the loading overlay; retries after a failure run
    // quietly in the background.
    const bool withOverlay = !_lastFailedFetch;
    ScreenManager* manager = horizontalShopListScreens();
    if (withOverlay && manager) manager->showLoadingScreen();
    // No ticks are needed while the fetch runs; settle starts them again if it fails.
    _countdown.cancel();
    // The fetch may finish after the row is gone, so its callbacks must not own the row or assume
    // it exists.
    std::weak_ptr<HorizontalShopList> weak = std::static_pointer_cast<HorizontalShopList>(sharedSelf());
    _releaseFetch = MusicShopController::instance().refreshHomePageIfNecessary(true);
    auto settle = [weak, withOverlay](bool succeeded) {
        auto row = weak.lock();
        if (!row) return;
        // Cleared first, because renderCountdown gives up while a fetch is recorded and retries
        // would then not happen.
        row->_releaseFetch = nullptr;
        // The overlay is removed by the attempt that put it up, so a quiet retry does not take
        // away one shown for something else.
        if (withOverlay)
            if (ScreenManager* m = horizontalShopListScreens()) m->removeLoadingScreen();
        if (succeeded) {
            row->rebuildAfterRelease();
            return;
        }
        row->_lastFailedFetch = Loop::current().now();
        // Ticks resume just for a row that is on the stage and still counting. The raw pointer
        // holds because stopRow, which the destructor calls, cancels the timer.
        if (row->stage() && !row->_countdownOver)
            row->_countdown = Loop::current().setInterval(COUNTDOWN_TICK_MS, [raw = row.get()] { raw->renderCountdown(); });
    };
    // A local reference keeps the future alive: if onSuccess calls back at once, settle clears
    // _releaseFetch before onError is reached.
    FuturePtr fetch = _releaseFetch;
    fetch->onSuccess([settle] { settle(true); });
    fetch->onError([settle] { settle(false); });
}

// Replaces the strip after a successful fetch while the header stays. The countdown is marked as
// over first, so the row does not start counting again.
void HorizontalShopList::rebuildAfterRelease() {
    _countdownOver = true;
    // Comes before the cells are let go, since it cleans them up and detaches the scroller from
    // the old strip.
    stopRow();
    for (const HorizontalListItemPtr& cell : _cells) UIUtils::removeFromParent(cell);
    _cells.clear();
    if (_strip) UIUtils::removeFromParent(_strip);
    _strip = nullptr;
    // stopRow has just cut the frame handler, and the new cells would not be activated without it.
    if (stage()) _frame = Loop::current().enterFrame().add([this] { updateVisibility(); }, _stageLife);
    // The new releases start at the left edge instead of at the position the row was created with.
    _initialHScroll = 0;
    MusicShopController& catalogue = MusicShopController::instance();
    catalogue.onPlaylistVisibilityChecker();
    const std::vector<PlaylistPtr> releases = _id == RE_RELEASES ? catalogue.reReleases() : catalogue.newReleases();
    // With no releases the entry is removed rather than left empty, so onSeeAll finds no data and
    // opens nothing for a row without a link.
    if (releases.empty())
        _definition.remove("data");
    else
        _definition.set("data", listOf(releases));
    if (auto field = countdownField()) field->setVisible(false);
    buildCells();
}

// Can run more than once for the same row, so each step has to accept that its object is already
// gone. Cells, strip and header stay in place.
void HorizontalShopList::stopRow() {
    _frame.disconnect();
    _stageLife.end();
    // Playlist cells have a cleanup of their own; other kinds of cell are passed over.
    for (const HorizontalListItemPtr& cell : _cells)
        if (auto playlistCell = std::dynamic_pointer_cast<PlaylistListItem>(cell)) playlistCell->cleanUp();
    _releaseTime.disconnect();
    if (_scroller) {
        // Both sides of the link are undone while the scroller still exists, or the parent would
        // keep a partner that has been dropped.
        if (auto parent = _parentScroller.lock()) {
            parent->removePartnerScroller(*_scroller);
            _scroller->removePartnerScroller(*parent);
        }
        _scroller->removeScrollControll();
    }
    _scroller = nullptr;
    _countdown.cancel();
    if (_webControl) _webControl->destroy();
}

void HorizontalShopList::onRemoved() {
    stopRow();
    // Keeps a fetch that fails after the removal from starting the ticks again.
    _countdownOver = true;
}

}  // namespace qx
