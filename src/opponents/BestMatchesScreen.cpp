/*
 * Shows the best matches as horizontally paged panels beneath a header and the countdown clock.
 * Being added to the stage builds the header, registers the clock clip and draws. Later lists,
 * orientation changes and VIP changes go through draw, which discards the panels and dots and
 * builds them again. _header must exist before draw, since the layout is measured from it. _page
 * survives redraws, and _pendingShuffleIndex ties a shuffle to the next list that arrives, so its
 * panel can show a search, a new match or no match.
 */
#include "opponents/BestMatchesScreen.h"

#include <algorithm>

#include "app/loading/CachedAssetType.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "opponents/BestMatchesClockUIManager.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "pvp/PvPController.h"
#include "pvp/QuizController.h"
#include "quiz/screen/PowerUpHelper.h"
#include "server/IGameHost.h"
#include "server/IMasteryManager.h"
#include "ui/IProfileController.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PowerUpUIManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MasteryStarsHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

// The first argument is the list and the optional second one the page to open. Without them the
// screen starts empty, on page 0.
QX_REGISTER_CLASS_WITH_ARGUMENTS(BestMatchesScreen, "opponents", [](const std::vector<qx::Value>& arguments) {
    const qx::Value list = arguments.empty() ? qx::Value() : arguments[0];
    const int index = arguments.size() > 1 ? static_cast<int>(arguments[1].toInt()) : 0;
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BestMatchesScreen>(list, index));
});

namespace qx {

namespace {

// Tolerates a missing field, so callers can pass a lookup result straight in. Without a
// translation manager the field keeps its text.
void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}, bool upper = false) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, values, true, true, upper);
}

// Without an installed host the user counts as not VIP.
bool isVip() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

template <class T>
std::shared_ptr<T> child(const DisplayObjectContainer& parent, const std::string& path) {
    return parent.getDescendantAs<T>(path);
}

void showPart(const DisplayObjectContainer& parent, const std::string& path, bool visible) {
    if (auto object = parent.getDescendant(path)) object->setVisible(visible);
}

// A missing entry and an entry without a list both give an empty vector, so callers need a single
// emptiness test.
std::vector<GenrePtr> playlistsOf(const OpponentDetailsPtr& entry) {
    const auto& list = entry ? entry->getBestPlaylists() : nullptr;
    return list ? *list : std::vector<GenrePtr>{};
}

// Items that are not OpponentDetails are left out. Indices used on this screen count the entries
// that remain.
std::vector<OpponentDetailsPtr> bestMatchesScreenDetailsOf(const Value& list) {
    std::vector<OpponentDetailsPtr> out;
    if (const Value::List* items = list.asList())
        for (const Value& item : *items)
            if (auto details = item.as<OpponentDetails>()) out.push_back(details);
    return out;
}

// Null when no manager is installed or when the installed one is of another type.
ScreenManager* screens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

}  // namespace

// Only a negative index is corrected here. The upper limit depends on how many panels get built,
// so setupPager applies it.
BestMatchesScreen::BestMatchesScreen(Value list, int selectedIndex) : _list(bestMatchesScreenDetailsOf(list)), _page(std::max(0, selectedIndex)) {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAdded(); }, _lifetime);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemoved(); }, _lifetime);
}

// Repeats the releases of onRemoved for a screen that dies without leaving the stage. The
// registered callbacks capture this, so they must not outlive it.
BestMatchesScreen::~BestMatchesScreen() {
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_pager) _pager->removeScrollControll();
    if (_clock) BestMatchesClockUIManager::unRegisterBestMatchesClockUI(_clock);
    if (_vipCallback)
        if (IVipTimeUIManager* vip = IVipTimeUIManager::installed()) vip->unregisterVipStatusChangeCallback(_vipCallback);
}

// Can be followed by the removal event. The pager and back callback are reset on the first run, so
// a second run skips them.
void BestMatchesScreen::destroy() { onRemoved(); }

