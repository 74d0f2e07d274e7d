/*
 * Declares the screen as a holder of clips and of the views laid over them, which come and go at
 * different times. The first three clips and the gameplay view date from the constructor, the
 * portrait and pregame views from init, and the postgame pair from setupPostgameView, which also
 * releases the gameplay pair. A getter may therefore return null depending on the stage, and a
 * caller has to check.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "party/logic/IPartyRoundScreen.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "shop/Playlist.h"
#include "tracking/IPartyPageContextTracking.h"
#include "ui/navigation/IPartyQuizScreen.h"
#include "ui/navigation/ISpecialEventBlockingScreen.h"
#include "ui/navigation/MobilePartyScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class MeProgressView;
class Party;
class PartyGameplayView;
class PlayerProgressView;
class PostgameView;
class PregameView;

// The one screen a party round is played on: the pregame, then the questions, then the
// postgame, under an avatar layer of five portraits (the player's and four opponents'). It holds
// no game logic: the round controller drives it (IPartyRoundScreen). Built by class name with no
// arguments; the back key is off while it is shown.
class PartyQuizScreen : public MobilePartyScreen,
                        public IPartyRoundScreen,
                        public IPartyQuizScreen,
                        public IPartyPageContextTracking,
                        public ISpecialEventBlockingScreen,
                        public ITransitionScreen {
public:
    static constexpr const char* PREGAME_CLIP = "PartyQuizPregame";
    static constexpr const char* GAMEPLAY_CLIP = "PartyQuizGameplay";
    static constexpr const char* AVATAR_LAYER_CLIP = "PartyAvatarLayer";
    static constexpr const char* POSTGAME_CLIP = "PartyQuizPostgame";
    static constexpr const char* TRACKING_NAME = "party quiz";
    // The width the clips are laid out for, in local units; _offset centres it on the stage.
    static constexpr double CANVAS_WIDTH = 640;
    // Factors for the avatar layer alone, applied on tablets on top of the screen's own scale.
    static constexpr double TABLET_SCALE_LANDSCAPE = 1.75;
    static constexpr double TABLET_SCALE_PORTRAIT = 2;
    // In stage pixels, so it is divided by the scale before use.
    static constexpr double NOTCH_SHIFT = 20;
    // In local units, unlike NOTCH_SHIFT: it is taken off the layer's y undivided after a
    // rotation.
    static constexpr double ROTATION_RISE = 60;

    PartyQuizScreen();
    // Defined in the source file, where PregameView is a complete type; the unique_ptr to it could
    // not be destroyed from the forward declaration here.
    ~PartyQuizScreen() override;

    // --- IPartyRoundScreen
    void setQuizConfig(std::shared_ptr<IQuizTimingConfig> config) override;
    void startPregameLoadingSound(const std::string& badgeId) override;
    FuturePtr revealPlaylist(const std::shared_ptr<Party>& party, const PlaylistPtr& playlist) override;
    // Binds the playthrough to the portraits and the gameplay view before showing the opponents,
    // so it has to come before setupGameplayView for the portraits to be ranked there.
    FuturePtr revealOpponents(const PartyQuizPlaythroughPtr& playthrough) override;
    void onSongsLoadingStart() override;
    void onSongsLoadingEnd() override;
    void updateDownloadingProgress(const std::vector<int>& percentages) override;
    // Passes the round interface's question on to the base screen, so both give one answer.
    bool isActive() const override { return MobilePartyScreen::isActive(); }
    FuturePtr showCountdown() override;
    std::shared_ptr<IPartyGameplayView> setupGameplayView() override;
    void updatePlayerViews() override;
    void setPaused(bool paused) override;
    // Ends the question stage for good: there is no way back to the gameplay view on the same
    // screen.
    std::shared_ptr<IPostgameView> setupPostgameView() override;
    Signal<DisplayObjectPtr>& onDestroy() override { return MobilePartyScreen::onDestroy(); }

    // --- Tracking, transitions and the base's hooks
    void setTournamentId(const std::string& id) override { _tournamentId = id; }
    std::string getTrackingName() const override { return TRACKING_NAME; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;
    std::uint32_t bgColor() const override { return BGCOLOR_BLUE; }
    void destroy() override;

    // --- For tests
    const MovieClipPtr& pregameClip() const { return _pregameClip; }
    const MovieClipPtr& gameplayClip() const { return _gameplayClip; }
    const MovieClipPtr& avatarLayer() const { return _avatarLayer; }
    const MovieClipPtr& postgameClip() const { return _postgameClip; }
    const std::shared_ptr<Shape>& topStrip() const { return _topStrip; }
    PregameView* pregameView() const { return _pregameView.get(); }
    const std::shared_ptr<PartyGameplayView>& gameplayView() const { return _gameplayView; }
    const std::shared_ptr<PostgameView>& postgameView() const { return _postgameView; }
    const std::shared_ptr<MeProgressView>& meView() const { return _meView; }
    const std::vector<std::shared_ptr<PlayerProgressView>>& opponentViews() const { return _opponentViews; }
    const PartyQuizPlaythroughPtr& playthrough() const { return _playthrough; }
    const std::string& tournamentId() const { return _tournamentId; }
    double offset() const { return _offset; }
    // Whether init stopped on a missing portrait.
    bool layoutError() const { return _layoutError; }
    void onOrientationChanged();

protected:
    void init() override;
    void setup() override;
    void teardown() override;

private:
    // Hands a new playthrough to the views; null or the current one changes nothing.
    void bind(const PartyQuizPlaythroughPtr& playthrough);
    // Scales and places the avatar layer (tablets, notch).
    void layoutAvatarLayer();
    // The height given to the portrait views, with the avatar layer's notch shift made up for.
    double rankTop() const;
    static double topMargin();

    MovieClipPtr _pregameClip;
    MovieClipPtr _gameplayClip;
    MovieClipPtr _avatarLayer;
    MovieClipPtr _postgameClip;
    std::shared_ptr<Shape> _topStrip;
    // Shared with the caller of setupGameplayView, who may still hold it after the screen has let
    // go.
    std::shared_ptr<PartyGameplayView> _gameplayView;
    std::unique_ptr<PregameView> _pregameView;
    std::shared_ptr<PostgameView> _postgameView;
    std::shared_ptr<MeProgressView> _meView;
    // Either four views in the order opponent_1 to opponent_4, or fewer if init stopped at a
    // missing portrait.
    std::vector<std::shared_ptr<PlayerProgressView>> _opponentViews;
    std::shared_ptr<Party> _party;
    PlaylistPtr _playlist;
    // Null until the opponents are revealed. Whether it is set also decides which portraits
    // updatePlayerViews refreshes and a rotation repositions.
    PartyQuizPlaythroughPtr _playthrough;
    PartyQuizPtr _quiz;
    std::string _tournamentId;
    // The canvas's left edge in local units, worked out in init and again at each rotation.
    double _offset = 0;
    // Also set when one of the three first clips is missing; rotations are then ignored.
    bool _layoutError = false;
    // Keeps a repeated destroy from disposing the views twice.
    bool _destroyedViews = false;
    ScopedConnection _orientation;
};

}  // namespace qx
