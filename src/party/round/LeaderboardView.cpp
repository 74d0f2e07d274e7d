/*
 * Adds separate top-3 rows to the base list and decides where the list stands after a fill.
 * setData lets the base build the items, then settles which top-3 entry is last and sets the
 * scroll position. createElement and releaseElement handle the top-3 rows, tracked in _top3Views
 * by clip, and pass the rest to the base.
 */
#include "party/round/LeaderboardView.h"

#include "platform/clips/ClipLibrary.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {
bool isTop3(const LeaderboardEntry& entry) { return entry.rank() >= 1 && entry.rank() <= 3; }
}  // namespace

LeaderboardView::~LeaderboardView() { LeaderboardView::dispose(); }

void LeaderboardView::setData(const PartyPtr& party, const std::vector<LeaderboardEntry>& entries,
                              const std::optional<Point>& stageLoc) {
    std::optional<Point> remembered;
    // Read before the base replaces the data, and for the same party alone, as a position in
    // another party's list means nothing here.
    if (_party && party == _party && _list && _list->scrollController())
        remembered = _list->scrollController()->scrollPosition();
    // The last top-3 entry is known before any row is made; the base makes the entry items, so
    // the entry is found by its place among them.
    std::size_t lastTop3 = 0;
    while (lastTop3 < entries.size() && entries[lastTop3].rank() <= 3) ++lastTop3;
    // Cleared so that rows made during the base's fill cannot match an entry of the previous fill.
    // For ranks 1, 2, 3, 3, 5 the count above stops at 4, and the second rank 3 becomes the last
    // top-3 entry.
    _lastTop3Entry.reset();
    LeaderboardViewBase::setData(party, entries, stageLoc);
    // Rows made by the fill above see the last top-3 entry through lastTop3Entry(): set it and
    // update any top-3 row already shown.
    if (lastTop3 > 0 && lastTop3 <= _entries.size()) _lastTop3Entry = _entries[lastTop3 - 1];
    for (auto& [clip, view] : _top3Views)
        if (view->entry()) view->setIsLastTop3(_lastTop3Entry && view->entry()->userId() == _lastTop3Entry->userId());
    // _firstFill stays true until a fill contains the player, so an early fill without them does
    // not use up the opening scroll.
    if (_firstFill && _myEntry) {
        _firstFill = false;
        scrollToMe(stageLoc);
        onScrollChanged();
    } else if (remembered && _list && _list->scrollController()) {
        _list->scrollController()->scrollTo(*remembered);
        _list->redraw();
    }
}

void LeaderboardView::scrollToMe(const std::optional<Point>& stageLoc) {
    if (!_list || !_myEntry) return;
    std::optional<Point> location;
    if (stageLoc) location = viewportPointOnStage(*stageLoc);
    _list->scrollTo(Value(_myEntry), false, true, location);
}

Rectangle LeaderboardView::getElementBounds(const Value& item) {
    if (auto entry = entryOf(item); entry && isTop3(*entry)) return rowRects().top3;
    return LeaderboardViewBase::getElementBounds(item);
}

DisplayObjectPtr LeaderboardView::createElement(const Value& item) {
    auto entry = entryOf(item);
    if (!entry || !isTop3(*entry)) return LeaderboardViewBase::createElement(item);
    MovieClipPtr clip = ClipLibrary::instance().create(LeaderboardEntryViewTop3::LINKAGE_NAME);
    disableChildTouches(clip);
    auto view = std::make_unique<LeaderboardEntryViewTop3>(clip, _party ? _party->maxRounds() : 0);
    view->setEntry(*entry);
    resizeIfNecessary(*clip);
    view->setIsLastTop3(_lastTop3Entry ? entry == _lastTop3Entry : false);
    if (_party) {
        const PartyRewardResult reward = _party->getRewardResultForRank(entry->rank());
        view->setRankSpecificReward(&reward);
    }
    _top3Views[clip.get()] = std::move(view);
    return clip;
}

// Top-3 views are destroyed, not pooled. A row not found here goes to the base, which may unwrap
// it and call back with its child.
void LeaderboardView::releaseElement(const DisplayObjectPtr& row) {
    if (row) {
        if (auto it = _top3Views.find(row.get()); it != _top3Views.end()) {
            it->second->destroy();
            _top3Views.erase(it);
            return;
        }
    }
    LeaderboardViewBase::releaseElement(row);
}

LeaderboardEntryViewTop3* LeaderboardView::top3ViewOf(const DisplayObject* clip) const {
    auto it = _top3Views.find(clip);
    return it == _top3Views.end() ? nullptr : it->second.get();
}

// The base goes first, while _top3Views is still filled, so a row the list gives back meanwhile is
// found by releaseElement.
void LeaderboardView::dispose() {
    LeaderboardViewBase::dispose();
    for (auto& [clip, view] : _top3Views) view->destroy();
    _top3Views.clear();
}

}  // namespace qx
