#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "party/round/ILeaderboardEntryView.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "ui/TextFieldProperties.h"

namespace qx {

class IPartyBadgeView;
class TextField;

// An ordinary row of a party leaderboard over a PartyLeaderboardItemSprite clip: frame "default"
// for other players and "me" for the player's own row, the rank as an ordinal, the rounds played
// of a limited party, the badge and the picture, which the row waits for until it shows another
// player or is destroyed. Rows are reused: each entry is fitted from the name field's first
// layout.
class LeaderboardEntryView : public ILeaderboardEntryView {
public:
    static constexpr const char* LINKAGE_NAME = "PartyLeaderboardItemSprite";
    static constexpr const char* DEFAULT_FRAME = "default";
    static constexpr const char* ME_FRAME = "me";
    // The rounds indicator's frames.
    static constexpr int ROUNDS_LEFT_FRAME = 1;
    static constexpr int ROUNDS_DONE_FRAME = 2;
    // The size the player's picture is drawn at.
    static constexpr int PICTURE_SIZE = 200;

    // maxRounds: the party's round limit; 0 shows no rounds indicator.
    explicit LeaderboardEntryView(MovieClipPtr clip, int maxRounds = 0);
    ~LeaderboardEntryView() override;
    LeaderboardEntryView(const LeaderboardEntryView&) = delete;
    LeaderboardEntryView& operator=(const LeaderboardEntryView&) = delete;

    DisplayObjectPtr sprite() const override { return _clip; }
    const std::optional<LeaderboardEntry>& entry() const override { return _entry; }
    void setEntry(const LeaderboardEntry& entry) override;
    // Ordinary rows show no rewards.
    void setRankSpecificReward(const PartyRewardResult* result) override { (void)result; }
    std::string getUserId() const override { return _userId; }
    // Stops waiting for the picture; the row stays usable.
    void destroy() override;

    // Writes the rank as an ordinal.
    void setRank(int rank);
    // Shows that player's picture in a fresh picture clip, no longer waiting for the last one.
    void setUserId(const std::string& id);

    const MovieClipPtr& clip() const { return _clip; }
    // The picture clip shown now (first the art's placeholder).
    const DisplayObjectPtr& pictureClip() const { return _picture; }
    // The address of the download the row waits for; none when it waits for none.
    const std::optional<std::string>& pendingPictureUrl() const { return _pendingUrl; }

private:
    std::shared_ptr<TextField> field(std::string_view name) const;
    // The snapshot of a name field, taken the first time the row meets it, as the art made it.
    TextFieldProperties* nameSnapshot(const std::shared_ptr<TextField>& name);
    void stopWaitingForPicture();

    MovieClipPtr _clip;
    DisplayObjectPtr _picture;
    std::unique_ptr<IPartyBadgeView> _badgeView;
    std::optional<LeaderboardEntry> _entry;
    std::string _userId;
    std::optional<std::string> _pendingUrl;
    std::vector<TextFieldProperties> _nameSnapshots;
    int _maxRounds;
    // Who waits for the picture download.
    Lifetime _pictureWait;
};

}  // namespace qx
