/*
 * Runs the screen where a player picks boosts before a party round, from building the art to
 * handing over the choice. The picks live in _chosen, and the balance shown is always worked out
 * again from the player's power-ups, the picks and the tutorial gift, so a tap changes only local
 * state until Play passes the chosen ids on. init lays out the clip and builds the rows, setup
 * connects header, balance and buttons, and teardown undoes those connections. A tutorial overlay
 * may run on top, driven by events from its clip, by timers and by the step in _step. A rotation
 * replaces the clips and rows but keeps the picks, the gift and the step.
 */
#include "party/round/ChoosePowerupsScreen.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/util/TimeUtil.h"
#include "core/value/ClassName.h"
#include "party/logic/PartyManager.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserStatusService.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/tween/TweenHelper.h"

// The first argument must convert to a Party. With no arguments, or with another type, the factory
// returns a null object instead of a screen without a party.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ChoosePowerupsScreen, "party.round", [](const std::vector<qx::Value>& a) {
    auto party = a.empty() ? nullptr : a[0].as<qx::Party>();
    if (!party) return qx::ObjectPtr();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ChoosePowerupsScreen>(std::move(party)));
});
QX_REGISTER_INTERFACE(ChoosePowerupsScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(ChoosePowerupsScreen, MobilePartyHeaderScreen);

namespace qx {

namespace {

// Used both as the total price that qualifies for the tutorial and as the number of power-ups it
// gives, so the gift covers both boosts exactly.
constexpr int TUTORIAL_COST = 5;
// Both bounds are inclusive: 2 and 10 rounds played qualify, 1 and 11 do not.
constexpr int MIN_TUTORIAL_ROUNDS = 2;
constexpr int MAX_TUTORIAL_ROUNDS = 10;
constexpr double TUTORIAL_FADE = 0.25;
constexpr double WINDOW_SLIDE = 0.5;
constexpr TimeMs WINDOW_DELAY_MS = 4000;
constexpr TimeMs SECOND_PULSE_DELAY_MS = 1000;

// A missing field is ignored. With no translation manager the raw key is shown, so the label is
// not left with the text drawn in the art.
void setText(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key);
    else
        field->setText(key);
}

std::shared_ptr<User> user() { return SessionProxy::instance().currentUser(); }

// Returns null when the parent is null or no container, and when the child is absent or no
// MovieClip, so one check at the caller covers all these cases.
MovieClipPtr childClip(const DisplayObjectPtr& parent, const std::string& name) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(parent);
    return container ? std::dynamic_pointer_cast<MovieClip>(container->getChildByName(name)) : nullptr;
}

}  // namespace

// --- ShopItemView ---

ShopItemView::ShopItemView(std::shared_ptr<const PartyQuizMod> boost, MovieClipPtr sprite)
    : _boost(std::move(boost)), _sprite(std::move(sprite)) {
    _sprite->gotoAndStop(1);
    // Every boost other than the double-down one gets the XP title and icon, so a further kind of
    // boost would need its own case here.
    const bool speedster = _boost->id() == PartyQuizMod::ID_DOUBLE_DOWN;
    setText(_sprite->getDescendantAs<TextField>("boostName"), speedster ? "SPEEDSTER_BOOST_TITLE" : "XP_BOOST_TITLE");
    if (auto icon = _sprite->getChildByName("speedBoost")) icon->setVisible(speedster);
    if (auto icon = _sprite->getChildByName("xpBonus")) icon->setVisible(!speedster);
    writeCost();
    // The listener sits on the whole sprite, so the view cannot tell a tap on the close button
    // from one on the select button. The screen decides what a tap means from isSelected.
    _click = _sprite->addEventListener(MouseEvent::CLICK, [this](Event&) { dispatchEvent(CLICK); });
}

// The pulse timeline works on the button in the shared clip, which outlives this view when the
// rows are rebuilt, so it has to be stopped here.
ShopItemView::~ShopItemView() { _pulse.kill(); }

void ShopItemView::writeCost() {
    if (auto text = _sprite->getDescendantAs<TextField>("selectButton.text")) text->setText(UIUtils::getFormattedNumber(_boost->cost()));
    if (auto button = _sprite->getChildByName("selectButton")) ButtonHelper::setupButton(button);
}

void ShopItemView::setAsSelected(bool hideCloseButton) {
    _selected = true;
    // The frame changes before the lookups below, so that they work on the children of the frame
    // now shown.
    _sprite->gotoAndStop(2);
    setText(_sprite->getDescendantAs<TextField>("selectedText"), "PARTY_BOOST_SELECTED");
    if (auto close = _sprite->getChildByName("closeButton")) close->setVisible(!hideCloseButton);
}

