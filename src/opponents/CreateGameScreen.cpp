/*
 * Draws the screen for picking an opponent: a header over a scrolling column with the best-match
 * slots, a divider and a list of buttons. build() throws the drawing away and makes it again on
 * arrival on stage, on orientation changes, and when a list arrives while the searching slot is
 * shown. Its steps run in a fixed order, because each one places itself from what the step before
 * left: header, subtitle, slot row, divider, buttons. Listeners on drawn clips belong to
 * _buildLife and end with the next build, while the screen's own belong to _lifetime. Taps are
 * handed on to the controllers, which open the next screen or start the game.
 */
#include "opponents/CreateGameScreen.h"

#include <algorithm>

#include "app/loading/CachedAssetType.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/NetworkInfo.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "opponents/SuggestedOpponentService.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextFormat.h"
#include "practice/PracticeModeData.h"
#include "pvp/MatchProxy.h"
#include "pvp/PvPController.h"
#include "pvp/QuizController.h"
#include "server/IGameHost.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "ui/IScreenManager.h"
#include "ui/ISettingsController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

// The argument list is ignored: the screen takes its entries from PvPController at each build, not
// from its creator.
QX_REGISTER_CLASS_WITH_ARGUMENTS(CreateGameScreen, "opponents", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::CreateGameScreen>());
});

namespace qx {

namespace {


// May be null, so callers check it before setting a text.
ITranslationManager* texts() { return UIUtils::translationManager(); }

// The slot's height, and the least room kept under its bottom text's lines.
constexpr double SLOT_HEIGHT = 250;
constexpr double SLOT_TEXT_BOTTOM_MARGIN = 4;

// A slot's bottom line that its width cannot hold at its size goes on two even lines, rising
// from the slot's bottom, instead of shrinking far under its neighbours' ("Trouver un match"
// beside "Voir plus").
void slotBottomTextOnTwoLines(TextField& field) {
    // textWidth() leaves out the gutter on either side, so both are added before the comparison
    // with the whole field. A text that fits returns here and stays on one line.
    if (field.textWidth() + 2 * TextEngine::GUTTER <= field.width()) return;
    field.setWordWrap(true);
    field.setMultiline(true);
    UIUtils::wrapEvenly(field);
    const double height = field.textHeight() + 2 * TextEngine::GUTTER;
    if (height <= field.height()) return;
    field.setHeight(height);
    // The field grows upwards: its lower edge may reach 250 - 4 = 246 at most, so a height of 60
    // gives a y of 186 or less. min() leaves a field alone that already ends higher.
    field.setY(std::min(field.y(), SLOT_HEIGHT - SLOT_TEXT_BOTTOM_MARGIN - height));
}

// Without a translation manager the key itself is returned, so a label shows its key rather than
// nothing.
std::string textOf(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = texts();
    return t ? t->getText(key, values) : key;
}

// A missing registry or Facebook service counts as not connected.
bool facebookConnected() {
    auto registry = NativeServiceRegistry::instance();
    return registry && registry->facebook() && registry->facebook()->isLogIn();
}

// The limit check of the controls that start a challenge; true without a controller.
bool canStartNewChallenge() {
    PvPController* pvp = PvPController::instance();
    return !pvp || pvp->checkCanStartNewChallenge();
}

// Empty without a controller or when the value is no list; items that are not OpponentDetails are
// skipped. buildSlots() turns an empty result into the searching slot.
std::vector<OpponentDetailsPtr> bestMatches() {
    std::vector<OpponentDetailsPtr> out;
    PvPController* pvp = PvPController::instance();
    if (!pvp) return out;
    const Value list = pvp->getBestMatchInfo();
    if (const Value::List* items = list.asList())
        for (const Value& item : *items)
            if (auto details = item.as<OpponentDetails>()) out.push_back(details);
    return out;
}

}  // namespace

// Only listens and draws nothing: the first build waits for the stage, and setupScroller() calls
// shared_from_this(), which needs an owning shared_ptr that does not exist yet inside a
// constructor.
CreateGameScreen::CreateGameScreen() {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAdded(); }, _lifetime);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemoved(); }, _lifetime);
    NetworkInfo::onReturn([this] { onNetworkReturn(); }, _lifetime);
    MatchProxy::instance().listen(
        MatchProxy::onUpdateBestMatchesDetails,
        [this] {
            // An update replaces the searching slot only; slots that already show matches stay
            // until the next build. Off stage it is ignored, since onAdded() builds from the
            // current list anyway.
            if (stage() && searching() && !bestMatches().empty()) build();
        },
        false, &_lifetime);
}

