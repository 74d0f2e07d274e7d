/*
 * Shows the songs of a finished party quiz with the player's answer times, an offer for its
 * playlist, and buttons to play again or go home. init() builds and fills the rows and records
 * where the moving parts rest. setup() hides those parts, and prepareForTransitionAsComplete()
 * slides them in from outside the stage; only when that ends do scrolling and the footer buttons
 * start to work. Leaving runs through a chain of daily bonus, party pack offer and ad, each step
 * handing on a "next" function that opens the following screen. Callbacks that can come late check
 * a lifetime guard before they touch the screen.
 */
#include "party/round/PartySongsScreen.h"

#include <algorithm>

#include "app/experiments/ExperimentUtil.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "core/value/ClassName.h"
#include "party/badges/PartyPackOffer.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuestion.h"
#include "party/logic/PartyQuiz.h"
#include "party/logic/PartyViewTextUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/Utf8.h"
#include "platform/tween/Tween.h"
#include "pvp/QuizController.h"
#include "quiz/Genre.h"
#include "quiz/SoundBundler.h"
#include "quiz/Song.h"
#include "app/config/GameConstants.h"
#include "server/IDailyBonusController.h"
#include "server/IGameHost.h"
#include "server/IInterstitialController.h"
#include "server/IInterstitialManager.h"
#include "server/IPackSaleController.h"
#include "server/IPlaylistPurchaseManager.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserStatusService.h"
#include "shop/Playlist.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

// The first argument has to hold a playthrough. An empty argument list or a null result from the
// cast gives a null object, so no screen is built without one.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PartySongsScreen, "party.round", [](const std::vector<qx::Value>& a) {
    auto playthrough = a.empty() ? nullptr : a[0].as<qx::PartyQuizPlaythrough>();
    if (!playthrough) return qx::ObjectPtr();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PartySongsScreen>(std::move(playthrough)));
});
QX_REGISTER_INTERFACE(PartySongsScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(PartySongsScreen, MobilePartyHeaderScreen);

namespace qx {

namespace {

// Positions inside the clip are in design units; the clip is scaled by widthScaleRatio, so stage
// sizes are divided by that ratio before they are used there.
constexpr double DESIGN_WIDTH = 640;
constexpr double DESIGN_ROW_WIDTH = 640;

void partySongsScreenClick() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::SoundButtonClick);
}

// Without a translation manager the key itself becomes the text, so a label is never left blank
// for that reason.
std::string partySongsScreenTranslate(const std::string& key) {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key) : key;
}

std::shared_ptr<User> partySongsScreenUser() { return SessionProxy::instance().currentUser(); }

}  // namespace

// --- PartySongsItemView ---

PartySongsItemView::PartySongsItemView(MovieClipPtr sprite) : _sprite(std::move(sprite)) {
    // The sprite's click is sent on as the row's own CLICK event, which lets the screen listen to
    // the row instead of its clip. The handler holds a plain this, so the connection must not
    // outlive the row.
    _click = _sprite->addEventListener(MouseEvent::CLICK, [this](Event&) { dispatchEvent(CLICK); });
}

PartySongsItemView::~PartySongsItemView() = default;

std::string PartySongsItemView::cut(const std::string& text, std::size_t max) {
    return Utf8::cut(text, max);
}

// A null song is stored and the rest is skipped: the row keeps the texts it had, and the screen's
// tap handler ignores it because song() is null.
void PartySongsItemView::setData(const std::shared_ptr<Song>& song, const PartyAnswer& answer) {
    _song = song;
    if (!song) return;
    if (auto time = _sprite->getDescendantAs<TextField>("answerTime")) {
        time->setText(PartyViewTextUtils::getAnswerTimeText(answer.time()));
        time->setTextColor(answer.isRight() ? RIGHT_COLOR : WRONG_COLOR);
        time->setMouseEnabled(false);
    }
    // Comes after the answer time is written, because the room for title and artist is measured up
    // to where that text begins.
    writeSong();
    if (auto cover = _sprite->getChildByName("albumCover"))
        _coverUrl = PictureManager::loadDynamicArtwork(song->getDynamicPictureUrl(), song->getPictureUrl(),
                                                       UIUtils::defaultArtworkPictureLoader(), cover);
    displayPlayIndicator();
}

