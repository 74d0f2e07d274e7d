/*
 * Plays a player's climb up the results list after a round, using a floating copy of the player's
 * row while the real one is hidden. updateDataProvider picks the overtaken rows and shifts them up
 * one row height, scrollToMe puts the floater in the gap this leaves below them, and doAnimation
 * slides the rows down while the floater rises and the list scrolls. Row offsets live in the climb
 * target by key, not in the rows, so they survive rows being released and built again during
 * scrolling. climbEnd swaps the real row back in and sets _animationDone, which switches off the
 * special handling.
 */
#include "party/round/ResultsLeaderboardView.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {
// Lets the list's scroll position be tweened through the same target as the row offsets.
constexpr const char* SCROLL_PROPERTY = "scrollPositionY";
constexpr double SLIDE_TIME = 0.25;
constexpr double SLIDE_STEP = 0.2;
constexpr double REVEAL_TIME = 0.5;
constexpr double UPPER_HALF_DELAY = 0.1;
constexpr double SETTLE_TIME = 0.2;
constexpr double SETTLE_RISE = 20;
constexpr double WIPE_TIME = 0.35;
}  // namespace

bool ResultsLeaderboardView::ClimbTarget::getTweenProperty(std::string_view name, double& value) const {
    if (name == SCROLL_PROPERTY) {
        value = _view.scrollPositionY();
        return true;
    }
    auto it = offsets.find(name);
    if (it == offsets.end()) return false;
    value = it->second;
    return true;
}

bool ResultsLeaderboardView::ClimbTarget::setTweenProperty(std::string_view name, double value) {
    if (name == SCROLL_PROPERTY) {
        _view.setScrollPositionY(value);
        return true;
    }
    // An unknown key is refused rather than added, so a tween cannot bring back an offset that
    // updateDataProvider has cleared.
    auto it = offsets.find(name);
    if (it == offsets.end()) return false;
    it->second = value;
    return true;
}

ResultsLeaderboardView::ResultsLeaderboardView(std::shared_ptr<Sprite> parent, std::shared_ptr<Sprite> container,
                                               const Rectangle& rect, MovieClipPtr stickyHeader, double footerHeight,
                                               Signal<std::string>* profileClick)
    : LeaderboardView(std::move(parent), std::move(container), rect, std::move(stickyHeader), profileClick),
      _footerHeight(footerHeight),
      _blankItem(std::make_shared<BlankItem>()),
      _climb(std::make_shared<ClimbTarget>(*this)) {
    // A transparent row as tall as the footer goes at the end of the list, so that the last real
    // row can be scrolled clear of the footer.
    _blankShape = std::make_shared<Shape>();
    _blankShape->graphics().beginFill(0xFFFFFF, 0);
    _blankShape->graphics().drawRect(0, 0, UIUtils::DEFAULT_WIDTH, footerHeight);
    _blankShape->graphics().endFill();
    if (_list && _list->scrollController()) {
        _list->scrollController()->setScrollBarVerticalPaddingBottom(footerHeight);
        _list->scrollController()->readjustWebVerticalScrollBar();
    }
    _rewardHeaderY -= MobileDeviceUtil::getPossibleTopOffset() / UIUtils::widthScaleRatio;
}

ResultsLeaderboardView::~ResultsLeaderboardView() { ResultsLeaderboardView::dispose(); }

void ResultsLeaderboardView::initForAnimation(const PartyPtr& party, int roundScore, const std::optional<Point>& avatarLoc) {
    if (_animationDone || !party) return;
    _party = party;
    // Stored before the data is handed over, because updateDataProvider derives the previous total
    // from it.
    _roundScore = roundScore;
    setData(party, party->leaderboardEntries(), avatarLoc);
}

