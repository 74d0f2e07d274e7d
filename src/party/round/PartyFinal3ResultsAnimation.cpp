/*
 * Drives the podium timeline from its "seeRewards" toggle. A tap flips between the players and the
 * rewards by playing a labelled stretch of the main clip and swapping the two captions, while the
 * pointer entering or leaving moves the toggle to its "clicked" or "normal" frame. Frame scripts
 * on those two frames set the caption colour, so the colour follows the toggle's frame. A clip
 * without the toggle gets no listeners.
 */
#include "party/round/PartyFinal3ResultsAnimation.h"

#include <utility>

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace qx {

PartyFinal3ResultsAnimation::PartyFinal3ResultsAnimation(MovieClipPtr clip) : _clip(std::move(clip)) {
    _toggle = _clip ? std::dynamic_pointer_cast<MovieClip>(_clip->getChildByName("seeRewards")) : nullptr;
    if (!_toggle) return;
    _toggle->setButtonMode(true);
    // With its children out of play, pointer events come from the toggle as a whole and not from
    // the captions inside it.
    _toggle->setMouseChildren(false);
    _over = _toggle->addEventListener(MouseEvent::MOUSE_OVER, [this](Event& e) { showclicked(e); });
    _out = _toggle->addEventListener(MouseEvent::MOUSE_OUT, [this](Event& e) { showNormal(e); });
    _tap = _toggle->addEventListener(MouseEvent::CLICK, [this](Event& e) {
        if (_rewardsShown)
            hideRewards(e);
        else
            showRewards(e);
    });
    // The toggle's looks colour both captions.
    if (const auto normal = _toggle->frameOfLabel("normal")) {
        // Labels give frame numbers from 1 and frame scripts count from 0, so a label on frame 1
        // is scripted at index 0.
        _toggle->addFrameScript(*normal - 1, [this] {
            _toggle->stop();
            colourCaptions(CAPTION_NORMAL_COLOR);
        }, _life.guard());
    }
    if (const auto clicked = _toggle->frameOfLabel("clicked"))
        _toggle->addFrameScript(*clicked - 1, [this] { colourCaptions(CAPTION_CLICKED_COLOR); }, _life.guard());
    // The scripts act when their frame is reached, so the colour for the frame the toggle already
    // stands on is set here.
    colourCaptions(_toggle->currentFrameLabel() == "clicked" ? CAPTION_CLICKED_COLOR : CAPTION_NORMAL_COLOR);
}

PartyFinal3ResultsAnimation::~PartyFinal3ResultsAnimation() = default;

std::shared_ptr<TextField> PartyFinal3ResultsAnimation::caption(std::string_view name) const {
    return _toggle ? std::dynamic_pointer_cast<TextField>(_toggle->getChildByName(name)) : nullptr;
}

void PartyFinal3ResultsAnimation::colourCaptions(std::uint32_t colour) const {
    for (const auto& field : {caption("top3PlayersText"), caption("top3RewardsText")})
        if (field) field->setTextColor(colour);
}

void PartyFinal3ResultsAnimation::showCaptions(bool playersCaption) const {
    if (auto players = caption("top3PlayersText")) players->setVisible(playersCaption);
    // Exactly one caption is visible after this call, provided that both exist.
    if (auto rewards = caption("top3RewardsText")) rewards->setVisible(!playersCaption);
}

void PartyFinal3ResultsAnimation::showRewards(Event& event) {
    (void)event;
    // The flag flips at the tap and not at the end of the animation, so a second tap during it
    // already plays the way back.
    _rewardsShown = true;
    if (_clip) _clip->gotoAndPlay(std::string_view(SHOW_REWARDS));
    showCaptions(true);
}

void PartyFinal3ResultsAnimation::hideRewards(Event& event) {
    (void)event;
    _rewardsShown = false;
    if (_clip) _clip->gotoAndPlay(std::string_view(HIDE_REWARDS));
    showCaptions(false);
}

void PartyFinal3ResultsAnimation::showclicked(Event& event) {
    (void)event;
    if (_toggle) _toggle->gotoAndStop(std::string_view("clicked"));
}

void PartyFinal3ResultsAnimation::showNormal(Event& event) {
    (void)event;
    if (_toggle) _toggle->gotoAndStop(std::string_view("normal"));
}

}  // namespace qx
