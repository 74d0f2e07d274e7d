/*
 * Chooses the frame of a reward widget from the number of rewards and how many of them carry an
 * amount, fills that frame's icons and amounts, and packs the pieces from right to left. Children
 * are looked up by name on the frame shown at that moment, so the frame change has to come before
 * the filling. setReward records whether the frame changed, and adjustXPositions uses that to
 * decide whether its stored pieces are still valid; it therefore belongs after setReward.
 */
#include "party/round/RewardView.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/log/Logger.h"
#include "party/badges/PartyBadge.h"
#include "party/logic/PartyResource.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeView.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

// The frame of a label, looked up from the last label to the first; none when missing.
std::optional<int> labelFrame(const MovieClip& clip, std::string_view label) {
    const auto& labels = clip.currentLabels();
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
        if (it->name == label) return it->frame;
    return std::nullopt;
}

// A missing label leaves the clip on its current frame and returns false.
bool goToLabel(MovieClip& clip, std::string_view label) {
    const std::optional<int> frame = labelFrame(clip, label);
    if (frame) clip.gotoAndStop(*frame);
    return frame.has_value();
}

// The rewards shown in one widget, with the badge views they make.
class Filler {
public:
    // The list may be null; otherwise it is only borrowed and must outlive the Filler.
    Filler(const MovieClipPtr& container, RewardView::BadgeViews* list) : _container(container), _list(list) {}

    void goTo(std::string_view label) { goToLabel(*_container, label); }
    // Looked up afresh on each call rather than stored, because goTo can change which children
    // exist.
    DisplayObjectPtr child(std::string_view name) const { return _container->getChildByName(name); }
    void show(std::string_view name, bool visible) {
        if (auto c = child(name)) c->setVisible(visible);
    }
    // Puts the reward on the icon: the frame of its type, and a badge view for a badge.
    void icon(std::string_view name, const PartyResource& reward) {
        auto clip = std::dynamic_pointer_cast<MovieClip>(child(name));
        if (!clip) return;
        const std::string type = reward.type();
        if (!goToLabel(*clip, type)) Logger::debug("No frame label for " + type);
        if (type != PartyResource::BADGE) return;
        // Taken only after the icon has moved to its badge frame, so the holder is the first child
        // of that frame.
        auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(clip->getChildAt(0));
        IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
        if (!holder || !factory) return;
        std::shared_ptr<IPartyBadgeView> view = factory->create(holder);
        if (!view) return;
        const int amount = reward.amount();
        // The amount is passed on only above one: 3 gives 3, while 1 gives 0.
        view->setBadge(std::make_shared<PartyBadge>(reward.badgeId().value_or(""), 1, 0, amount > 1 ? amount : 0));
        made.push_back(view);
        if (_list) _list->push_back(view);
    }
    void amount(std::string_view name, const PartyResource& reward) {
        if (auto field = std::dynamic_pointer_cast<TextField>(child(name)))
            FontManager::setFormatedText(field, UIUtils::getFormattedNumber(reward.amount()));
    }
    bool currentFrameHolds(std::string_view name) const { return child(name) != nullptr; }

    RewardView::BadgeViews made;

private:
    MovieClipPtr _container;
    RewardView::BadgeViews* _list;
};

}  // namespace

const PartyResourceGroup& RewardView::EMPTY_REWARD() {
    // Built on the first call and shared afterwards, so callers may keep the reference.
    static const PartyResourceGroup empty(0, 0, 0, 0, 0);
    return empty;
}

RewardView::RewardView(MovieClipPtr container) : _container(std::move(container)) {}

RewardView::~RewardView() = default;

void RewardView::setReward(const PartyResourceGroup* result, bool setBadgesNull) {
    if (setBadgesNull)
        for (const auto& view : _badgeViews) view->setBadge(nullptr);
    // showRewards only appends to the list, so the old views have to go first; this happens even
    // without a container.
    _badgeViews.clear();
    if (!_container) return;
    const int frame = _container->currentFrame();
    showRewards(result, _container, &_badgeViews);
    // The flag is only raised here and is lowered by collectLayoutPieces. If one call moves from
    // frame 1 to 3 and the next stays on 3, the change is still pending for adjustXPositions.
    if (_container->currentFrame() != frame) _frameChanged = true;
}