// Centres a row of n dots. With a 640 wide stage, 3 dots and a scaled spacing of 40, the row spans
// 80 and the dots fall at 280, 320 and 360. n must be at least 1, because n - 1 is unsigned; draw
// calls this only from its loop over existing panels.
double BestMatchesScreen::dotX(double stageWidth, std::size_t n, std::size_t i, double scale) {
    return (stageWidth - static_cast<double>(n - 1) * DOT_SPACING * scale) / 2 + static_cast<double>(i) * DOT_SPACING * scale;
}

void BestMatchesScreen::prepareForTransitionIn() {
    _orientationListener = OrientationChangeListener::orientationChanged().add(
        [this] {
            // The header comes first because the redraw places the clock and panels from its
            // height.
            buildHeader();
            redrawHeld();
        },
        _lifetime);
}

// Stops orientation changes from rebuilding a screen that is on its way out. The next transition
// in connects the listener again.
void BestMatchesScreen::prepareForTransitionOut() { _orientationListener.disconnect(); }

void BestMatchesScreen::onAdded() {
    // 1.
    if (MobileDeviceUtil::isIOSWithSafeArea() && !_safeAreaBand) {
        // Made once and added before the header, which therefore lies on top of it.
        _safeAreaBand = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                           GenericScreen::SAFE_AREA_COLOR);
        addChild(_safeAreaBand);
    }
    // 2.
    buildHeader();
    // 3.
    if (!_clockCreated) {
        // The clock is also made once and kept when the screen leaves the stage and returns. An
        // empty clip stands in when the library has none, so the layout below still has something
        // to place.
        _clock = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(CLOCK_LINKAGE));
        if (!_clock) _clock = std::make_shared<MovieClip>();
        _clock->setScaleX(UIUtils::scaleRatio);
        _clock->setScaleY(UIUtils::scaleRatio);
        // Hidden until draw finds at least one match.
        _clock->setVisible(false);
        addChild(_clock);
        _clockCreated = true;
    }
    // Repeated on each arrival, since onRemoved takes the clip out of the registry.
    BestMatchesClockUIManager::registerBestMatchesClockUI(_clock);
    // 4.
    redrawHeld();
    // 5.
    if (IVipTimeUIManager* vip = IVipTimeUIManager::installed()) {
        if (!_vipCallback) {
            // The callback tests a weak pointer before it touches this, so a status change that
            // comes after the screen is gone does nothing. The same callback object is kept for
            // later arrivals, which lets onRemoved and the destructor unregister exactly what was
            // registered.
            std::weak_ptr<Object> weak = shared_from_this();
            _vipCallback = std::make_shared<const std::function<void()>>([weak, this] {
                if (weak.lock()) redrawHeld();
            });
        }
        vip->registerVipStatusChangeCallback(_vipCallback);
    }
}

