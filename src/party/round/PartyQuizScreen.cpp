/*
 * Lays out the clips of a party round and moves between its stages as calls come in. The
 * constructor makes the first three clips and the gameplay view; init places them and builds the
 * portrait and pregame views. The reveal calls then feed the pregame, setupGameplayView swaps it
 * for the questions, and setupPostgameView drops the questions for good and builds the postgame.
 * The stage views borrow the portrait views, so destroy disposes those last. The screen scales
 * itself by scale(), so stage pixels are divided by it to get local units.
 */
#include "party/round/PartyQuizScreen.h"

#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "party/logic/Party.h"
#include "party/round/MeProgressView.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PlayerProgressView.h"
#include "party/round/PostgameView.h"
#include "party/round/PregameView.h"
#include "party/round/ProgressBarView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "quiz/screen/SongsLoaderHelper.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

QX_REGISTER_CLASS(PartyQuizScreen, "party.round");
QX_REGISTER_INTERFACE(PartyQuizScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(PartyQuizScreen, IPartyQuizScreen);
QX_REGISTER_INTERFACE(PartyQuizScreen, IPartyPageContextTracking);
QX_REGISTER_INTERFACE(PartyQuizScreen, IPageContextTracking);
QX_REGISTER_INTERFACE(PartyQuizScreen, IPageTracking);
QX_REGISTER_INTERFACE(PartyQuizScreen, ISpecialEventBlockingScreen);
QX_REGISTER_INTERFACE(PartyQuizScreen, ITransitionScreen);

namespace qx {

namespace {

constexpr double FRAME_RATE = 60;
constexpr double NOTCH_POSTGAME_BELOW_STRIP = 1;

double scale() { return UIUtils::scaleRatio; }

// Does nothing for an object that is null or already off the display list, so it can be called on
// a clip whatever stage the round is in.
void detach(const DisplayObjectPtr& object) {
    if (object && object->parent()) object->parent()->removeChild(object.get());
}

std::string tr(const std::string& key, const Value& values = {}) { return TranslationManager::instance().getText(key, values); }

// The round shown is the one being played, not the count of finished ones: with 5 rounds, 3 played
// gives 3 % 5 + 1 = 4, and 5 played wraps round to 1. maxRounds is the divisor, so it must not be
// zero.
Value roundsValues(const Party& party) {
    return Value::object({{"roundsPlayed", party.roundsPlayed() % party.maxRounds() + 1}, {"totalRounds", party.maxRounds()}});
}

}  // namespace

// The gameplay view exists from here on, before init, so setQuizConfig can already reach it. A
// clip that could not be made is left null and is dealt with in init.
PartyQuizScreen::PartyQuizScreen()
    : _pregameClip(ClipLibrary::instance().create(PREGAME_CLIP)),
      _gameplayClip(ClipLibrary::instance().create(GAMEPLAY_CLIP)),
      _avatarLayer(ClipLibrary::instance().create(AVATAR_LAYER_CLIP)) {
    _gameplayView = std::make_shared<PartyGameplayView>(_gameplayClip);
    if (auto rounds = _avatarLayer ? _avatarLayer->getChildByName("rounds") : nullptr) rounds->setVisible(false);
}

PartyQuizScreen::~PartyQuizScreen() = default;

// The offset comes in stage pixels, and the screen is scaled, so it is divided back: 40 pixels at
// a scale of 2 are 20 local units.
double PartyQuizScreen::topMargin() { return MobileDeviceUtil::getPossibleTopOffset() / scale(); }

// layoutAvatarLayer raises the whole layer by NOTCH_SHIFT / scale() on iOS with a safe area. The
// same amount is added here, so that the portraits inside the layer still meet the gameplay view's
// top line. Change the two together.
double PartyQuizScreen::rankTop() const {
    double top = _gameplayView ? _gameplayView->topY() : 0;
    if (MobileDeviceUtil::isIOSWithSafeArea()) top += NOTCH_SHIFT / scale();
    return top;
}

void PartyQuizScreen::layoutAvatarLayer() {
    if (!_avatarLayer) return;
    double widthGrowth = 0;
    double heightGrowth = 0;
    if (DeviceUtil::isTablet()) {
        // The scale goes back to 1 before measuring, so the growth is taken from the natural size
        // and a second call, after a rotation, gives the same result as the first.
        _avatarLayer->setScaleX(1);
        _avatarLayer->setScaleY(1);
        const double width = _avatarLayer->width();
        const double height = _avatarLayer->height();
        const double factor = DeviceUtil::isLandscape() ? TABLET_SCALE_LANDSCAPE : TABLET_SCALE_PORTRAIT;
        _avatarLayer->setScaleX(factor);
        _avatarLayer->setScaleY(factor);
        widthGrowth = _avatarLayer->width() - width;
        heightGrowth = _avatarLayer->height() - height;
    }
    // Half the growth is taken off to keep the layer centred where it was: a layer 640 wide at
    // factor 2 grows by 640 and moves 320 to the left.
    _avatarLayer->setX(_offset - widthGrowth / 2);
    _avatarLayer->setY(topMargin() - heightGrowth / 2);
    if (MobileDeviceUtil::isIOSWithSafeArea()) _avatarLayer->setY(_avatarLayer->y() - NOTCH_SHIFT / scale());
}

// --- The base's hooks

void PartyQuizScreen::init() {
    Logger::warn("PartyQuizScreen.init");
    if (Stage* s = stage()) s->setFrameRate(FRAME_RATE);
    setScaleX(scale());
    setScaleY(scale());
    // Centres the fixed canvas on the stage in local units. A stage 1280 wide at a scale of 1.6 is
    // 800 units, so the offset is (800 - 640) * 0.5 = 80; on a stage narrower than the canvas it
    // is negative.
    _offset = (UIUtils::stageWidth() / scale() - CANVAS_WIDTH) * 0.5;
    // Stopping here leaves the pregame, portrait and strip members empty, which is why the later
    // methods test them before use.
    if (!_pregameClip || !_gameplayClip || !_avatarLayer) {
        _layoutError = true;
        Logger::log("[PartyQuizScreen.init]", "the round's art is missing", LogLevel::ERROR);
        return;
    }
    // The order of the addChild calls is the drawing order: gameplay lowest, then pregame, avatar
    // layer and, with a safe area, the top strip. setupPostgameView counts on it.
    _gameplayClip->setVisible(false);
    _gameplayClip->setX(_offset);
    _gameplayClip->setY(topMargin());
    addChild(_gameplayClip);

    const double top = rankTop();
    layoutAvatarLayer();
    // A missing myPortrait is tolerated and leaves _meView null, whereas a missing opponent
    // portrait below ends init with a layout error.
    if (auto mine = _avatarLayer->getDescendantAs<MovieClip>("myPortrait")) {
        _meView = std::make_shared<MeProgressView>(mine, top);
        // Index 0 draws the player's portrait behind the other children of the layer.
        _avatarLayer->setChildIndex(mine, 0);
        // The gameplay view gets a plain pointer and does not own the portrait view. It has to be
        // cleared before the gameplay view is disposed, as setupPostgameView and destroy do.
        _gameplayView->meView = _meView.get();
    }
    _pregameClip->setVisible(false);
    addChild(_pregameClip);
    addChild(_avatarLayer);
    // Clip names count from 1 and the vector from 0, so opponent_1 is _opponentViews[0]. The ORDER
    // table in bind uses the vector's indices.
    for (int n = 1; n <= 4; ++n) {
        auto portrait = _avatarLayer->getDescendantAs<MovieClip>("opponent_" + std::to_string(n));
        if (!portrait) {
            _layoutError = true;
            Logger::log("[PartyQuizScreen.init]", "layout error: the avatar layer has no opponent_" + std::to_string(n), LogLevel::ERROR);
            return;
        }
        portrait->setVisible(false);
        _opponentViews.push_back(std::make_shared<PlayerProgressView>(portrait, top));
    }
    if (_meView && _meView->sprite()) _meView->sprite()->setVisible(false);
    // Built after the loop because it takes the finished list of opponent views. If a portrait was
    // missing it is never built, and the reveal calls answer with a failed future.
    _pregameView = std::make_unique<PregameView>(_pregameClip, _meView, _opponentViews, _gameplayView->progressX(),
                                                 _gameplayView->topY(), _gameplayView->progressScale(),
                                                 _gameplayView->progressView());
    _pregameClip->setX(_offset);
    _pregameClip->setY(topMargin());
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        // A band of background colour across the full stage width, as high as the top margin.
        // Being added last, it covers whatever reaches up into that margin.
        _topStrip = std::make_shared<Shape>();
        _topStrip->graphics().beginFill(BGCOLOR_BLUE);
        _topStrip->graphics().drawRect(0, 0, UIUtils::stageWidth() / scale(), topMargin());
        _topStrip->graphics().endFill();
        addChild(_topStrip);
    }
}

void PartyQuizScreen::setup() {
    Logger::warn("PartyQuizScreen.setup");
    NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
}

void PartyQuizScreen::teardown() {
    Logger::warn("PartyQuizScreen.teardown");
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
}

// --- Tracking and transitions

std::optional<PageViewTrackingContext> PartyQuizScreen::getTrackingContext() const {
    return PageViewTrackingContext(std::nullopt, _tournamentId);
}

void PartyQuizScreen::prepareForTransitionIn() {
    // The callback captures this, so the connection is kept in a scoped member that lets go of it
    // at the transition out, in destroy or with the screen itself.
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); });
}

