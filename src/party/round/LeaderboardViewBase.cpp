/*
 * Turns a party's entries into a scrolling list of entry rows and reward band rows, and keeps a
 * sticky band header in step with the scroll position. setData builds the items and the bands'
 * positions together, using the heights from the virtual getElementBounds that the list also asks
 * for, so the two agree. The list makes and gives back rows through createElement and
 * releaseElement, and released entry rows wait in a pool for reuse. onScrollChanged reads the
 * recorded positions to choose and move the sticky header.
 */
#include "party/round/LeaderboardViewBase.h"

#include <utility>

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/Tween.h"
#include "party/round/LeaderboardEntryViewTop3.h"
#include "server/SessionProxy.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

namespace qx {

// One set of measurements shared by all views of this class and its subclasses; each construction
// measures again and overwrites it.
LeaderboardViewBase::RowRects LeaderboardViewBase::_rowRects;

namespace {

Rectangle localBoundsOf(const DisplayObjectPtr& clip) { return clip ? clip->getBounds(clip.get()) : Rectangle{}; }

std::string myUserId() {
    return SessionProxy::exists() ? SessionProxy::instance().getUserId().value_or("") : std::string();
}

}  // namespace

LeaderboardViewBase::LeaderboardViewBase(std::shared_ptr<Sprite> parent, std::shared_ptr<Sprite> container,
                                         const Rectangle& rect, MovieClipPtr stickyHeader,
                                         Signal<std::string>* profileClick)
    : _parent(std::move(parent)), _container(std::move(container)), _viewport(rect), _profileClick(profileClick) {
    // Must precede the list's creation: the list asks for row bounds through getElementBounds,
    // which reads these measurements.
    measureRows();
    if (stickyHeader) {
        // Read before the clip is moved away; onScrollChanged offsets the header from this resting
        // place.
        _rewardHeaderY = stickyHeader->y();
        _stickyHeader = std::make_unique<LeaderboardRewardSectionView>(std::move(stickyHeader));
    }
    _scrollBarLayer = std::make_shared<Sprite>();
    if (_parent) {
        _scrollBarLayer->setY(_container ? _container->y() : 0);
        _parent->addChild(_scrollBarLayer);
    }
    _list = ScrollList::create(
        ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL, _items, _viewport,
        [this](const Value& item) { return getElementBounds(item); },
        [this](const Value& item) { return createElement(item); },
        [this](const DisplayObjectPtr& row) { releaseElement(row); }, _scrollBarLayer);
    if (!_list) return;
    if (_container) _container->addChild(_list);
    _clickListener = _list->addEventListener(ScrollListEvent::CLICK, [this](Event& e) {
        if (auto* tap = dynamic_cast<ScrollListEvent*>(&e)) onItemClicked(*tap);
    });
    if (_stickyHeader && _list->scrollController())
        _scrollListener = _list->scrollController()->addEventListener(ScrollController::SCROLL_POSITION_CHANGE,
                                                                      [this](Event&) { onScrollChanged(); });
}

LeaderboardViewBase::~LeaderboardViewBase() { dispose(); }

void LeaderboardViewBase::measureRows() {
    auto measure = [this](const char* linkage) {
        MovieClipPtr clip = ClipLibrary::instance().create(linkage);
        if (!clip) return Rectangle{};
        resizeIfNecessary(*clip);
        return localBoundsOf(clip);
    };
    // Virtual calls from a constructor reach this class's own stretching, which is the one rule.
    _rowRects.ordinary = measure(LeaderboardEntryView::LINKAGE_NAME);
    _rowRects.section = measure(LeaderboardRewardSectionView::LINKAGE_NAME);
    _rowRects.top3 = measure(LeaderboardEntryViewTop3::LINKAGE_NAME);
}

void LeaderboardViewBase::setData(const PartyPtr& party, const std::vector<LeaderboardEntry>& entries,
                                  const std::optional<Point>& /*stageLoc*/) {
    _party = party;
    std::vector<PartyReward> bands = party ? party->rewardsBelowTopThree() : std::vector<PartyReward>{};
    _firstReward = bands.empty() ? std::nullopt : std::optional<PartyReward>(bands.front());
    _items.asList()->clear();
    _rewardPositions.clear();
    _entries.clear();
    _myEntry.reset();
    _entries.reserve(entries.size());
    for (const LeaderboardEntry& entry : entries) _entries.push_back(std::make_shared<LeaderboardEntry>(entry));
    const std::string me = myUserId();
    double y = 0;
    std::size_t nextBand = 0;
    for (const auto& entry : _entries) {
        if (entry->rank() > 3) {
            // A band goes in just before the first entry that reaches it, so bands starting beyond
            // the last rank get no row. With bands from 4 and from 11 and ranks 1, 2, 3, 12, both
            // are placed before 12. The band's y is recorded before its own height is added: after
            // three rows of 100, the first band stands at 300.
            while (nextBand < bands.size() && bands[nextBand].fromRank() <= entry->rank()) {
                auto band = std::make_shared<BandItem>(bands[nextBand++]);
                _rewardPositions.push_back({band->reward, y});
                const Value item(band);
                y += getElementBounds(item).height;
                _items.push(item);
            }
        }
        const Value item(entry);
        _items.push(item);
        y += getElementBounds(item).height;
        // An empty id means the player is unknown, and it must not match an entry whose id is
        // empty too.
        if (!me.empty() && entry->userId() == me) _myEntry = entry;
    }
    updateDataProvider();
    setupScrollController();
}

void LeaderboardViewBase::updateDataProvider() {
    if (_list) _list->setDataProvider(_items);
}

void LeaderboardViewBase::setupScrollController() {
    if (_list) _list->setBounds(_viewport);
}

void LeaderboardViewBase::scrollToTop() {
    if (_list && _list->scrollController()) _list->scrollController()->scrollToTop(true);
}

Rectangle LeaderboardViewBase::getElementBounds(const Value& item) {
    if (bandOf(item)) return _rowRects.section;
    if (entryOf(item)) return _rowRects.ordinary;
    return {};
}

DisplayObjectPtr LeaderboardViewBase::createElement(const Value& item) {
    if (auto band = bandOf(item)) return createSectionRow(band->reward, _firstReward && sameBand(band->reward, _firstReward));
    if (auto entry = entryOf(item)) return createEntryRow(*entry);
    return nullptr;
}

DisplayObjectPtr LeaderboardViewBase::createEntryRow(const LeaderboardEntry& entry) {
    std::unique_ptr<LeaderboardEntryView> view;
    if (!_pool.empty()) {
        view = std::move(_pool.back());
        _pool.pop_back();
    } else {
        MovieClipPtr clip = ClipLibrary::instance().create(LeaderboardEntryView::LINKAGE_NAME);
        disableChildTouches(clip);
        view = std::make_unique<LeaderboardEntryView>(clip, _party ? _party->maxRounds() : 0);
        ++_rowsMade;
    }
    // A pooled view was destroyed on release, so it has to be filled before the row is shown.
    // Stretching follows, to use the widths the row has once filled.
    view->setEntry(entry);
    resizeIfNecessary(*view->clip());
    DisplayObjectPtr row = view->clip();
    _entryViews[row.get()] = std::move(view);
    return row;
}

DisplayObjectPtr LeaderboardViewBase::createSectionRow(const PartyReward& band, bool isFirst) {
    MovieClipPtr clip = ClipLibrary::instance().create(LeaderboardRewardSectionView::LINKAGE_NAME);
    disableChildTouches(clip);
    auto view = std::make_unique<LeaderboardRewardSectionView>(clip);
    view->setData(&band, isFirst);
    resizeIfNecessary(*view->sprite());
    // The clip is read from the view after the fill, since a fill can replace it; the map's key
    // must be the clip the list will give back.
    DisplayObjectPtr row = view->sprite();
    _sectionViews[row.get()] = std::move(view);
    return row;
}

void LeaderboardViewBase::releaseElement(const DisplayObjectPtr& row) {
    if (releaseOwnRow(row)) return;
    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(row);
    if (holder && holder->numChildren() == 1) {
        DisplayObjectPtr child = holder->getChildAt(0);
        holder->removeChild(child);
        // This call is virtual, so a subclass sees the unwrapped child first and can find its own
        // kind of row.
        releaseElement(child);
    }
}

bool LeaderboardViewBase::releaseOwnRow(const DisplayObjectPtr& row) {
    if (!row) return false;
    if (auto it = _entryViews.find(row.get()); it != _entryViews.end()) {
        // A tween left running would go on changing the clip after the pool gives it to another
        // entry.
        Tween::killTweensOf(row);
        std::unique_ptr<LeaderboardEntryView> view = std::move(it->second);
        _entryViews.erase(it);
        view->destroy();
        if (!_disposed) _pool.push_back(std::move(view));
        return true;
    }
    if (auto it = _sectionViews.find(row.get()); it != _sectionViews.end()) {
        _sectionViews.erase(it);
        return true;
    }
    return false;
}

LeaderboardEntryView* LeaderboardViewBase::entryViewOf(const DisplayObject* clip) const {
    auto it = _entryViews.find(clip);
    return it == _entryViews.end() ? nullptr : it->second.get();
}

bool LeaderboardViewBase::sameBand(const std::optional<PartyReward>& a, const std::optional<PartyReward>& b) {
    // Two absent bands count as the same, which keeps onScrollChanged from refilling the header
    // while the list is above the first band.
    if (!a || !b) return !a && !b;
    return a->fromRank() == b->fromRank() && a->toRank() == b->toRank();
}

void LeaderboardViewBase::onScrollChanged() {
    if (!_stickyHeader || !_list || !_list->scrollController()) return;
    const double s = _list->scrollController()->scrollPosition().y;
    MovieClipPtr header = _stickyHeader->sprite();
    header->setY(_rewardHeaderY);
    const double headerHeight = header->height();
    std::optional<PartyReward> current;
    // Positions ascend, so the last band at or above the scroll position is current, and the first
    // one beyond it ends the search. That next band pushes the header up as it comes near: with a
    // header 60 high, the band at 500 and a scroll of 460, d is 40 and the header moves 20 above
    // its resting place.
    for (const RewardPosition& position : _rewardPositions) {
        if (position.positionY > s) {
            const double d = position.positionY - s;
            if (d < headerHeight) header->setY(_rewardHeaderY + d - headerHeight);
            break;
        }
        current = position.reward;
    }
    if (!sameBand(current, _stickyBand)) {
        _stickyBand = current;
        // The fill can swap the clip, so the y just worked out is saved and set on whichever clip
        // the view has afterwards.
        const double y = header->y();
        _stickyHeader->setData(current ? &*current : nullptr, false);
        _stickyHeader->sprite()->setY(y);
    }
}

void LeaderboardViewBase::onItemClicked(const ScrollListEvent& event) {
    // Section rows hold no entry, so a tap on one ends here.
    auto entry = entryOf(event.data());
    if (!entry) return;
    if (event.localX() > PICTURE_AREA_LEFT && event.localX() < PICTURE_AREA_RIGHT) dispatchProfileClick(entry->userId());
}

void LeaderboardViewBase::dispatchProfileClick(const std::string& userId) {
    if (_profileClick && _profileClick->numListeners() > 0) _profileClick->dispatch(userId);
}

// The location counts from the viewport's top left; without a list the point comes back
// unconverted.
Point LeaderboardViewBase::viewportPointOnStage(const Point& location) const {
    const Point local{_viewport.x + location.x, _viewport.y + location.y};
    return _list ? _list->localToGlobal(local) : local;
}

void LeaderboardViewBase::disableChildTouches(const DisplayObjectPtr& row) {
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(row)) container->setMouseChildren(false);
}