void ResultsLeaderboardView::updateDataProvider() {
    // The floater is made once and kept through later refreshes. It starts hidden and without its
    // rank, which climbEnd shows when the final place is reached.
    if (_myEntry && !_floater) {
        MovieClipPtr clip = ClipLibrary::instance().create(ResultsMeEntryView::LINKAGE_NAME);
        if (clip) {
            _floater = std::make_unique<ResultsMeEntryView>(clip);
            _floater->setEntry(*_myEntry);
            resizeIfNecessary(*clip);
            if (auto rank = _floater->rankText()) rank->setVisible(false);
            clip->setVisible(false);
            if (_list) _list->addExtraContent(clip);
            _floater->setRoundScore(_roundScore);
        }
    }
    _itemsToAnimate.clear();
    _climb->offsets.clear();
    if (!_animationDone && _myEntry && _floater && _roundScore > 0) {
        const int previousTotal = _myEntry->score() - _roundScore;
        const Value::List& items = *_items.asList();
        auto me = std::find_if(items.begin(), items.end(), [this](const Value& item) { return entryOf(item) == _myEntry; });
        if (me != items.end()) {
            for (auto it = me + 1; it != items.end(); ++it) {
                if (auto entry = entryOf(*it); entry && entry->score() < previousTotal) break;
                _itemsToAnimate.push_back(*it);
                if (static_cast<int>(_itemsToAnimate.size()) >= MAX_ITEMS_TO_ANIMATE) break;
            }
        }
        while (!_itemsToAnimate.empty() && !entryOf(_itemsToAnimate.back())) _itemsToAnimate.pop_back();
        for (std::size_t k = 0; k < _itemsToAnimate.size(); ++k) _climb->offsets[keyOf(k)] = -rowRects().ordinary.height;
    }
    _items.push(_blankItem);
    // The base builds rows through createElement, so the rows to animate and their offsets have to
    // be ready by now.
    LeaderboardView::updateDataProvider();
    applyOffsets();
}

// Gives the item's place among the overtaken rows, counted from the top, or -1 for a row that does
// not move.
int ResultsLeaderboardView::indexToAnimate(const Value& item) const {
    for (std::size_t k = 0; k < _itemsToAnimate.size(); ++k)
        if (_itemsToAnimate[k].sameAs(item)) return static_cast<int>(k);
    return -1;
}

double ResultsLeaderboardView::offsetOf(std::size_t k) const {
    auto it = _climb->offsets.find(keyOf(k));
    return it == _climb->offsets.end() ? 0 : it->second;
}

DisplayObjectPtr ResultsLeaderboardView::animatedRow(std::size_t k) const {
    auto it = _animatedRows.find(keyOf(k));
    return it == _animatedRows.end() ? nullptr : it->second;
}

void ResultsLeaderboardView::applyOffsets() {
    // Covers the rows that exist at the moment; one scrolled in later gets its offset in
    // createElement.
    for (const auto& [key, row] : _animatedRows) {
        auto it = _climb->offsets.find(key);
        if (it != _climb->offsets.end()) row->setY(it->second);
    }
}

Rectangle ResultsLeaderboardView::getElementBounds(const Value& item) {
    if (item.as<BlankItem>()) return Rectangle{0, 0, UIUtils::DEFAULT_WIDTH, _footerHeight};
    return LeaderboardView::getElementBounds(item);
}

DisplayObjectPtr ResultsLeaderboardView::createElement(const Value& item) {
    if (item.as<BlankItem>()) return _blankShape;
    DisplayObjectPtr row = LeaderboardView::createElement(item);
    if (!row) return row;
    if (_animationDone) {
        row->setVisible(true);
        return row;
    }
    // My real row stays hidden until climbEnd, as the floater stands in for it.
    row->setVisible(!(_myEntry && entryOf(item) == _myEntry));
    const int k = indexToAnimate(item);
    if (k < 0) return row;
    // The list gets a wrapper to position, which leaves the y of the row inside free for the climb
    // offset.
    auto wrapper = std::make_shared<Sprite>();
    wrapper->addChild(row);
    row->setY(offsetOf(static_cast<std::size_t>(k)));
    _animatedRows[keyOf(static_cast<std::size_t>(k))] = row;
    _wrappers[wrapper.get()] = keyOf(static_cast<std::size_t>(k));
    return wrapper;
}