// Gives title and artist the width left of the nearest obstacle. With the play button starting at
// 250 and the time's text at 200, the limit is 200, and a field at x -100 becomes 300 wide. Has to
// run again whenever the button, the time or the fields move.
void PartySongsItemView::writeSong() {
    if (!_song) return;
    // The title and the artist take the row's room: up to the answer time's text and the play
    // button (the fit keeps a text off its field's end).
    std::optional<double> right;
    // Keeps the smallest x seen; the first call finds no value yet and takes its own x. If neither
    // obstacle exists, the fields keep their width.
    auto limit = [&right](double x) { right = std::min(right.value_or(x), x); };
    // Bounds are asked for in the row's space, so they compare directly with the x of the row's
    // parts.
    if (auto button = _sprite->getChildByName("playMusicButton")) limit(button->getBounds(_sprite).left());
    // An empty time sets no limit. The text can start well inside its field, so the line's own
    // offset is used, scaled because it is measured inside the field.
    if (auto time = _sprite->getDescendantAs<TextField>("answerTime"); time && !time->text().empty())
        if (const auto line = time->getLineMetrics(0)) limit(time->x() + line->x * time->scaleX());
    auto write = [this, right](const char* name, const std::string& text) {
        auto field = _sprite->getDescendantAs<TextField>(name);
        if (!field) return;
        // Clamped at zero, since a field that starts right of the limit would otherwise get a
        // negative width. The width is set before the text so that the fit below works against the
        // new room.
        if (right) field->setWidth(std::max(0.0, *right - field->x()));
        FontManager::setFormatedText(field, text);
        UIUtils::reduceFontSizeIfWidthTooBig(field);
    };
    write("songName", cut(_song->getTitle(), MAX_TITLE));
    write("artistName", cut(_song->getArtist(), MAX_ARTIST));
}

void PartySongsItemView::displayPlayIndicator() {
    if (auto button = std::dynamic_pointer_cast<MovieClip>(_sprite->getChildByName("playMusicButton"))) {
        button->stop();
        button->gotoAndStop(2);
    }
}

// Puts the named parts back to the x, y and width they have in a newly created row clip, which
// undoes the moves of applyTabletLayout(). Parts without a name or without a counterpart are left
// as they are, and heights are not touched. If no clip can be created, the row stays unchanged.
void PartySongsItemView::redraw() {
    auto fresh = ClipLibrary::instance().create(PartySongsScreen::ROW_LINKAGE_NAME);
    if (!fresh) return;
    for (int i = 0; i < fresh->numChildren(); ++i) {
        auto model = fresh->getChildAt(i);
        auto own = model->name().empty() ? nullptr : _sprite->getChildByName(model->name());
        if (!own) continue;
        own->setX(model->x());
        own->setY(model->y());
        own->setWidth(model->width());
    }
    // The screen's tablet layout counts on this same 330 when it lines the rows up with the list.
    _sprite->setX(330);
    // The dividing line gets its small shift only while this flag is off, so clearing it lets the
    // next tablet layout apply the shift again.
    _lineShifted = false;
    // The loop also reset the widths of the text fields, so they are fitted anew.
    writeSong();
}

// Widens the row to listWidth while its left edge stays at -320. The time and the play button move
// right by growth: with growth 160, a part at x 200 goes to 360. That is added to where the part
// stands, so a second call without redraw() in between would move it further.
void PartySongsItemView::applyTabletLayout(double listWidth, double growth) {
    // The row's origin is the middle of its drawn 640 units; it grows to the right.
    const double left = -DESIGN_ROW_WIDTH / 2;
    if (_sprite->numChildren() > 0) {
        auto background = _sprite->getChildAt(0);
        background->setVisible(false);
        background->setWidth(listWidth);
        background->setX(left);
    }
    if (auto line = _sprite->getChildByName("dividingLine")) {
        line->setWidth(listWidth - 1);
        line->setX(left);
        if (!_lineShifted) {
            line->setX(line->x() + 4 * UIUtils::widthScaleRatio);
            _lineShifted = true;
        }
    }
    for (const char* name : {"answerTime", "playMusicButton"})
        if (auto part = _sprite->getChildByName(name)) part->setX(part->x() + growth);
    // The time and the button have moved, so the texts get their new room.
    writeSong();
}

// Ends the row's use by the screen: clicks are no longer sent on and song() becomes null.
void PartySongsItemView::dispose() {
    _click.disconnect();
    _song.reset();
}

// --- PartySongsScreen ---

PartySongsScreen::PartySongsScreen(PartyQuizPlaythroughPtr playthrough) : _playthrough(std::move(playthrough)) {
    // If the library has no such clip, an empty one stands in. The lookups by name then find
    // nothing and their steps are skipped, with no null check on the clip itself.
    _clip = ClipLibrary::instance().create(LINKAGE_NAME);
    if (!_clip) _clip = std::make_shared<MovieClip>();
}

// Covers a screen that goes away without destroy(). After destroy() both members are already
// empty, so nothing is removed twice.
PartySongsScreen::~PartySongsScreen() {
    if (_scroll) _scroll->removeScrollControll();
    if (_backAction) NativeApplicationBackButtonUtil::unregisterBackCallback(_backAction);
}

