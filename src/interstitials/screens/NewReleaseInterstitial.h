#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// The week's new playlists ("buyNewPlaylist"): asks the server for them behind a loading wheel,
// shows up to three with their names, pictures and a line of their artists, and leads to the
// playlist shop. The close button comes only DELAY_BEFORE_CLOSE_BUTTON after the playlists, the
// wheel standing in its place until then; without playlists within REQUEST_TIME_OUT, or with an
// empty list, the screen closes towards the game flow (once, the back key on again).
class NewReleaseInterstitial final : public InterstitialScreen {
public:
    static constexpr TimeMs REQUEST_TIME_OUT = 5000;
    static constexpr TimeMs DELAY_BEFORE_CLOSE_BUTTON = 3000;
    // Length budget of the artist line, placeholders' template included.
    static constexpr int MAX_LENGTH_ALLOWED = 80;
    static constexpr const char* BACKGROUND_LINKAGE = "InterstitialNewRelease";

    explicit NewReleaseInterstitial(Value interstitial = {});
    ~NewReleaseInterstitial() override;

    // The artist line of a playlist: empty with fewer than two distinct names, else the template
    // ("{artists}", "{artist2}") filled with the distinct names, in order, that fit the budget
    // left; a name is taken when it is shorter than what is left. Empty too when fewer than two
    // fit.
    static std::string artistLine(const std::string& templateText, const Value& artists);

    // Fills one playlist's part of a layout.
    void setupPlaylistInfo(const MovieClipPtr& newLabel, const std::string& name, const std::shared_ptr<TextField>& nameField,
                           const Value& artists, const std::shared_ptr<TextField>& artistField,
                           const std::string& pictureUrl, const DisplayObjectPtr& imageContainer);

    const MovieClipPtr& background() const { return _background; }
    // The layout shown; null before the playlists or with none.
    const MovieClipPtr& layout() const { return _layout; }
    const MovieClipPtr& loadingWheel() const { return _loadingWheel; }
    const MovieClipPtr& closeButton() const { return _closeButton; }
    // The side of each picture, in design units.
    int thumbnailSize() const { return _thumbnailSize; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;

private:
    void onPlaylists(const Value& playlists);
    void showLayout(const Value& playlists);
    void onCloseButtonDelay();
    void onButton();
    // The time-out and empty-list way out.
    void closeInterstitial();
    void centreBackground();

    MovieClipPtr _background;
    MovieClipPtr _layout;
    MovieClipPtr _loadingWheel;
    Timer _timer;
    int _thumbnailSize = 0;
    bool _setUp = false;
    bool _closed = false;
};

}  // namespace qx