void PartyQuizScreen::prepareForTransitionOut() { _orientation = ScopedConnection(); }

// The offset is worked out first, since everything placed after it reads it. A screen whose init
// failed is left alone.
void PartyQuizScreen::onOrientationChanged() {
    if (_layoutError || !_avatarLayer) return;
    _offset = (UIUtils::stageWidth() / scale() - CANVAS_WIDTH) * 0.5;
    if (_gameplayClip) _gameplayClip->setX(_offset);
    layoutAvatarLayer();
    if (_pregameClip) _pregameClip->setX(_offset);
    if (_postgameClip && _postgameView) _postgameClip->setX(_offset);
    if (_gameplayView) _gameplayView->onOrientationChanged();
    if (_pregameView) _pregameView->onOrientationChanged();
    // layoutAvatarLayer has just set y afresh, so the rise is taken off once and does not add up:
    // with a y of 20 the layer stands at -40 after the first rotation and after the fifth.
    _avatarLayer->setY(_avatarLayer->y() - ROTATION_RISE);
    if (!_gameplayView) return;
    const double top = rankTop();
    if (!_playthrough) {
        for (const auto& view : _opponentViews)
            if (view) view->reposition(top);
    } else if (_meView) {
        _meView->reposition(top);
    }
}

// --- The round's operations

