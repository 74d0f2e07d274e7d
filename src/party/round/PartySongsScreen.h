#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "party/logic/PartyAnswer.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "platform/Connection.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Timeline.h"
#include "tracking/IPageContextTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/MobilePartyHeaderScreen.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class Song;

// One row of the songs recap: cover, title, artist and the player's answer time (green when
// right, red when wrong); a tap on the row is re-dispatched as its own CLICK.
class PartySongsItemView : public EventDispatcher {
public:
    static constexpr const char* CLICK = "PartySongsItemView.click";
    static constexpr std::size_t MAX_TITLE = 20;
    static constexpr std::size_t MAX_ARTIST = 40;
    static constexpr std::uint32_t RIGHT_COLOR = 0x23DB93;
    static constexpr std::uint32_t WRONG_COLOR = 0xED1C4A;

    explicit PartySongsItemView(MovieClipPtr sprite);
    ~PartySongsItemView() override;

    void setData(const std::shared_ptr<Song>& song, const PartyAnswer& answer);
    // Positions and widths from a fresh row clip, then the tablet layout.
    void redraw();
    void applyTabletLayout(double listWidth, double growth);
    // The idle play indicator (frame 2).
    void displayPlayIndicator();
    void dispose();

    const std::shared_ptr<Song>& song() const { return _song; }
    const MovieClipPtr& sprite() const { return _sprite; }
    // The text cut to max characters followed by "..." when longer.
    static std::string cut(const std::string& text, std::size_t max);

private:
    // The song's title and artist, cut, fitted to the room beside them.
    void writeSong();

    MovieClipPtr _sprite;
    std::shared_ptr<Song> _song;
    std::optional<std::string> _coverUrl;
    bool _lineShifted = false;
    ScopedConnection _click;
};

// The last screen of a party round: the ten songs with the player's times, the round's
// playlist with its purchase, and the ways out (play again, home) through the daily bonus, the
// party pack offer or the ad interstitial. Registered by class name; the party manager opens it.
class PartySongsScreen : public MobilePartyHeaderScreen, public ITransitionScreen, public IPageContextTracking {
public:
    static constexpr const char* LINKAGE_NAME = "PartyResultSongsSprite";
    static constexpr const char* ROW_LINKAGE_NAME = "PartySongsItemSprite";
    static constexpr const char* TRACKING_NAME = "party songs";
    static constexpr int NUM_ROWS = 10;

    explicit PartySongsScreen(PartyQuizPlaythroughPtr playthrough);
    ~PartySongsScreen() override;

    void setData(const PartyQuizPlaythroughPtr& playthrough);

    std::string getTrackingName() const override { return TRACKING_NAME; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;
    std::uint32_t bgColor() const override { return BGCOLOR_BLUE; }
    bool hasBackButton() const override { return false; }

    void prepareForTransitionIn() override;
    void prepareForTransitionOut() override;
    void prepareForTransitionAsComplete() override;

    void destroy() override;

    // --- For tests ---
    const MovieClipPtr& clip() const { return _clip; }
    const std::vector<std::unique_ptr<PartySongsItemView>>& rows() const { return _rows; }
    bool introDone() const { return _introDone; }
    const ScrollControllerPtr& scrollController() const { return _scroll; }
    // The home action, as the back key runs it.
    void pressBack() { leave(false); }

protected:
    void init() override;
    void setup() override;
    void teardown() override;

private:
    void applyOwnedState();
    void onBuy();
    void onPlaylistDetails(const std::string& data);
    void leave(bool playAgain);
    void betweenGames(std::function<void()> next);
    void adInterstitial(std::function<void()> next);
    void onIntroComplete();
    void attachScroll();
    void applyTabletLayout();
    void onOrientationChanged();
    DisplayObjectPtr child(const std::string& path) const;

    PartyQuizPlaythroughPtr _playthrough;
    MovieClipPtr _clip;
    std::vector<std::unique_ptr<PartySongsItemView>> _rows;
    std::optional<std::string> _playlistPicture;
    ScrollControllerPtr _scroll;
    Timeline _intro;
    double _playlistX = 0;
    double _rightX = 0;
    double _footerY = 0;
    double _topBackgroundHeight = 0;
    bool _introDone = false;
    bool _leaving = false;
    ScopedConnection _buyTap;
    ScopedConnection _homeTap;
    ScopedConnection _playTap;
    ScopedConnection _orientation;
    // The waits for the daily bonus and the interstitial outlive the screen, which an
    // interstitial screen may replace: they carry the way out.
    Connection _dailyBonusLeft;
    Connection _interstitialClosed;
    std::vector<ScopedConnection> _rowTaps;
    NativeApplicationBackButtonUtil::Callback _backAction;
    Lifetime _life;
};

}  // namespace qx