// Undoes what onAdded set up, while the clock clip and the VIP callback object stay for a later
// return. Dropping the pager makes the next setupPager create a new one and connect its page
// listener, which is disconnected here.
void BestMatchesScreen::onRemoved() {
    _pageListener.disconnect();
    if (_pager) _pager->removeScrollControll();
    _pager.reset();
    if (_clock) BestMatchesClockUIManager::unRegisterBestMatchesClockUI(_clock);
    if (_vipCallback)
        if (IVipTimeUIManager* vip = IVipTimeUIManager::installed()) vip->unregisterVipStatusChangeCallback(_vipCallback);
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

// Runs again on each orientation change, so it first ends the old header's listeners and removes
// its clip.
void BestMatchesScreen::buildHeader() {
    _headerLife.end();
    if (_header) UIUtils::removeFromParent(_header);
    _header = MoreHeader::createForScreen([this] { back(); }, _headerLife);
    setText(_header->headerText(), "BEST_MATCHES", {}, true);
    addChild(_header);
    // The previous callback is withdrawn before another is registered. Otherwise each rebuild
    // would add one more handler for the same back press.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
}

// Takes a new list and works out whether a pending shuffle brought anyone new. If the pending slot
// is 1 and the new list holds the very same object at 1, no match was found. The comparison is by
// pointer, not by content, and a slot beyond either list counts as found.
void BestMatchesScreen::updateBestMatchesList(const Value& bestMatchesDetails) {
    std::vector<OpponentDetailsPtr> fresh = bestMatchesScreenDetailsOf(bestMatchesDetails);
    bool newMatchFound = true;
    if (_pendingShuffleIndex >= 0) {
        const auto i = static_cast<std::size_t>(_pendingShuffleIndex);
        newMatchFound = !(i < fresh.size() && i < _list.size() && fresh[i] == _list[i]);
    }
    // Must follow the comparison, which still needs the old list.
    _list = std::move(fresh);
    draw(newMatchFound, false);
}

// Draws the current list again without treating it as a reply, so a panel that is searching goes
// on searching.
void BestMatchesScreen::redrawHeld() { draw(true, true); }

// Rebuilds everything below the header from _list. newMatchFound matters only for the panel with
// the pending shuffle; keepPending says that this draw is no answer to it.
void BestMatchesScreen::draw(bool newMatchFound, bool keepPending) {
    // Ends the click handlers of the old panels before those panels are removed.
    _drawLife.end();
    const double scale = UIUtils::scaleRatio;
    const double stageWidth = UIUtils::stageWidth();
    // 1.
    for (const auto& dot : _dots) UIUtils::removeFromParent(dot);
    _dots.clear();
    if (_noBestMatch) UIUtils::removeFromParent(_noBestMatch);
    _noBestMatch.reset();
    if (_panelLayer) UIUtils::removeFromParent(_panelLayer);
    _panelLayer.reset();
    _panels.clear();
    // Hidden first, so that the empty case below can return without showing a countdown.
    if (_clock) _clock->setVisible(false);
    // 2.
    if (_list.empty()) {
        // With no panels left there is no slot for a reply, so the pending index is cleared even
        // on a redraw that would otherwise keep it.
        _pendingShuffleIndex = -1;
        // The layer it scrolled has just been removed. The pager itself is kept for the next list
        // that has entries.
        if (_pager) _pager->removeScrollControll();
        _noBestMatch = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(NO_MATCH_LINKAGE));
        if (!_noBestMatch) return;
        _noBestMatch->setScaleX(scale);
        _noBestMatch->setScaleY(scale);
        drawNoBestMatch(*this, _noBestMatch, stageWidth / 2, _header->y() + _header->height() + NO_MATCH_Y * scale);
        return;
    }
    // 3.
    if (_clock) _clock->setVisible(true);
    _panelLayer = std::make_shared<Sprite>();
    _panelLayer->setScaleX(scale);
    _panelLayer->setScaleY(scale);
    addChild(_panelLayer);
    for (std::size_t i = 0; i < _list.size(); ++i) {
        auto panel = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(PANEL_LINKAGE));
        if (!panel) continue;
        // Centres the panel in its page and converts to the layer's scaled units. For a stage of
        // 640, a scale of 2 and a panel width of 300, page 1 starts at 640 and has a margin of
        // (640 - 600) / 2 = 20, so x is 660 / 2 = 330.
        panel->setX((static_cast<double>(i) * stageWidth + (stageWidth - PANEL_WIDTH * scale) / 2) / scale);
        _panelLayer->addChild(panel);
        // 4.
        if (DeviceUtil::isTablet()) useInlineButtons(panel);
        // 5., 6.
        fillPanel(panel, _list[i], i, newMatchFound, keepPending);
        // Panels that could not be created never get here, so the dots and the pager count what is
        // really on the layer.
        _panels.push_back(panel);
    }
    // 7.
    for (std::size_t i = 0; i < _panels.size(); ++i) {
        auto dot = ClipLibrary::instance().create(DOT_LINKAGE);
        dot->setScaleX(scale);
        dot->setScaleY(scale);
        dot->setAlpha(0.5);
        dot->setX(dotX(stageWidth, _panels.size(), i, scale));
        addChild(dot);
        _dots.push_back(dot);
    }
    if (!_dots.empty()) _dots.front()->setAlpha(1);
    // 8.
    if (!keepPending) _pendingShuffleIndex = -1;
    // 9., 10.
    placeLayers();
    // Runs last because it reads the finished layer's height and the panel count. Its showPage
    // call also moves the highlight from the first dot to the page that was open before.
    setupPager();
}

