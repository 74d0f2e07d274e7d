#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interstitials/PlaylistInterstitial.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// A round's sponsored playlist, full screen between games: the sponsor's picture, a like button
// (Facebook page) and a follow button (Twitter account) when the record names them, and, when
// the player does not own the playlist, a button to its details. The social and buying taps are
// reported as featured-playlist events. It has its own close button and stage colour, and no
// page tracking or display history.
class PlaylistInterstitialScreen final : public Sprite, public ITransitionScreen {
public:
    static constexpr std::uint32_t STAGE_COLOR = 0x20A7FC;
    static constexpr const char* CONTENT_LINKAGE = "InterstitialTemplate";
    static constexpr const char* CLOSE_BUTTON_LINKAGE = "CloseButtonInterstitial";

    explicit PlaylistInterstitialScreen(PlaylistInterstitialPtr interstitial);
    ~PlaylistInterstitialScreen() override;

    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override {}
    // Puts the stage colour found on arrival back, when it differs and is above 0.
    void prepareForTransitionOut() override;

    // The picture's address with its first "{platform}" made "mobile"; empty without one.
    static std::string imageAddress(const PlaylistInterstitial& record);

    const PlaylistInterstitialPtr& interstitial() const { return _interstitial; }
    const MovieClipPtr& content() const { return _content; }
    const MovieClipPtr& closeButton() const { return _closeButton; }

private:
    void onAddedToStage();
    void build();
    void onLike();
    void onFollow();
    void onBuy();
    void onPicture();
    void onClose();
    void logEvent(const char* type) const;

    PlaylistInterstitialPtr _interstitial;
    MovieClipPtr _content;
    MovieClipPtr _closeButton;
    std::uint32_t _previousStageColor = 0;
    Lifetime _life;
};

}  // namespace qx
