#pragma once

#include "ui/IPartyBadgeViewFactory.h"

namespace qx {

// Makes the party badge views that the toolkit's views (the quiz and result panels) show
// badges with; the app entry installs the one instance.
class PartyBadgeViewFactory : public IPartyBadgeViewFactory {
public:
    // The app's one factory.
    static PartyBadgeViewFactory& instance();

    std::unique_ptr<IPartyBadgeView> create(const std::shared_ptr<DisplayObjectContainer>& holder) override;
};

}  // namespace qx