// Serves both the clip for an empty list, which has no parent yet and is added here, and the part
// inside a panel, which already has one and stays where it is.
void BestMatchesScreen::drawNoBestMatch(DisplayObjectContainer& parent, const MovieClipPtr& clip, double x, double y) {
    clip->setX(x);
    clip->setY(y);
    if (auto globe = child<MovieClip>(*clip, "globe")) globe->gotoAndStop("noMatch");
    auto title = child<TextField>(*clip, "title");
    auto description = child<TextField>(*clip, "description");
    setText(title, "NO_BEST_MATCH_TITLE");
    setText(description, "NO_BEST_MATCH_DESCRIPTION");
    // Measured from the title's text height, so a translated title that takes more lines pushes
    // the description down.
    if (title && description) description->setY(title->y() + title->textHeight() + NO_MATCH_DESCRIPTION_GAP);
    if (!clip->parent()) parent.addChild(clip);
}

// Picks one state for the panel, and the order of the tests decides between them: still searching,
// already challenged, no playlists, shuffle without a new match, and finally the normal panel.
// Because the playlist test comes before the no-match test, an entry without playlists gets the
// new-player panel even after a fruitless shuffle.
void BestMatchesScreen::fillPanel(const MovieClipPtr& panel, const OpponentDetailsPtr& entry, std::size_t index,
                                  bool newMatchFound, bool keepPending) {
    const std::vector<GenrePtr> playlists = playlistsOf(entry);
    // The idle value -1 equals no index, so without a shuffle this is false for each panel.
    const bool pendingHere = _pendingShuffleIndex == static_cast<int>(index);
    if (keepPending && pendingHere) {
        // A redraw that brought no reply: still searching.
        panel->gotoAndStop("findMatch");
        if (auto loading = child<MovieClip>(*panel, "loadingContent")) {
            setText(child<TextField>(*loading, "text"), "FINDING_NEW_MATCH");
            // The shift is relative, which works because each draw starts from a newly created
            // panel.
            loading->setY(loading->y() - LOADING_LIFT);
            if (auto globe = child<MovieClip>(*loading, "globe")) globe->gotoAndPlay(1);
        }
        // Returns before any button is wired, so the searching panel offers neither a challenge
        // nor another shuffle.
        return;
    }
    if (entry->getChallenged()) {
        panel->gotoAndStop("challenged");
        fillInfo(panel, entry);
        if (auto info = child<DisplayObjectContainer>(*panel, "infoAnimation.info"))
            for (std::size_t r = 0; r < PLAYLIST_ROWS; ++r) showPart(*info, "playlist" + std::to_string(r), false);
        if (auto globe = child<MovieClip>(*panel, "globe")) globe->stop();
        // A challenged opponent can only be shuffled away: the challenge button is not set up in
        // this state.
        setupShuffleButton(panel, entry, true);
        return;
    }
    if (playlists.empty()) {
        panel->gotoAndStop("default");
        fillInfo(panel, entry);
        if (auto info = child<DisplayObjectContainer>(*panel, "infoAnimation.info")) {
            // Comes after fillInfo, which has just filled the heading. There are no playlists for
            // it to introduce.
            showPart(*info, "mostMasteredText", false);
            for (std::size_t r = 0; r < PLAYLIST_ROWS; ++r) showPart(*info, "playlist" + std::to_string(r), false);
        }
        setText(child<TextField>(*panel, "newPlayerText"), "NEW_QUAVIX_PLAYER");
        setText(child<TextField>(*panel, "playWithThemText"), "PLAY_WITH_THEM");
        setupDefaultButtons(panel, entry);
        return;
    }
    if (!newMatchFound && pendingHere) {
        panel->gotoAndStop("noMatch");
        if (auto part = child<MovieClip>(*panel, "noBestMatch")) drawNoBestMatch(*panel, part, part->x(), part->y());
        return;
    }
    panel->gotoAndStop("default");
    fillInfo(panel, entry);
    // These parts belong to the state without playlists. They share the "default" frame with this
    // one and have to be hidden explicitly.
    showPart(*panel, "newPlayerText", false);
    showPart(*panel, "playWithThemText", false);
    if (auto bird = child<MovieClip>(*panel, "bird")) {
        bird->stop();
        bird->setVisible(false);
    }
    if (auto info = child<DisplayObjectContainer>(*panel, "infoAnimation.info")) fillPlaylistRows(*info, playlists);
    setupDefaultButtons(panel, entry);
}

