#pragma once

#include <functional>

#include <memory>
#include <vector>

#include "shop/vip/BenefitInterstitial.h"
#include "ui/InterstitialPlaylistCover.h"

namespace qx {

// Explains the playlist suggestions with up to three playlists suggested to the player; the
// button opens the playlist shop.
class BenefitPlaylistSuggestionInterstitial : public BenefitInterstitial {
public:
    static constexpr const char* CLIP = "InterstitialPlaylistsSuggestions";
    static constexpr int SUGGESTIONS = 3;

    explicit BenefitPlaylistSuggestionInterstitial(Value interstitial = {});
    ~BenefitPlaylistSuggestionInterstitial() override;

    // The slots, in order; a slot without a suggestion stays hidden.
    const std::vector<std::unique_ptr<InterstitialPlaylistCover>>& covers() const { return _covers; }

protected:
    void decorate() override;
    std::function<void()> target() const override;

private:
    std::vector<std::unique_ptr<InterstitialPlaylistCover>> _covers;
};

}  // namespace qx