// Does nothing off tablets. w is the stage width in unscaled units, for example 1536 / 1.6 = 960.
// Values are computed from w, not from where a part stood, so a pooled row can be stretched again
// with the same result. A row with a bgMask stops after its background.
void LeaderboardViewBase::resizeIfNecessary(MovieClip& clip) {
    if (!DeviceUtil::isTablet()) return;
    const double w = UIUtils::stageWidth() / UIUtils::widthScaleRatio;
    if (clip.numChildren() > 0) clip.getChildAt(0)->setWidth(w);
    auto child = [&clip](const char* name) { return clip.getChildByName(name); };
    if (auto mask = child("bgMask")) {
        mask->setWidth(w);
        if (auto bg = child("bg")) bg->setWidth(w);
        return;
    }
    if (auto line = child("line"); line && (child("rankSprite") || child("placeText"))) line->setWidth(w);
    if (child("placeText")) {
        // The right edge ends 50 short of w, the same margin as
        // LeaderboardRewardSectionView::REWARDS_RIGHT_MARGIN; for w 960 and rewards 200 wide, x is
        // 710.
        if (auto rewards = child("rewards")) rewards->setX(w - rewards->width() - 50);
    } else if (child("rankSprite")) {
        if (auto score = child("scoreText")) score->setX(w - score->width() - 30);
    }
}

// _disposed is set before the list is disposed, so entry rows released during that are not put
// back in the pool. The flag also makes a second call, such as the destructor's, return at once.
void LeaderboardViewBase::dispose() {
    if (_disposed) return;
    _disposed = true;
    _clickListener.disconnect();
    _scrollListener.disconnect();
    if (_list) {
        _list->dispose();
        UIUtils::removeFromParent(_list);
    }
    for (auto& [clip, view] : _entryViews) view->destroy();
    _entryViews.clear();
    for (auto& view : _pool) view->destroy();
    _pool.clear();
    _sectionViews.clear();
    if (_scrollBarLayer) UIUtils::removeFromParent(_scrollBarLayer);
}

}  // namespace qx
