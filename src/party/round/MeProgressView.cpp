/*
 * Adds the local player's extras to a portrait: boost icons, rank text, a rank ribbon and
 * fireworks. The constructor looks the parts up by name in the portrait clip, and each use checks
 * for null, so a clip that lacks some of them still works. The overrides run the base version
 * first and then adjust these parts. Delayed calls and tweens are owned by the life guard, which
 * ties them to the view's lifetime. Fireworks are drawn from a list that leaves out the one
 * launched last.
 */
#include "party/round/MeProgressView.h"

#include <utility>

#include "party/logic/PartyQuizMod.h"
#include "party/logic/PartyViewTextUtils.h"
#include "platform/Random.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundChannelVolume.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "platform/tween/ITweenTarget.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

namespace qx {

MeProgressView::MeProgressView(MovieClipPtr portrait, double topY) : PlayerProgressView(std::move(portrait), topY) {
    for (const char* name : FIREWORK_CLASSES) _fireworkClasses.emplace_back(name);
    const MovieClipPtr& clip = sprite();
    if (!clip) return;
    _xpBonusIcon = clip->getChildByName("xpBonusIcon");
    _speedsterIcon = clip->getChildByName("speedsterIcon");
    _ribbon = clip->getDescendantAs<MovieClip>("ribbon");
    _myRankText = clip->getDescendantAs<TextField>("myRankText");
    _placingBonusLabel = clip->getDescendantAs<TextField>("placingBonusLabel");
    _placingBonusNumber = clip->getDescendantAs<TextField>("placingBonusNumber");
    // Both fields start hidden; nothing in this class shows them, which is left to callers using
    // the accessors.
    for (const auto& field : {_placingBonusLabel, _placingBonusNumber})
        if (field) field->setVisible(false);
    // The placed text takes the ribbon's text back whenever the ribbon replays its first frame.
    if (_ribbon) _ribbon->addFrameScript(0, [this] { copyRibbonText(); }, life().guard());
}

MeProgressView::~MeProgressView() { MeProgressView::dispose(); }

void MeProgressView::copyRibbonText() {
    if (!_ribbon) return;
    if (auto field = _ribbon->getDescendantAs<TextField>("place.textfield")) field->setText(_ribbonText);
}

void MeProgressView::setRibbonText(const std::string& text) {
    if (!_ribbon) return;
    // A ribbon with a "place" child gets its text again from the frame script, so the text has to
    // be stored before it is copied. Any other ribbon takes the text directly and _ribbonText
    // stays as it was.
    if (_ribbon->getChildByName("place")) {
        _ribbonText = text;
        copyRibbonText();
    } else if (auto field = _ribbon->getDescendantAs<TextField>("textfield")) {
        field->setText(text);
    }
}

void MeProgressView::setProgress(const PartyQuizPlaythroughPtr& playthrough, const PartyPlayerQuizProgressPtr& player) {
    PlayerProgressView::setProgress(playthrough, player);
    // A rank shown for earlier progress is hidden here; updateRank makes the text visible again
    // once the player has a rank.
    hideRank();
}

void MeProgressView::updateView() {
    PlayerProgressView::updateView();
    if (disposed() || !player()) return;
    const PartyQuizPtr quiz = playthrough() ? playthrough()->quiz() : nullptr;
    // Without a playthrough or quiz both icons are hidden, so an icon from an earlier round does
    // not linger.
    if (_xpBonusIcon) _xpBonusIcon->setVisible(quiz && quiz->hasQuizMod(std::string(PartyQuizMod::ID_XP_BOOST)));
    if (_speedsterIcon) _speedsterIcon->setVisible(quiz && quiz->hasQuizMod(std::string(PartyQuizMod::ID_DOUBLE_DOWN)));
}

void MeProgressView::updateRank() {
    PlayerProgressView::updateRank();
    if (disposed() || !player() || !_myRankText) return;
    const int rank = player()->rank();
    // A rank of -1 means that there is none yet: the text is hidden and its old content left
    // alone.
    _myRankText->setVisible(rank != -1);
    if (rank != -1) _myRankText->setText(PartyViewTextUtils::getTranslatedOrdinal(rank));
}

void MeProgressView::hideRibbon() {
    PlayerProgressView::hideRibbon();
    // The cast gives the ribbon the same pointer type as the icons, which the braced list needs.
    for (const DisplayObjectPtr& part : {std::static_pointer_cast<DisplayObject>(_ribbon), _xpBonusIcon, _speedsterIcon})
        if (part) part->setVisible(false);
    hideRank();
}

void MeProgressView::hideScoreAndRibbon() {
    PlayerProgressView::hideScoreAndRibbon();
    if (_ribbon) _ribbon->setVisible(false);
}

void MeProgressView::hideRank() {
    if (_myRankText) _myRankText->setVisible(false);
}

void MeProgressView::showRibbon() {
    if (disposed() || !_ribbon) return;
    // The ribbon is rewound before it is shown, so that it does not appear on the last frame of an
    // earlier run.
    _ribbon->gotoAndStop(1);
    _ribbon->setVisible(true);
    // The playthrough's own rank wins; the player's progress is the fallback when no playthrough
    // is set.
    const int rank = playthrough() ? playthrough()->getMyRank() : (player() ? player()->rank() : -1);
    setRibbonText(PartyViewTextUtils::getTranslatedOrdinal(rank));
    _ribbon->play();
}

void MeProgressView::playFireworks() {
    if (disposed()) return;
    Tween::delayedCall(FIREWORK_DELAY, [this] { launchFirework(); }, {.owner = life().guard()});
}

void MeProgressView::launchFirework() {
    const MovieClipPtr& portrait = sprite();
    if (disposed() || !portrait || _fireworkClasses.empty()) return;
    const auto pick = static_cast<std::size_t>(Random::current().nextInt(static_cast<std::int64_t>(_fireworkClasses.size())));
    const std::string chosen = _fireworkClasses[pick];
    // The chosen class leaves the list at once and returns one launch later, through the code at
    // the end of this method.
    _fireworkClasses.erase(_fireworkClasses.begin() + static_cast<std::ptrdiff_t>(pick));

    MovieClipPtr clip = ClipLibrary::instance().create(chosen);
    clip->setName("firework");
    clip->gotoAndPlay(1);
    // Index 0 puts the clip behind the portrait's other children.
    portrait->addChildAt(clip, 0);
    std::shared_ptr<SoundChannel> channel;
    if (ISoundManager* sounds = UIUtils::soundManager()) channel = sounds->play(SoundBundler::SoundPartyFirework);
    std::weak_ptr<MovieClip> weakClip = clip;
    // The clip stays fully visible for 2 s, then fades for 0.3 s and is removed. The callback
    // holds it weakly, so the tween's own closure does not keep it alive.
    Tween::to(clip, FIREWORK_FADE, {{"alpha", 0}}, {.delay = FIREWORK_HOLD, .owner = life().guard(), .onComplete = [weakClip] {
                  if (auto c = weakClip.lock()) {
                      UIUtils::removeFromParent(c);
                      c->gotoAndStop(1);
                  }
              }});
    if (channel) {
        auto volume = std::make_shared<SoundChannelVolume>(channel);
        // The tween holds its target weakly: the target lives in the tween's callback until the end.
        Tween::to(volume, FIREWORK_FADE, {{"volume", 0}},
                  {.delay = FIREWORK_HOLD, .owner = life().guard(), .onComplete = [volume] {}});
    }
    // The previous firework goes back into the list now that the new one is drawn. From five
    // classes, the first launch takes one and leaves four; the second takes another, leaving
    // three, and puts the first back, making four again. The known check prevents a duplicate,
    // which would raise that class's odds.
    bool known = false;
    for (const std::string& name : _fireworkClasses) known = known || name == _lastFirework;
    if (!_lastFirework.empty() && !known) _fireworkClasses.push_back(_lastFirework);
    _lastFirework = chosen;
}

void MeProgressView::dispose() {
    if (disposed()) return;
    PlayerProgressView::dispose();
}

}  // namespace qx
