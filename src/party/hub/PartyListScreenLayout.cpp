// The party list's layout: its sections, notes and rows placed from the parties, the row pools, and
// the pack banner.

#include "party/hub/PartyListScreen.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "party/hub/PartyScreenHelpers.h"
#include "party/logic/PartyService.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

using party_screens::displayed;
using party_screens::hasFlag;
using party_screens::landscapeStage;
using party_screens::screenManager;
using party_screens::SEEN_PARTY_FILTERS;
using party_screens::setKey;
using party_screens::stageWidthInDesign;

// The width the list centres its rows on: the display's on a tablet, else the design width.
double listWidth() { return DeviceUtil::isTablet() ? stageWidthInDesign() : 640; }

}  // namespace

// Runs as one pass from top to bottom: the parties are split by state, the row pools are sized to
// the displayed ones, then the banner and sections are placed in turn, each moving the shared y
// down.
void PartyListScreen::setData(const std::vector<PartyPtr>& parties, int numToCollect) {
    if (_tooltip) {
        // The parties are captured by value, since the caller's list may be gone when the deferred
        // layout runs.
        _deferred.push_back([this, parties, numToCollect] { setData(parties, numToCollect); });
        return;
    }
    if (!_content) return;

    // Collect state.
    if (numToCollect > 0) {
        if (auto text = _collectTrophy ? _collectTrophy->getDescendantAs<TextField>("textfield") : nullptr) {
            if (numToCollect == 1)
                setKey(text, "PARTY_COLLECT_ONE_REWARD_DESC");
            else
                setKey(text, "PARTY_COLLECT_REWARDS_DESC", Value::object({{"num", numToCollect}}), false);
        }
        showCollect();
    } else {
        hideCollect();
    }

    // Parties in a state other than these three are left out of the list. The order within each
    // section is that of the incoming list.
    std::vector<PartyPtr> live, ended, coming;
    for (const PartyPtr& p : parties) {
        const std::string state = p->getState();
        if (state == Party::STATE_FUTURE)
            coming.push_back(p);
        else if (state == Party::STATE_CURRENT)
            live.push_back(p);
        else if (state == Party::STATE_WAITING)
            ended.push_back(p);
    }
    // Both the full and the displayed lists are needed: their sizes choose between the plain and
    // the filtered heading and decide whether a note stands in for the rows.
    const auto shownOf = [](const std::vector<PartyPtr>& list) {
        std::vector<PartyPtr> out;
        std::copy_if(list.begin(), list.end(), std::back_inserter(out), displayed);
        return out;
    };
    const std::vector<PartyPtr> liveShown = shownOf(live), endedShown = shownOf(ended), comingShown = shownOf(coming);
    const int u = static_cast<int>(coming.size()), u1 = static_cast<int>(comingShown.size());
    if (_comingUpBar) {
        auto text = _comingUpBar->getDescendantAs<TextField>("liveText");
        // The number is the displayed count in both cases. With 5 coming up and 3 displayed the
        // key is the filtered one with num 3; with 5 of 5 it is the plain one with num 5.
        setKey(text, u == u1 ? "PARTY_COMING_UP_NUMBER" : "PARTY_COMING_UP_FILTERED", Value::object({{"num", u1 == u ? u : u1}}));
    }
    // Must come before the sections are laid out, because they take their rows from these pools.
    // Live and ended parties share one pool, so 2 live and 1 ended need 3 rows.
    resizePools(static_cast<int>(liveShown.size() + endedShown.size()), u1);

    double y = _contentTop;
    layoutBanner(y);

    const int c = static_cast<int>(live.size()), c1 = static_cast<int>(liveShown.size());
    const int w = static_cast<int>(ended.size()), w1 = static_cast<int>(endedShown.size());
    if (_liveBar)
        setKey(_liveBar->getDescendantAs<TextField>("liveText"), c == c1 ? "PARTY_LIVE_NOW_NUMBER" : "PARTY_LIVE_NOW_FILTERED",
               Value::object({{"num", c == c1 ? c : c1}}));
    if (_endedBar)
        setKey(_endedBar->getDescendantAs<TextField>("liveText"), w == w1 ? "PARTY_ENDED_NUMBER" : "PARTY_ENDED_FILTERED",
               Value::object({{"num", w == w1 ? w : w1}}));

    // These pointers are only borrowed from the row vectors and hold for this pass. The ended
    // section continues with the rows the live section left in the same pool.
    std::vector<PartyListItemView*> pool;
    for (const auto& row : _rows) pool.push_back(row.get());
    layoutSection(_liveBar, liveShown, pool, y, true);
    // The note appears only when live parties exist but the filter hides them all. With no live
    // party at all, the bar stands alone with a count of 0.
    if (c > 0 && c1 == 0)
        layoutNote(_liveNote, c, "LIVE_PARTIES_FILTERED", "ONE_LIVE_PARTY_FILTERED", y);
    else if (_liveNote)
        UIUtils::removeFromParent(_liveNote);
    layoutSection(_endedBar, endedShown, pool, y, false);
    std::vector<PartyListItemView*> upcomingPool;
    for (const auto& row : _upcomingRows) upcomingPool.push_back(row.get());
    // Unlike the live bar, this one is hidden when nothing is coming up, and stays when the filter
    // is what emptied the section, so the note has a heading.
    layoutSection(_comingUpBar, comingShown, upcomingPool, y, u > 0 && u1 == 0);
    if (u > 0 && u1 == 0)
        layoutNote(_upcomingNote, u, "UPCOMING_PARTIES_FILTERED", "ONE_UPCOMING_PARTY_FILTERED", y);
    else if (_upcomingNote)
        UIUtils::removeFromParent(_upcomingNote);

    if (_bottomLine) _bottomLine->setY(y + GAP);
    if (isActive()) updateScroller();
    // Completes once, on the first list that holds a party; an empty list leaves it open. The
    // filter tip that updatePartyLeague asks for waits on it.
    if (!_firstDataSet->isComplete() && !parties.empty()) _firstDataSet->complete();
}

