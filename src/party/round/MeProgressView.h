#pragma once

#include <memory>
#include <string>
#include <vector>

#include "party/round/PlayerProgressView.h"

namespace qx {

class TextField;

// The player's own portrait: a PlayerProgressView with the round's boost icons, the rank text,
// the rank ribbon and the placing-bonus fields of the postgame, and fireworks behind the
// portrait on every right answer (never the same one twice in a row).
class MeProgressView : public PlayerProgressView {
public:
    static constexpr const char* FIREWORK_CLASSES[] = {"CorrectFireworkAnim1", "CorrectFireworkAnim2",
                                                       "CorrectFireworkAnim3", "CorrectFireworkAnim4",
                                                       "CorrectFireworkAnim5"};
    static constexpr double FIREWORK_DELAY = 0.1;
    static constexpr double FIREWORK_HOLD = 2;
    static constexpr double FIREWORK_FADE = 0.3;

    MeProgressView(MovieClipPtr portrait, double topY);
    ~MeProgressView() override;

    void setProgress(const PartyQuizPlaythroughPtr& playthrough, const PartyPlayerQuizProgressPtr& player) override;
    void updateView() override;
    void updateRank() override;
    // Hides the ribbon, the gradient, the rank text and both boost icons.
    void hideRibbon() override;
    void hideScoreAndRibbon() override;
    void hideRank();
    // The ribbon from its first frame with the ordinal of the player's rank.
    void showRibbon();
    // Writes the ribbon's text: into its "place" (kept for its first frame) or its "textfield".
    void setRibbonText(const std::string& text);
    // Fireworks behind the portrait, 0.1 s from now.
    void playFireworks();
    void dispose() override;

    const std::shared_ptr<TextField>& placingBonusLabel() const { return _placingBonusLabel; }
    const std::shared_ptr<TextField>& placingBonusNumber() const { return _placingBonusNumber; }
    const std::shared_ptr<TextField>& myRankText() const { return _myRankText; }
    const MovieClipPtr& ribbon() const { return _ribbon; }
    const DisplayObjectPtr& xpBonusIcon() const { return _xpBonusIcon; }
    const DisplayObjectPtr& speedsterIcon() const { return _speedsterIcon; }
    // The ribbon's text kept for its first frame.
    const std::string& ribbonText() const { return _ribbonText; }
    // The firework classes that may play next, and the one played last.
    const std::vector<std::string>& fireworkClasses() const { return _fireworkClasses; }
    const std::string& lastFirework() const { return _lastFirework; }

private:
    void launchFirework();
    void copyRibbonText();

    DisplayObjectPtr _xpBonusIcon;
    DisplayObjectPtr _speedsterIcon;
    MovieClipPtr _ribbon;
    std::shared_ptr<TextField> _myRankText;
    std::shared_ptr<TextField> _placingBonusLabel;
    std::shared_ptr<TextField> _placingBonusNumber;
    std::string _ribbonText;
    std::vector<std::string> _fireworkClasses;
    std::string _lastFirework;
};

}  // namespace qx
