/*
 * Shows the VIP reward as a scrolling page and takes it through the coins, trade and collapse
 * steps. The constructor places the clip and writes the texts; once the clip reaches the stage,
 * onAddedToStage moves its parts into _content and attaches a scroll controller.
 * prepareForCoinsAnimation scrolls back to the top and then drops the scrolling, and
 * showTradeAnimation waits for that before it plays. A null _scrollController means no scrolling
 * is attached, so dropScroll can be called at each way out.
 */
#include "dailyBonus/views/VipDay7Overlay.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "dailyBonus/DailyBonusTextUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

// A key's index is the number of its text field: the third key, index 2, goes to
// description.text2. Reordering the list moves the texts, and a longer list needs more fields.
constexpr std::array<const char*, 6> PERKS = {"VIP_PERK_ENTIRE_PLAYLISTS_CATALOG", "VIP_PERK_NO_ADS",
                                              "VIP_PERK_UP_TO_300_GAMES",         "VIP_PERK_XP_NOTE",
                                              "VIP_PERK_EXCLUSIVE_PARTIES",       "VIP_PERK_LONGER_CLIPS_BETTER_QUALITY"};

}  // namespace

VipDay7Overlay::VipDay7Overlay(DailyBonusItemPtr item)
    : DailyBonus7Overlay(std::move(item), ClipLibrary::instance().create(LINKAGE_NAME), WithoutText{},
                         &DailyBonusTextUtils::writeTitleForItem) {
    positionClip();
    setupText();
    if (_clip)
        _added = _clip->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
            // Only the clip's own arrival counts; an event with another target is ignored.
            if (e.target() == _clip.get()) onAddedToStage();
        }, _life);
}

VipDay7Overlay::~VipDay7Overlay() { dropScroll(); }

void VipDay7Overlay::positionClip() {
    if (!_clip) return;
    _clip->setX(0);
    _clip->setY(0);
    // The stretched background stays centred on the canvas.
    if (_bg) {
        // A background 200 wider than DESIGN_WIDTH gets x -100, so 100 spill over on each side.
        _bg->setX(-(_bg->width() - DESIGN_WIDTH) / 2);
        _bg->setY(-(_bg->height() - DESIGN_HEIGHT) / 2);
    }
}

void VipDay7Overlay::setupText() {
    DailyBonus7Overlay::setupText();
    for (std::size_t i = 0; i < PERKS.size(); ++i) {
        const std::string path = "description.text" + std::to_string(i);
        setKey(field(path.c_str()), PERKS[i]);
    }
}

void VipDay7Overlay::onAddedToStage() {
    if (_scrollBuilt || _destroyed || !_clip) return;
    // Set before the stage is checked, and the listener goes too, so the page is built at most
    // once and a missing stage is not tried again.
    _scrollBuilt = true;
    _added.disconnect();
    const auto stage = UIUtils::stage();
    if (!stage) return;
    if (auto gradient = _clip->getChildByName("gradient"); gradient && _bg) gradient->setScaleX(_bg->scaleX());
    // Every part but the background and the gradient scrolls, in one container above the
    // background.
    _content = std::make_shared<Sprite>();
    _content->setName(CONTENT_NAME);
    // Collected first, because addChild takes a child away from the clip and would change its
    // children during the walk.
    std::vector<DisplayObjectPtr> moving;
    for (const auto& child : _clip->children())
        if (child != _bg && child->name() != "gradient") moving.push_back(child);
    // Directly above the background, or at the very bottom when there is none.
    _clip->addChildAt(_content, _bg ? _clip->getChildIndex(_bg.get()) + 1 : 0);
    for (const auto& child : moving) _content->addChild(child);
    // The parts now sit inside _content and no longer directly in the clip, so _parts has to
    // follow them.
    _parts = _content;
    // The scrollable area reaches below the drawn content.
    auto line = std::make_shared<Shape>();
    // Alpha 0 keeps the line unseen while it still counts towards the content's bounds. Its length
    // uses the height from before it was added.
    line->graphics().lineStyle(1, 0, 0);
    line->graphics().moveTo(0, 0);
    line->graphics().lineTo(10, _content->height() + CONTENT_PADDING);
    _content->addChild(line);

    Rectangle viewport = _content->getBounds(stage.get());
    // Position and width come from the content, but its height may exceed the screen, so the
    // visible height is taken from the stage.
    viewport.height = UIUtils::stageHeight() - VIEWPORT_MARGIN;
    _scrollController = std::make_shared<ScrollController>();
    _scrollController->setHorizontalScrollingEnabled(false);
    _scrollController->setDisplayVerticalScrollbar(false);
    _scrollController->addScrollControll(_content, stage, viewport);
    _scrollController->setContentRect(_scrollController->contentBounds());
}