void ShopItemView::setAsSelectable() {
    _selected = false;
    _sprite->gotoAndStop(1);
    // The cost and button setup are applied again after the return to frame 1, not only once in
    // the constructor.
    writeCost();
}

void ShopItemView::pulseButton() {
    if (_selected) return;
    auto button = _sprite->getChildByName("selectButton");
    if (!button) return;
    if (!_pulse.valid()) _pulse = Timeline::create();
    // Scaled about the button's centre: the position moves by half the growth.
    const double x = button->x(), y = button->y();
    // Dividing by the scale gives the unscaled size, and the lower limit avoids a division by
    // zero. A button 100 wide at x 50 with scale 1 moves to x 40 and grows to 120, so its centre
    // stays at 100.
    const double w = button->width() / std::max(0.0001, button->scaleX());
    const double h = button->height() / std::max(0.0001, button->scaleY());
    const double grow = 0.2;
    _pulse.append(Tween::to(button, 0.1,
                            {{"scaleX", 1.2}, {"scaleY", 1.2}, {"x", x - w * grow / 2}, {"y", y - h * grow / 2},
                             {"tint", 0xFFFFFF}, {"tintAmount", 0.4}},
                            {.ease = "strongOut"}));
    // Appended after the growth, so it runs second and brings scale, position and tint back to
    // rest.
    _pulse.append(Tween::to(button, 0.4,
                            {{"scaleX", 1}, {"scaleY", 1}, {"x", x}, {"y", y}, {"tint", 0xFFFFFF}, {"tintAmount", 0}},
                            {.ease = TweenHelper::CUSTOM_BOUNCE()}));
    _pulse.play();
}

// --- ChoosePowerupsScreen ---

ChoosePowerupsScreen::ChoosePowerupsScreen(PartyPtr party) : _party(std::move(party)) {
    createClip();
    // Asked here and again in init. The answer can only switch from no to yes, so the second call
    // can add the tutorial but not withdraw it.
    decideTutorial();
}

ChoosePowerupsScreen::~ChoosePowerupsScreen() {
    // The callback captures this, so it must leave the manager's list even when teardown was not
    // called before destruction.
    if (_balanceCallback) PowerUpUIManager::removeSetCountInstance(_balanceCallback);
    _tutorialTimeline.kill();
}

void ChoosePowerupsScreen::createClip() {
    _clip = ClipLibrary::instance().create(LINKAGE_NAME);
    // An empty clip stands in for missing art, so _clip is not null from here on. The child
    // lookups then find nothing and each part is skipped.
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _clip->setY(MobileDeviceUtil::getPossibleTopOffset());
    // The placeholder in the art gives way to the real header clip, which setup adds to this same
    // clip.
    if (auto placeholder = _clip->getChildByName("header")) UIUtils::removeFromParent(placeholder);
    addChild(_clip);
    if (auto playButton = _clip->getChildByName("playButton")) ButtonHelper::setupButton(playButton);
    setText(_clip->getDescendantAs<TextField>("selectBoostText"), "SELECT_BOOSTS");
    setText(_clip->getDescendantAs<TextField>("playButton.text"), "PLAY_BTN");
    setText(_clip->getDescendantAs<TextField>("descriptions.boostDescriptionText"), "BOOST_DESCRIPTIONS");
    if (auto descriptions = childClip(_clip, "descriptions")) {
        // Frame 1 at rest, frame 2 pressed: the label's colour follows.
        descriptions->addFrameScript(0, [weak = std::weak_ptr<MovieClip>(descriptions)] {
            if (auto d = weak.lock()) {
                d->stop();
                if (auto text = d->getDescendantAs<TextField>("boostDescriptionText")) text->setTextColor(0xFFB500);
            }
        }, _life.guard());
        // Art with a single frame has no pressed state, so no script is added for it.
        if (descriptions->totalFrames() >= 2)
            descriptions->addFrameScript(1, [weak = std::weak_ptr<MovieClip>(descriptions)] {
                if (auto d = weak.lock())
                    if (auto text = d->getDescendantAs<TextField>("boostDescriptionText")) text->setTextColor(0xFD7D25);
            }, _life.guard());
        descriptions->gotoAndStop(1);
        if (auto text = descriptions->getDescendantAs<TextField>("boostDescriptionText")) text->setTextColor(0xFFB500);
    }
    // Keeps the drawn position, because buildRows moves this row to the centre when there is one
    // boost and must be able to put it back.
    if (auto boost0 = _clip->getChildByName("boost0")) _boost0X = boost0->x();
}

std::optional<PageViewTrackingContext> ChoosePowerupsScreen::getTrackingContext() const {
    return PageViewTrackingContext(std::nullopt, _party ? std::optional<std::string>(_party->id()) : std::nullopt);
}

