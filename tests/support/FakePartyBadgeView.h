#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "ui/IPartyBadgeView.h"
#include "ui/IPartyBadgeViewFactory.h"

namespace qx::test {

// Badge views that record what they were asked to show ("none", or "<id>:<level>"), and the
// factory that makes them; the factory installs itself while it exists.
class FakePartyBadgeViewFactory : public IPartyBadgeViewFactory {
public:
    class View : public IPartyBadgeView {
    public:
        View(FakePartyBadgeViewFactory& factory, std::shared_ptr<DisplayObjectContainer> holder)
            : _factory(factory), holder(std::move(holder)) {}
        FuturePtr setBadge(const PartyBadgePtr& badge) override {
            _factory.shown.push_back(badge ? badge->genreId() + ":" + std::to_string(badge->badgeLevel()) : "none");
            return Future::completed();
        }

    private:
        FakePartyBadgeViewFactory& _factory;

    public:
        std::shared_ptr<DisplayObjectContainer> holder;
    };

    FakePartyBadgeViewFactory() { install(this); }
    ~FakePartyBadgeViewFactory() override;

    std::unique_ptr<IPartyBadgeView> create(const std::shared_ptr<DisplayObjectContainer>& holder) override {
        holders.push_back(holder);
        return std::make_unique<View>(*this, holder);
    }

    // Every badge shown by any of its views, in order.
    std::vector<std::string> shown;
    std::vector<std::shared_ptr<DisplayObjectContainer>> holders;
};

}  // namespace qx::test
