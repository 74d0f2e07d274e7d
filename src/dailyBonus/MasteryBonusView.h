#pragma once

#include "playlists/ITrophyIconView.h"

namespace qx {

// The daily bonus's mastery views; so far the race trophy icon that playlist views show. The
// game object makes one ("masteryBonusView"), which installs itself while it lives.
class MasteryBonusView final : public ITrophyIconView {
public:
    static constexpr const char* IN_RACE = "inRace";
    static constexpr const char* NOT_IN_RACE = "notInRace";

    MasteryBonusView();
    ~MasteryBonusView() override;
    MasteryBonusView(const MasteryBonusView&) = delete;
    MasteryBonusView& operator=(const MasteryBonusView&) = delete;

    void setupTrophyIcon(const PlaylistPtr& playlist, const MovieClipPtr& icon) override;
};

}  // namespace qx
