#pragma once

#include <memory>
#include <optional>
#include <string>

#include "party/round/ILeaderboardEntryView.h"
#include "platform/display/MovieClip.h"

namespace qx {

class IPartyBadgeView;
class TextField;

// The player's floating row of a round's climb over a PartyResultsLeaderboardFloater clip: the
// player's name ("Me"), picture and badge, the round's score as "+ points", the rank (shown at
// the climb's end) and the highlight that bgMask's width reveals.
class ResultsMeEntryView : public ILeaderboardEntryView {
public:
    static constexpr const char* LINKAGE_NAME = "PartyResultsLeaderboardFloater";

    explicit ResultsMeEntryView(MovieClipPtr sprite);
    ~ResultsMeEntryView() override;
    ResultsMeEntryView(const ResultsMeEntryView&) = delete;
    ResultsMeEntryView& operator=(const ResultsMeEntryView&) = delete;

    DisplayObjectPtr sprite() const override { return _clip; }
    const std::optional<LeaderboardEntry>& entry() const override { return _entry; }
    // The player's own entry; another player's is shown with a warning.
    void setEntry(const LeaderboardEntry& entry) override;
    void setRankSpecificReward(const PartyRewardResult* result) override { (void)result; }
    std::string getUserId() const override { return _userId; }
    void destroy() override {}

    // "+ " and the formatted points, fitted.
    void setRoundScore(int points);
    // The rank as an ordinal.
    void setRank(int rank);
    // Puts that player's picture in place of the current one.
    void setUserId(const std::string& id);

    const MovieClipPtr& clip() const { return _clip; }
    std::shared_ptr<TextField> scoreText() const;
    std::shared_ptr<TextField> rankText() const;
    DisplayObjectPtr bgMask() const;
    const DisplayObjectPtr& profilePic() const { return _picture; }

private:
    MovieClipPtr _clip;
    DisplayObjectPtr _picture;
    DisplayObjectPtr _placeholder;
    std::unique_ptr<IPartyBadgeView> _badgeView;
    std::optional<LeaderboardEntry> _entry;
    std::string _userId;
};

}  // namespace qx