void PartyQuizScreen::setQuizConfig(std::shared_ptr<IQuizTimingConfig> config) {
    if (_gameplayView) _gameplayView->setQuizConfig(std::move(config));
}

void PartyQuizScreen::startPregameLoadingSound(const std::string& badgeId) {
    // init hides the pregame clip, and this is the one method of the class that shows it.
    if (_pregameClip) _pregameClip->setVisible(true);
    if (_pregameView) _pregameView->startPregameLoadingSound(badgeId);
}

// The party is kept for the rounds label in setupGameplayView. The pregame view must know the
// party before its users are set up, and both come before the playlist is shown.
FuturePtr PartyQuizScreen::revealPlaylist(const std::shared_ptr<Party>& party, const PlaylistPtr& playlist) {
    _party = party;
    _playlist = playlist;
    if (_gameplayClip) _gameplayClip->setVisible(false);
    if (_postgameClip) _postgameClip->setVisible(false);
    if (!_pregameView) return Future::failed(Value("the pregame is gone"));
    _pregameView->setParty(party);
    _pregameView->setupUsersView();
    return _pregameView->showPlaylist(playlist);
}

void PartyQuizScreen::bind(const PartyQuizPlaythroughPtr& playthrough) {
    // A playthrough that is already bound is skipped, so revealing the same one again does not set
    // up the views twice.
    if (!playthrough || playthrough == _playthrough) return;
    _playthrough = playthrough;
    _quiz = playthrough->quiz();
    // Opponents fill the portraits in this order; the rest stand for no one.
    static constexpr std::size_t ORDER[] = {1, 2, 0, 3};
    const auto opponents = playthrough->opponentProgress();
    for (std::size_t k = 0; k < std::size(ORDER); ++k) {
        if (ORDER[k] >= _opponentViews.size() || !_opponentViews[ORDER[k]]) continue;
        // With two opponents, the first goes to index 1 (opponent_2) and the second to index 2
        // (opponent_3); opponent_1 and opponent_4 are given null.
        _opponentViews[ORDER[k]]->setProgress(playthrough, k < opponents.size() ? opponents[k] : nullptr);
    }
    if (_meView) _meView->setProgress(playthrough, playthrough->getMyProgress());
    // _playthrough is already set at this point, so this call takes the branch that refreshes the
    // player's own portrait.
    updatePlayerViews();
    if (_gameplayView) _gameplayView->setPlaythrough(playthrough);
}

FuturePtr PartyQuizScreen::revealOpponents(const PartyQuizPlaythroughPtr& playthrough) {
    bind(playthrough);
    if (!_pregameView) return Future::failed(Value("the pregame is gone"));
    return _pregameView->showOpponents(playthrough);
}

void PartyQuizScreen::onSongsLoadingStart() {
    if (_pregameView) _pregameView->onSongsLoadingStart();
}