DisplayObjectPtr PartySongsScreen::child(const std::string& path) const { return _clip->getDescendant(path); }

// The party id stays unset if the playthrough, its quiz or its party is missing.
std::optional<PageViewTrackingContext> PartySongsScreen::getTrackingContext() const {
    std::optional<std::string> partyId;
    if (_playthrough && _playthrough->quiz() && _playthrough->quiz()->party()) partyId = _playthrough->quiz()->party()->id();
    return PageViewTrackingContext(std::nullopt, partyId);
}

// Runs in a fixed order: scale and place the parts, record their resting places, create the rows,
// fill them, and only then widen everything for tablets, which needs the recorded places and the
// rows.
void PartySongsScreen::init() {
    const double r = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
    // The stage height below the top offset, in design units. With a stage height of 2600, a top
    // offset of 100 and a ratio of 2 this is 1250.
    const double usable = (UIUtils::stageHeight() - top) / r;
    _clip->setScaleX(r);
    _clip->setScaleY(r);
    addChild(_clip);
    for (const char* name : {"scrollerBG", "topBackground", "playlistSection", "rightSection", "songsContainer"})
        if (auto part = _clip->getChildByName(name)) part->setY(part->y() + top / r);
    // usable plus the top offset is the whole stage height in design units, so the list background
    // reaches the bottom of the stage.
    if (auto list = _clip->getChildByName("scrollerBG")) list->setHeight(usable + top / r - list->y());
    if (auto topBackground = _clip->getChildByName("topBackground")) _topBackgroundHeight = topBackground->height();
    // The footer's resting y puts its lower edge at the bottom offset. With usable 1250, a footer
    // 120 high, offsets 100 and 60 and a ratio of 2: 1250 - 120 + 20 = 1150, and 1150 + 120 = 1270
    // is (2600 - 60) / 2.
    if (auto footer = _clip->getChildByName("footer")) _footerY = usable - footer->height() + (top - bottom) / r;
    // The resting x of both sections is read before the intro moves them outside the stage,
    // because the tweens return to these values.
    if (auto section = _clip->getChildByName("playlistSection")) _playlistX = section->x();
    if (auto section = _clip->getChildByName("rightSection")) _rightX = section->x();

    for (const char* path : {"rightSection.buyButton", "rightSection.buyButtonSale", "footer.homeButton", "footer.playButton"})
        if (auto button = child(path)) ButtonHelper::setupButton(button);
    if (auto text = _clip->getDescendantAs<TextField>("footer.playButton.playText")) text->setText(partySongsScreenTranslate("PLAY_AGAIN"));

    for (int i = 0; i < NUM_ROWS; ++i) {
        auto row = std::dynamic_pointer_cast<MovieClip>(child("songsContainer.song" + std::to_string(i)));
        if (!row) continue;
        auto view = std::make_unique<PartySongsItemView>(row);
        PartySongsItemView* raw = view.get();
        // The handler reads the song through a raw pointer to the row, so the connection has to go
        // before the row does; destroy() clears _rowTaps ahead of _rows.
        _rowTaps.push_back(ScopedConnection(view->addEventListener(PartySongsItemView::CLICK, [this, raw](Event&) {
            partySongsScreenClick();
            if (!raw->song()) return;
            std::string playlistId = _playthrough && _playthrough->quiz() ? _playthrough->quiz()->playlistId() : "";
            if (ScreenManager* screens = ScreenManager::installedManager())
                screens->showSongDetailScreen(Value(std::static_pointer_cast<Object>(raw->song())), true, Value(playlistId), false);
        })));
        ButtonHelper::setupTintHitState(row);
        _rows.push_back(std::move(view));
    }

    // The header is a child of the screen and not of the scaled clip. It therefore needs its own
    // scale, and its position is in stage units, which is why the height is multiplied by the
    // ratio. It waits just above the stage.
    if (IPartyHeaderView* header = setupHeader(true))
        if (auto headerClip = header->clip()) {
            headerClip->setScaleX(r);
            headerClip->setScaleY(r);
            addChild(headerClip);
            headerClip->setY(-IPartyHeaderView::HEADER_HEIGHT * r);
        }
    setData(_playthrough);
    if (DeviceUtil::isTablet()) {
        applyTabletLayout();
        if (auto header = std::dynamic_pointer_cast<DisplayObjectContainer>((headerView() ? headerView()->clip() : nullptr))) {
            header->setX((UIUtils::stageWidth() - header->width()) / 2);
            if (header->numChildren() > 0) header->getChildAt(0)->setVisible(false);
        }
    }
    // Fills the strip below the footer, as high as the bottom offset. The shape is a child of the
    // footer and moves with it.
    if (MobileDeviceUtil::isIOSWithSafeArea())
        if (auto footer = std::dynamic_pointer_cast<DisplayObjectContainer>(_clip->getChildByName("footer")))
            footer->addChild(UIUtils::createIPhoneXPaddingShape(footer->height(), UIUtils::stageWidth() / r, bottom / r, 0xFFFFFF));
}