void ChoosePowerupsScreen::decideTutorial() {
    // Once set, the flag is not cleared anywhere in this class. The early return therefore keeps a
    // tutorial that setParty was asked for.
    if (_isBoostTutorial || !_party) return;
    const auto boosts = _party->getPregamePowerups();
    // Exactly two boosts must cost 5 together: 2 and 3 qualify, 3 and 3 do not, nor does a single
    // boost of 5.
    if (boosts.size() != 2 || boosts[0]->cost() + boosts[1]->cost() != TUTORIAL_COST) return;
    PartyManager* manager = PartyManager::installed();
    // Without a party manager the count is 0, which lies below the minimum, so no tutorial is
    // offered.
    const int rounds = manager ? manager->getNumPartyRoundsPlayed() : 0;
    if (rounds < MIN_TUTORIAL_ROUNDS || rounds > MAX_TUTORIAL_ROUNDS) return;
    if (!UserStatusService::shouldShowBoostTutorial(*_party)) return;
    _isBoostTutorial = true;
}

std::vector<std::string> ChoosePowerupsScreen::chosenIds() const {
    std::vector<std::string> ids;
    // The map is ordered by id, so the ids come out sorted and not in the order they were tapped.
    for (const auto& [id, boost] : _chosen) ids.push_back(id);
    return ids;
}

// The pointer belongs to _rows and is valid only until the rows are next rebuilt. An id without a
// row gives null.
ShopItemView* ChoosePowerupsScreen::row(const std::string& id) const {
    for (const auto& r : _rows)
        if (r->itemId() == id) return r.get();
    return nullptr;
}

void ChoosePowerupsScreen::init() {
    layout();
    // Must come before setParty, which starts the tutorial when the flag is set.
    decideTutorial();
    setParty(_party, _isBoostTutorial);
}

void ChoosePowerupsScreen::layout() {
    // Children are placed in the clip's own units, so stage sizes are divided by this ratio. The
    // moves below are relative to the current positions, so the method is meant to run once for
    // each newly created clip.
    const double r = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
    _clip->setScaleX(r);
    _clip->setScaleY(r);
    if (auto descriptions = _clip->getChildByName("descriptions")) ButtonHelper::setupButton(descriptions);
    if (auto playButton = _clip->getChildByName("playButton")) {
        const double before = playButton->y();
        // Puts the button 10 units above the bottom inset. With ratio 2, stage height 2000, insets
        // 40 and 20 and a button 100 high, this gives 1000 - 20 - 10 - 100 - 10 = 860.
        const double target = UIUtils::stageHeight() / r - top / r - bottom / r - playButton->height() - 10;
        playButton->setY(target);
        const double lift = before - target;
        // Only a button that had to move up pulls the rest along, each by a share that keeps the
        // gaps in proportion. A lift of 80 raises the heading by 30, the rows by 40 and the
        // descriptions by 48. On a taller stage the rest stays where it was drawn.
        if (lift > 0) {
            auto moveUp = [&](const char* name, double share) {
                if (auto child = _clip->getChildByName(name)) child->setY(child->y() - lift * share);
            };
            moveUp("selectBoostText", 0.375);
            moveUp("boost0", 0.5);
            moveUp("boost1", 0.5);
            moveUp("descriptions", 0.6);
        }
    }
    if (auto descriptions = childClip(_clip, "descriptions")) {
        auto text = descriptions->getDescendantAs<TextField>("boostDescriptionText");
        auto question = descriptions->getChildByName("questionButton");
        if (text && question) {
            const double w = descriptions->width() / std::max(0.0001, descriptions->scaleX());
            const double shift = ((w - question->x() + question->width()) - (text->width() - text->textWidth())) / 2 - 30;
            // Label and question button move by the same amount, so the distance between them does
            // not change.
            text->setX(text->x() + shift);
            question->setX(question->x() + shift);
        }
    }
    _laidOut = true;
}

