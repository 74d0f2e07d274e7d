#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "party/logic/Party.h"
#include "party/round/PartyRewardListItemView.h"
#include "party/round/PartyRewardListItemViewTopRank.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageContextTracking.h"
#include "ui/navigation/MobilePartyHeaderScreen.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// What every rank of a party pays: the first three ranks one row each in their place colours,
// then one row per reward band below them, in a vertical scroll under the party header bar.
// Registered by class name; party code opens it with the party.
class PartyRewardListScreen : public MobilePartyHeaderScreen, public ITransitionScreen, public IPageContextTracking {
public:
    static constexpr const char* LINKAGE_NAME = "PartyDetailRewardsSprite";
    static constexpr const char* TRACKING_NAME = "party rewards";
    // The top of the rows inside the clip, design units.
    static constexpr double SCROLL_TOP = 172;

    explicit PartyRewardListScreen(PartyPtr party);
    ~PartyRewardListScreen() override;

    std::string getTrackingName() const override { return TRACKING_NAME; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;

    void prepareForTransitionIn() override;
    void prepareForTransitionOut() override;
    void prepareForTransitionAsComplete() override {}

    void destroy() override;

    // --- For tests ---
    const MovieClipPtr& clip() const { return _clip; }
    const std::shared_ptr<Sprite>& scrollContainer() const { return _scrollContainer; }
    const std::vector<std::unique_ptr<PartyRewardListItemViewTopRank>>& topRows() const { return _topRows; }
    const std::vector<std::unique_ptr<PartyRewardListItemView>>& bandRows() const { return _bandRows; }
    const ScrollControllerPtr& scrollController() const { return _scrollController; }

protected:
    std::string headerType() const override { return IPartyHeaderView::TYPE_TEXT; }
    std::string headerText() const override;
    void init() override;
    void setup() override;
    void teardown() override;

private:
    void createClip();
    void addRow(const MovieClipPtr& row);
    std::optional<Rectangle> viewportInClip() const;
    void onOrientationChanged();

    PartyPtr _party;
    MovieClipPtr _clip;
    std::shared_ptr<Sprite> _scrollContainer;
    double _bottom = 0;
    ScrollControllerPtr _scrollController;
    std::vector<std::unique_ptr<PartyRewardListItemViewTopRank>> _topRows;
    std::vector<std::unique_ptr<PartyRewardListItemView>> _bandRows;
    ScopedConnection _back;
    ScopedConnection _orientation;
    Lifetime _life;
};

}  // namespace qx