// True for exactly one slot with a null entry, which buildSlots() makes only for an empty list.
// Before the first build there are no slots, so it is false.
bool CreateGameScreen::searching() const { return _slots.size() == 1 && !_slots.front().second; }

// Covers a screen destroyed without having left the stage. After onRemoved() the callback is
// already null and is not unregistered twice.
CreateGameScreen::~CreateGameScreen() {
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
}

std::string CreateGameScreen::practiceSubText(const std::string& translated, int price) {
    return UIUtils::replaceAll(translated, "{coinAmount}", UIUtils::getFormattedNumber(price));
}

// Ties the coin token to the word before it and the price after it with non-breaking spaces (the
// UTF-8 bytes C2 A0), so that a line break cannot part them. With T for the token, "Play for T
// 100" has T at 9 and the last letter before it at 7: the result is "Play for", a non-breaking
// space, T, another one, and "100". A run of spaces on either side shrinks to one.
std::string CreateGameScreen::keepPriceWithCoin(const std::string& text) {
    const std::size_t at = text.find(COIN_TOKEN);
    if (at == std::string::npos) return text;
    const std::size_t from = at + std::string(COIN_TOKEN).size();
    const std::size_t to = text.find_first_not_of(' ', from);
    // With no space after the token, or nothing but spaces, the text goes back unchanged,
    // including the space before the token.
    if (to == from || to == std::string::npos) return text;
    // The word before the coin goes along with it: a wrapped coin never starts its line alone.
    const std::size_t wordEnd = text.find_last_not_of(' ', at == 0 ? 0 : at - 1);
    // The part before the token is kept as it is when the token opens the text, when no space
    // precedes it, or when only spaces do.
    const std::string before = at > 0 && text[at - 1] == ' ' && wordEnd != std::string::npos
                                   ? text.substr(0, wordEnd + 1) + "\xC2\xA0"
                                   : text.substr(0, at);
    return before + COIN_TOKEN + "\xC2\xA0" + text.substr(to);
}

// The orientation listener exists only while the screen is on stage; the check keeps a repeated
// call from adding a second one.
void CreateGameScreen::onAdded() {
    // 1.
    if (!_orientationListener.connected())
        _orientationListener = OrientationChangeListener::orientationChanged().add([this] { build(); }, _lifetime);
    build();
}