void ChoosePowerupsScreen::applyTabletLayout() {
    if (!DeviceUtil::isTablet()) return;
    const double r = UIUtils::widthScaleRatio;
    auto playButton = _clip->getChildByName("playButton");
    if (playButton) {
        // The span is the drawn one; the button is widened once.
        if (_playSpan <= 0) _playSpan = playButton->x() + playButton->width();
        // Centres the scaled content. On a stage 1600 wide with ratio 2 and a span of 600, x
        // becomes (1600 - 1200) / 2 = 200.
        _clip->setX((UIUtils::stageWidth() - _playSpan * r) / 2);
        if (!_playWidened) {
            _playWidened = true;
            const double width = (UIUtils::stageWidth() - 40) * UIUtils::scaleRatio / r;
            if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(playButton))
                UIUtils::extendClipToFillUpScreen(*container, width, true);
            playButton->setX(playButton->x() - 5);
        }
    }
    if (auto header = std::dynamic_pointer_cast<DisplayObjectContainer>((headerView() ? headerView()->clip() : nullptr)); header && header->numChildren() > 0) {
        // The header is a child of the clip that was just moved, so its background has to be
        // shifted back to reach the stage's left edge. With x 200 and ratio 2 it goes to -100 and
        // is 800 wide, which covers 0 to 1600 on the stage.
        const double shift = _clip->x() / r;
        DisplayObjectPtr background = header->getChildAt(0);
        background->setWidth(UIUtils::stageWidth() / r);
        background->setX(-shift);
        if (auto back = header->getChildByName("backButton")) back->setX(background->x());
    }
}

void ChoosePowerupsScreen::setParty(PartyPtr party, bool isBoostTutorial) {
    _party = std::move(party);
    // A caller can switch the tutorial on but not off: passing false keeps an earlier decision.
    _isBoostTutorial = _isBoostTutorial || isBoostTutorial;
    if (!_party) return;
    setHeaderColor(_party->color());
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        // The old strip goes first, so that repeated calls do not pile up shapes. The new one is
        // added at index 0, behind the content.
        if (_paddingShape) UIUtils::removeFromParent(_paddingShape);
        _paddingShape = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                           _party->color());
        addChildAt(_paddingShape, 0);
    }
    buildRows();
    // Only the Off step starts the tutorial, so setting a party again neither restarts a running
    // one nor repeats a finished one.
    if (_isBoostTutorial && _step == TutorialStep::Off) startTutorial();
}

void ChoosePowerupsScreen::buildRows() {
    // The click handlers hold raw row pointers, so they are disconnected before the rows are
    // destroyed.
    _rowClicks.clear();
    _rows.clear();
    const auto boosts = _party->getPregamePowerups();
    // There are two row slots. A slot without a boost is hidden, and boosts beyond the second get
    // no row.
    for (std::size_t i = 0; i < 2; ++i) {
        auto clip = childClip(_clip, "boost" + std::to_string(i));
        if (!clip) continue;
        if (i >= boosts.size()) {
            clip->setVisible(false);
            continue;
        }
        clip->setVisible(true);
        auto view = std::make_unique<ShopItemView>(boosts[i], clip);
        // Moving the unique_ptr into _rows does not move the view itself, so this pointer stays
        // good in the handler.
        ShopItemView* raw = view.get();
        _rowClicks.push_back(ScopedConnection(view->addEventListener(ShopItemView::CLICK, [this, raw](Event&) {
            onRowClicked(*raw);
        })));
        // A new view starts as selectable, so an earlier pick is shown again from _chosen. This is
        // how picks reappear after a rotation.
        if (_chosen.count(view->itemId())) view->setAsSelected(_isBoostTutorial);
        _rows.push_back(std::move(view));
    }
    if (auto boost0 = _clip->getChildByName("boost0")) {
        // A single row is centred in a width of 640: a row 300 wide goes to x 170.
        if (boosts.size() == 1)
            boost0->setX((640 - boost0->width()) / 2);
        else
            boost0->setX(_boost0X);
    }
}

void ChoosePowerupsScreen::setup() {
    if (IPartyHeaderView* header = setupHeader()) {
        if (auto headerClip = header->clip()) {
            // The header becomes a child of the already scaled clip, so its own scale must be 1 or
            // the ratio would apply twice.
            headerClip->setScaleX(1);
            headerClip->setScaleY(1);
            headerClip->setX(0);
            headerClip->setY(0);
            _clip->addChild(headerClip);
        }
    }
    recomputeBalance();
    _back = onBackClicked().addOnce([] {
        if (ScreenManager* screens = ScreenManager::installedManager()) screens->showPreviousScreen();
    });
    _onAddedBalance = onAdded().add([this] { recomputeBalance(); });
    // Created once and kept across teardown, so that the same pointer serves for adding and for
    // removing.
    if (!_balanceCallback)
        _balanceCallback = std::make_shared<std::function<void(std::int32_t)>>([this](std::int32_t) { recomputeBalance(); });
    PowerUpUIManager::addSetCountInstance(_balanceCallback);
    if (auto descriptions = _clip->getChildByName("descriptions"))
        _descriptions = descriptions->addEventListener(MouseEvent::CLICK, [this](Event&) { onDescriptions(); });
    if (auto playButton = _clip->getChildByName("playButton"))
        _play = playButton->addEventListener(MouseEvent::CLICK, [this](Event&) { onPlay(); });
    // Runs last because it also stretches the header background, which must already be attached.
    applyTabletLayout();
}