// Pairs rows, questions and answers by index. A row lacking either its question or its answer is
// logged and left unfilled, and the remaining rows go on. Without a playthrough or quiz nothing is
// written at all.
void PartySongsScreen::setData(const PartyQuizPlaythroughPtr& playthrough) {
    if (!playthrough || !playthrough->quiz()) return;
    const auto questions = playthrough->quiz()->questions();
    const auto& mine = playthrough->myQuizAnswers();
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        if (i >= questions.size() || !mine || i >= mine->answers().size()) {
            Logger::deprecatedError("[PartySongsScreen]", "no answer for row " + std::to_string(i));
            continue;
        }
        _rows[i]->setData(questions[i]->song(), mine->answers()[i]);
    }
    const PlaylistPtr playlist = playthrough->quiz()->playlist();
    if (auto cover = child("playlistSection.playlistCover")) {
        // The cover's width before scaling, used as the size of the picture to load: 300 wide at
        // scale 1.5 asks for 200. The lower bound keeps a scale of zero from dividing by zero.
        const double side = cover->width() / std::max(0.0001, cover->scaleX());
        _playlistPicture = PictureManager::loadDynamicPlaylistImage(
            playlist ? std::optional<std::string>(playlist->getDynamicPicUrl()) : std::nullopt,
            UIUtils::loadPicture(static_cast<int>(side)), cover);
    }
    if (auto name = _clip->getDescendantAs<TextField>("rightSection.playlistName")) {
        name->setText(playlist ? playlist->getName() : "");
        UIUtils::truncate(name);
    }
    applyOwnedState();
}

// Switches the right section between owned, on sale and normal price. It reads ownership and sale
// state afresh on each call, so it can be repeated: it runs after the data is set, in setup() and
// when a purchase reports back.
void PartySongsScreen::applyOwnedState() {
    // Dropped first, since an owned playlist has no buy button to listen to, and otherwise the tap
    // is bound again to whichever button is now visible.
    _buyTap.disconnect();
    const auto player = partySongsScreenUser();
    const PlaylistPtr playlist = _playthrough && _playthrough->quiz() ? _playthrough->quiz()->playlist() : nullptr;
    const std::string playlistId = _playthrough && _playthrough->quiz() ? _playthrough->quiz()->playlistId() : "";
    const bool owned = player && player->isOwningGenreId(playlistId);
    auto set = [this](const char* path, bool visible) {
        if (auto part = child(path)) part->setVisible(visible);
    };
    if (owned) {
        if (auto text = _clip->getDescendantAs<TextField>("rightSection.ownedText")) text->setText(partySongsScreenTranslate("PARTY_YOU_OWN_IT"));
        set("rightSection.ownedText", true);
        set("rightSection.checkmark", true);
        set("rightSection.buyButton", false);
        set("rightSection.buyButtonSale", false);
        set("rightSection.saleText", false);
        return;
    }
    set("rightSection.ownedText", false);
    set("rightSection.checkmark", false);
    IPackSaleController* sales = IPackSaleController::installed();
    // True only if both the playlist and the sale controller exist; the sale block below uses both
    // without checking again.
    const bool onSale = playlist && sales && sales->isPlaylistOnSale(*playlist);
    std::string label;
    // A free playlist in hand replaces the price. Otherwise the sale controller gives the current
    // price, or the base price is used without one. With neither a free playlist nor a known
    // playlist the label is empty.
    if (player && player->getNumberOfFreePlaylistsAvailable() > 0)
        label = partySongsScreenTranslate("FEATURED_FREE");
    else if (playlist)
        label = std::to_string(sales ? sales->getCurrentPlaylistPrice(*playlist) : playlist->basePrice());
    set("rightSection.buyButton", !onSale);
    set("rightSection.buyButtonSale", onSale);
    set("rightSection.saleText", onSale);
    // Only the button that is shown gets the label and the tap.
    const char* buttonPath = onSale ? "rightSection.buyButtonSale" : "rightSection.buyButton";
    if (auto text = _clip->getDescendantAs<TextField>(std::string(buttonPath) + ".text")) {
        text->setText(label);
        UIUtils::reduceFontSizeIfWidthTooBig(text);
    }
    if (onSale) {
        if (auto text = _clip->getDescendantAs<TextField>("rightSection.saleText")) text->setText(partySongsScreenTranslate("SALE_BTN"));
        if (auto old = _clip->getDescendantAs<TextField>("rightSection.buyButtonSale.oldPrice"))
            old->setText(std::to_string(playlist->basePrice()));
        const ColorTransform tint = sales->getSaleColor();
        for (const char* path : {"rightSection.buyButtonSale.buttonBackground", "rightSection.buyButtonSale.oldPrice",
                                 "rightSection.buyButtonSale.stroke"})
            if (auto part = child(path)) part->setColorTransform(tint);
    }
    if (auto button = child(buttonPath)) _buyTap = button->addEventListener(MouseEvent::CLICK, [this](Event&) { onBuy(); });
}