// Fills as many rows as there are playlists and hides the rest. With two playlists, rows 0 and 1
// are shown and any further row disappears; a null playlist hides its own row.
void BestMatchesScreen::fillPlaylistRows(DisplayObjectContainer& holder, const std::vector<GenrePtr>& playlists) {
    for (std::size_t r = 0; r < PLAYLIST_ROWS; ++r) {
        auto row = child<DisplayObjectContainer>(holder, "playlist" + std::to_string(r));
        if (!row) continue;
        if (r >= playlists.size() || !playlists[r]) {
            row->setVisible(false);
            continue;
        }
        row->setVisible(true);
        if (auto name = child<TextField>(*row, "nameText")) name->setText(playlists[r]->getName());
        auto stars = child<MovieClip>(*row, "stars");
        IMasteryManager* mastery = IMasteryManager::installed();
        // The name is already set, so a row without stars or without a mastery manager still shows
        // its playlist.
        if (!stars || !mastery) continue;
        const MasteryItem item = mastery->getMasteryFromXp(playlists[r]->getXp());
        MasteryStarsHelper::setup(stars, item, MasteryStarsHelper::RIGHT);
        // Shifts from the current position, so calling this twice on one row would move the stars
        // twice. Callers pass newly built panels.
        if (item.getLevel() >= MasteryStarsHelper::MAX_LEVEL) stars->setX(stars->x() - MASTERED_SHIFT);
    }
}

// Fills the part that the challenged, new-player and normal states have in common. Callers hide
// what their state does not need afterwards.
void BestMatchesScreen::fillInfo(const MovieClipPtr& panel, const OpponentDetailsPtr& entry) {
    if (auto animation = child<MovieClip>(*panel, "infoAnimation")) animation->gotoAndStop(1);
    auto info = child<DisplayObjectContainer>(*panel, "infoAnimation.info");
    if (!info) return;
    showPart(*info, "ribbonBadge", false);
    const int compatibility = entry->getMusicCompatibilityNumber();
    auto badge = child<DisplayObjectContainer>(*info, "compatibilityBadge");
    if (badge) {
        // A score alone is not enough: an entry with compatibility 80 but no playlists has its
        // badge hidden.
        const bool shown = compatibility > 0 && !playlistsOf(entry).empty();
        badge->setVisible(shown);
        auto text = child<TextField>(*badge, "text");
        if (shown && text) {
            setText(text, "MUSIC_COMP_TEXT", Value::object({{"amount", compatibility}}), false);
            // Puts the icon just after the visible text, taking the text as centred in its field.
            // A field at 10 that is 200 wide with 80 of text ends its text at 10 + 100 + 40 = 150;
            // the gap and half the icon's width are added to that.
            if (auto more = badge->getChildByName("moreInfo"))
                more->setX(text->x() + text->width() / 2 + text->textWidth() / 2 + MORE_INFO_GAP + more->width() / 2);
            // The handler holds the entry by shared pointer, so it remains valid if _list is
            // replaced. It ends with the current draw.
            badge->addEventListener(MouseEvent::CLICK, [this, entry] { onCompatibility(entry); }, _drawLife);
        }
    }
    if (auto frame = child<MovieClip>(*info, "pictureFrame")) {
        frame->gotoAndStop(entry->getIsVip() ? "vip" : "normal");
        auto holder = frame->getChildByName("picture");
        UIUtils::loadProfilePictureInContainer(entry->getFacebookId().value_or(""), entry->getOpponentId().value_or(""),
                                               holder ? holder : DisplayObjectPtr(frame), &CachedAssetType::PROFILE_MEDIUM);
        frame->addEventListener(MouseEvent::CLICK, [this, entry] { onProfile(entry); }, _drawLife);
    }
    if (auto name = child<TextField>(*info, "nameText")) name->setText(entry->getName().value_or(""));
    // The entry is given the field itself, not asked for a text as with the name.
    if (auto location = child<TextField>(*info, "locationText")) entry->registerLocationTextField(location);
    setText(child<TextField>(*info, "mostMasteredText"), "MOST_MASTERED_PLAYLISTS", {}, true);
}

