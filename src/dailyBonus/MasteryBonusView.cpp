/*
 * Draws the row of streak-boost cards from a tier number and sets the trophy icon of a playlist.
 * update reads the tier of the current user and gives each card one of three looks: earned, latest
 * or empty. showPartialStreak draws from a tier passed in, and firstTimeAnimation runs update and
 * then animates the result. The cards are looked up once in the constructor, so later redraws work
 * on the same clips and skip the ones not found.
 */
#include "dailyBonus/MasteryBonusView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/GameServiceFactories.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"

namespace qx {

namespace {

// The initialiser registers the factory during static initialisation; the constant exists only to
// make that call happen.
const bool masteryBonusViewRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("masteryBonusView", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<MasteryBonusView>();
    return made;
});

// Gives -1 without a session or a user, which makes update draw every card empty.
int currentTier() {
    auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    return user ? user->masteryBonusTier() : -1;
}

MovieClipPtr background(const MovieClipPtr& card) {
    return std::dynamic_pointer_cast<MovieClip>(card->getChildByName("background"));
}

void gotoLabel(const MovieClipPtr& clip, const std::string& label) {
    // A label the clip does not have leaves it on its present frame.
    if (clip && clip->frameOfLabel(label)) clip->gotoAndStop(label);
}

// Every child but the first shown or hidden.
void showParts(const MovieClipPtr& card, bool shown) {
    // Starts at 1, so an empty card still shows its first child.
    for (int i = 1; i < card->numChildren(); ++i) card->getChildAt(i)->setVisible(shown);
}

}  // namespace

// Only this constructor sets _installed, so views made for a row neither install nor remove the
// trophy service.
MasteryBonusView::MasteryBonusView() : _installed(true) { ITrophyIconView::install(this); }

MasteryBonusView::MasteryBonusView(MovieClipPtr clip, DisplayObjectPtr text)
    : _clip(std::move(clip)), _text(std::move(text)) {
    if (_clip) {
        for (int n = 1; n <= NUM_CARDS; ++n) {
            auto card = std::dynamic_pointer_cast<MovieClip>(_clip->getChildByName("streak" + std::to_string(n)));
            // Card "streak1" goes to index 0; a name not found leaves a null entry.
            _cards[static_cast<std::size_t>(n - 1)] = card;
            if (card) showLatest(card, 1);
        }
    }
    update();
}

MasteryBonusView::~MasteryBonusView() {
    // Clears the service only while it still points here, so a service installed later by another
    // object stays.
    if (_installed && ITrophyIconView::installed() == this) ITrophyIconView::install(nullptr);
}

void MasteryBonusView::showLatest(const MovieClipPtr& card, int tier) {
    gotoLabel(background(card), "streak" + std::to_string(tier));
    showParts(card, true);
    // Has to follow showParts, which makes the mark visible along with the rest.
    if (auto mark = card->getChildByName("checkmark")) mark->setVisible(false);
    gotoLabel(card, "normal");
    if (auto field = std::dynamic_pointer_cast<TextField>(card->getChildByName("textfieldSM"))) {
        field->setVisible(true);
        FontManager::setFormatedText(field, "+" + std::to_string(tier));
    }
}

void MasteryBonusView::showEarned(const MovieClipPtr& card, int number) {
    gotoLabel(background(card), "streak" + std::to_string(number));
    gotoLabel(card, "full");
    showParts(card, true);
}

void MasteryBonusView::showEmpty(const MovieClipPtr& card) {
    gotoLabel(background(card), "empty");
    showParts(card, false);
}

void MasteryBonusView::setShown(bool shown) {
    if (_clip) _clip->setVisible(shown);
    if (_text) _text->setVisible(shown);
}

void MasteryBonusView::showRowFrame(int tier) {
    // Without a user the tier is -1; the row then stands on frame 1.
    if (_clip) _clip->gotoAndStop(std::max(1, tier));
}

void MasteryBonusView::update() {
    // Reset before the early return and the loop, so no card of an earlier tier is kept when none
    // matches.
    _currentCard = nullptr;
    if (!_clip) return;
    const int tier = currentTier();
    setShown(true);
    showRowFrame(tier);
    for (int i = 0; i < NUM_CARDS; ++i) {
        const MovieClipPtr& card = _cards[static_cast<std::size_t>(i)];
        if (!card) continue;
        // With tier 3, indexes 0 and 1 are earned as numbers 1 and 2, index 2 is the latest and 3
        // to 5 are empty. A tier above 6 makes all cards earned and leaves no current card.
        if (i < tier - 1) {
            showEarned(card, i + 1);
        } else if (i == tier - 1) {
            showLatest(card, tier);
            _currentCard = card;
        } else {
            showEmpty(card);
        }
    }
}

void MasteryBonusView::showPartialStreak(int masteryBonusTier) {
    if (!_clip) return;
    setShown(true);
    showRowFrame(masteryBonusTier);
    for (int i = 0; i < NUM_CARDS; ++i)
        if (const MovieClipPtr& card = _cards[static_cast<std::size_t>(i)])
            setupCardPartialStreak(card, i, masteryBonusTier);
}

void MasteryBonusView::setupCardPartialStreak(const MovieClipPtr& card, int cardIndex, int masteryBonusTier) {
    if (!card) return;
    // With tier 4, indexes 0 and 1 become full, index 2 gets only its background and keeps its
    // other parts as they were, and 3 to 5 are empty.
    if (cardIndex <= masteryBonusTier - 2) {
        gotoLabel(background(card), "streak" + std::to_string(cardIndex + 1));
        if (cardIndex < masteryBonusTier - 2) {
            gotoLabel(card, "full");
            showParts(card, true);
        }
    } else {
        showEmpty(card);
    }
}

void MasteryBonusView::firstTimeAnimation() {
    // Drawn first, so the cards already have their final look while they grow.
    update();
    if (!_clip) return;
    // The first card is left out here and below: it stands at its size from the start.
    for (int i = 1; i < NUM_CARDS; ++i)
        if (const MovieClipPtr& card = _cards[static_cast<std::size_t>(i)]) {
            card->setScaleX(0);
            card->setScaleY(0);
        }
    if (auto line = _clip->getChildByName("line")) {
        line->setAlpha(0);
        Tween::to(line, 1, {{"alpha", 1}}, {.ease = "strongOut", .owner = _life.guard()});
    }
    // The delays run from 0 for the second card to 0.4 for the sixth, so the cards grow one after
    // another.
    for (int i = 1; i < NUM_CARDS; ++i)
        if (const MovieClipPtr& card = _cards[static_cast<std::size_t>(i)])
            Tween::to(card, 1, {{"scaleX", CARD_SCALE}, {"scaleY", CARD_SCALE}},
                      {.delay = 0.1 * (i - 1), .ease = "strongOut", .owner = _life.guard()});
}

void MasteryBonusView::hideStreak() { setShown(false); }

void MasteryBonusView::showStreak() { setShown(true); }

void MasteryBonusView::setupTrophyIcon(const PlaylistPtr& playlist, const MovieClipPtr& icon) {
    if (!icon) return;
    if (!playlist || !playlist->raceInProgress()) {
        icon->setVisible(false);
        return;
    }
    icon->setVisible(true);
    icon->gotoAndStop(playlist->hasJoinedMasteryRace() ? IN_RACE : NOT_IN_RACE);
}

}  // namespace qx