// Buying takes two steps: the playlist's details are requested here, and onPlaylistDetails()
// starts the purchase with the reply.
void PartySongsScreen::onBuy() {
    partySongsScreenClick();
    const std::string playlistId = _playthrough && _playthrough->quiz() ? _playthrough->quiz()->playlistId() : "";
    const std::string userId = SessionProxy::instance().getUserId().value_or(std::string());
    // The reply can arrive after the screen is gone, so the guard is tested before this is used.
    const Guard alive = _life.guard();
    ServerCallManager::instance().getPlaylistInfo(userId, playlistId, [this, alive](const ServerCallEventPtr& event) {
        if (alive.expired() || !event) return;
        onPlaylistDetails(event->target.data);
    });
}

// Expects a JSON object with a "details" entry. Text that does not parse, or is not an object, is
// logged; an empty reply or one without details ends quietly, with no purchase.
void PartySongsScreen::onPlaylistDetails(const std::string& data) {
    if (data.empty()) return;
    const Either parsed = Json::parse(data);
    if (parsed.isLeft() || !parsed.getRight().isObject()) {
        Logger::deprecatedError("Playlist Details", "Wrong data sent");
        return;
    }
    const Value& reply = parsed.getRight();
    if (!reply.has("details")) return;
    const GenrePtr genre = Genre::createFromObject(reply.get("details"));
    IPlaylistPurchaseManager* purchases = IPlaylistPurchaseManager::installed();
    if (!purchases) return;
    const Guard alive = _life.guard();
    purchases->makePlaylistPurchase(genre, "Buy playlist", IPlaylistPurchaseManager::DEFAULT_PURCHASE_SCENARIO,
                                    "PartySongsScreen", [this, alive] {
                                        // Reads the ownership again, so the buy button gives way
                                        // to the checkmark if the player now owns the playlist.
                                        if (!alive.expired()) applyOwnedState();
                                    });
}

// The side sections and the footer stay hidden until prepareForTransitionAsComplete() has put them
// outside the stage; otherwise they would be seen at rest before they slide in.
void PartySongsScreen::setup() {
    for (const char* name : {"rightSection", "playlistSection", "footer"})
        if (auto part = _clip->getChildByName(name)) part->setVisible(false);
    if (auto section = std::dynamic_pointer_cast<MovieClip>(_clip->getChildByName("playlistSection"))) section->gotoAndStop(1);
    // Needed although setData() did this already: teardown() disconnects the buy tap, and this
    // binds it again.
    applyOwnedState();
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    // An earlier callback is removed first, as the member remembers just one and the older could
    // no longer be unregistered.
    if (_backAction) NativeApplicationBackButtonUtil::unregisterBackCallback(_backAction);
    const Guard alive = _life.guard();
    _backAction = NativeApplicationBackButtonUtil::makeCallback([this, alive](Event&) {
        if (!alive.expired()) leave(false);
    });
    NativeApplicationBackButtonUtil::registerBackCallback(_backAction);
}

// Undoes what setup() and the intro connected. Rows, their taps and the scroll stay until
// destroy().
void PartySongsScreen::teardown() {
    _intro.kill();
    _intro = Timeline();
    _playTap.disconnect();
    _homeTap.disconnect();
    _buyTap.disconnect();
    if (_backAction) NativeApplicationBackButtonUtil::unregisterBackCallback(_backAction);
    _backAction = nullptr;
}

void PartySongsScreen::prepareForTransitionIn() {
    // Listens from the transition in to the transition out, so the layout is redone only during
    // that time.
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
    if (auto header = (headerView() ? headerView()->clip() : nullptr)) header->setY(-IPartyHeaderView::HEADER_HEIGHT * UIUtils::widthScaleRatio);
}

void PartySongsScreen::prepareForTransitionOut() { _orientation.disconnect(); }

