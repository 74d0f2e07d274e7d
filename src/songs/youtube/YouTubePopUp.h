#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IYouTubePopUp.h"
#include "songs/youtube/YoutubeMusicSearchManager.h"

namespace qx {

// Finds a song's music video and opens it outside the app (the video app, the browser app or
// the browser); a black page with a close button meanwhile, or the not-found message.
class YouTubePopUp final : public Sprite, public IYouTubePopUp, public IDestroyable {
public:
    static constexpr const char* LOADING_CONTENT = "LoadingContentState";
    static constexpr const char* CONNECTION_ERROR_TYPE = "YoutubeConnectionErrorType";
    static constexpr const char* CLOSE_BUTTON_LINKAGE = "YoutubeCloseButton";
    static constexpr const char* NO_RESULT_LINKAGE = "YouTubeNoResult";
    static constexpr const char* CHROME_SCHEME = "googlechrome-x-callback://";
    static constexpr const char* VIDEO_APP_SCHEME = "youtube://";
    static constexpr const char* OWN_SCHEME = "qx2://";

    YouTubePopUp(std::string artist, std::string track, std::function<void()> closeCallback,
                 YoutubeMusicSearchManager::SearchFactory searchType = nullptr);
    ~YouTubePopUp() override;

    void closeVideo() override;
    void destroy() override;
    // Stops listening to the search; a later result is ignored.
    void cancelYouTubeSearch();

    // The address that opens video id outside the app, by what the device can open.
    static std::string videoAddress(const std::string& videoId, const std::function<bool(const std::string&)>& canOpen);

    const std::string& state() const { return _state; }
    const std::shared_ptr<DisplayObjectContainer>& background() const { return _background; }

private:
    void onSearchDone();
    void showState(const std::string& state);

    std::function<void()> _closeCallback;
    YoutubeMusicSearchManager _search;
    std::string _state;
    std::shared_ptr<DisplayObjectContainer> _background;
    bool _closed = false;
    NativeApplicationBackButtonUtil::Callback _dismiss;
    Lifetime _searchLife;
    Lifetime _stateLife;
    Lifetime _life;
};

}  // namespace qx