// Lets go of what would still act while the screen is off stage. The drawing itself stays until
// onAdded() builds again, and the reset callback tells build() and the destructor that nothing is
// registered.
void CreateGameScreen::onRemoved() {
    _orientationListener.disconnect();
    _buttonHandlers.clear();
    if (_scroll) _scroll->removeScrollControll();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

void CreateGameScreen::onNetworkReturn() {
    // Only the searching slot waits for a list; a fetch that failed offline is asked again, and
    // the list it brings comes as an update.
    PvPController* pvp = PvPController::instance();
    if (pvp && stage() && searching()) pvp->fetchAndProcessBestMatchesDetails();
}

void CreateGameScreen::build() {
    // The old clips' listeners end first: the new clips attach theirs to this same _buildLife, so
    // ending it any later would silence them too.
    _buildLife.end();
    _buttonHandlers.clear();
    removeChildren();
    // 2.
    if (auto s = stage()) s->setColor(BACKGROUND_COLOR);
    // Each build registers a fresh callback, so the previous one has to go first; otherwise one
    // press of the back button would run back() once per build.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    buildHeader();
    // 3.
    buildSlots();
    // 4.
    _divider = ClipLibrary::instance().create(DIVIDER_LINKAGE);
    // The negative scale flips the clip upwards from its origin, so y has to name its lower edge.
    // With dividerY at 310 and a height of 20, y is 330 and the clip covers 310 to 330.
    // buildButtons() subtracts the height again to get back to 310.
    _divider->setScaleY(-1);
    const double dividerY = _slotRow->y() + _slotRow->height() + DIVIDER_GAP;
    _divider->setY(dividerY + _divider->height());
    _content->addChild(_divider);
    buildButtons();
    // 5.
    setupScroller();
    // Added last so that it lies above both the header and the content that scrolls up behind
    // them.
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                    GenericScreen::SAFE_AREA_COLOR));
}

void CreateGameScreen::buildHeader() {
    _header = MoreHeader::create();
    _header->setScaleX(UIUtils::widthScaleRatio);
    _header->setScaleY(UIUtils::widthScaleRatio);
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (ITranslationManager* t = texts()) t->setText(_header->headerText(), "PICK_AN_OPPONENT_LABEL", {}, true, true, true);
    if (auto button = _header->backButton()) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this] { back(); }, _buildLife);
    }
    // The scale sits on the container, so everything placed inside it, the slots and buttons
    // included, is laid out in unscaled units against DEFAULT_WIDTH.
    _content = std::make_shared<Sprite>();
    _content->setScaleX(UIUtils::widthScaleRatio);
    _content->setScaleY(UIUtils::widthScaleRatio);
    _content->setY(_header->y() + _header->height());
    // The content goes in before the header, so that rows scrolled upwards pass underneath it.
    addChild(_content);
    addChild(_header);
    _subtitle = std::make_shared<TextField>();
    TextFormat format;
    format.font = "Museo Sans Rounded 900";
    format.size = 24;
    format.color = 0x7A737B;
    format.align = TextAlign::Center;
    _subtitle->setDefaultTextFormat(format);
    _subtitle->setWidth(UIUtils::DEFAULT_WIDTH);
    _subtitle->setHeight(36);
    _subtitle->setY(14);
    _subtitle->setText(TextCase::toUpper(textOf("BEST_MATCHES_TITLE")));
    _content->addChild(_subtitle);
    // On a tablet the column is narrower than the stage and is centred: a scaled width of 800 on a
    // stage of 1000 gives an x of 100. The content takes its x from the header, which keeps the
    // two in line.
    if (DeviceUtil::isTablet()) {
        const double stageWidth = UIUtils::stageWidth();
        _header->setX((stageWidth - UIUtils::DEFAULT_WIDTH * _header->scaleX()) / 2);
        _header->stretchToStage(stageWidth);
        _content->setX(_header->x());
    }
}