void PartyQuizScreen::onSongsLoadingEnd() {
    if (_pregameView) _pregameView->onSongsLoadingEnd();
}

void PartyQuizScreen::updateDownloadingProgress(const std::vector<int>& percentages) {
    // Percentages that arrive before the pregame has a loader are dropped.
    if (_pregameView && _pregameView->songsLoader()) _pregameView->songsLoader()->updateLoaderProgress(percentages);
}

FuturePtr PartyQuizScreen::showCountdown() {
    if (!_pregameView) return Future::failed(Value("the pregame is gone"));
    return _pregameView->showCountdown();
}

// Returns null once setupPostgameView has run, because the gameplay view is released there.
std::shared_ptr<IPartyGameplayView> PartyQuizScreen::setupGameplayView() {
    if (_pregameClip) _pregameClip->setVisible(false);
    if (_gameplayClip) _gameplayClip->setVisible(true);
    // The label stays hidden, as the constructor left it, for a party without limited rounds.
    if (_party && _party->hasLimitedRounds() && _avatarLayer)
        if (auto rounds = _avatarLayer->getDescendantAs<TextField>("rounds")) {
            rounds->setText(tr("ROUNDS_PROGRESS_ALT", roundsValues(*_party)));
            rounds->setVisible(true);
        }
    // The questions show the portraits by rank: until one is ranked, each stands at the unranked
    // height, on the records, wherever the pregame left it (higher on a tall screen).
    if (_playthrough) {
        if (_meView) _meView->updateRank();
        for (const auto& view : _opponentViews)
            if (view) view->updateRank();
    }
    return _gameplayView;
}

void PartyQuizScreen::updatePlayerViews() {
    if (_playthrough) {
        if (_meView)
            _meView->updateView();
        else
            Logger::warn("PartyQuizScreen.updatePlayerViews", "_meView is null");
        return;
    }
    for (const auto& view : _opponentViews) {
        if (view)
            view->updateView();
        else
            Logger::warn("PartyQuizScreen.updatePlayerViews", "null value in _opponentViews");
    }
}

void PartyQuizScreen::setPaused(bool paused) {
    if (_gameplayView) _gameplayView->paused = paused;
}

std::shared_ptr<IPostgameView> PartyQuizScreen::setupPostgameView() {
    if (_avatarLayer)
        if (auto rounds = _avatarLayer->getChildByName("rounds")) rounds->setVisible(false);
    if (_gameplayClip) detach(_gameplayClip);
    if (_gameplayView) {
        // The borrowed pointer goes before dispose, so the gameplay view can't touch the portrait,
        // which lives on into the postgame.
        _gameplayView->meView = nullptr;
        _gameplayView->dispose();
    }
    _gameplayView.reset();
    _gameplayClip.reset();
    // A second call returns the view already built. If the clip can't be made the result is null,
    // and the gameplay is gone by then.
    if (!_postgameView) {
        _postgameClip = ClipLibrary::instance().create(POSTGAME_CLIP);
        if (!_postgameClip) return nullptr;
        _postgameClip->setX(_offset);
        _postgameClip->setY(topMargin());
        if (MobileDeviceUtil::isIOSWithSafeArea() && _topStrip && _topStrip->parent() == this)
            addChildAt(_postgameClip, std::max(0, getChildIndex(_topStrip) - static_cast<int>(NOTCH_POSTGAME_BELOW_STRIP)));
        else
            addChild(_postgameClip);
        _postgameView = std::make_shared<PostgameView>(_postgameClip, _avatarLayer, _meView, _opponentViews);
    }
    return _postgameView;
}

// --- End

void PartyQuizScreen::destroy() {
    Logger::warn("PartyQuizScreen.destroy");
    MobilePartyScreen::destroy();
    // The base's destroy runs on every call, but the views are taken down once.
    if (_destroyedViews) return;
    _destroyedViews = true;
    _orientation = ScopedConnection();
    if (_pregameClip) detach(_pregameClip);
    if (_postgameClip) detach(_postgameClip);
    if (_avatarLayer) detach(_avatarLayer);
    if (_pregameView) _pregameView->dispose();
    if (_gameplayView) {
        _gameplayView->meView = nullptr;
        _gameplayView->dispose();
    }
    if (_postgameView) _postgameView->dispose();
    // The portraits go after the pregame, gameplay and postgame views, which were built on them.
    for (const auto& view : _opponentViews)
        if (view) view->dispose();
    if (_meView) _meView->dispose();
    _quiz.reset();
    _playlist.reset();
}

}  // namespace qx
