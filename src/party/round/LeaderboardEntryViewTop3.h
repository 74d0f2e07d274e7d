#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "party/logic/PartyViewColorUtils.h"
#include "party/round/ILeaderboardEntryView.h"
#include "party/round/RewardView.h"
#include "platform/display/MovieClip.h"
#include "ui/TextFieldProperties.h"

namespace qx {

class IPartyBadgeView;
class TextField;

// A row of ranks 1 to 3 over a PartyLeaderboardItemTopRank clip: the place coloured gold,
// silver or bronze (green for the player's own row, with name and score), the player's picture
// and badge, the rounds played of a limited party and the rank's rewards.
class LeaderboardEntryViewTop3 : public ILeaderboardEntryView {
public:
    static constexpr const char* LINKAGE_NAME = "PartyLeaderboardItemTopRank";
    // The place colours of ranks 1 to 3 (indexes 0 to 2) and the player's own texts (index 4).
    static constexpr std::array<std::uint32_t, 5> RANK_COLORS = PartyViewColorUtils::RANK_COLORS;
    static constexpr std::size_t OWN_COLOR_INDEX = 4;

    // maxRounds: the party's round limit; 0 shows no rounds indicator.
    explicit LeaderboardEntryViewTop3(MovieClipPtr clip, int maxRounds = 0);
    ~LeaderboardEntryViewTop3() override;
    LeaderboardEntryViewTop3(const LeaderboardEntryViewTop3&) = delete;
    LeaderboardEntryViewTop3& operator=(const LeaderboardEntryViewTop3&) = delete;

    DisplayObjectPtr sprite() const override { return _clip; }
    const std::optional<LeaderboardEntry>& entry() const override { return _entry; }
    void setEntry(const LeaderboardEntry& entry) override;
    // Shows the rewards and packs them from the right.
    void setRankSpecificReward(const PartyRewardResult* result) override;
    std::string getUserId() const override { return _entry ? _entry->userId() : std::string(); }
    void destroy() override {}

    // Hides the separator on the last top-3 row.
    void setIsLastTop3(bool last);
    // Writes the place and colours the texts.
    void setRank(int rank);
    // Puts that player's picture in place of the current one.
    void setUserId(const std::string& id);

    const MovieClipPtr& clip() const { return _clip; }
    const RewardView& rewardView() const { return _rewardView; }
    const DisplayObjectPtr& pictureClip() const { return _picture; }

private:
    MovieClipPtr _clip;
    RewardView _rewardView;
    DisplayObjectPtr _picture;
    std::unique_ptr<IPartyBadgeView> _badgeView;
    std::optional<LeaderboardEntry> _entry;
    bool _isMe = false;
    std::shared_ptr<TextField> _placeText;
    std::shared_ptr<TextField> _nameText;
    std::shared_ptr<TextField> _scoreText;
    DisplayObjectPtr _line;
    std::optional<TextFieldProperties> _nameSnapshot;
    int _maxRounds;
};

}  // namespace qx