// Places the parts just outside the stage, makes them visible and tweens them to their recorded
// places. The right section starts at 650, the playlist section at its own width plus 10 left of
// zero, the footer 10 below the usable height.
void PartySongsScreen::prepareForTransitionAsComplete() {
    const double r = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    const double usable = (UIUtils::stageHeight() - top) / r;
    auto playlistSection = _clip->getChildByName("playlistSection");
    auto rightSection = _clip->getChildByName("rightSection");
    auto footer = _clip->getChildByName("footer");
    auto header = (headerView() ? headerView()->clip() : nullptr);
    if (rightSection) rightSection->setX(DESIGN_WIDTH + 10);
    if (playlistSection) playlistSection->setX(-playlistSection->width() - 10);
    if (footer) footer->setY(usable + 10);
    if (header) header->setY(-IPartyHeaderView::HEADER_HEIGHT * r);
    for (const auto& part : {playlistSection, rightSection, footer, header})
        if (part) part->setVisible(true);
    _intro = Timeline::create({.owner = _life.guard()});
    std::vector<TimelineItem> group;
    if (playlistSection) group.emplace_back(Tween::to(playlistSection, 0.4, {{"x", _playlistX}}, {.ease = "backOut"}));
    if (rightSection) group.emplace_back(Tween::to(rightSection, 0.4, {{"x", _rightX}}, {.ease = "backOut"}));
    // The header goes to the plain top offset, in stage units, while the other targets are design
    // units inside the clip.
    if (header) group.emplace_back(Tween::to(header, 0.4, {{"y", top}}, {}));
    if (footer) group.emplace_back(Tween::to(footer, 0.25, {{"y", _footerY}}, {}));
    if (!group.empty()) _intro.appendGroup(group);
    // Added even when no part was found to animate, because scrolling and the footer buttons are
    // switched on by this call.
    _intro.appendCall([this] { onIntroComplete(); });
    _intro.play();
}

void PartySongsScreen::onIntroComplete() {
    if (auto section = std::dynamic_pointer_cast<MovieClip>(_clip->getChildByName("playlistSection"))) section->play();
    attachScroll();
    if (auto button = child("footer.playButton"))
        _playTap = button->addEventListener(MouseEvent::CLICK, [this](Event&) { leave(true); });
    if (auto button = child("footer.homeButton"))
        _homeTap = button->addEventListener(MouseEvent::CLICK, [this](Event&) { leave(false); });
    // From here on an orientation change may attach the scroll again; before this the intro's end
    // does it.
    _introDone = true;
}

// Builds a new scroll controller for the rows, at the end of the intro and after each later
// orientation change. The old one is removed first so that two never drive the same container.
void PartySongsScreen::attachScroll() {
    auto content = _clip->getChildByName("songsContainer");
    if (!content) return;
    const double r = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
    // The window starts below the header and the top background. If these are 300 design units
    // together, a ratio of 2 and a top offset of 100 give a stage y of 700.
    const double viewTop = top + (IPartyHeaderView::HEADER_HEIGHT + _topBackgroundHeight) * r;
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    _scroll->setHorizontalScrollingEnabled(false);
    // The viewport is handed over in the clip's coordinates, so both corners go from the screen's
    // space through the global one into the clip's.
    const Point topLeft = _clip->globalToLocal(localToGlobal(Point{0, viewTop}));
    Point bottomRight = _clip->globalToLocal(
        localToGlobal(Point{static_cast<double>(UIUtils::stageWidth()), static_cast<double>(UIUtils::stageHeight()) - bottom}));
    // The window ends at the top of the footer at rest (the notch's padding below it is the
    // footer's too).
    if (_clip->getChildByName("footer")) bottomRight.y = _footerY;
    // On a very low stage the footer could lie above the window's top; the window then has height
    // zero instead of a negative one.
    bottomRight.y = std::max(bottomRight.y, topLeft.y);
    // The viewport starts at the container's left edge and the area at its origin, so the rows
    // scroll where they stand; it runs to the stage's right edge, which the rows reach.
    const double left = content->x();
    const Rectangle bounds = content->getBounds(content.get());
    // With the container at x 10 and a window from 0 to 640, the right edge becomes max(640, 650)
    // = 650, so the viewport is never narrower than the window.
    _scroll->addScrollControll(content, _clip,
                               Rectangle::fromEdges(left, topLeft.y, std::max(bottomRight.x, left + (bottomRight.x - topLeft.x)),
                                                    bottomRight.y),
                               Rectangle::fromEdges(0, 0, bounds.x + bounds.width, bounds.y + bounds.height));
}

