#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

class NativeTextInputHelper;

// Asks the player to rate the game with one to five stars: four or five open the second
// edition's rating page, three end the interstitial, one or two open a feedback form whose text
// goes to the server. Where the device has its own review request it hands over to it and
// closes at once.
class RateAppCustomInterstitial : public InterstitialScreen {
public:
    static constexpr const char* CONTENT_LINKAGE = "InterstitialRateUsCustom";
    // The native input of the feedback, as registered with the game object.
    static constexpr const char* FEEDBACK_INPUT_ID = "RateAppCustomInterstitial.content.feedbackPanel.feedback";
    static constexpr int STAR_COUNT = 5;
    // From the click on a star to its outcome.
    static constexpr TimeMs OUTCOME_DELAY_MS = 2000;
    static const std::array<const char*, STAR_COUNT> STAR_COMMENT;

    explicit RateAppCustomInterstitial(Value interstitial = {});
    ~RateAppCustomInterstitial() override;

    // The stars chosen; 0 before a choice.
    int rate() const { return _rate; }
    // The content clip; null until built.
    const MovieClipPtr& content() const { return _content; }
    // The translated hint of the feedback input.
    const std::string& defaultFeedbackText() const { return _defaultFeedbackText; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    // Disposes the feedback input, drops a pending outcome, then the base's close.
    void onClose() override;
    // The same when the screen leaves without a close (the game goes home over it).
    void removedFromStage() override;

private:
    void buildContent();
    void onStarPressed(int position);
    void onStarLeft();
    void onStarClicked(int position);
    void lightStars(const MovieClipPtr& holder, int count);
    void runOutcome();
    void setupFeedbackPanel();
    void onSend();
    void disposeFeedbackInput();
    MovieClipPtr star(const MovieClipPtr& holder, int position) const;

    int _rate = 0;
    MovieClipPtr _content;
    std::string _defaultFeedbackText;
    std::unique_ptr<NativeTextInputHelper> _textInputHelper;
    // The stars' listeners, dropped once the choice is made.
    Lifetime _starListeners;
    // The listener for the pointer leaving the star pressed.
    Lifetime _leaveListener;
    // The outcome of the choice, pending for the pause.
    Timer _outcome;
};

}  // namespace qx