RewardView::BadgeViews RewardView::showRewards(const PartyResourceGroup* result, const MovieClipPtr& container,
                                               BadgeViews* badgeViews) {
    if (!container) return {};
    Filler fill(container, badgeViews);
    // Null becomes the empty group, so both cases end in the branch below.
    const PartyResourceGroup& group = result ? *result : EMPTY_REWARD();
    if (!group.hasResources()) {
        fill.goTo(ONE_REWARD);
        // The icon is hidden here, so every path that shows rewards has to make mainReward visible
        // again.
        fill.show("mainReward", false);
        // made is a member, not a local variable, so without the move the vector would be copied.
        return std::move(fill.made);
    }
    // A copy, so the trimming below leaves the group untouched. The indexing further down needs a
    // group that reports resources to list at least one.
    std::vector<PartyResource> rewards = group.resources();
    if (rewards.size() == 1) {
        const PartyResource& reward = rewards.front();
        if (reward.hasNumber()) {
            fill.goTo(ONE_NUMBER_REWARD);
            fill.amount("rewardAmount", reward);
        } else {
            fill.goTo(ONE_REWARD);
        }
        fill.show("mainReward", true);
        fill.icon("mainReward", reward);
        return std::move(fill.made);
    }
    // The cut comes before the split by kind: of five rewards the first three count, whatever
    // their kinds.
    if (rewards.size() > 3) rewards.erase(rewards.begin() + 3, rewards.end());
    std::vector<PartyResource> numbered;
    std::vector<PartyResource> plain;
    // The order within each kind is kept, but a numbered reward may end up behind a plain one that
    // followed it.
    for (const PartyResource& r : rewards) (r.hasNumber() ? numbered : plain).push_back(r);

    // Three rewards of the same kind match neither layout, and a mixed set whose test on the
    // current frame fails is not laid out here either; both go on to the two-reward frames below.
    if (rewards.size() == 3 && labelFrame(*container, THREE_REWARDS)) {
        // Both layouts test the frame shown now, before any change.
        if (numbered.size() == 2 && std::dynamic_pointer_cast<TextField>(fill.child("rewardText"))) {
            fill.goTo(THREE_REWARDS);
            fill.show("mainReward", true);
            fill.icon("mainReward", plain[0]);
            fill.icon("secondReward", numbered[0]);
            fill.amount("rewardAmount", numbered[0]);
            fill.icon("thirdReward", numbered[1]);
            fill.amount("thirdRewardAmount", numbered[1]);
            return std::move(fill.made);
        }
        if (plain.size() == 2 && !fill.currentFrameHolds("thirdRewardText")) {
            fill.goTo(THREE_REWARDS);
            fill.show("mainReward", true);
            fill.icon("mainReward", plain[0]);
            fill.icon("secondReward", plain[1]);
            fill.icon("thirdReward", numbered[0]);
            fill.amount("rewardAmount", numbered[0]);
            return std::move(fill.made);
        }
    }
    // Three rewards can still arrive here, and one is then left out: two numbered and one plain
    // show both numbered ones, while one numbered and two plain show the first plain one and the
    // numbered one.
    if (numbered.size() > 2) numbered.erase(numbered.begin() + 2, numbered.end());
    if (plain.size() > 2) plain.erase(plain.begin() + 2, plain.end());
    if (numbered.size() == 2) {
        fill.goTo(TWO_NUMBER_REWARDS);
        fill.icon("mainReward", numbered[0]);
        fill.amount("rewardAmount", numbered[0]);
        fill.icon("secondReward", numbered[1]);
        fill.amount("secondRewardAmount", numbered[1]);
    } else if (numbered.size() == 1) {
        fill.goTo(TWO_REWARDS_ONE_NUMBER);
        // At least two rewards reach this point, so with a single numbered one plain[0] exists.
        fill.icon("mainReward", plain[0]);
        fill.icon("secondReward", numbered[0]);
        fill.amount("rewardAmount", numbered[0]);
    } else {
        fill.goTo(TWO_REWARDS);
        fill.icon("mainReward", plain[0]);
        fill.icon("secondReward", plain[1]);
    }
    fill.show("mainReward", true);
    return std::move(fill.made);
}

void RewardView::collectLayoutPieces() {
    _pieces.clear();
    for (std::string_view name : LAYOUT_PIECE_NAMES)
        if (auto piece = _container->getChildByName(name)) _pieces.push_back(piece);
    // Packing follows the positions on the frame, rightmost first; pieces with equal x keep their
    // order in LAYOUT_PIECE_NAMES.
    std::stable_sort(_pieces.begin(), _pieces.end(),
                     [](const DisplayObjectPtr& a, const DisplayObjectPtr& b) { return a->x() > b->x(); });
    _piecesCollected = true;
    _frameChanged = false;
}

void RewardView::adjustXPositions() {
    if (!_container) return;
    // While the frame stays the same, the stored pieces and their order are reused, even after
    // their positions have been changed.
    if (!_piecesCollected || _frameChanged) collectLayoutPieces();
    if (_pieces.size() < 2) return;
    // The cursor is the x at which the next piece to the left must end; it starts at the right
    // edge of the rightmost piece.
    double cursor = _pieces.front()->x() + _pieces.front()->width();
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        DisplayObject& piece = *_pieces[i];
        if (i > 0) {
            const Rectangle bounds = piece.getBounds(_container.get());
            const Rectangle own = piece.getBounds(&piece);
            // own.x times the scale is the distance from the piece's origin to its drawn left
            // edge. With cursor 110, width 30, own.x -15 and scale 1, x becomes 95 and the drawing
            // spans 80 to 110.
            piece.setX(cursor - bounds.width - own.x * piece.scaleX());
        }
        if (auto* field = dynamic_cast<TextField*>(&piece)) {
            // Short texts never widen the field. A text of four or more characters measuring 64 in
            // a field 50 wide makes the field 74 wide and moves it 22 to the left.
            if (field->length() >= 4 && field->textWidth() > field->width()) {
                field->setWidth(field->textWidth() + TEXT_GAP);
                field->setX(field->x() - WIDE_TEXT_SHIFT);
            }
            // Counts the width of the text, not of the field, so empty space to its left is not
            // kept: cursor 160 and a text 40 wide give 110.
            cursor -= field->textWidth() + TEXT_GAP;
        } else {
            cursor = piece.getBounds(_container.get()).x - PIECE_GAP;
        }
    }
}

}  // namespace qx
