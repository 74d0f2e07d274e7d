#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "party/round/LeaderboardView.h"
#include "party/round/ResultsMeEntryView.h"
#include "platform/Lifetime.h"
#include "platform/display/Shape.h"
#include "platform/tween/ITweenTarget.h"
#include "platform/tween/Timeline.h"

namespace qx {

// The postgame leaderboard of a round: the live view with the player's climb. The player's row
// floats ("+ " and the round's score) from the place before the round; the rows of the players
// it overtook (a score at or above the player's previous total) are drawn one row higher and
// slide into their places one after the other while the floating row rises and the list
// follows; at the end the floating row shows the new rank and leaves. A blank item as high as
// the postgame footer ends the list.
class ResultsLeaderboardView : public LeaderboardView {
public:
    static constexpr int MAX_ITEMS_TO_ANIMATE = 25;

    // The list's trailing blank item.
    class BlankItem : public Object {};

    ResultsLeaderboardView(std::shared_ptr<Sprite> parent, std::shared_ptr<Sprite> container, const Rectangle& rect,
                           MovieClipPtr stickyHeader, double footerHeight, Signal<std::string>* profileClick = nullptr);
    ~ResultsLeaderboardView() override;

    // Fills the view with the party's board for a round that scored roundScore; avatarLoc is
    // where the postgame shows the player's portrait, relative to the viewport's top left.
    // Ignored once the climb is done.
    void initForAnimation(const PartyPtr& party, int roundScore, const std::optional<Point>& avatarLoc);
    // Plays the climb; completes at its end (at once when it is done).
    FuturePtr doAnimation();
    // Jumps to the end of the climb (nothing before doAnimation).
    void skipToEnd();
    // The floating row's picture on the stage while the row is on the stage; none otherwise.
    std::optional<Rectangle> stagePortraitBounds() const;
    // The last item to animate, else the player's entry; null when neither.
    Value startingItem() const;
    double scrollPositionY() const;
    // Scrolls there at once and redraws.
    void setScrollPositionY(double y);
    void dispose() override;

    // --- For callers and tests ---
    bool animationDone() const { return _animationDone; }
    int roundScore() const { return _roundScore; }
    const std::vector<Value>& itemsToAnimate() const { return _itemsToAnimate; }
    // The current offset of the k-th item to animate.
    double offsetOf(std::size_t k) const;
    ResultsMeEntryView* floatingRow() const { return _floater.get(); }
    const Value& blankItem() const { return _blankItem; }
    // The row shown now for the k-th item to animate, or null.
    DisplayObjectPtr animatedRow(std::size_t k) const;

    void scrollToMe(const std::optional<Point>& stageLoc = std::nullopt) override;

protected:
    Rectangle getElementBounds(const Value& item) override;
    DisplayObjectPtr createElement(const Value& item) override;
    void releaseElement(const DisplayObjectPtr& row) override;
    void updateDataProvider() override;
    void onItemClicked(const ScrollListEvent& event) override;

private:
    // The offsets of the items to animate ("item_N") and the list's scroll position
    // ("scrollPositionY"), as tween properties.
    class ClimbTarget : public ITweenTarget {
    public:
        explicit ClimbTarget(ResultsLeaderboardView& view) : _view(view) {}
        bool getTweenProperty(std::string_view name, double& value) const override;
        bool setTweenProperty(std::string_view name, double value) override;
        std::map<std::string, double, std::less<>> offsets;

    private:
        ResultsLeaderboardView& _view;
    };

    static std::string keyOf(std::size_t k) { return "item_" + std::to_string(k); }
    int indexToAnimate(const Value& item) const;
    void applyOffsets();
    void climbEnd();
    void removeFloater();
    void playSound(const char* name) const;

    int _roundScore = 0;
    bool _animationDone = false;
    std::optional<Point> _initialScrollLocation;
    std::unique_ptr<ResultsMeEntryView> _floater;
    double _footerHeight;
    Value _blankItem;
    std::shared_ptr<Shape> _blankShape;
    std::vector<Value> _itemsToAnimate;
    std::shared_ptr<ClimbTarget> _climb;
    std::map<std::string, DisplayObjectPtr, std::less<>> _animatedRows;
    std::map<const DisplayObject*, std::string> _wrappers;
    Timeline _timeline;
    TriggerFuturePtr _done;
    Lifetime _life;
};

}  // namespace qx