// Works once per screen: the flag stays set, so a second tap, or the back button during the way
// out, does nothing. Play again leads to the party's details, anything else to the party list.
void PartySongsScreen::leave(bool playAgain) {
    if (_leaving) return;
    _leaving = true;
    partySongsScreenClick();
    PartyPtr party = _playthrough && _playthrough->quiz() ? _playthrough->quiz()->party() : nullptr;
    // Both functions hold the party or nothing, not the screen, so they can still run after it is
    // destroyed.
    std::function<void()> next = playAgain ? std::function<void()>([party] { PartyManager::showPartyDetails(party, false, {}); })
                                           : std::function<void()>([] { PartyManager::showPartyList(); });
    const Guard alive = _life.guard();
    auto goOn = [this, alive, next] {
        // If the screen went away while the daily bonus was open, the pack offer and the ad are
        // skipped and the player goes straight on.
        if (alive.expired()) {
            next();
            return;
        }
        betweenGames(next);
    };
    IDailyBonusController* bonus = IDailyBonusController::installed();
    const std::optional<int> day = bonus ? bonus->rewardToGrantFullDayIndex() : std::nullopt;
    ScreenManager* screens = ScreenManager::installedManager();
    // showDailyBonusScreen() stands last so that it is called only when the other conditions hold.
    // No index, index 0 or a refusal to show leads directly to goOn().
    if (day && *day != 0 && screens && screens->showDailyBonusScreen(true)) {
        // The change that brought the daily bonus is past; the next one leaves it. The wait
        // outlives this screen, whose way out it carries.
        _dailyBonusLeft = screens->onCurrentScreenHasChanged().addOnce(goOn);
        return;
    }
    goOn();
}

// Shows the party pack if there is an offer meant for display, on mobile, to a player not new to
// parties; otherwise it passes on to the ad. Each path through the pack ends in next, also when no
// screen can be shown. The functions capture the offer, the name and next but not this, so they do
// not depend on the screen.
void PartySongsScreen::betweenGames(std::function<void()> next) {
    PartyManager* manager = PartyManager::installed();
    const PartyPackOfferPtr offer = manager ? manager->partyService().getCurrentOffer() : nullptr;
    ScreenManager* screens = ScreenManager::installedManager();
    if (!UserStatusService::isNewToParty() && offer && offer->shouldDisplayInterstitial && GameConstants::isMobile && screens) {
        PartyPtr party = _playthrough && _playthrough->quiz() ? _playthrough->quiz()->party() : nullptr;
        const std::string partyName = party ? party->name() : "";
        auto showPack = [offer, partyName, next] {
            ScreenManager* screens = ScreenManager::installedManager();
            FuturePtr shown = screens ? screens->showPartyPackInterstitial(Value(std::static_pointer_cast<Object>(offer)), Value(partyName))
                                      : nullptr;
            if (shown)
                shown->onResult([next](const Either&) { next(); });
            else
                next();
        };
        // In "prod" the local price is fetched first, behind a loading screen that is removed on
        // success and failure alike. If the fetch fails, the pack is skipped.
        if (Vono::environment() == "prod") {
            screens->showLoadingScreen();
            offer->updateLocalEquivalentPrice(true)->onResult([showPack, next](const Either& outcome) {
                if (ScreenManager* screens = ScreenManager::installedManager()) screens->removeLoadingScreen();
                if (outcome.isRight())
                    showPack();
                else
                    next();
            });
        } else {
            showPack();
        }
        return;
    }
    adInterstitial(std::move(next));
}

// Goes straight on for VIP players, for players new to parties unless the custom ads experiment is
// on, and when the interstitial's definition or the quiz controller is missing.
void PartySongsScreen::adInterstitial(std::function<void()> next) {
    IGameHost* host = IGameHost::installed();
    const bool vip = host && host->isCurrentUserVip();
    IInterstitialManager* definitions = IInterstitialManager::installed();
    const bool defined = definitions && !definitions->getInterstitialById(GameConstants::isMobile ? "ad" : "canvasVideoAd").isNull();
    QuizController* quiz = QuizController::instance();
    if (vip || (UserStatusService::isNewToParty() && !ExperimentUtil::hasCustomAdsExperimentEnabled()) || !defined || !quiz) {
        next();
        return;
    }
    // Goes on once: at the close of the interstitial, or at once when none was shown.
    auto once = std::make_shared<std::function<void()>>(std::move(next));
    auto goOn = [once] {
        if (!*once) return;
        // The function is moved out and the shared slot emptied before the call, so a second call,
        // even one made from inside it, finds nothing to run.
        auto fn = std::move(*once);
        *once = nullptr;
        fn();
    };
    // Connected before the interstitial is shown, so a close that comes during that call is not
    // missed.
    _interstitialClosed = quiz->userHasClosedInterstitial.addOnce(goOn);
    if (!IInterstitialController::showBetweenGames()) {
        _interstitialClosed.disconnect();
        goOn();
    }
}