void ResultsLeaderboardView::releaseElement(const DisplayObjectPtr& row) {
    if (!row || row == _blankShape) return;
    // Both maps are cleared together, so applyOffsets stops moving a released row and the raw
    // pointer used as key does not outlive its wrapper.
    if (auto it = _wrappers.find(row.get()); it != _wrappers.end()) {
        _animatedRows.erase(it->second);
        _wrappers.erase(it);
    }
    LeaderboardView::releaseElement(row);
}

Value ResultsLeaderboardView::startingItem() const {
    if (!_itemsToAnimate.empty()) return _itemsToAnimate.back();
    return _myEntry ? Value(_myEntry) : Value();
}

void ResultsLeaderboardView::scrollToMe(const std::optional<Point>& stageLoc) {
    const Value start = startingItem();
    if (start.isNull() || !_list) {
        LeaderboardView::scrollToMe(stageLoc);
        return;
    }
    // Kept for doAnimation, which aims its final scroll at the same point on the stage.
    _initialScrollLocation = stageLoc;
    if (!_animationDone && _floater) {
        // Lines up the bottom edges, as the two heights may differ: a row ending at 900 and a
        // floater 120 high give y = 780.
        if (auto rect = _list->getElementBounds(start)) _floater->clip()->setY(rect->bottom() - _floater->clip()->height());
    }
    std::optional<Point> location;
    if (stageLoc) location = viewportPointOnStage(*stageLoc);
    _list->scrollTo(start, false, true, location);
}

double ResultsLeaderboardView::scrollPositionY() const {
    return _list && _list->scrollController() ? _list->scrollController()->scrollPosition().y : 0;
}

void ResultsLeaderboardView::setScrollPositionY(double y) {
    if (!_list || !_list->scrollController()) return;
    _list->scrollController()->scrollToXY(_list->scrollController()->scrollPosition().x, y);
    // The redraw can build rows for the new position, so the offsets are applied after it.
    _list->redraw();
    applyOffsets();
}

void ResultsLeaderboardView::playSound(const char* name) const {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(name);
}

// Builds the whole sequence once; further calls share the same future, and a call after the climb
// gets a completed one. The steps are reveal, climb, settle, climbEnd and wipe, with the future
// completed last.
FuturePtr ResultsLeaderboardView::doAnimation() {
    if (_animationDone) return Future::completed();
    if (_done) return _done;
    _done = std::make_shared<TriggerFuture>();
    _timeline = Timeline::create({.owner = _life.guard(), .onUpdate = [this] { applyOffsets(); }});
    const std::size_t n = _itemsToAnimate.size();
    std::vector<TimelineItem> group;
    double total = 0;
    if (n >= 1) {
        // Beyond 15 rows the step shrinks so the climb stays at 3.25 seconds. For 4 rows the step
        // is 0.2 and the total 4 * 0.2 + 0.25 = 1.05; for 30 rows the step is 0.1 and the total
        // 3.25.
        const double step = SLIDE_STEP * std::min(1.0, 15.0 / static_cast<double>(n));
        for (std::size_t k = 1; k <= n; ++k) {
            const double delay = static_cast<double>(k) * step;
            // Counts from the bottom, as the floater meets the lowest row first: k = 1 moves row n
            // - 1 and k = n moves row 0.
            group.emplace_back(Tween::to(_climb, SLIDE_TIME, {{keyOf(n - k), 0}}, {.delay = delay, .ease = "linear"}));
            group.emplace_back(Tween::delayedCall(delay, [this] { playSound(SoundBundler::SoundPartyOvertakingOpponent); }));
        }
        total = static_cast<double>(n) * step + SLIDE_TIME;
    }
    const std::optional<Point> myPos = _myEntry && _list ? _list->getElementPosition(Value(_myEntry)) : std::nullopt;
    MovieClipPtr floater = _floater ? _floater->clip() : nullptr;
    bool startsLow = true;
    // True when the floater's top is in the lower half of the stage; from the upper half its rise
    // starts 0.1 seconds later.
    if (floater && floater->stage())
        startsLow = floater->localToGlobal(Point{0, 0}).y > UIUtils::stageHeight() / 2.0;
    const DisplayObjectPtr mask = _floater ? _floater->bgMask() : nullptr;
    if (myPos && floater) {
        floater->setVisible(true);
        // The mask starts at zero width, so making the floater visible shows nothing until the
        // reveal widens it.
        if (mask) mask->setWidth(0);
        _timeline.appendCall([this] { playSound(SoundBundler::SoundPartyLeaderboardRank1); });
        if (mask) _timeline.append(Tween::to(mask, REVEAL_TIME, {{"width", UIUtils::stageWidth() / UIUtils::widthScaleRatio}}));
        if (n >= 1) {
            // Stops 20 units above the final place, and the settle step below lowers it: for a
            // target of 400 it rises to 380 and then drops to 400.
            group.emplace_back(Tween::to(floater, total, {{"y", myPos->y - SETTLE_RISE}},
                                         {.delay = startsLow ? 0.0 : UPPER_HALF_DELAY, .ease = "sineInOut"}));
            std::optional<Point> location;
            if (_initialScrollLocation) location = viewportPointOnStage(*_initialScrollLocation);
            // Scrolling takes the same time as the climb, so the list follows the floater to my
            // final row.
            if (auto target = _list->getScrollToPosition(Value(_myEntry), true, location))
                group.emplace_back(Tween::to(_climb, total, {{SCROLL_PROPERTY, target->y}}, {.ease = "sineInOut"}));
        }
    }
    _timeline.appendCall([this] { playSound(SoundBundler::SoundPartyLeaderboardClimbing); });
    if (!group.empty()) _timeline.appendGroup(group);
    if (myPos && floater) _timeline.append(Tween::to(floater, SETTLE_TIME, {{"y", myPos->y}}, {.ease = "linear"}));
    // Must come before the wipe, so the real row is already visible under the floater as it
    // disappears.
    _timeline.appendCall([this] { climbEnd(); });
    _timeline.appendCall([this] { playSound(SoundBundler::SoundPartyLeaderboardRank2); });
    if (floater) {
        if (mask) _timeline.append(Tween::to(mask, WIPE_TIME, {{"width", 0}}));
        _timeline.appendCall([this] { removeFloater(); });
    }
    // The callback holds its own reference to the future and does not depend on the member.
    _timeline.appendCall([done = _done] { done->complete(); });
    return _done;
}