void BestMatchesScreen::setupDefaultButtons(const MovieClipPtr& panel, const OpponentDetailsPtr& entry) {
    if (auto challenge = child<MovieClip>(*panel, "challengeButton")) {
        ButtonHelper::setupButton(challenge);
        setText(child<TextField>(*challenge, "text"), "CHALLENGE_BTN");
        challenge->setMouseEnabled(true);
        challenge->setAlpha(1);
        challenge->addEventListener(MouseEvent::CLICK, [this, entry] { onChallenge(entry); }, _drawLife);
    }
    setupShuffleButton(panel, entry, false);
}

// Sets up the shuffle button for both states that have one. The challenged state uses another
// caption and extra explanatory texts on the panel. VIP users see no power-up amount, background
// or icon, since showPart hides them.
void BestMatchesScreen::setupShuffleButton(const MovieClipPtr& panel, const OpponentDetailsPtr& entry, bool challenged) {
    auto shuffle = child<MovieClip>(*panel, "shuffleButton");
    if (!shuffle) return;
    ButtonHelper::setupButton(shuffle);
    setText(child<TextField>(*shuffle, "text"), challenged ? "SHUFFLE_MATCH" : "SEE_NEW_MATCH");
    const bool vip = isVip();
    if (challenged) {
        auto powerUpText = child<TextField>(*panel, "powerUpText");
        if (powerUpText) {
            powerUpText->setVisible(!vip);
            if (!vip) setText(powerUpText, "USE_ONE_POWER_UP");
        }
        setText(child<TextField>(*panel, "seeOtherText"), "SEE_ANOTHER_BEST_MATCH");
    }
    for (const char* part : {"powerUpAmount", "powerUpBackground", "powerUpIcon"}) showPart(*shuffle, part, !vip);
    if (!vip)
        PowerUpHelper::setCount(child<TextField>(*shuffle, "powerUpAmount"), shuffle->getChildByName("powerUpBackground"),
                                PowerUpUIManager::powerupAmount());
    const std::size_t index =
        static_cast<std::size_t>(std::find(_list.begin(), _list.end(), entry) - _list.begin());
    shuffle->addEventListener(MouseEvent::CLICK, [this, entry, index] { onShuffle(entry, index); }, _drawLife);
}

// Updates the amounts on the existing panels after a purchase, without a redraw that would rebuild
// the pages. VIP users have these parts hidden, so there is nothing to write.
void BestMatchesScreen::writePowerUpCounts() {
    if (isVip()) return;
    for (const auto& panel : _panels)
        if (auto shuffle = child<MovieClip>(*panel, "shuffleButton"))
            PowerUpHelper::setCount(child<TextField>(*shuffle, "powerUpAmount"), shuffle->getChildByName("powerUpBackground"),
                                    PowerUpUIManager::powerupAmount());
}

