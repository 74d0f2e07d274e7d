#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "party/logic/Party.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/IOutcomePopup.h"
#include "ui/popups/MobilePartyPopup.h"

namespace qx {

class IPartyBadgeView;

// A limited party's popup under the pack header: its outcome future, the view shown and the
// party's badge in it.
class PartyRoundsPopup : public MobilePartyPopup, public IOutcomePopup {
public:
    ~PartyRoundsPopup() override;

    FuturePtr future() override { return _future; }
    const MovieClipPtr& clip() const { return _clip; }

protected:
    explicit PartyRoundsPopup(PartyPtr party, std::optional<std::string> trackingName = std::nullopt);

    // The view becomes the popup's, sized and placed to slide in, and slides in.
    void slideIn(const MovieClipPtr& view);
    // A click listener on the named child of the view shown, with the button click sound first.
    ScopedConnection listen(const char* child, std::function<void()> onClick);
    // The view's badge shows nothing more.
    void clearBadge();

    PartyPtr _party;
    std::shared_ptr<TriggerFuture> _future = std::make_shared<TriggerFuture>();
    MovieClipPtr _clip;
    std::unique_ptr<IPartyBadgeView> _badge;
};

}  // namespace qx
