#pragma once

#include <memory>
#include <optional>
#include <string>

#include "party/round/ILeaderboardEntryView.h"
#include "party/round/RewardView.h"
#include "platform/Connection.h"
#include "platform/EventDispatcher.h"
#include "platform/display/MovieClip.h"

namespace qx {

class IPartyBadgeView;
class TextField;

// One slot of the final podium: a portrait (picture and badge), a name-and-score clip and a
// reward clip of the podium's art. A tap on the portrait is dispatched as the slot's own
// "click". Its place on the podium shows the rank.
class PodiumSubView : public EventDispatcher, public ILeaderboardEntryView {
public:
    static constexpr const char* CLICK = "click";

    PodiumSubView(std::shared_ptr<DisplayObjectContainer> portrait, std::shared_ptr<DisplayObjectContainer> stats,
                  MovieClipPtr reward);
    ~PodiumSubView() override;
    PodiumSubView(const PodiumSubView&) = delete;
    PodiumSubView& operator=(const PodiumSubView&) = delete;

    // A slot has no row of its own.
    DisplayObjectPtr sprite() const override { return nullptr; }
    const std::optional<LeaderboardEntry>& entry() const override { return _entry; }
    void setEntry(const LeaderboardEntry& entry) override;
    // Leaves the slot empty: no entry, portrait and stats hidden.
    void clearEntry();
    void setRankSpecificReward(const PartyRewardResult* result) override;
    // The entry's player; "" without an entry.
    std::string getUserId() const override { return _entry ? _entry->userId() : std::string(); }
    // Empties the reward area.
    void destroy() override;

    // The slot's place shows the rank: nothing to do.
    void setRank(int rank) { (void)rank; }
    // Puts that player's picture in place of the current one, cached as a bitmap once it has
    // arrived.
    void setUserId(const std::string& id);

    const std::shared_ptr<DisplayObjectContainer>& portrait() const { return _portrait; }
    const DisplayObjectPtr& pictureClip() const { return _picture; }
    const RewardView& rewardView() const { return _rewardView; }

private:
    std::shared_ptr<TextField> statsField(std::string_view name) const;

    std::shared_ptr<DisplayObjectContainer> _portrait;
    std::shared_ptr<DisplayObjectContainer> _stats;
    RewardView _rewardView;
    std::unique_ptr<IPartyBadgeView> _badgeView;
    DisplayObjectPtr _picture;
    std::optional<LeaderboardEntry> _entry;
    ScopedConnection _portraitTap;
    ScopedConnection _pictureArrival;
};

}  // namespace qx