FuturePtr VipDay7Overlay::prepareForCoinsAnimation() {
    // With no scrolling attached there is nothing to wait for, and the caller's next step can go
    // ahead.
    if (!_scrollController) return Future::completed();
    // Only the first call pauses and scrolls; a later one, made while the controller is still
    // there, just waits for the next stop.
    const bool first = !_scrollStarted;
    if (first) {
        _scrollStarted = true;
        _scrollController->pauseScrolling();
    }
    // Subscribed before scrollToTop, so a stop reported during that call is not missed.
    FuturePtr stopped = Future::nextEvent(*_scrollController, ScrollController::FORCED_MOTION_STOPPED);
    const Guard alive = _life.guard();
    stopped->onSuccess([this, alive] {
        if (!alive.expired()) dropScroll();
    });
    if (first) _scrollController->scrollToTop(true);
    return stopped;
}

void VipDay7Overlay::dropScroll() {
    if (!_scrollController) return;
    _scrollController->removeScrollControll();
    // Moved, not released: dropScroll can be reached through this controller's own stop event, and
    // the sender should outlive it. The move also leaves _scrollController null, which makes a
    // repeated call return early.
    _droppedScroll = std::move(_scrollController);
}

void VipDay7Overlay::showTradeAnimation(const std::function<void()>& fn) {
    // A later collapse then stops the animation on this label.
    _collapseFrame = "tradeSmall";
    _tradeDoneFunc = fn;
    if (auto title = field("title"); title && _card && _titleWriter) _titleWriter(title, *_card);
    auto a = animation();
    if (!a) {
        // With no animation to wait for, the trade counts as done at once.
        if (auto done = std::exchange(_tradeDoneFunc, nullptr)) done();
        return;
    }
    const Guard alive = _life.guard();
    // Counted from 0, so with 40 frames the script sits on index 37, the third from last; max
    // keeps a clip of fewer than 3 frames at index 0. It is added before the trade is played.
    a->addFrameScript(std::max(0, a->totalFrames() - 3), [this] {
        if (auto done = std::exchange(_tradeDoneFunc, nullptr)) done();
    }, alive);
    prepareForCoinsAnimation()->onSuccess([this, alive] {
        if (alive.expired()) return;
        if (auto clip = animation()) UIUtils::playFromFrameLabel(*clip, "trade");
    });
}

void VipDay7Overlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    if (_destroyed) return;
    if (auto a = animation()) UIUtils::stopAtFrameLabel(*a, _collapseFrame);
    _done = std::move(done);
    if (_clip) stopOnLastFrame();
    if (target && _clip) {
        // With a target, the "collapse" label below replaces the _collapseFrame set above.
        hideParts({"title", "description", "subtitle", "dayRewardText", "rewardAmountText"});
        UIUtils::playFromFrameLabel(*_clip, "collapse");
        if (auto a = animation()) UIUtils::stopAtFrameLabel(*a, "collapse");
        // Measured in the clip's parent, the space in which the tween moves the clip.
        const Rectangle box = _clip->parent() ? target->getBounds(_clip->parent()) : target->getBounds(target.get());
        const double sx = target->scaleX(), sy = target->scaleY();
        // The art's offsets shrink with the target's scale. With the target at x 300, sx 0.5 and a
        // box 100 wide, x is 300 - 77.5 - 50 + 5 = 177.5 plus COLLAPSE_OFFSET_X.
        _move = Tween::to(_clip, COLLAPSE_TIME,
                          {{"x", target->x() + COLLAPSE_OFFSET_X - sx * 155 - box.width * 0.5 + 5},
                           {"y", target->y() + COLLAPSE_OFFSET_Y - sy * 328 - box.height * 0.5 + 2},
                           {"scaleX", sx},
                           {"scaleY", sy}},
                          {.ease = "strongOut", .owner = _life.guard(), .onComplete = [this] { onDone(); }});
    }
    dropScroll();
}

void VipDay7Overlay::destroy() {
    dropScroll();
    // Cleared so that a trade script which still fires finds no function to call.
    _tradeDoneFunc = nullptr;
    DailyBonus7Overlay::destroy();
}

}  // namespace qx
