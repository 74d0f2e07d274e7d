#pragma once

#include <array>
#include <memory>

#include "core/async/CancelTrigger.h"
#include "party/badges/PartyBadge.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "ui/IPartyBadgeView.h"

namespace qx {

// Shows one party badge in a holder clip drawn in the art: the holder's placeholder gives the
// size and centre of every badge shown, and the art comes from the badge art factory
// (BadgeConfig::badgeFactory). A newer request cancels a pending one, so only the last badge
// asked for can arrive. A click on the holder is dispatched again by the view, until the view
// is cleared.
class PartyBadgeView : public EventDispatcher, public IPartyBadgeView {
public:
    // Badge heights by level (0 to 8), in design units.
    static constexpr std::array<double, 9> HEIGHTS = {66.65, 66.65, 72.55, 77.8, 80.95, 93.35, 96.9, 107.35, 112.65};

    // Takes the holder's width (without its scale) and centre, hides what it holds and shows it.
    explicit PartyBadgeView(std::shared_ptr<DisplayObjectContainer> container);
    ~PartyBadgeView() override;
    PartyBadgeView(const PartyBadgeView&) = delete;
    PartyBadgeView& operator=(const PartyBadgeView&) = delete;

    // A view on the holder showing the badge.
    static std::unique_ptr<PartyBadgeView> setup(const std::shared_ptr<DisplayObjectContainer>& container,
                                                 const PartyBadgePtr& badge);

    // Nothing for the badge shown (same id and level); none clears the holder; otherwise the
    // badge's art, reused when the clip shown can take it, else loaded. Completes when the art
    // is in place; fails, with a warning, when it cannot be loaded.
    FuturePtr setBadge(const PartyBadgePtr& badge) override;
    // The height of the shown badge's level (level 0's without one), times the holder's
    // vertical scale.
    double getHeight() const;

    const std::shared_ptr<DisplayObjectContainer>& container() const { return _container; }
    const PartyBadgePtr& badge() const { return _badge; }
    // The badge clip shown; null when none.
    const MovieClipPtr& content() const { return _content; }

private:
    void disposeContent();
    void show(const MovieClipPtr& clip);

    std::shared_ptr<DisplayObjectContainer> _container;
    MovieClipPtr _content;
    PartyBadgePtr _badge;
    double _startWidth = 0;
    double _startX = 0;
    double _startY = 0;
    std::shared_ptr<ICancelFuture> _pending;
    Lifetime _lifetime;
    // Ends the forwarding of the holder's clicks.
    Lifetime _clicks;
};

}  // namespace qx
