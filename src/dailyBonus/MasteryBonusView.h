#pragma once

#include <array>
#include <memory>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "playlists/ITrophyIconView.h"

namespace qx {

// The streak-boost row of the daily-bonus screen: six cards, one per tier, filled up to the
// player's tier, the card of the tier itself showing "+" and the tier. Its static
// setupTrophyIcon serves the playlist rows; the game object makes one view without a row
// ("masteryBonusView"), which installs itself as the trophy service while it lives.
class MasteryBonusView final : public ITrophyIconView {
public:
    static constexpr const char* IN_RACE = "inRace";
    static constexpr const char* NOT_IN_RACE = "notInRace";
    static constexpr int NUM_CARDS = 6;
    // The size the cards grow to in the first appearance.
    static constexpr double CARD_SCALE = 0.16;

    // The trophy service, without a row.
    MasteryBonusView();
    // The row (children "streak1" to "streak6", optionally "line") and its optional caption.
    explicit MasteryBonusView(MovieClipPtr clip, DisplayObjectPtr text = nullptr);
    ~MasteryBonusView() override;
    MasteryBonusView(const MasteryBonusView&) = delete;
    MasteryBonusView& operator=(const MasteryBonusView&) = delete;

    // Draws the row for the player's current tier and shows it.
    void update();
    // The card of the latest boost; null below tier 1.
    MovieClipPtr getCurrentCard() const { return _currentCard; }
    // Draws the row and lets cards 2 to 6 grow into place.
    void firstTimeAnimation();
    // Hide or show the row and its caption.
    void hideStreak();
    void showStreak();
    // The row as it was before the newest boost of that tier.
    void showPartialStreak(int masteryBonusTier);
    // One card of showPartialStreak.
    void setupCardPartialStreak(const MovieClipPtr& card, int cardIndex, int masteryBonusTier);

    // Shows the icon while the playlist's race runs, at "inRace" when the player joined it,
    // else "notInRace"; hides it otherwise and without a playlist.
    static void setupTrophyIcon(const PlaylistPtr& playlist, const MovieClipPtr& icon);
    void showTrophyIcon(const PlaylistPtr& playlist, const MovieClipPtr& icon) override {
        setupTrophyIcon(playlist, icon);
    }

    const MovieClipPtr& clip() const { return _clip; }
    const std::array<MovieClipPtr, NUM_CARDS>& cards() const { return _cards; }

private:
    // The card as the latest of tier: background "streak" + tier, all but the mark, "+" tier.
    static void showLatest(const MovieClipPtr& card, int tier);
    static void showEarned(const MovieClipPtr& card, int number);
    static void showEmpty(const MovieClipPtr& card);
    void setShown(bool shown);
    void showRowFrame(int tier);

    MovieClipPtr _clip;
    DisplayObjectPtr _text;
    std::array<MovieClipPtr, NUM_CARDS> _cards{};
    MovieClipPtr _currentCard;
    bool _installed = false;
    Lifetime _life;
};

}  // namespace qx