void ChoosePowerupsScreen::teardown() {
    _descriptions.disconnect();
    _play.disconnect();
    _back.disconnect();
    _onAddedBalance.disconnect();
    // The callback leaves the list but the object is kept for the next setup. Row clicks and the
    // tutorial are not touched here, so a rebuild has to clear them itself.
    if (_balanceCallback) PowerUpUIManager::removeSetCountInstance(_balanceCallback);
}

void ChoosePowerupsScreen::recomputeBalance() {
    // Calculated from scratch each time, so repeated calls cannot drift. A player with 3
    // power-ups, a pick costing 2 and the full gift of 5 sees 6. With no user the count starts
    // from 0.
    const auto player = user();
    int balance = player ? player->powerups() : 0;
    for (const auto& [id, boost] : _chosen) balance -= boost->cost();
    _balance = balance + _tutorialPowerups;
    setPowerupBalance(_balance);
}

void ChoosePowerupsScreen::setPowerupBalance(int numPowerups) {
    if (IPartyHeaderView* header = headerView()) header->setNumPowerups(numPowerups);
    if (_tutorial) setNumPowerups(numPowerups);
}

void ChoosePowerupsScreen::setNumPowerups(int num) {
    if (!_tutorial) return;
    auto field = _tutorial->getDescendantAs<TextField>("powerupCounter.numPowerupsText");
    if (!field) return;
    // The field's properties are captured before the first write and restored before each later
    // one, because autosizeAndCenter changes the field and the changes would otherwise add up.
    if (!_counterLayout)
        _counterLayout.emplace(field, false);
    else
        _counterLayout->resetTextField();
    field->setText(UIUtils::getFormattedNumber(num));
    UIUtils::autosizeAndCenter(field);
}

void ChoosePowerupsScreen::onRowClicked(ShopItemView& row) {
    if (row.isSelected()) {
        // Picks are final during the tutorial, so a tap on a chosen row does nothing.
        if (_isBoostTutorial) return;
        setItemCancelled(row.itemId());
        return;
    }
    auto boost = _party ? _party->getPregamePowerup(row.itemId()) : nullptr;
    if (!boost) {
        Logger::warn("ChoosePowerupsScreen", "unknown boost " + row.itemId());
        return;
    }
    // Compared with the provisional balance, so earlier picks count: with 5 power-ups and a pick
    // costing 3, another boost costing 3 opens the purchase pop-up because only 2 are left.
    if (_balance < boost->cost()) {
        if (ScreenManager* screens = ScreenManager::installedManager()) screens->showBuyPowerUpsPopUp();
        return;
    }
    // The pick is recorded and the balance updated before the row is marked, since marking the
    // last row ends the tutorial. An id already present is not added twice.
    _chosen.emplace(boost->id(), boost);
    recomputeBalance();
    UIUtils::playSound(SoundBundler::QX2_BoostUse);
    setItemBought(boost->id());
}

// Changes only the row's look and may end the tutorial. The pick itself is recorded by
// onRowClicked, unlike setItemCancelled, which also erases it.
void ChoosePowerupsScreen::setItemBought(const std::string& itemId) {
    ShopItemView* view = row(itemId);
    if (!view) return;
    view->setAsSelected(_isBoostTutorial);
    if (_isBoostTutorial && std::all_of(_rows.begin(), _rows.end(), [](const auto& r) { return r->isSelected(); }))
        endTutorial();
}

void ChoosePowerupsScreen::setItemCancelled(const std::string& itemId) {
    if (_isBoostTutorial) return;
    ShopItemView* view = row(itemId);
    if (!view) return;
    _chosen.erase(itemId);
    recomputeBalance();
    view->setAsSelectable();
}

void ChoosePowerupsScreen::onDescriptions() {
    UIUtils::playSound(SoundBundler::SoundButtonClick);
    if (ScreenManager* screens = ScreenManager::installedManager()) screens->showBoostDescription(_party ? _party->pregamePowerupIds() : std::vector<std::string>{});
}

void ChoosePowerupsScreen::onPlay() {
    // During the tutorial Play does nothing until every row is chosen.
    if (_isBoostTutorial && !std::all_of(_rows.begin(), _rows.end(), [](const auto& r) { return r->isSelected(); })) return;
    UIUtils::playSound(SoundBundler::SoundButtonClick);
    PartyManager* manager = PartyManager::installed();
    if (!manager) {
        PartyManager::showPartyList();
        return;
    }
    // Copied so that the result handler needs no pointer to the screen, which may be gone when the
    // result arrives.
    const bool tutorial = _isBoostTutorial;
    manager->tryToPlayEvent(_party, chosenIds(), tutorial)->onResult([tutorial](const Either& outcome) {
        if (outcome.isLeft()) {
            PartyManager::showPartyList();
            return;
        }
        if (!tutorial) return;
        // Reached only after a successful start, so a failed attempt leaves the tutorial unseen. A
        // flag already set keeps its first time.
        if (auto player = user(); player && !player->hasFlag(TUTORIAL_SEEN_FLAG))
            player->setFlag(TUTORIAL_SEEN_FLAG, Value(TimeUtil::serverTime()));
    });
}