// Moves y past the bar and its rows. With y at 100, a 40 high text and a 120 high row, the bar
// goes to 115, the row to 170, and y ends at 305.
void PartyListScreen::layoutSection(const MovieClipPtr& sectionBar, const std::vector<PartyPtr>& parties,
                                    std::vector<PartyListItemView*>& pool, double& y, bool showBarEvenWhenEmpty) {
    if (!sectionBar) return;
    if (parties.empty() && !showBarEvenWhenEmpty) {
        sectionBar->setVisible(false);
        sectionBar->setY(0);
        return;
    }
    sectionBar->setVisible(true);
    sectionBar->setY(y + GAP);
    const auto text = sectionBar->getDescendantAs<TextField>("liveText");
    y = sectionBar->y() + (text ? text->height() : sectionBar->height()) + GAP;
    for (const PartyPtr& party : parties) {
        // Parties beyond the pool get no row, so the pool has to be sized for the section
        // beforehand.
        if (pool.empty()) break;
        PartyListItemView* row = pool.back();
        pool.pop_back();
        row->setParty(party);
        row->sprite()->setY(y);
        y += row->effectiveHeight() + GAP;
    }
}

// The note is made on first use and kept in the caller's member for later layouts. With y at 170
// and a note 60 high, it goes to 185 and y becomes 245; the next bar adds its own gap.
void PartyListScreen::layoutNote(MovieClipPtr& note, int all, const char* manyKey, const char* oneKey, double& y) {
    if (!note) note = ClipLibrary::instance().create("NoLiveOrUpcomingParties");
    if (!note) return;
    setKey(note->getDescendantAs<TextField>("textfield"), all > 1 ? manyKey : oneKey,
           all > 1 ? Value::object({{"num", all}}) : Value());
    _scrollContainer->addChild(note);
    note->setY(y + GAP);
    note->setX((listWidth() - note->width()) / 2);
    y += note->height() + GAP;
}

// Rows already in the pool keep their view and listeners and merely receive another party later,
// so each row is connected once, when it is made.
template <class View>
void PartyListScreen::resizePool(std::vector<std::unique_ptr<View>>& rows, int count, const char* linkage) {
    while (static_cast<int>(rows.size()) > count) {
        auto& row = rows.back();
        UIUtils::removeFromParent(row->sprite());
        row->destroy();
        rows.pop_back();
    }
    while (static_cast<int>(rows.size()) < count) {
        auto clip = ClipLibrary::instance().create(linkage);
        auto row = std::make_unique<View>(clip);
        if (clip) {
            _scrollContainer->addChild(clip);
            // The horizontal place is set only here; later layouts move a row vertically.
            clip->setX((listWidth() - clip->width()) / 2);
        }
        connectRow(*row);
        rows.push_back(std::move(row));
    }
}