// Widens the list and arranges the rest around it. A stage width of 2000 at ratio 2 is 1000 design
// units; the list becomes 1000 - 200 = 800 wide and starts at 100. The rows' container then goes
// to 90, because the rows' left edge is at 330 - 320 = 10 inside it.
void PartySongsScreen::applyTabletLayout() {
    const double r = UIUtils::widthScaleRatio;
    const double stage = UIUtils::stageWidth() / r;
    auto list = _clip->getChildByName("scrollerBG");
    if (!list) return;
    const double listWidth = stage - 400 / r;
    const double growth = listWidth - list->width();
    list->setWidth(listWidth);
    list->setX((stage - listWidth) / 2);
    if (auto songs = _clip->getChildByName("songsContainer")) {
        // The rows stand centred at x 330 of the container: their left edge on the list's.
        songs->setX(list->x() - (330 - DESIGN_ROW_WIDTH / 2));
        songs->setY(list->y());
    }
    if (auto topBackground = _clip->getChildByName("topBackground")) {
        const double before = topBackground->width();
        // The background keeps its proportions: 640 by 200 on a stage of 1000 is scaled by 1.5625
        // to a height of 312.5. It is then set directly on top of the list. A width of zero is
        // treated as 1.
        const double scale = stage / std::max(1.0, before);
        topBackground->setWidth(stage);
        topBackground->setHeight(topBackground->height() * scale);
        topBackground->setX(0);
        topBackground->setY(list->y() - topBackground->height());
        const double shift = (stage - before) / 2;
        for (const char* name : {"playlistSection", "rightSection"})
            if (auto part = _clip->getChildByName(name)) part->setX(part->x() + shift);
        // The resting places move together with the sections; otherwise the intro would bring them
        // back to the places of the narrow layout.
        _playlistX += shift;
        _rightX += shift;
    }
    if (auto footer = std::dynamic_pointer_cast<DisplayObjectContainer>(_clip->getChildByName("footer"))) {
        footer->setX(0);
        if (footer->numChildren() > 0) footer->getChildAt(0)->setWidth(stage + 50);
        auto home = std::dynamic_pointer_cast<DisplayObjectContainer>(footer->getChildByName("homeButton"));
        auto play = std::dynamic_pointer_cast<DisplayObjectContainer>(footer->getChildByName("playButton"));
        if (home && home->numChildren() > 1) {
            home->setX(10);
            auto background = home->getChildAt(0);
            // The button takes a quarter of the stage, and its second child moves by half the
            // growth to keep its place relative to the middle.
            const double grow = stage / 4 - background->width();
            background->setWidth(stage / 4);
            home->getChildAt(1)->setX(home->getChildAt(1)->x() + grow / 2);
        }
        // Placed from the home button's final width, so that one is stretched first. On a stage of
        // 1000, a home button 250 wide at x 10 puts this one at 270; 720 wide, it ends at 990, 10
        // short of the edge.
        if (play && play->numChildren() > 0 && home) {
            play->setX(home->x() + home->width() + 10);
            auto background = play->getChildAt(0);
            const double grow = stage * 3 / 4 - 30 - background->width();
            background->setWidth(stage * 3 / 4 - 30);
            if (auto text = play->getChildByName("playText")) text->setX(text->x() + grow / 2);
        }
    }
    for (const auto& row : _rows) row->applyTabletLayout(listWidth, growth);
}

// The intro is brought to its end first, so that it does not go on pulling parts towards the old
// places. Rows are then reset before the tablet layout moves them, and the footer's new rest is
// computed before attachScroll(), which ends the window there.
void PartySongsScreen::onOrientationChanged() {
    if (_intro.valid()) _intro.jumpToEnd();
    for (const auto& row : _rows) row->redraw();
    if (DeviceUtil::isTablet()) applyTabletLayout();
    if (auto header = (headerView() ? headerView()->clip() : nullptr)) {
        header->setX((UIUtils::stageWidth() - header->width()) / 2);
        header->setY(MobileDeviceUtil::getPossibleTopOffset());
    }
    const double r = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
    const double usable = (UIUtils::stageHeight() - top) / r;
    if (auto footer = _clip->getChildByName("footer")) {
        _footerY = usable - footer->height() + (top - bottom) / r;
        footer->setY(_footerY);
    }
    if (auto list = _clip->getChildByName("scrollerBG")) list->setHeight(usable + top / r - list->y());
    if (_introDone) attachScroll();
}

// Takes things down from the outside in: input and intro, then the scroll, then the row taps
// before the rows they point to, and last the children and the base class.
void PartySongsScreen::destroy() {
    teardown();
    if (_scroll) _scroll->removeScrollControll();
    _scroll.reset();
    _rowTaps.clear();
    for (const auto& row : _rows) row->dispose();
    _rows.clear();
    UIUtils::removeChildren(*this);
    MobilePartyHeaderScreen::destroy();
}

}  // namespace qx
