#pragma once

#include <memory>

#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// Advertises one playlist the server proposes, after a game: its picture, up to four album covers
// and a button to its details. Waits up to 5 s for the playlist; the close button follows the card
// after 3 s, a loading wheel spinning in its place until then.
class BuyPlaylistInterstitial : public InterstitialScreen {
public:
    static constexpr const char* CLIP = "InterstitialPlaylistRecommend";
    static constexpr int MAX_ALBUMS = 4;
    static constexpr TimeMs REQUEST_TIME_OUT = 5000;
    static constexpr TimeMs DELAY_BEFORE_CLOSE_BUTTON = 3000;
    static constexpr const char* TRACKING_SOURCE = "interstitial";

    explicit BuyPlaylistInterstitial(Value interstitial = {});
    ~BuyPlaylistInterstitial() override;

    const MovieClipPtr& content() const { return _content; }
    const std::shared_ptr<Sprite>& loadingAnimation() const { return _loadingAnimation; }
    const MovieClipPtr& loadingWheel() const { return _loadingWheel; }
    const MovieClipPtr& closeButton() const { return _closeButton; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;

private:
    void onPlaylist(const Value& playlist);
    void buildCard();
    void loadPicture(const std::string& url, const std::string& holderName, bool shopImage);
    void onCloseButtonDelay();
    void onCheckItOut();
    void centreCard();
    void closeInterstitial();

    std::shared_ptr<Sprite> _loadingAnimation;
    MovieClipPtr _loadingWheel;
    MovieClipPtr _content;
    Value _playlist;
    Timer timer;
    bool _waiting = false;
};

}  // namespace qx