// Draws one slot per entry in one of three states: searching for a null entry, already challenged,
// or an open match with name, picture and online status. It needs _subtitle and _content from
// buildHeader().
void CreateGameScreen::buildSlots() {
    _slots.clear();
    _slotRow = std::make_shared<Sprite>();
    std::vector<OpponentDetailsPtr> entries = bestMatches();
    // The single null entry sends an empty list through the same loop, and it is also the mark
    // that searching() looks for.
    if (entries.empty()) entries.push_back(nullptr);
    double x = 0;
    for (const OpponentDetailsPtr& entry : entries) {
        auto slot = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(SLOT_LINKAGE));
        // A clip that cannot be made is skipped before x moves on, so it leaves no gap in the row.
        if (!slot) continue;
        auto top = slot->getDescendantAs<TextField>("topText");
        auto bottom = slot->getDescendantAs<TextField>("bottomText");
        ITranslationManager* t = texts();
        if (!entry) {
            slot->gotoAndStop("searching");
            if (t && top) t->setText(top, "SEARCHING", {}, true, true, true);
            if (auto globe = std::dynamic_pointer_cast<MovieClip>(slot->getChildByName("globe"))) globe->gotoAndPlay(1);
            if (auto online = slot->getChildByName("onlineStatus")) online->setVisible(false);
        } else if (entry->getChallenged()) {
            slot->gotoAndStop("alreadyChallenged");
            if (t && top) t->setText(top, "SLOT_CHALLENGED");
            if (t && bottom) {
                t->setText(bottom, "FIND_MATCH", {}, false);
                slotBottomTextOnTwoLines(*bottom);
            }
            if (auto online = slot->getChildByName("onlineStatus")) online->setVisible(false);
        } else {
            slot->gotoAndStop("bestMatch");
            if (top) {
                top->setText(entry->getName().value_or(""));
                UIUtils::reduceFontSizeIfWidthTooBig(top);
            }
            if (t && bottom) t->setText(bottom, "SEE_MORE_BTN");
            if (auto online = std::dynamic_pointer_cast<MovieClip>(slot->getChildByName("onlineStatus")))
                online->gotoAndStop(entry->getIsOnline() ? "online" : "offline");
            if (auto frame = slot->getDescendantAs<DisplayObjectContainer>("pictureFrame")) {
                auto holder = frame->getChildByName("picture");
                UIUtils::loadProfilePictureInContainer(entry->getFacebookId().value_or(""), entry->getOpponentId().value_or(""),
                                                       holder ? holder : DisplayObjectPtr(frame), &CachedAssetType::PROFILE_MEDIUM);
            }
        }
        if (auto badge = slot->getChildByName("badge")) badge->setVisible(false);
        ButtonHelper::setupTintHitState(slot);
        // The entry is captured as a shared pointer, so the tap still has its details after the
        // local list is gone. For the searching slot it is null.
        slot->addEventListener(MouseEvent::CLICK, [this, entry] { onSlotTap(entry); }, _buildLife);
        slot->setX(x);
        x += SLOT_SPACING;
        _slotRow->addChild(slot);
        _slots.emplace_back(slot, entry);
    }
    // SLOT_SPACING runs from left edge to left edge, so the last slot adds its own width: three
    // slots with a spacing of 200 and a width of 180 take 2 * 200 + 180 = 580. The first slot's
    // width stands for them all.
    const double rowWidth = _slots.empty() ? 0 : SLOT_SPACING * static_cast<double>(_slots.size() - 1) + _slots.front().first->width();
    _slotRow->setX((UIUtils::DEFAULT_WIDTH - rowWidth) / 2);
    _slotRow->setY(_subtitle->y() + _subtitle->height() + SLOT_GAP);
    _content->addChild(_slotRow);
}

MovieClipPtr CreateGameScreen::makeListButton(const std::string& linkage, const std::string& mainKey,
                                              const std::string& subText) {
    auto button = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(linkage));
    // An empty clip stands in for a missing one, so callers never get null and the rest of the
    // list is still built.
    if (!button) button = std::make_shared<MovieClip>();
    ButtonHelper::setupButton(button);
    if (auto main = button->getDescendantAs<TextField>("mainText")) {
        if (ITranslationManager* t = texts()) t->setText(main, mainKey, {}, false, false);
        // Wrapping is off before the size is reduced, so the text is fitted to the width as a
        // single line.
        main->setWordWrap(false);
        UIUtils::reduceFontSizeIfWidthTooBig(main);
    }
    if (auto sub = button->getDescendantAs<TextField>("subText")) sub->setText(subText);
    return button;
}