// --- The tutorial ---

void ChoosePowerupsScreen::startTutorial() {
    _tutorial = ClipLibrary::instance().create(TUTORIAL_LINKAGE_NAME);
    if (!_tutorial) {
        Logger::warn("ChoosePowerupsScreen", "no tutorial art");
        _tutorial = std::make_shared<MovieClip>();
    }
    _step = TutorialStep::Intro;
    const double r = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
    _tutorial->setScaleX(r);
    _tutorial->setScaleY(r);
    _tutorial->setY(top);
    if (auto arrow = _tutorial->getChildByName("finalArrow")) arrow->setVisible(false);
    if (auto overlay = _tutorial->getChildByName("topOverlay")) {
        overlay->setHeight(overlay->height() + top);
        overlay->setY(-top);
    }
    if (auto overlay = _tutorial->getChildByName("bottomOverlay")) {
        overlay->setHeight(overlay->height() + (top + bottom) * r);
        // A stage taller than the canvas (tablets) stays covered to its bottom.
        const double reach = (UIUtils::stageHeight() - top) / r - overlay->y();
        // Only ever enlarges the overlay. With stage height 2100, top inset 100, ratio 2 and the
        // overlay at y 400, the reach is 1000 - 400 = 600.
        if (overlay->height() < reach) overlay->setHeight(reach);
    }
    for (int i = 1; i <= 3; ++i)
        setText(_tutorial->getDescendantAs<TextField>("textAnimation" + std::to_string(i) + ".textfield"),
                "BOOST_TUTORIAL_TEXT_" + std::to_string(i));
    setText(_tutorial->getDescendantAs<TextField>("greatButton.textfield"), "LEAGUE_POPUP_COLLECT");
    if (auto great = _tutorial->getChildByName("greatButton")) ButtonHelper::setupButton(great);
    const auto player = user();
    // The counter starts with what the player owns. Each flash then raises it through
    // recomputeBalance.
    setNumPowerups(player ? player->powerups() : 0);
    if (DeviceUtil::isTablet()) {
        const double stage = UIUtils::stageWidth();
        _tutorial->setX((stage - 640 * r) / 2);
        // Over the whole stage: from its left edge, as wide as it.
        for (const char* name : {"topOverlay", "bottomOverlay"})
            if (auto overlay = _tutorial->getChildByName(name)) {
                overlay->setWidth(stage / r);
                overlay->setX(-_tutorial->x() / r);
            }
    }
    // Connected before the clip is added and played, so the event cannot be missed. Flashes are
    // listened for only once the intro is over.
    _tutorialSignals.push_back(ScopedConnection(_tutorial->addEventListener("INTRO_DONE", [this](Event&) {
        if (_step != TutorialStep::Intro) return;
        _step = TutorialStep::WaitingForTap;
        _tutorialSignals.push_back(ScopedConnection(
            _tutorial->addEventListener("POWERUP_FLASH", [this](Event&) { onPowerupFlash(); })));
        armTutorialButton();
    })));
    addChild(_tutorial);
    _tutorial->gotoAndPlay(1);
}

void ChoosePowerupsScreen::armTutorialButton() {
    auto great = _tutorial ? _tutorial->getChildByName("greatButton") : nullptr;
    if (!great) return;
    _greatTap = great->addEventListener(MouseEvent::CLICK, [this](Event&) {
        // The step check and the disconnect let only one tap count. The STEP_2_DONE listener is
        // connected before the clip plays on, so it is in place when the event fires.
        if (_step != TutorialStep::WaitingForTap) return;
        _greatTap.disconnect();
        _step = TutorialStep::Counting;
        _tutorialSignals.push_back(
            ScopedConnection(_tutorial->addEventListener("STEP_2_DONE", [this](Event&) { onStepTwoDone(); })));
        _tutorial->gotoAndPlay(_tutorial->currentFrame() + 1);
    });
}

void ChoosePowerupsScreen::onPowerupFlash() {
    // Each flash gives one power-up and stops at 5, so surplus flashes in the animation add
    // nothing.
    if (_tutorialPowerups >= TUTORIAL_COST) return;
    ++_tutorialPowerups;
    recomputeBalance();
}

