/*
 * Moves a portrait to the height of its player's rank, stretches the ribbon below it and plays the
 * flip from blank avatar to picture. Heights come from one static table, filled by the first view
 * constructed and shared until reposition recomputes it or the Game reset empties it. After
 * setProgress binds a playthrough, its stateChanged signal runs updateView, which writes the score
 * and in two states goes on to updateRank. Callbacks hold a raw this, so dispose clears the
 * timeline and ends _life.
 */
#include "party/round/PlayerProgressView.h"

#include <utility>

#include "app/loading/CachedAssetType.h"
#include "core/native/DeviceUtil.h"
#include "party/logic/PartyPlayerQuizAnswers.h"
#include "platform/InstanceResets.h"
#include "platform/display/BlendMode.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {
// The constructor fills the table only while it is empty, so without this reset a new game would
// keep heights computed from an earlier topY.
const InstanceResets::Registration playerProgressViewResetRegistration(InstanceResets::Game, &PlayerProgressView::resetRankHeights);
}  // namespace

std::optional<std::array<double, 6>> PlayerProgressView::_rankHeights;

// Stores the table as well as returning it. On a phone with topY 700, upper is 90 and lower 600:
// ranks 1 to 5 stand at 90, 192, 294, 396 and 498, and unranked portraits at 584.
std::array<double, 6> PlayerProgressView::computeRankHeights(double topY) {
    double upper = START_RANK_Y;
    double lower = topY - 100;
    // With topY 1000, a landscape tablet gets upper 210 and lower 750, a portrait one upper 215
    // and lower 530.
    if (DeviceUtil::isTablet()) {
        if (DeviceUtil::isLandscape()) {
            upper += 120;
            lower -= 150;
        } else {
            upper = upper / 2 + 170;
            lower = lower / 2 + 80;
        }
    }
    std::array<double, 6> heights{};
    // Unranked, a phone's portraits rest higher, so that their names keep clear of the records'
    // current one, which stands taller than the row.
    heights[0] = DeviceUtil::isTablet() ? lower : lower - UNRANKED_RAISE;
    const double step = (lower - upper) * 0.2;
    for (int r = 1; r <= 5; ++r) heights[static_cast<std::size_t>(r)] = upper + (r - 1) * step;
    _rankHeights = heights;
    return heights;
}

// A rank outside 1 to 5, such as -1, gets the unranked height; without a table the result is 0.
double PlayerProgressView::rankHeight(int rank) {
    if (!_rankHeights) return 0;
    const int index = rank >= 1 && rank <= 5 ? rank : 0;
    return (*_rankHeights)[static_cast<std::size_t>(index)];
}

PlayerProgressView::PlayerProgressView(MovieClipPtr portrait, double topY) : _portrait(std::move(portrait)) {
    if (!_rankHeights) computeRankHeights(topY);
    _timeline = Timeline::create({.owner = _life.guard()});
    if (!_portrait) return;
    // One picture when faded: overlapping children do not show through.
    _portrait->setBlendMode(BlendMode::Layer);
    _picture = _portrait->getChildByName("profilePic");
    _nameText = _portrait->getDescendantAs<TextField>("nameText");
    _scoreText = _portrait->getDescendantAs<TextField>("scoreText");
    _gradient = _portrait->getChildByName("gradient");
    if (_gradient) _gradient->setVisible(false);
    _blankAvatar = _portrait->getChildByName("blankAvatar");
    if (!_blankAvatar) return;
    _blankAvatar->setVisible(false);
    if (_nameText) _nameRestingY = _nameText->y();
    // The blank avatar and the picture turn together about the picture's centre.
    const Rectangle box = (_picture ? _picture : _blankAvatar)->getBounds(_portrait.get());
    _flipContainer = std::make_shared<Sprite>();
    _flipContainer->setName("flipContainer");
    _flipContainer->setX(box.x + box.width / 2);
    _flipContainer->setY(box.y + box.height / 2);
    _portrait->addChild(_flipContainer);
    // Subtracting the container's position keeps the parts where they were drawn. If the picture's
    // bounds start at 10 and are 80 wide, the container sits at x 50 and a picture at x 10 moves
    // to -40.
    for (const DisplayObjectPtr& part : {_blankAvatar, _picture}) {
        if (!part) continue;
        part->setX(part->x() - _flipContainer->x());
        part->setY(part->y() - _flipContainer->y());
        _flipContainer->addChild(part);
    }
}

PlayerProgressView::~PlayerProgressView() { dispose(); }

void PlayerProgressView::listenTo(const PartyQuizPlaythroughPtr& playthrough) {
    if (playthrough == _playthrough) return;
    _stateListener = ScopedConnection();
    _playthrough = playthrough;
    if (_playthrough) _stateListener = _playthrough->stateChanged.add([this] { updateView(); }, _life);
}