// Wraps the sub text to at most two lines where shrinking allows it. The coin's room widens the
// line, so it has to be in place before lines are counted or evened out. placeCoinIcon() must come
// afterwards, because it reads the final character positions.
void CreateGameScreen::fitSubText(const MovieClipPtr& button) {
    auto sub = button->getDescendantAs<TextField>("subText");
    if (!sub) return;
    sub->setWordWrap(true);
    sub->setMultiline(true);
    sub->setAutoSize(TextAutoSize::Left);
    makeRoomForCoin(button);
    // The room is measured at the size the text is drawn at: again after each shrink.
    for (int pass = 0; pass < 3 && UIUtils::limitTextFieldLineCount(sub, 2); ++pass) makeRoomForCoin(button);
    // Even lines: the price never alone under a long line; the coin follows its token.
    UIUtils::wrapEvenly(*sub);
    makeRoomForCoin(button);
    if (sub->numLines() > 1 || sub->textHeight() > SUBTEXT_MAX_HEIGHT) {
        TextFormat format = sub->getTextFormat();
        format.leading = 0;
        // A coin on a line under the first stands higher than its line: the line above keeps
        // the coin's room and a gap.
        const std::size_t token = sub->text().find(COIN_TOKEN);
        if (token != std::string::npos && button->getChildByName("coinIcon") && sub->numLines() > 1 &&
            sub->getLineOffset(1) >= 0 && static_cast<std::size_t>(sub->getLineOffset(1)) <= token)
            format.leading = COIN_LIFT + COIN_GAP;
        sub->setTextFormat(format);
        sub->setY(sub->y() - SUBTEXT_LIFT);
    }
}

// Stretches the token's letters until it is as wide as the coin that will cover it. A coin of 40
// over a token of 4 letters measuring 28 gives (40 - 28) / 4 = 3 per letter; a token wider than
// the coin gets 0 and is never squeezed.
void CreateGameScreen::makeRoomForCoin(const MovieClipPtr& button) {
    auto sub = button->getDescendantAs<TextField>("subText");
    auto coin = button->getChildByName("coinIcon");
    if (!sub || !coin) return;
    const std::size_t at = sub->text().find(COIN_TOKEN);
    if (at == std::string::npos) return;
    const int begin = static_cast<int>(at);
    const int count = static_cast<int>(std::string(COIN_TOKEN).size());
    TextFormat spacing;
    // Spacing from an earlier call is cleared before measuring. Otherwise the token would already
    // measure as wide as the coin, and the new spacing would come out near 0.
    spacing.letterSpacing = 0;
    sub->setTextFormat(spacing, begin, begin + count);
    const auto first = sub->getCharBoundaries(begin);
    const auto last = sub->getCharBoundaries(begin + count - 1);
    if (!first || !last) return;
    const double token = last->x + last->width - first->x;
    spacing.letterSpacing = std::max(0.0, (coin->width() - token) / count);
    sub->setTextFormat(spacing, begin, begin + count);
    // The spaces on each side of the token keep the gap.
    spacing.letterSpacing = COIN_GAP;
    const std::string& text = sub->text();
    if (at > 0 && text[at - 1] == ' ') sub->setTextFormat(spacing, begin - 1, begin);
    // Positions are byte offsets and a non-breaking space takes two bytes, so the range starts two
    // before the token.
    if (at > 1 && text.compare(at - 2, 2, "\xC2\xA0") == 0) sub->setTextFormat(spacing, begin - 2, begin);
    const std::size_t after = at + std::string(COIN_TOKEN).size();
    // Length in bytes of the space after the token: 2 for a non-breaking one, 1 for a plain one, 0
    // for none. When the token ends the text, the comparison sees an empty piece and the result is
    // 0.
    const std::size_t space = text.compare(after, 2, "\xC2\xA0") == 0 ? 2 : (after < text.size() && text[after] == ' ' ? 1 : 0);
    if (space > 0) sub->setTextFormat(spacing, static_cast<int>(after), static_cast<int>(after + space));
}