// Exchanges the two buttons for their tablet versions. It has to run before fillPanel, which looks
// the buttons up by name and attaches captions and handlers to whatever it finds.
void BestMatchesScreen::useInlineButtons(const MovieClipPtr& panel) {
    const std::pair<const char*, const char*> swaps[] = {{"challengeButton", "InlineButton213"},
                                                        {"shuffleButton", "InlineButtonMainPowerUp213"}};
    for (const auto& [name, linkage] : swaps) {
        auto old = panel->getChildByName(name);
        if (!old) continue;
        auto inline213 = ClipLibrary::instance().create(linkage);
        // Keeping the old name is what lets the later lookups find the replacement.
        inline213->setName(name);
        inline213->setY(old->y());
        inline213->setX(PANEL_WIDTH / 2 + INLINE_BUTTON_SHIFT);
        // The position is read before the removal, so the new button takes the same place in the
        // drawing order.
        const int at = panel->getChildIndex(old);
        panel->removeChild(old);
        panel->addChildAt(inline213, at);
    }
}

// Places the clock, panels and dots. It needs a header and a panel layer, and draw calls it only
// after both exist.
void BestMatchesScreen::placeLayers() {
    const double scale = UIUtils::scaleRatio;
    const double stageWidth = UIUtils::stageWidth();
    const double headerBottom = _header->y() + _header->height();
    if (_clock) _clock->setX(stageWidth / 2);
    if (DeviceUtil::isTablet() && !DeviceUtil::isLandscape()) {
        // On an upright tablet the panels are centred first and the clock hangs above them. A
        // stage of 1000 and a layer of 600 give y = 200; a clock 40 high with a scaled gap of 10
        // then goes to 150.
        _panelLayer->setY((UIUtils::stageHeight() - _panelLayer->height()) / 2);
        if (_clock) _clock->setY(_panelLayer->y() - _clock->height() - CLOCK_GAP * scale);
    } else {
        if (_clock) _clock->setY(headerBottom + CLOCK_GAP * scale);
        // In the other layouts the order is reversed: the clock is placed under the header, and
        // the panels follow from its bottom edge.
        _panelLayer->setY((_clock ? _clock->y() + _clock->height() : headerBottom) + CLOCK_GAP * scale);
    }
    _panelLayer->setX(0);
    const double dotsY = _panelLayer->y() + _panelLayer->height() + DOTS_BELOW;
    for (const auto& dot : _dots) dot->setY(dotsY);
}

void BestMatchesScreen::setupPager() {
    if (!_pager) {
        _pager = std::make_shared<ScrollController>();
        _pager->setVerticalScrollingEnabled(false);
        _pager->setDisplayHorizontalScrollbar(false);
        _pager->setPagingEnabled(true);
        // Connected only when the pager is created, so redraws that reuse it do not stack up
        // listeners.
        _pageListener = _pager->addEventListener(ScrollController::PAGE_CHANGE, [this] {
            showPage(static_cast<int>(_pager->currentPage().x));
        });
    } else {
        // Releases the layer of the previous draw before the new one is attached.
        _pager->removeScrollControll();
    }
    const double scale = UIUtils::scaleRatio;
    const double stageWidth = UIUtils::stageWidth();
    const Rectangle viewport{0, 0, stageWidth, static_cast<double>(UIUtils::stageHeight())};
    // In the layer's own units, hence the division: 3 panels on a 640 wide stage at scale 2 give
    // 960.
    const Rectangle area{0, 0, static_cast<double>(_panels.size()) * stageWidth / scale, _panelLayer->height() / scale};
    _pager->addScrollControll(_panelLayer, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()), viewport, area);
    // A shorter list can leave the remembered page out of range: page 4 with 3 panels becomes 2,
    // and with no panels it becomes 0.
    _page = std::clamp(_page, 0, std::max(0, static_cast<int>(_panels.size()) - 1));
    _pager->setCurrentPageXY(_page, 0, false, false);
    // Called directly so that the dots are right whether or not setting the page raises a
    // PAGE_CHANGE event.
    showPage(_page);
}

