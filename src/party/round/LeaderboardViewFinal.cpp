/*
 * Puts the first three entries of a final ranking on one podium clip and leaves the rest to the
 * base list. The podium entries remain items of the scroll list: the last of them carries the
 * podium's rectangle and clip, the ones before it get an empty rectangle and an empty shape.
 * podiumIndexOf makes that split for the bounds, the row creation and the taps, so all three
 * agree. The clip and shapes belong to this view for its whole life and do not go through the
 * base's row release.
 */
#include "party/round/LeaderboardViewFinal.h"

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "party/round/PartyFinal3ResultsAnimation.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

namespace qx {

LeaderboardViewFinal::LeaderboardViewFinal(std::shared_ptr<Sprite> parent, std::shared_ptr<Sprite> container,
                                           const Rectangle& rect, MovieClipPtr stickyHeader,
                                           Signal<std::string>* profileClick)
    : LeaderboardViewBase(std::move(parent), std::move(container), rect, std::move(stickyHeader), profileClick) {
    _podiumClip = ClipLibrary::instance().create(PartyFinal3ResultsAnimation::LINKAGE_NAME);
    if (!_podiumClip) _podiumClip = std::make_shared<MovieClip>();
    _podium = std::make_unique<LeaderboardPodiumView>(_podiumClip);
    // Podium taps arrive through the podium's own signal, since onItemClicked drops the clicks of
    // podium items.
    _podiumTap = _podium->profileClickSignal().add([this](const LeaderboardEntry& entry) { dispatchProfileClick(entry.userId()); });
    for (auto& shape : _emptyShapes) shape = std::make_shared<Shape>();
    redraw();
}

LeaderboardViewFinal::~LeaderboardViewFinal() { LeaderboardViewFinal::dispose(); }

void LeaderboardViewFinal::redraw() {
    // The bounds are taken in the clip's own coordinates, so the clip's position in the list does
    // not shift the result.
    const Rectangle bounds = _podiumClip->getBounds(_podiumClip.get());
    // The podium's box runs from its clip's origin to its right edge: centring that box keeps the
    // design centred whatever of the intro shows yet.
    const double x = DeviceUtil::isTablet() ? (UIUtils::stageWidth() / UIUtils::widthScaleRatio - bounds.right()) / 2 : 0;
    _podiumRect = Rectangle{x, 0, bounds.right(), bounds.bottom()};
}

void LeaderboardViewFinal::setData(const PartyPtr& party, const std::vector<LeaderboardEntry>& entries,
                                   const std::optional<Point>& stageLoc) {
    // A place without an entry becomes null: with two entries the third slot gets nullptr.
    auto at = [&entries](std::size_t i) { return i < entries.size() ? &entries[i] : nullptr; };
    _podium->setData(at(0), at(1), at(2));
    if (party) {
        const PartyRewardResult first = party->getRewardResultForRank(1);
        const PartyRewardResult second = party->getRewardResultForRank(2);
        const PartyRewardResult third = party->getRewardResultForRank(3);
        // The three results are locals of this block, so these pointers are good for the duration
        // of the call and no longer.
        _podium->setRankSpecificRewards(&first, &second, &third);
    }
    LeaderboardViewBase::setData(party, entries, stageLoc);
}

int LeaderboardViewFinal::podiumIndexOf(const Value& item) const {
    auto entry = entryOf(item);
    if (!entry) return -1;
    // The match is by object identity, so two entries with equal contents still count as different
    // rows.
    for (int i = 0; i < podiumEntryCount(); ++i)
        if (_entries[i] == entry) return i;
    return -1;
}

Rectangle LeaderboardViewFinal::getElementBounds(const Value& item) {
    const int index = podiumIndexOf(item);
    if (index < 0) return LeaderboardViewBase::getElementBounds(item);
    // With three entries, places 0 and 1 take no height and place 2 takes the podium's; with a
    // single entry, place 0 takes it.
    return index == podiumEntryCount() - 1 ? _podiumRect : Rectangle{};
}

DisplayObjectPtr LeaderboardViewFinal::createElement(const Value& item) {
    if (auto band = bandOf(item)) return createSectionRow(band->reward, false);
    const int index = podiumIndexOf(item);
    if (index < 0) return LeaderboardViewBase::createElement(item);
    // At most three entries stand on the podium, so the index here is 0 or 1 and fits the two
    // shapes.
    if (index < podiumEntryCount() - 1) return _emptyShapes[index];
    if (!_introArmed) {
        // The list may ask for this row again after scrolling; the flag keeps a second listener
        // from being added and the intro from replaying.
        _introArmed = true;
        _introListener = _podiumClip->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
            if (e.target() != _podiumClip.get()) return;
            _introListener.disconnect();
            _podiumClip->play();
        });
    }
    return _podiumClip;
}

void LeaderboardViewFinal::releaseElement(const DisplayObjectPtr& row) {
    if (row == _podiumClip || row == _emptyShapes[0] || row == _emptyShapes[1]) return;
    LeaderboardViewBase::releaseElement(row);
}

void LeaderboardViewFinal::onItemClicked(const ScrollListEvent& event) {
    // Section rows and podium rows end here; ordinary rows go on to the base.
    if (!entryOf(event.data()) || podiumIndexOf(event.data()) >= 0) return;
    LeaderboardViewBase::onItemClicked(event);
}

void LeaderboardViewFinal::dispose() {
    _podiumTap.disconnect();
    _introListener.disconnect();
    LeaderboardViewBase::dispose();
}

}  // namespace qx