// Lays the coin over its token. The token stays in the text, recoloured, because its character box
// is what gives the coin its position.
void CreateGameScreen::placeCoinIcon(const MovieClipPtr& button) {
    auto sub = button->getDescendantAs<TextField>("subText");
    auto coin = button->getChildByName("coinIcon");
    if (!sub || !coin) return;
    const std::size_t at = sub->text().find(COIN_TOKEN);
    if (at == std::string::npos) {
        coin->setVisible(false);
        return;
    }
    const int begin = static_cast<int>(at);
    const int end = begin + static_cast<int>(std::string(COIN_TOKEN).size());
    // The format is read from the token's own range, so the spacing set by makeRoomForCoin()
    // survives and only the colour changes.
    TextFormat yellow = sub->getTextFormat(begin, end);
    yellow.color = TOKEN_COLOR;
    sub->setTextFormat(yellow, begin, end);
    if (auto box = sub->getCharBoundaries(begin)) {
        coin->setVisible(true);
        coin->setX(sub->x() + box->x);
        coin->setY(sub->y() + box->y - COIN_LIFT);
    }
    // A coin on a lower line keeps its gap from the row's divider: the row's texts go up with it,
    // as far as the room above the main text allows.
    const double over = coin->getBounds(button.get()).bottom() + COIN_GAP - ROW_DIVIDER_Y;
    auto main = button->getDescendantAs<TextField>("mainText");
    if (over <= 0 || !main) return;
    // If the coin is 6 too low and the main text is 4 below the top margin, everything rises by 4
    // only. The inner max() keeps a main text already above the margin from being pushed down. All
    // three parts move together, so the coin stays on its token.
    const double lift = std::min(over, std::max(0.0, main->y() - ROW_TOP_MARGIN));
    for (const auto& part : {std::static_pointer_cast<DisplayObject>(main), std::static_pointer_cast<DisplayObject>(sub), coin})
        part->setY(part->y() - lift);
}

// Also called alone after a Facebook pairing, so it clears the old buttons itself and asks for the
// connection again, which decides the first button's texts.
void CreateGameScreen::buildButtons() {
    removeButtons();
    const bool connected = facebookConnected();
    struct Spec {
        const char* linkage;
        std::string mainKey;
        std::string subText;
        void (CreateGameScreen::*tap)();
    };
    // The order here is the order on screen, from top to bottom.
    const std::vector<Spec> specs = {
        {"creategame_ListButtonFacebook", connected ? "FB_FRIENDS_HEADER" : "FB_FRIENDS_NOT_CONNECTED_HEADER",
         textOf(connected ? "FB_FRIENDS_SUBTEXT" : "FB_FRIENDS_NOT_CONNECTED_SUBTEXT"), &CreateGameScreen::onFacebookTap},
        {"creategame_ListButtonEmail", "SEARCH_PLAYER_MAINTEXT", textOf("SEARCH_PLAYER_SUBTEXT"), &CreateGameScreen::onSearchTap},
        {"creategame_ListButtonRandom", "RANDOM_MAINTEXT", textOf("RANDOM_SUBTEXT"), &CreateGameScreen::onRandomTap},
        {"ListButtonPreviousOpponents", "PREVIOUS_OPPONENTS_MAINTEXT", textOf("PREVIOUS_OPPONENTS_SUBTEXT"),
         &CreateGameScreen::onPreviousOpponentsTap},
        {"creategame_ListButtonPractice", "CREATE_GAME_PRACTICE_MAINTEXT",
         keepPriceWithCoin(practiceSubText(textOf("CREATE_GAME_PRACTICE_SUBTEXT"), PracticeModeData::practiceModePrice)),
         &CreateGameScreen::onPracticeTap},
    };
    double y = _divider ? _divider->y() - _divider->height() : 0;
    for (const Spec& spec : specs) {
        MovieClipPtr button = makeListButton(spec.linkage, spec.mainKey, spec.subText);
        button->setName(spec.linkage);
        fitSubText(button);
        placeCoinIcon(button);
        button->setY(y);
        // The height is taken after the sub text is fitted, since a second line may change where
        // the next row starts.
        y += button->height();
        // The specs end with this call, so the listener keeps its own copy of the member pointer
        // rather than a reference to the spec.
        auto tap = spec.tap;
        _buttonHandlers[button.get()] = button->addEventListener(MouseEvent::CLICK, [this, tap] { (this->*tap)(); }, _buildLife);
        _content->addChild(button);
        _buttons.push_back(button);
    }
}