void ResultsLeaderboardView::climbEnd() {
    applyOffsets();
    if (_floater) {
        if (auto score = _floater->scoreText()) score->setVisible(false);
        if (auto rank = _floater->rankText()) rank->setVisible(true);
    }
    // Shows the rows that exist now, mine included; rows built later are made visible by
    // createElement once the flag below is set.
    for (const auto& [clip, view] : entryViews()) view->clip()->setVisible(true);
    for (const auto& [clip, view] : top3Views()) view->clip()->setVisible(true);
    _animationDone = true;
}

void ResultsLeaderboardView::removeFloater() {
    // Leaves the display but keeps the object, so a later updateDataProvider does not create a
    // second floater.
    if (_floater) UIUtils::removeFromParent(_floater->clip());
}

void ResultsLeaderboardView::skipToEnd() {
    // Does nothing before doAnimation has made a timeline.
    if (_timeline.valid()) _timeline.jumpToEnd();
}

std::optional<Rectangle> ResultsLeaderboardView::stagePortraitBounds() const {
    // Needs the floater on the stage, so there is no result before it is created or after
    // removeFloater.
    if (_floater && _floater->clip()->stage() && _floater->profilePic()) {
        return _floater->profilePic()->getBounds(_floater->clip()->stage());
    }
    Logger::debug("couldn't get starting location for results leaderboard anim");
    return std::nullopt;
}

void ResultsLeaderboardView::onItemClicked(const ScrollListEvent& event) {
    // Clicks are ignored until climbEnd, while rows are still moving.
    if (!_animationDone) return;
    LeaderboardView::onItemClicked(event);
}

void ResultsLeaderboardView::dispose() {
    // The timeline goes first, because its callbacks use the rows and the floater that belong to
    // this view.
    if (_timeline.valid()) {
        _timeline.clear();
        _timeline.kill();
    }
    LeaderboardView::dispose();
}

}  // namespace qx
