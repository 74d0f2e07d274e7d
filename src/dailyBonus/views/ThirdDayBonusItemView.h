#pragma once

#include <functional>
#include <vector>

#include "dailyBonus/views/DailyBonusItemView.h"

namespace qx {

// The surprise card: a card with a second pick. With a playlist reward that names its playlist,
// the turn and the details first draw the playlist's cover into the face-up `playlist` holder;
// when the cover cannot come (no address, a failed load, or COVER_TIMEOUT seconds without it)
// they go on without it.
class ThirdDayBonusItemView : public DailyBonusItemView {
public:
    // The longest wait for the cover.
    static constexpr double COVER_TIMEOUT = 5.0;
    // The smallest font size of the title; a longer title is cut and ends in "...".
    static constexpr int MIN_TITLE_SIZE = 16;

    ThirdDayBonusItemView(DailyBonusItemPtr item, MovieClipPtr clip);

    void updateTextTitle() override;
    FuturePtr doFlipAnimation() override;
    FuturePtr showDetails(bool now = false) override;

protected:
    void updateIcon() override;
    void addReturnTweens(std::vector<TimelineItem>& group) override;
    void setFacedownDetailsTitle() override;
    void prepareRevive() override;

private:
    bool hasPlaylist() const;
    // Draws the cover (once) and then runs next, also when no cover comes.
    void loadCover(std::function<void()> next);
};

}  // namespace qx