void ChoosePowerupsScreen::onStepTwoDone() {
    if (_step != TutorialStep::Counting) return;
    // Makes up for flashes that were not counted: after 3 of them the gift is still raised to 5,
    // so both boosts can be paid for from here on.
    if (_tutorialPowerups < TUTORIAL_COST) {
        _tutorialPowerups = TUTORIAL_COST;
        recomputeBalance();
    }
    _tutorialSignals.clear();
    _step = TutorialStep::WaitingForWindow;
    // Both timers start together. The first opens the window once, the second keeps repeating
    // until the tutorial ends or the screen is destroyed.
    _windowTimer = Loop::current().setTimeout(WINDOW_DELAY_MS, [this] { openWindow(); });
    _pulseTimer = Loop::current().setInterval(PULSE_INTERVAL_MS, [this] { pulse(); });
}

void ChoosePowerupsScreen::openWindow() {
    // The timer may fire after the tutorial has gone or moved on, so any other step is ignored.
    if (!_tutorial || _step != TutorialStep::WaitingForWindow) return;
    _step = TutorialStep::WindowOpen;
    const double r = UIUtils::widthScaleRatio;
    _tutorial->play();
    if (!_tutorialTimeline.valid()) _tutorialTimeline = Timeline::create({.owner = _life.guard()});
    // Window edges in the tutorial's units (the content and the tutorial share the scale).
    const double offset = (_clip->y() - _tutorial->y()) / r;
    auto boost0 = _clip->getChildByName("boost0");
    auto descriptions = _clip->getChildByName("descriptions");
    auto playButton = _clip->getChildByName("playButton");
    const double windowTop = boost0 ? boost0->y() + offset - 20 : 0;
    double windowBottom = descriptions ? descriptions->y() + descriptions->height() + offset : 0;
    // The window ends below the descriptions but at least 10 above Play: with the descriptions
    // ending at 820 and Play at 800, the edge is 790.
    if (playButton) windowBottom = std::min(windowBottom, playButton->y() + offset - 10);
    std::vector<TimelineItem> slide;
    // The target puts the overlay's lower edge on the window's top: for a top of 200 and a height
    // of 500, y is -300. The bottom overlay needs no such step, as its y is already its upper
    // edge.
    if (auto overlay = _tutorial->getChildByName("topOverlay"))
        slide.emplace_back(Tween::to(overlay, WINDOW_SLIDE, {{"y", windowTop - overlay->height()}}, {}));
    if (auto overlay = _tutorial->getChildByName("bottomOverlay"))
        slide.emplace_back(Tween::to(overlay, WINDOW_SLIDE, {{"y", windowBottom}}, {}));
    if (!slide.empty()) _tutorialTimeline.appendGroup(slide);
    if (auto text = _tutorial->getChildByName("textAnimation3")) {
        auto counter = _tutorial->getChildByName("powerupCounter");
        const double counterBottom = counter ? counter->y() + counter->height() : 0;
        // Centres the text between counter and window: with the counter ending at 100, the window
        // at 300 and a text 60 high, y is 200 - 30 = 170.
        text->setY((counterBottom + windowTop) / 2 - text->height() / 2);
        text->setAlpha(0);
        text->setVisible(true);
        std::vector<TimelineItem> fade{Tween::to(text, 0.5, {{"alpha", 1}}, {})};
        _tutorialTimeline.appendGroup(fade);
    }
    // The arrow appears only at a ratio of 1 or less. Its call is appended last, so it shows after
    // the slide and the fade.
    if (r <= 1)
        if (auto arrow = std::dynamic_pointer_cast<MovieClip>(_tutorial->getChildByName("finalArrow")))
            _tutorialTimeline.appendCall([arrow] {
                arrow->setAlpha(1);
                arrow->setVisible(true);
                arrow->gotoAndPlay(1);
            });
    _tutorialTimeline.play();
}

void ChoosePowerupsScreen::pulse() {
    if (_rows.empty()) return;
    // The first row pulses at once and the second a second later; when the first is already
    // chosen, the second pulses alone and at once.
    if (!_rows[0]->isSelected()) {
        _rows[0]->pulseButton();
        if (_rows.size() > 1 && !_rows[1]->isSelected())
            _secondPulse = Loop::current().setTimeout(SECOND_PULSE_DELAY_MS, [this] {
                // The rows may have been rebuilt during the delay, so the count is checked again.
                // pulseButton itself skips a row chosen in the meantime.
                if (_rows.size() > 1) _rows[1]->pulseButton();
            });
    } else if (_rows.size() > 1) {
        _rows[1]->pulseButton();
    }
}