void BestMatchesScreen::showPage(int page) {
    // Remembered for the next redraw, and read by onShuffle to know which panel is in view.
    _page = page;
    for (std::size_t i = 0; i < _dots.size(); ++i) _dots[i]->setAlpha(static_cast<int>(i) == page ? 1 : 0.5);
}

// Asks the controller first and stops if a new challenge is not allowed. The ids of the opponent's
// playlists go along with the player id; null playlists are left out, and an empty list is passed
// if none remain.
void BestMatchesScreen::onChallenge(const OpponentDetailsPtr& entry) {
    PvPController* pvp = PvPController::instance();
    if (pvp && !pvp->checkCanStartNewChallenge()) return;
    UIUtils::playClick();
    Value::List ids;
    for (const GenrePtr& genre : playlistsOf(entry))
        if (genre) ids.emplace_back(genre->getId());
    if (QuizController* quiz = QuizController::instance())
        quiz->playChallengeWithBestMatch(entry->getOpponentId().value_or(""), Value::list(std::move(ids)));
}

void BestMatchesScreen::onShuffle(const OpponentDetailsPtr& entry, std::size_t index) {
    (void)index;
    UIUtils::playClick();
    PvPController* pvp = PvPController::instance();
    if (!pvp) return;
    // There are three outcomes. No future means nothing happens. A future that is already complete
    // and successful means the shuffle is under way, so the panel starts searching. One that is
    // still open is treated as a purchase, and only its result is awaited.
    FuturePtr result = pvp->shuffleBestMatch(entry);
    if (!result) return;
    if (result->isComplete()) {
        if (!result->isSuccess()) return;
        // Set before the panel check, so the next list is compared at this slot even if there is
        // no panel to animate.
        _pendingShuffleIndex = _page;
        if (_page < 0 || static_cast<std::size_t>(_page) >= _panels.size()) return;
        const MovieClipPtr& panel = _panels[static_cast<std::size_t>(_page)];
        // The panel changes in place and stays like this until updateBestMatchesList delivers the
        // reply. Redraws in between restore the same state through fillPanel.
        panel->gotoAndStop("findMatch");
        if (auto loading = child<MovieClip>(*panel, "loadingContent")) {
            setText(child<TextField>(*loading, "text"), "FINDING_NEW_MATCH");
            if (auto globe = child<MovieClip>(*loading, "globe")) globe->gotoAndPlay(1);
            loading->setY(loading->y() - LOADING_LIFT);
        }
        return;
    }
    // The reply may come after the screen is gone. The guard expires with _lifetime and is tested
    // before this is used.
    const Guard alive = _lifetime.guard();
    result->onSuccess([this, alive](const Value& bought) {
        if (!alive.expired() && bought.toBool()) writePowerUpCounts();
    });
}

void BestMatchesScreen::onProfile(const OpponentDetailsPtr& entry) {
    IProfileController* profiles = IProfileController::installed();
    if (!profiles) return;
    const Value extra(std::static_pointer_cast<Object>(entry));
    // A status already held by the entry is preferred; otherwise the profile is requested by id.
    // The entry goes along as extra data in both cases.
    if (PvPStatusPtr status = entry->getPvpStatus())
        profiles->showProfileFromPvpStatus(status, extra);
    else
        profiles->showProfileFromId(entry->getOpponentId().value_or(""), extra);
}

void BestMatchesScreen::onCompatibility(const OpponentDetailsPtr& entry) {
    if (ScreenManager* manager = screens())
        manager->showPopUpWithFuture("MusicCompatibilityPopUp", {Value(entry->getMusicCompatibilityNumber())});
}

// Shared by the header's button and the device's back button, so both play the click and leave in
// the same way.
void BestMatchesScreen::back() {
    UIUtils::playClick();
    if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
}

}  // namespace qx