void PlayerProgressView::setProgress(const PartyQuizPlaythroughPtr& playthrough, const PartyPlayerQuizProgressPtr& player) {
    if (_disposed) return;
    // Back to 1, so that a newly bound player's first move starts without a stagger.
    _previousRank = 1;
    _player = player;
    if (!_player) return;
    const PartyPlayerQuizAnswersPtr& answers = _player->player();
    if (_picture && answers) {
        auto picture = ProfilePicture::replaceWithQuavixPicture(_picture, answers->userId(), answers->pictureUrl(),
                                                                ProfilePicture::DEFAULT_FRAME, std::nullopt,
                                                                &CachedAssetType::PROFILE_MEDIUM);
        if (picture) _picture = picture;
    }
    if (_nameText && answers)
        _nameText->setText(answers->isMe() ? TranslationManager::instance().getText("ME") : answers->displayName());
    // Has to precede the two updates, which read the state of _playthrough.
    listenTo(playthrough);
    updateView();
    updateRank();
}

void PlayerProgressView::updateView() {
    if (_disposed || !_player) return;
    if (_scoreText) _scoreText->setText(std::to_string(_player->score()));
    if (_playthrough && (_playthrough->state() == PartyQuizPlaythrough::QUESTION_COMPLETE ||
                         _playthrough->state() == PartyQuizPlaythrough::ROUND_RESUME))
        updateRank();
}

void PlayerProgressView::updateRank() {
    if (_disposed || !_player || !_portrait) return;
    const int rank = _player->rank();
    // The pending y move is killed first, since a running tween would pull the portrait off the
    // height set here.
    if (rank == -1 || !_playthrough || _playthrough->state() == PartyQuizPlaythrough::PRE_GAME) {
        Tween::killTweensOf(_portrait, {"y"});
        _portrait->setY(rankHeight(0));
        if (_scoreText) _scoreText->setVisible(false);
        if (_gradient) {
            Tween::killTweensOf(_gradient);
            _gradient->setVisible(false);
            _gradient->setHeight(GRADIENT_HIDDEN_HEIGHT);
        }
        return;
    }
    // A hidden ribbon restarts transparent and short; a visible one grows or shrinks from its
    // present height.
    if (_gradient && !_gradient->visible()) {
        _gradient->setVisible(true);
        _gradient->setAlpha(0);
        _gradient->setHeight(GRADIENT_HIDDEN_HEIGHT);
    }
    // The wait follows the rank being left, not the new one: coming from rank 3 the move starts
    // after 0.2 s, from rank 1 at once.
    const double delay = (_previousRank - 1) * RANK_MOVE_STAGGER;
    _previousRank = rank;
    const double target = rankHeight(rank);
    Tween::to(_portrait, RANK_MOVE_TIME, {{"y", target}}, {.delay = delay, .owner = _life.guard()});
    // The ribbon lengthens as the portrait climbs, so its lower end stays on one baseline. With
    // the phone heights for topY 700, rank 5 gets 120 and rank 1 gets 498 - 90 + 120 = 528.
    if (_gradient)
        Tween::to(_gradient, RANK_MOVE_TIME, {{"alpha", 1}, {"height", rankHeight(5) - target + GRADIENT_EXTRA}},
                  {.delay = delay, .owner = _life.guard()});
    if (_scoreText) {
        _scoreText->setText(std::to_string(_player->score()));
        _scoreText->setVisible(true);
    }
}

// The portrait itself moves only in the states where updateView calls updateRank.
void PlayerProgressView::reposition(double topY) {
    computeRankHeights(topY);
    updateView();
}

// Queues 0.5 s of turning, then a 0.75 s name drop. The faces are swapped between the two halves,
// when scaleX is 0 and the change cannot be seen.
void PlayerProgressView::doFlipAnimation() {
    if (_disposed || !_flipContainer) return;
    if (!_player) {
        if (_portrait) _portrait->setVisible(false);
        return;
    }
    if (_picture) _picture->setVisible(false);
    _timeline.appendCall([this] { showBlankAvatar(); });
    _timeline.append(Tween::to(_flipContainer, FLIP_HALF_TIME, {{"scaleX", 0}}));
    _timeline.appendCall([this] {
        if (_picture) _picture->setVisible(true);
        if (_blankAvatar) _blankAvatar->setVisible(false);
    });
    _timeline.append(Tween::to(_flipContainer, FLIP_HALF_TIME, {{"scaleX", 1}}));
    _timeline.appendCall([this] {
        if (!_nameText) return;
        _nameText->setVisible(true);
        _nameText->setY(0);
    });
    if (_nameText) _timeline.append(Tween::to(_nameText, NAME_DROP_TIME, {{"y", _nameRestingY}}, {.ease = "bounceOut"}));
}

void PlayerProgressView::showBlankAvatar() {
    if (_disposed || !_blankAvatar) return;
    if (_picture) _picture->setVisible(false);
    if (_nameText) _nameText->setVisible(false);
    if (_scoreText) _scoreText->setVisible(false);
    _blankAvatar->setVisible(true);
}

void PlayerProgressView::hideRibbon() {
    if (_gradient) _gradient->setVisible(false);
}

void PlayerProgressView::hideScoreAndRibbon() {
    if (_scoreText) _scoreText->setVisible(false);
}

void PlayerProgressView::hideName() {
    if (_nameText) _nameText->setVisible(false);
}

// Called from the destructor, this version runs even for a derived view, so cleanup in an override
// needs an earlier explicit call.
void PlayerProgressView::dispose() {
    if (_disposed) return;
    _disposed = true;
    _stateListener = ScopedConnection();
    if (_timeline.valid()) {
        _timeline.clear();
        _timeline.kill();
    }
    _timeline = Timeline();
    _life.end();
}

}  // namespace qx
