#pragma once

#include "core/value/Value.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// The between-games tip that teaches the power-up shuffle of the playlist choice: a pictured
// pick screen with its shuffle button, a title, a description and an OK button that goes back
// into the game flow. Built by the interstitial slot with its record (id "tipShuffle").
class TipShuffleInterstitial : public InterstitialScreen {
public:
    static constexpr const char* INTERSTITIAL_ID = "tipShuffle";
    static constexpr const char* CONTENT_LINKAGE = "InterstitialUsePowerupShuffle";

    explicit TipShuffleInterstitial(Value interstitial = {});

    // The content clip; null before the screen first arrives on the stage.
    const MovieClipPtr& content() const { return _content; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;

private:
    void buildContent();
    void centreContent();
    void onOk();

    MovieClipPtr _content;
};

}  // namespace qx