void ChoosePowerupsScreen::endTutorial() {
    // The step changes before the fade, so a second call does not start another one.
    if (_step == TutorialStep::Ended) return;
    _step = TutorialStep::Ended;
    // Stopped ahead of the fade, so no pulse or window opening can begin while the clip
    // disappears.
    _pulseTimer.cancel();
    _windowTimer.cancel();
    _secondPulse.cancel();
    if (!_tutorial) return;
    Tween::to(_tutorial, TUTORIAL_FADE, {{"alpha", 0}}, {.owner = _life.guard(), .onComplete = [this] { removeTutorial(); }});
}

void ChoosePowerupsScreen::removeTutorial() {
    _tutorialSignals.clear();
    _greatTap.disconnect();
    _tutorialTimeline.kill();
    // An empty timeline makes the valid check in openWindow fail, so a later tutorial gets a fresh
    // one.
    _tutorialTimeline = Timeline();
    if (_tutorial) {
        // Stops a running fade, whose completion would call this method again. Both ends lead
        // here, the finished fade and destroy, and a second call finds no clip to remove.
        Tween::killTweensOf(_tutorial);
        _tutorial->stop();
        UIUtils::removeFromParent(_tutorial);
    }
    _tutorial.reset();
    _counterLayout.reset();
}

void ChoosePowerupsScreen::prepareForTransitionIn() {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
}

// From here on a rotation no longer rebuilds the screen.
void ChoosePowerupsScreen::prepareForTransitionOut() { _orientation.disconnect(); }

// Rebuilds the content on the new stage; the choice, the tutorial power-ups and the tutorial's
// step carry over, so the rows shown and the recorded choice agree.
void ChoosePowerupsScreen::onOrientationChanged() {
    // Disconnects the handlers on the old buttons before those are dropped; setup at the end
    // connects them to the new ones.
    teardown();
    const TutorialStep step = _step;
    const bool hadTutorial = _tutorial != nullptr;
    _tutorialSignals.clear();
    _greatTap.disconnect();
    _tutorialTimeline.kill();
    _tutorialTimeline = Timeline();
    if (_tutorial) UIUtils::removeFromParent(_tutorial);
    _tutorial.reset();
    _counterLayout.reset();
    _rowClicks.clear();
    _rows.clear();
    UIUtils::removeFromParent(_clip);
    // Both values describe the old Play button. Left as they were, the new button would not be
    // widened.
    _playSpan = 0;
    _playWidened = false;
    // Same order as in init: the clip first, then the layout, then the rows, which read their
    // picks from _chosen.
    createClip();
    layout();
    buildRows();
    if (hadTutorial && step != TutorialStep::Ended) {
        _step = TutorialStep::Off;
        startTutorial();
        // Back to where the tutorial stood.
        if (step == TutorialStep::Intro) {
            // plays on from its start
        } else if (step == TutorialStep::WaitingForTap) {
            _tutorial->gotoAndStop(21);
            // Sent by hand to run the handler startTutorial has just connected. It requires the
            // step to be Intro, as it is at this point, and arms the button on the new clip.
            _tutorial->dispatchEvent("INTRO_DONE");
        } else {
            // The new clip's intro listener is dropped, since these steps lie beyond the intro,
            // and the gift counts as complete.
            _tutorialSignals.clear();
            _tutorialPowerups = TUTORIAL_COST;
            // An open window is set back by one step because openWindow acts only while waiting.
            // In the waiting step itself nothing more is needed: the timers were not cancelled and
            // still open the window on the new clip.
            _step = step == TutorialStep::WindowOpen ? TutorialStep::WaitingForWindow : step;
            _tutorial->gotoAndStop(108);
            if (step == TutorialStep::Counting) {
                _step = TutorialStep::Counting;
                // An interrupted count is treated as finished, which also starts the two timers
                // that were not yet running.
                onStepTwoDone();
            } else if (step == TutorialStep::WindowOpen) {
                openWindow();
                // The window was already open before the rotation, so the slide and fade are
                // skipped.
                _tutorialTimeline.jumpToEnd();
            }
        }
    }
    drawBG();
    // Also recomputes the balance, which brings the new header and tutorial counter up to date.
    setup();
}

void ChoosePowerupsScreen::destroy() {
    removeTutorial();
    if (auto playButton = _clip ? _clip->getChildByName("playButton") : nullptr) ButtonHelper::removeExistingHandlers(playButton.get());
    _play.disconnect();
    _descriptions.disconnect();
    _rowClicks.clear();
    if (_clip) UIUtils::removeFromParent(_clip);
    // The timer callbacks capture this, so none may fire once the screen is taken down. The base
    // class goes last, after the screen's own parts are released.
    _pulseTimer.cancel();
    _windowTimer.cancel();
    _secondPulse.cancel();
    MobilePartyHeaderScreen::destroy();
}

}  // namespace qx
