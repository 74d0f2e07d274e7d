#pragma once

#include <functional>

#include "platform/display/MovieClip.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// The shape the feature explainers share: a card with a title, a description and one button,
// centred and scaled, with the base's close button. The button tracks "click", leaves for home
// and opens the member's target; the members change what they need.
class BenefitInterstitial : public InterstitialScreen {
public:
    // The source every target is opened with.
    static constexpr const char* SOURCE = "interstitial";

    // What a member's card holds: its clip, the fields and keys of its texts, its button's text,
    // and whether the title is fitted to its field.
    struct Card {
        const char* clip;
        const char* titleField;
        const char* titleKey;
        const char* descriptionField;
        const char* descriptionKey;
        const char* buttonKey;
        bool fitTitle = false;
    };

    BenefitInterstitial(Value interstitial, Card card);
    ~BenefitInterstitial() override;

    const MovieClipPtr& content() const { return _content; }
    const MovieClipPtr& closeButton() const { return _closeButton; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;

    // Makes the card once (a member may make it earlier).
    void makeCard();
    // The member's own content, after the common texts.
    virtual void decorate() {}
    // The title's text; a member may fit it differently.
    virtual void setTitle();
    // A tap on the button: "click", home, then the target.
    virtual void onButton();
    // Where the button leads: a call that outlives the screen (leaving may end it first).
    virtual std::function<void()> target() const = 0;
    void setKey(const char* path, const char* key, bool fit = true);

    Card _card;
    MovieClipPtr _content;

private:
    void centreCard();
    bool _built = false;
};

}  // namespace qx