void PartyListScreen::resizePools(int liveAndEnded, int upcoming) {
    const bool landscape = landscapeStage();
    // The orientation decides the clip of rows made now. Rows already in the pool keep the clip
    // they were created with.
    resizePool(_rows, liveAndEnded, landscape ? "PartyHomeListElementSprite213" : "PartyHomeListElementSprite");
    resizePool(_upcomingRows, upcoming, landscape ? "PartyHomeListElementUpcoming213" : "PartyHomeListElementUpcoming");
}

void PartyListScreen::connectRow(PartyListItemView& row) {
    // Capturing the row's address works because each row is held by a unique_ptr: growing the
    // vector moves the pointers, not the rows.
    row.addEventListener(PartyListItemView::CLICK, [this, r = &row](Event&) { onRowClicked(*r); }, _life);
    row.addEventListener(PartyListItemView::NOTIF_CLICKED, [this, r = &row](Event&) { onBellClicked(*r); }, _life);
}

void PartyListScreen::destroyRows() {
    for (auto& row : _rows) {
        UIUtils::removeFromParent(row->sprite());
        row->destroy();
    }
    for (auto& row : _upcomingRows) {
        UIUtils::removeFromParent(row->sprite());
        row->destroy();
    }
    _rows.clear();
    _upcomingRows.clear();
}

// --- Pack banner

void PartyListScreen::layoutBanner(double& y) {
    PartyService* service = PartyService::installed();
    PartyPackOfferPtr offer = service ? service->getCurrentOffer() : nullptr;
    // Leaving here does not move y, so the first section starts right at the content top.
    if (!offer || !hasFlag(SEEN_PARTY_FILTERS)) return;
    // In production the banner waits for the local prices: the layout goes on without it and only
    // the price update is started. Other environments show it straight away.
    if (!offer->pricesFetched() && Vono::environment() == "prod") {
        removeBanner();
        offer->updateLocalEquivalentPrice(true);
        return;
    }
    removeBanner();
    _banner = std::dynamic_pointer_cast<IPartyPackBanner>(ClassName::create(IPartyPackBanner::CLASS_NAME, {Value(offer)}));
    if (!_banner || !_banner->clip()) {
        _banner.reset();
        return;
    }
    const auto clip = _banner->clip();
    const auto bg = clip->getChildByName("bg");
    _scrollContainer->addChild(clip);
    clip->setY(_contentTop + 20);
    // Centres the "bg" child rather than the whole clip, whose other art may stick out. For a list
    // 640 wide and a bg at x 20, 500 wide, the clip goes to 320 - 270 = 50, which puts the middle
    // of the bg at 320.
    clip->setX(listWidth() / 2 - (bg ? bg->x() + bg->width() / 2 : clip->width() / 2));
    // The listener holds the banner weakly, as a strong pointer would let the banner's own
    // listener keep it alive. The comparison ignores a tap from a banner that has since been
    // replaced.
    _banner->events().addEventListener(IPartyPackBanner::CLICK, [this, weak = std::weak_ptr<IPartyPackBanner>(_banner)](Event&) {
        const auto banner = weak.lock();
        if (!banner || banner != _banner) return;
        UIUtils::playClick();
        ScreenManager* screens = screenManager();
        if (!screens) return;
        const PartyPackOfferPtr shown = banner->offer();
        screens->showPartyPackInterstitial(Value(shown), Value(TRACKING_NAME), true)
            ->onResult([guard = _life.guard(), this](const Either& result) {
                // Going back from the interstitial does not depend on this screen, so it happens
                // even if the screen has ended; only removing the banner needs the guard.
                if (ScreenManager* s = screenManager()) s->showPreviousScreen();
                if (!guard.expired() && result.isRight() && result.getRight().toBool()) removeBanner();
            });
    }, _bannerListeners);
    _banner->events().addEventListener(IPartyPackBanner::COMPLETE, [this](Event&) { removeBanner(); }, _bannerListeners);
    y += (bg ? bg->height() : clip->height()) + 30;
}

void PartyListScreen::removeBanner() {
    // Listeners end before the banner is disposed, so nothing it raises while closing calls back
    // into this screen. Calling this without a banner is harmless.
    _bannerListeners.end();
    if (_banner) _banner->dispose();
    _banner.reset();
}

}  // namespace qx