// Takes each button out of whichever parent it has, so it also works during a build, when the
// buttons still hang in the previous content.
void CreateGameScreen::removeButtons() {
    for (const auto& button : _buttons) UIUtils::removeFromParent(button);
    _buttons.clear();
    _buttonHandlers.clear();
}

// The old controller is detached before a new one takes over the new _content. Scrolling starts at
// the header's lower edge.
void CreateGameScreen::setupScroller() {
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    const double top = _header->y() + _header->height();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _content, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 top);
}

void CreateGameScreen::onSlotTap(const OpponentDetailsPtr& entry) {
    // 1.
    if (!canStartNewChallenge()) return;
    // 2.
    UIUtils::playClick();
    // 3.
    if (PvPController* pvp = PvPController::instance()) pvp->showBestMatchesScreen(entry);
}

// Leads one of three ways: pairing when not connected, the friend list when there are friends, or
// the invitation pop-up when there are none.
void CreateGameScreen::onFacebookTap() {
    UIUtils::playClick();
    if (!facebookConnected()) {
        FuturePtr pairing = MobileAuthController::instance().pairWithFacebook();
        if (!pairing) return;
        const Guard alive = _lifetime.guard();
        pairing->onResult([this, alive](const Either&) {
            // The answer may come after the screen is destroyed, so the guard is tested first:
            // stage() may only be called on a living object. The result itself is not read,
            // because buildButtons() asks for the connection again.
            if (alive.expired() || !stage()) return;
            buildButtons();
            // The new texts can change the rows' heights, so the scroller must drop the content
            // size it holds.
            if (_scroll) _scroll->invalidateContentCache();
        });
        return;
    }
    SuggestedOpponentService* pool = SuggestedOpponentService::instance();
    // Only whether the answer is empty matters here; the friends themselves are not used.
    const std::vector<FacebookFriendPtr> friends = pool ? pool->getRotatedFriends(1) : std::vector<FacebookFriendPtr>{};
    if (!friends.empty()) {
        const MyProfileSummaryPtr me = ProfileService::me();
        if (me && me->facebookId()) SessionController::instance().showFriendList();
        return;
    }
    // The pop-up is reached through ScreenManager, so with another kind of screen manager, or
    // none, the cast gives null and the tap does nothing more.
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showInviteFacebookPopUp();
}

void CreateGameScreen::onSearchTap() {
    // The limit is checked before the click sound, so a refused tap stays silent; onRandomTap()
    // keeps the same order.
    if (!canStartNewChallenge()) return;
    UIUtils::playClick();
    if (ISettingsController* settings = UIUtils::settingsController()) settings->showEmailUsernameInputScreen();
}

void CreateGameScreen::onRandomTap() {
    if (!canStartNewChallenge()) return;
    UIUtils::playClick();
    if (QuizController* quiz = QuizController::instance()) quiz->playChallengeWithRandomUser();
}

// Opens a list without asking for the challenge limit, as practice mode below does too.
void CreateGameScreen::onPreviousOpponentsTap() {
    UIUtils::playClick();
    SessionController::instance().showPreviousOpponents();
}

void CreateGameScreen::onPracticeTap() {
    UIUtils::playClick();
    if (QuizController* quiz = QuizController::instance()) quiz->playPracticeMode();
}

// Shared by the header's button and the device's back button, so both play the click and lead to
// the main screen.
void CreateGameScreen::back() {
    UIUtils::playClick();
    if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
}

}  // namespace qx
