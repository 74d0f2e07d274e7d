/*
 * Drives one player's panel, a library clip whose named children are filled, moved and tweened as
 * the quiz goes from loading to its results. One of the init methods comes first and settles whose
 * panel it is; update then fills in what was not known yet. Later methods read the flags set on
 * the way, such as _isUser, _isLowScreen and _fasterFlow, to choose positions and children.
 * Children may be absent, so methods test for them before use. Tweens and delayed calls carry the
 * guard of _lifetime because their callbacks use the panel.
 */
#include "quiz/screen/QuizProfilePanel.h"

#include <cmath>
#include <utility>

#include "app/loading/CachedAssetType.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Matrix.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/IBotService.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeView.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/MasteryStarsHelper.h"
#include "ui/helpers/OnlineStatusHelper.h"
#include "ui/tween/TweenHelper.h"

namespace qx {
namespace {

constexpr const char* DEFAULT_PICTURE_FRAME = "default";
constexpr double LEVEL_UP_DURATION = 0.25;
constexpr double LEVEL_UP_STARS_SHIFT = 35;
constexpr double LEVEL_UP_STARS_SCALE = 1.4;
constexpr double LOW_SCREEN_WEEKLY_SHIFT = 55;
constexpr double LOW_PICTURE_SHIFT = 25;
constexpr double WON_LABEL_DROP = 40;
constexpr double WEEKLY_SLIDE = 20;

const char* vipFrame(bool isVip) { return isVip ? ProfilePicture::VIP_FRAME : DEFAULT_PICTURE_FRAME; }

bool isPracticeBot(const std::string& userId, const std::string& fbId) {
    auto* bots = IBotService::installed();
    return bots && bots->isPracticeBot({userId, fbId});
}

// Stops the clip, when it is one, and every clip inside it.
void stopAnimations(DisplayObject& object) {
    // A clip's stop leaves nested clips running, hence the recursion. A mask is visited separately
    // in case it is not among the children.
    if (auto* clip = dynamic_cast<MovieClip*>(&object)) clip->stop();
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) stopAnimations(*child);
        if (container->mask()) stopAnimations(*container->mask());
    }
}

// A transparent, smoothed picture of the object over its own region (left, top, width,
// height), drawn at scale (sx, sy).
std::shared_ptr<Bitmap> snapshotOf(const DisplayObject& object, const Rectangle& region, double sx, double sy) {
    // Rounded up so that no edge is lost, and at least 1 so that an empty text still gives a valid
    // bitmap. A region 100.5 by 40 at scale 0.5 gives 51 by 20 pixels.
    const int w = std::max(1, static_cast<int>(std::ceil(region.width * sx)));
    const int h = std::max(1, static_cast<int>(std::ceil(region.height * sy)));
    auto data = std::make_shared<BitmapData>(w, h, true, 0x00000000);
    // Moves the region's top left corner to the bitmap's origin, then scales. The caller passes
    // the object's own scale, so the bitmap can stand in its place unscaled.
    const Matrix m = Matrix::translation(-region.x, -region.y).concat(Matrix::scaling(sx, sy));
    data->draw(object, m, nullptr, BlendMode::Normal, nullptr, true);
    return std::make_shared<Bitmap>(data, true);
}

}  // namespace

QuizProfilePanel::QuizProfilePanel(bool isPracticeMode)
    : _view(ClipLibrary::instance().create(LINKAGE_NAME)), _isPracticeMode(isPracticeMode) {
    addChild(_view);
    if (isPracticeMode)
        _view->gotoAndStop(std::string_view(PRACTICE_MODE));
    else
        _view->gotoAndStop(1);
    // The factory gets the holder with its content still inside; afterwards the holder is emptied,
    // with or without a factory, so no placeholder badge shows.
    if (auto holder = ribbonBadge()) {
        if (auto* factory = IPartyBadgeViewFactory::installed()) _badgeView = factory->create(holder);
        holder->removeChildren();
    }
    _landscapeAdjusted = DeviceUtil::isLandscape();
    // The rings are kept in members because playWinAnimation moves one into the picture and
    // skipProfilePicturesAnimation takes it out, after which a lookup by name in the view would
    // not find it.
    _userRing = _view->getDescendantAs<MovieClip>("userRing");
    _friendRing = _view->getDescendantAs<MovieClip>("friendRing");
    // The resting heights are remembered here so that setupForWeeklyResult can shift from them
    // each time. Shifting from the current y would add up over repeated calls.
    if (auto line = userLine()) _userLineY = line->y();
    if (auto line = friendLine()) _friendLineY = line->y();
    if (auto won = wonTextfield()) _wonY = won->y();
}

QuizProfilePanel::~QuizProfilePanel() = default;

// --- Children

std::shared_ptr<DisplayObject> QuizProfilePanel::picturePlaceholder() const { return _view->getChildByName("picture"); }
// Looked up on each call instead of cached, since the view changes frames and removeStars takes a
// child out. Null means that the child is not there at the moment.
std::shared_ptr<TextField> QuizProfilePanel::username() const { return _view->getDescendantAs<TextField>("username"); }
std::shared_ptr<TextField> QuizProfilePanel::score() const { return _view->getDescendantAs<TextField>("score"); }
std::shared_ptr<MovieClip> QuizProfilePanel::stars() const { return _view->getDescendantAs<MovieClip>("stars"); }
std::shared_ptr<MovieClip> QuizProfilePanel::onlineStatus() const {
    return _view->getDescendantAs<MovieClip>("onlineStatus");
}
std::shared_ptr<DisplayObjectContainer> QuizProfilePanel::ribbonBadge() const {
    return _view->getDescendantAs<DisplayObjectContainer>("ribbonBadge");
}
std::shared_ptr<MovieClip> QuizProfilePanel::userRing() const { return _userRing; }
std::shared_ptr<MovieClip> QuizProfilePanel::friendRing() const { return _friendRing; }
std::shared_ptr<MovieClip> QuizProfilePanel::userLine() const { return _view->getDescendantAs<MovieClip>("userLine"); }
std::shared_ptr<MovieClip> QuizProfilePanel::friendLine() const {
    return _view->getDescendantAs<MovieClip>("friendLine");
}
std::shared_ptr<TextField> QuizProfilePanel::wonTextfield() const {
    return _view->getDescendantAs<TextField>("wonTextfield");
}

// Without a translation manager the key itself is the text.
std::string QuizProfilePanel::translate(const std::string& key) const {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key) : key;
}

// --- Names

std::string QuizProfilePanel::truncateName(std::string_view name) {
    // Length is counted in UTF-16 units while the text is UTF-8 bytes: units counts the former, i
    // and cut are byte offsets.
    std::size_t units = 0, i = 0, cut = std::string_view::npos;
    while (i < name.size()) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::size_t add = n == 4 ? 2 : 1;  // four-byte characters take a surrogate pair
        // cut is the start of the first character that would pass the limit, so no character is
        // split. Were the limit 3, two letters followed by a four-byte character would make 4
        // units and be cut after the letters.
        if (units + add > static_cast<std::size_t>(MAX_ALLOWED_CHARACTERS) && cut == std::string_view::npos) cut = i;
        units += add;
        i += n;
    }
    // A name exactly at the limit stays whole. The dots come on top of the limit, so a cut name is
    // longer than the limit by up to three.
    if (units <= static_cast<std::size_t>(MAX_ALLOWED_CHARACTERS)) return std::string(name);
    return std::string(name.substr(0, cut)) + "...";
}

void QuizProfilePanel::writeCut(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (!field) return;
    const std::string shown = truncateName(text);
    // Compares the shortened form, which is what the field holds; the full name would differ on
    // each call and be formatted again.
    if (field->text() != shown) FontManager::setFormatedText(field, shown);
}

void QuizProfilePanel::writeName(const std::string& name) {
    // The user's own field shows the translated ME, which update must not replace with the name it
    // is given.
    if (_isUser) return;
    writeCut(username(), name);
}

// --- Set-up

void QuizProfilePanel::placePicture(const std::shared_ptr<MovieClip>& clip) {
    // A null clip leaves _picturePlaced false, so a later update can try again.
    if (!clip) return;
    _pictureClip = clip;
    _picturePlaced = true;
}

void QuizProfilePanel::removeStars() {
    // From now on stars() gives null, and the star steps elsewhere skip themselves.
    if (auto s = stars()) _view->removeChild(s);
}

void QuizProfilePanel::placeBotPicture() {
    placePicture(ProfilePicture::replaceWithBot(picturePlaceholder()));
    removeStars();
}

void QuizProfilePanel::showBadge(const PartyBadgePtr& badge) {
    if (_badgeView) _badgeView->setBadge(badge);
}

void QuizProfilePanel::initForUser(bool isVip, bool isOnline, bool isFishy, const PartyBadgePtr& partyBadge) {
    _isUser = true;
    _isVip = isVip;
    _partyBadge = partyBadge;
    placePicture(ProfilePicture::replaceMyPicture(picturePlaceholder(), std::string(vipFrame(isVip))));
    showBadge(partyBadge);
    if (auto name = username()) {
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(name, ME, {}, true, true);
        else
            FontManager::setFormatedText(name, ME);
    }
    setupCommon(isOnline, isFishy);
}

void QuizProfilePanel::initForOpponent(const std::string& name, const std::string& opponentId,
                                       const std::string& opponentFacebookId, bool isVip, bool isOnline,
                                       bool isFishy, const PartyBadgePtr& partyBadge) {
    _isUser = false;
    _isVip = isVip;
    const bool bot = isPracticeBot(opponentId, opponentFacebookId);
    _isBot = bot;
    // A bot loses its badge here and again in update, which would otherwise bring it back.
    _partyBadge = bot ? nullptr : partyBadge;
    if (bot) {
        // With both ids empty and no bot, no picture is placed; update does it once an id is
        // known.
        placeBotPicture();
    } else if (!opponentFacebookId.empty() || !opponentId.empty()) {
        placePicture(ProfilePicture::replace(picturePlaceholder(), opponentId, opponentFacebookId, vipFrame(isVip),
                                             std::nullopt, &CachedAssetType::PROFILE_MEDIUM));
    }
    showBadge(_partyBadge);
    writeName(name);
    setupCommon(isOnline, isFishy);
}

void QuizProfilePanel::initForBot(const std::string& botName) {
    _isUser = false;
    _isVip = false;
    _isBot = true;
    _partyBadge = nullptr;
    placeBotPicture();
    showBadge(nullptr);
    writeName(botName);
    setupCommon(true, false);
}

void QuizProfilePanel::setupCommon(bool isOnline, bool isFishy) {
    if (auto name = username()) name->setAutoSize(TextAutoSize::Center);
    setMouseEnabled(false);
    setMouseChildren(false);
    updateOnlineStatus(isOnline, isFishy);
    // Comes after the picture and the status light have been set up, so that clips they brought in
    // are halted as well.
    stopAnimations(*_view);
    if (auto text = score()) {
        // Emptied and hidden until setupForLocation or setupForScore gives it something to show.
        text->setText("");
        text->setVisible(false);
    }
}

// Halves the picture and moves its neighbours to match. It works from the current positions and
// scales, so a second call would halve and shift them again. The flag it sets makes later methods
// pick the low positions.
void QuizProfilePanel::setupForLowScreen() {
    _isLowScreen = true;
    if (auto placeholder = picturePlaceholder()) {
        const Rectangle was = placeholder->getBounds(_view.get());
        // 25 of the picture's own units (its quarter) to the right, so that it keeps its centre line.
        placeholder->setX(placeholder->x() + LOW_PICTURE_SHIFT * placeholder->scaleX());
        // Comes after the shift, which needs the old scale. A picture 100 wide at x 0 moves to 25
        // and then spans 25 to 75, its centre still at 50.
        placeholder->setScaleX(placeholder->scaleX() / 2);
        placeholder->setScaleY(placeholder->scaleY() / 2);
        const Rectangle now = placeholder->getBounds(_view.get());
        // The disc behind the picture and the light on its rim shrink about the picture with it.
        const auto follow = [&](DisplayObject& part) {
            // Keeps a part's place relative to the picture: one that stood 40 from the centre of a
            // picture 100 wide stands 20 from the centre at a width of 50.
            part.setX(now.x + now.width / 2 + (part.x() - (was.x + was.width / 2)) * now.width / was.width);
            part.setY(now.y + now.height / 2 + (part.y() - (was.y + was.height / 2)) * now.height / was.height);
        };
        // An empty placeholder would make follow divide by zero.
        if (was.width > 0 && was.height > 0) {
            if (auto disc = _view->getChildByName("pictureDisc")) {
                follow(*disc);
                disc->setScaleX(disc->scaleX() / 2);
                disc->setScaleY(disc->scaleY() / 2);
            }
            if (auto light = onlineStatus()) follow(*light);
        }
    }
    if (auto name = username()) name->setY(name->y() - 55);
    if (auto s = stars()) s->setY(STARS_Y_LOW);
    if (auto text = score()) text->setY(SCORE_Y_LOW);
    if (auto light = onlineStatus()) {
        light->setScaleX(0.6);
        light->setScaleY(0.6);
    }
}

void QuizProfilePanel::update(const std::string& name, bool isOnline, bool isFishy, bool isVip,
                              const std::optional<std::string>& opponentId,
                              const std::optional<std::string>& opponentFacebookId,
                              const std::optional<std::string>& pvpId, bool isBot, const PartyBadgePtr& pBadge) {
    // Once a bot, always a bot: a later call with isBot false does not clear the flag.
    if (isBot) _isBot = true;
    // The bot never shows a badge.
    const PartyBadgePtr badge = _isBot ? nullptr : pBadge;
    // The view is rebuilt for a badge of another kind, not for a new object of the same kind.
    if (!PartyBadge::sameKind(badge, _partyBadge)) showBadge(badge);
    _partyBadge = badge;
    // A picture already placed is kept. Otherwise the bot's comes first, then one by opponentId,
    // then one by pvpId; with none of these the panel waits for the next update.
    if (!_picturePlaced) {
        if (_isBot) {
            placeBotPicture();
        } else if (opponentId && !opponentId->empty()) {
            placePicture(ProfilePicture::replace(picturePlaceholder(), *opponentId, opponentFacebookId.value_or(""),
                                                 vipFrame(isVip), std::nullopt, &CachedAssetType::PROFILE_MEDIUM));
        } else if (pvpId && !pvpId->empty()) {
            placePicture(ProfilePicture::replaceWithPvpId(picturePlaceholder(), *pvpId, vipFrame(isVip)));
        }
    }
    updateOnlineStatus(isOnline, isFishy);
    writeName(name);
}

void QuizProfilePanel::updateOnlineStatus(bool isOnline, bool isFishy) {
    if (auto light = onlineStatus()) OnlineStatusHelper::setupOnlineStatus(*light, isOnline, isFishy);
}

void QuizProfilePanel::updateToVip(bool isGuest) {
    if (!_picturePlaced || !_pictureClip) return;
    // Goes to the frame first, because the label looked up below may exist on that frame alone.
    _pictureClip->gotoAndStop(std::string_view(ProfilePicture::VIP_FRAME));
    if (isGuest) {
        if (auto label = _pictureClip->getDescendantAs<TextField>("shine.player")) {
            if (ITranslationManager* translations = UIUtils::translationManager())
                translations->setText(label, VIP_GUEST, {}, true, true);
            else
                FontManager::setFormatedText(label, VIP_GUEST);
        }
    }
}

std::shared_ptr<MasteryStarsHelper> QuizProfilePanel::setupStars(const MasteryItem& item, int align, int config) {
    auto s = stars();
    // Replaces the helper kept for the score and level-up steps. The result is null when the stars
    // have been removed.
    _starsHelper = s ? MasteryStarsHelper::setup(s, item, align, config) : nullptr;
    return _starsHelper;
}

// --- Score text

void QuizProfilePanel::setupForLocation(const std::string& location) {
    auto text = score();
    auto s = stars();
    if (!text) return;
    const double starsY = _isLowScreen ? STARS_Y_LOW : STARS_Y;
    // A repeated call with the text already shown changes nothing. An empty location over a filled
    // field also takes this branch and clears the field.
    if (text->text() != truncateName(location)) {
        writeCut(text, location);
        auto format = text->defaultTextFormat();
        format.font = LOCATION_FONT;
        format.size = LOCATION_FONT_SIZE;
        // The default format covers text set later, setTextFormat the text already in the field;
        // one alone would leave the other in the old font.
        text->setDefaultTextFormat(format);
        text->setTextFormat(format);
        if (s) s->setY(starsY);
        if (_isLowScreen) text->setY(text->y() + 10);
        if (s) s->setVisible(true);
        text->setVisible(true);
    } else if (location.empty() && text->text().empty()) {
        if (_isLowScreen) text->setY(text->y() + 10);
        if (s) {
            s->setY(starsY);
            s->setVisible(true);
        }
        text->setVisible(false);
    }
}

// Writes the score hidden, then lifts the stars to make room and shows it. The wait of 2 is in
// frames, not seconds. Whether the faster flow is on is tested when the steps run, so
// setupForFasterFlow still counts if called after this method.
void QuizProfilePanel::setupForScore(const std::string& scoreText) {
    auto s = stars();
    auto text = score();
    if (s) {
        s->setY(_isLowScreen ? STARS_Y_LOW : STARS_Y);
        s->setVisible(true);
    }
    if (!text) return;
    text->setEmbedFonts(true);
    FontManager::setFormatedText(text, scoreText);
    text->setVisible(false);
    text->setY(_isLowScreen ? SCORE_Y_LOW : SCORE_Y);
    auto reveal = [this] {
        if (auto t = score()) {
            // An earlier fade may have left the text transparent, and visibility alone would not
            // show it.
            t->setAlpha(1);
            t->setVisible(true);
        }
        if (auto st = stars(); st && !_fasterFlow) st->setVisible(true);
        // Percentages appear for the user alone, and just for a star partly complete: 1 to 99
        // switches, 0 and 100 do not.
        if (_isUser && _starsHelper && _starsHelper->currentStar() && _starsHelper->completion() > 0 &&
            _starsHelper->completion() < 100)
            _starsHelper->switchToPercentage();
    };
    Tween::delayedCall(
        2,
        [this, reveal] {
            auto st = stars();
            // No stars to lift, or none wanted, so the score appears at once.
            if (!st || _fasterFlow) return reveal();
            Tween::to(st, 0.4, {{"y", _isLowScreen ? STARS_ABOVE_SCORE_Y_LOW : STARS_ABOVE_SCORE_Y}},
                      {.ease = "linear", .owner = _lifetime.guard(), .onComplete = reveal});
        },
        {.useFrames = true, .owner = _lifetime.guard()});
}

void QuizProfilePanel::fadeScoreIn() {
    if (auto text = score()) Tween::fromTo(text, 0.3, {{"alpha", 0}}, {{"alpha", 1}}, {.owner = _lifetime.guard()});
}

void QuizProfilePanel::showWeeklyScore(int weeklyScore) {
    if (auto text = score()) FontManager::setFormatedText(text, UIUtils::getFormattedNumber(weeklyScore));
    if (auto s = stars()) s->setVisible(false);
}

// Takes y in the coordinates of the panel's parent and turns it into the panel's own. With the
// panel at 100 and a scale of 2, a y of 300 becomes 100. A scale of 0 is read as 1 to avoid
// dividing by it.
void QuizProfilePanel::setScoreY(double y) {
    const double scale = scaleY() != 0 ? scaleY() : 1;
    if (auto text = score()) text->setY((y - this->y()) / scale);
}

// --- Snapshots

void QuizProfilePanel::preparePictureForAlpha() {
    auto picture = _pictureClip ? std::static_pointer_cast<DisplayObject>(_pictureClip) : picturePlaceholder();
    if (!picture) return;
    const Rectangle own = picture->getBounds(picture.get());
    const double left = _isVip ? 10 : 0.5;
    // Wider on the left by the margin too, so that the right edge is never cut off.
    const Rectangle region{own.x - left, own.y, own.width + left + 5, own.height + 5};
    const double sx = std::abs(picture->scaleX()), sy = std::abs(picture->scaleY());
    if (_pictureSnapshot) _view->removeChild(_pictureSnapshot);
    _pictureSnapshot = snapshotOf(*picture, region, sx, sy);
    // The region starts left of the picture's origin by the margin, so its offset is scaled and
    // added to keep the bitmap exactly over the picture.
    _pictureSnapshot->setX(picture->x() + region.x * picture->scaleX());
    _pictureSnapshot->setY(picture->y() + region.y * picture->scaleY());
    _view->addChildAt(_pictureSnapshot, 0);
    picture->setVisible(false);
}

// --- Level-up

void QuizProfilePanel::updateForLevelUp(const MasteryItem& newMasteryItem) {
    const std::vector<std::shared_ptr<DisplayObject>> parts = {_pictureClip, username(), score(), onlineStatus()};
    for (const auto& part : parts) {
        if (!part) continue;
        // The parts vanish at once; the tween is there to leave their alpha at 0, from which
        // updateOnceLevelUpDone fades them in.
        part->setVisible(false);
        Tween::to(part, LEVEL_UP_DURATION, {{"alpha", 0}}, {.owner = _lifetime.guard()});
    }
    if (auto s = stars()) {
        _starsYBeforeLevelUp = s->y();
        Tween::to(s, LEVEL_UP_DURATION,
                  {{"y", _starsYBeforeLevelUp + LEVEL_UP_STARS_SHIFT},
                   {"scaleX", LEVEL_UP_STARS_SCALE},
                   {"scaleY", LEVEL_UP_STARS_SCALE}},
                  {.owner = _lifetime.guard()});
        if (_starsHelper) _starsHelper->playLevelUpAnimation(newMasteryItem);
    }
}

// Undoes updateForLevelUp. The shift is taken off the stars' current y, so that method's 0.25 s
// move has to be over: stars from 200 stand at 235 and go back to 200.
void QuizProfilePanel::updateOnceLevelUpDone() {
    const std::vector<std::shared_ptr<DisplayObject>> parts = {_pictureClip, username(), score(), onlineStatus()};
    for (const auto& part : parts) {
        if (!part) continue;
        part->setVisible(true);
        Tween::to(part, LEVEL_UP_DURATION, {{"alpha", 1}}, {.owner = _lifetime.guard()});
    }
    if (_partyBadge) {
        if (auto holder = ribbonBadge()) holder->setVisible(true);
    }
    if (auto s = stars()) {
        Tween::to(s, LEVEL_UP_DURATION,
                  {{"y", s->y() - LEVEL_UP_STARS_SHIFT}, {"scaleX", 1}, {"scaleY", 1}},
                  {.owner = _lifetime.guard()});
    }
}

// --- Weekly result

void QuizProfilePanel::resetWeeklyElements() {
    // Both sides are cleared, since the frame holds lines and rings for the user and the friend
    // while a panel uses one set.
    for (const auto& clip : {userLine(), friendLine(), userRing(), friendRing()}) {
        if (!clip) continue;
        clip->stop();
        clip->setVisible(false);
    }
    if (auto won = wonTextfield()) won->setVisible(false);
}

std::shared_ptr<MovieClip> QuizProfilePanel::winnerRing() const { return _isUser ? userRing() : friendRing(); }
std::shared_ptr<MovieClip> QuizProfilePanel::weeklyLine() const { return _isUser ? userLine() : friendLine(); }

void QuizProfilePanel::setupForWeeklyResult(int /*weeklyScore*/) {
    TweenHelper::PICTURE_COMING_IN();  // registers "playersComingIn"
    // The frame has to change before the lines, rings and label are looked up, as they may differ
    // from frame to frame.
    _view->gotoAndStop(std::string_view(FINAL_RESULT_MODE));
    resetWeeklyElements();
    if (auto text = score()) {
        text->setVisible(true);
        Tween::fromTo(text, LEVEL_UP_DURATION, {{"scaleX", 0.8}, {"scaleY", 0.8}}, {{"scaleX", 1}, {"scaleY", 1}},
                      {.ease = "playersComingIn", .owner = _lifetime.guard()});
        // The weekly score itself comes later, with showWeeklyScore.
        FontManager::setFormatedText(text, "0");
    }
    const double shift = _isLowScreen ? LOW_SCREEN_WEEKLY_SHIFT : 0;
    if (auto line = weeklyLine()) {
        // Counted from the remembered height: a line at 300 stands at 245 on a low screen, however
        // often this is called.
        line->setY((_isUser ? _userLineY : _friendLineY) - shift);
        line->setVisible(true);
        line->gotoAndPlay(1);
    }
    if (auto s = stars()) s->setVisible(false);
    if (auto won = wonTextfield()) {
        const double y = _wonY - shift;
        won->setVisible(true);
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(won, WON_LABEL, {}, true, false, true);
        else
            FontManager::setFormatedText(won, WON_LABEL);
        // Starts 40 above its place and drops into it.
        won->setY(y - WON_LABEL_DROP);
        Tween::to(won, LEVEL_UP_DURATION, {{"y", y}}, {.ease = "playersComingIn", .owner = _lifetime.guard()});
    }
}

void QuizProfilePanel::playWinAnimation() {
    auto ring = winnerRing();
    if (!ring) return;
    // The ring goes inside the picture, so that it moves with it. A picture that cannot hold
    // children gets no ring.
    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(
        _pictureClip ? std::static_pointer_cast<DisplayObject>(_pictureClip) : picturePlaceholder());
    if (!holder) return;
    const double pictureScale = holder->scaleX() != 0 ? holder->scaleX() : 1;
    // Cancels the picture's scale, which the ring inherits as its child. At a low-screen picture
    // scale of 0.5 the ring gets 0.68 / 0.5 = 1.36 and appears at 0.68.
    const double scale = (_isLowScreen ? 0.68 : 1) / pictureScale;
    // Directly above the picture's lowest child, or at 0 when there is none, because an index
    // beyond the count is not valid.
    holder->addChildAt(ring, std::min(1, holder->numChildren()));
    ring->setScaleX(scale);
    ring->setScaleY(scale);
    ring->setX(_isLowScreen ? 111 : 113);
    ring->setY(115);
    ring->setVisible(true);
    ring->gotoAndPlay(1);
}

void QuizProfilePanel::playLoseAnimation() {
    // The layer mode blends the picture as a whole before the panel's alpha applies; otherwise its
    // overlapping parts would show through one another.
    if (_pictureClip) _pictureClip->setBlendMode(BlendMode::Layer);
    Tween::to(sharedSelf(), 0.5, {{"alpha", 0.6}},
              {.ease = "strongOut", .owner = _lifetime.guard()});
}

void QuizProfilePanel::resetWeeklyScore() {
    resetWeeklyElements();
    Tween::delayedCall(
        0.7,
        [this] {
            auto text = score();
            if (!text) return;
            // The old value, as a snapshot over the live text, slides down and fades out.
            const Rectangle own = text->getBounds(text.get());
            const double sx = std::abs(text->scaleX()), sy = std::abs(text->scaleY());
            // One snapshot at a time: the previous one, hidden after its slide, is removed when
            // the next is made.
            if (_scoreSnapshot) removeChild(_scoreSnapshot);
            _scoreSnapshot = snapshotOf(*text, own, sx, sy);
            // The text lives in the view and the snapshot in the panel itself, so the position
            // goes through global coordinates.
            const Point place = _view->localToGlobal({text->x() + own.x * text->scaleX(), text->y() + own.y * text->scaleY()});
            const Point local = globalToLocal(place);
            _scoreSnapshot->setX(local.x);
            _scoreSnapshot->setY(local.y);
            addChild(_scoreSnapshot);
            // Weak, so that the callback does not keep alive a bitmap that has since been
            // replaced.
            std::weak_ptr<Bitmap> weak = _scoreSnapshot;
            Tween::to(_scoreSnapshot, LEVEL_UP_DURATION, {{"y", local.y + WEEKLY_SLIDE}, {"alpha", 0}},
                      {.owner = _lifetime.guard(), .onComplete = [weak] {
                           if (auto b = weak.lock()) b->setVisible(false);
                       }});
            // The snapshot has to be drawn before this, or it would show the new 0 instead of the
            // old value.
            FontManager::setFormatedText(text, "0");
            const double y = text->y();
            text->setVisible(true);
            // The 0 comes in from 20 above while the old value leaves 20 downwards, so the two
            // seem to roll.
            Tween::fromTo(text, LEVEL_UP_DURATION, {{"y", y - WEEKLY_SLIDE}, {"alpha", 0}}, {{"y", y}, {"alpha", 1}},
                          {.owner = _lifetime.guard()});
        },
        {.owner = _lifetime.guard()});
}

// --- Result layout

void QuizProfilePanel::movePicture(bool isUser, bool animated, std::function<void(bool)> callback,
                                   bool isPreviousQuiz) {
    auto picture = _pictureClip;
    if (!picture) return;
    const double w = UIUtils::widthScaleRatio;
    const double W = UIUtils::stageWidth();
    if (!(w > 0)) return;  // no stage measured yet
    double f = w;
    if (DeviceUtil::isTablet()) {
        f = animated ? w * 1.3 : w;
    } else if (315 * w / UIUtils::stageHeight() > 0.33) {
        f = UIUtils::scaleRatio;
    }
    // In the panel's units, so the panel's own scale is divided out: 125 when f equals w, and 162
    // on a tablet with the animation, from 162.5.
    const double h = std::trunc(125 * f / w);
    // Keeps the proportions: a picture 200 by 250 brought to a height of 125 becomes 100 wide.
    const double targetWidth = picture->height() != 0 ? std::trunc(picture->width() * h / picture->height()) : h;
    double x;
    if (isUser) {
        // The two sides mirror each other about the panel's origin. On a stage 640 wide with
        // ratios of 1 the user's picture starts at -160 + 170 = 10; the opponent's, 125 wide,
        // starts at 160 - 170 - 125 = -135 and ends at -10.
        x = -W / 4 + 170 * f;
    } else {
        const double s = animated ? h : targetWidth;
        x = W / 4 - 170 * f - s * w;
    }
    // Cut to whole stage pixels first, then turned into the panel's units.
    x = std::trunc(x) / w;
    double y = -0.09 * h / w;
    if (animated) y += MobileDeviceUtil::getPossibleTopOffset();
    if (!animated) {
        picture->setWidth(targetWidth);
        picture->setHeight(h);
        picture->setX(x);
        picture->setY(y);
        return;
    }
    // Ends an earlier move of the picture, so that two tweens do not pull it to different places.
    Tween::killTweensOf(picture);
    Tween::to(picture, LEVEL_UP_DURATION, {{"x", x}, {"y", y}, {"width", targetWidth}, {"height", h}},
              {.owner = _lifetime.guard(), .onComplete = [callback = std::move(callback), isPreviousQuiz] {
                   if (callback) callback(isPreviousQuiz);
               }});
}

void QuizProfilePanel::animateProfilePictures(bool isUser, std::function<void(bool)> callback, bool isPreviousQuiz) {
    // Clears the view but keeps _partyBadge, which later steps still test to decide whether the
    // holder is shown.
    showBadge(nullptr);
    if (auto s = stars()) s->setVisible(false);
    if (_partyBadge) {
        if (auto holder = ribbonBadge()) holder->setVisible(false);
    }
    movePicture(isUser, true, std::move(callback), isPreviousQuiz);
    if (auto name = username()) Tween::to(name, LEVEL_UP_DURATION, {{"alpha", 0}}, {.owner = _lifetime.guard()});
}

void QuizProfilePanel::skipProfilePicturesAnimation(bool isUser) {
    setVisible(true);
    setAlpha(1);
    for (const auto& ring : {userRing(), friendRing()}) {
        // The ring has to leave before movePicture reads the picture's width and height, as a
        // container's size takes in its children. The member keeps the ring alive.
        if (ring && _pictureClip && ring->parent() == _pictureClip.get()) _pictureClip->removeChild(ring);
    }
    if (_partyBadge) {
        if (auto holder = ribbonBadge()) holder->setVisible(false);
        showBadge(nullptr);
    }
    movePicture(isUser, false, nullptr, false);
}

void QuizProfilePanel::setupForFasterFlow() {
    // Set before the picture is checked, so setupForScore follows the faster flow even without a
    // picture.
    _fasterFlow = true;
    if (!_pictureClip) return;
    const double scale = _pictureClip->scaleX();
    // The rim of the picture's disc (its width across) at its upper left and upper right.
    const Rectangle own = _pictureClip->getBounds(_pictureClip.get());
    // How far in from the box's edge the circle lies at 45 degrees: for a picture 100 wide, 50 *
    // (1 - 0.707), about 14.6. The light and the badge are set that far in from the left and right
    // sides and that far down.
    const double rim = own.width / 2 * (1 - std::sqrt(0.5));
    if (auto light = onlineStatus()) {
        light->setX(_pictureClip->x() + (own.x + rim) * scale);
        light->setY(_pictureClip->y() + rim * scale);
        light->setScaleX(scale);
        light->setScaleY(scale);
        light->setVisible(true);
    }
    if (_partyBadge) {
        if (auto holder = ribbonBadge()) {
            holder->setVisible(true);
            holder->setScaleX(0.75);
            holder->setScaleY(0.75);
            holder->setX(_pictureClip->x() + (own.right() - rim) * scale);
            holder->setY(_pictureClip->y() + rim * scale);
        }
    }
    _pictureClip->setVisible(true);
    if (auto name = username()) name->setVisible(false);
    if (auto s = stars()) s->setVisible(false);
    if (auto text = score()) text->setVisible(true);
}

void QuizProfilePanel::setupWeeklyScoreForFasterFlow(bool isUser) {
    auto text = score();
    if (!text) return;
    // Relative to the current scale, so each call shrinks the text further.
    text->setScaleX(text->scaleX() * 0.9);
    text->setScaleY(text->scaleY() * 0.9);
    const double W = UIUtils::stageWidth();
    const double P = scaleX() != 0 ? scaleX() : 1;
    const double T = text->scaleX() != 0 ? text->scaleX() : 1;
    // Dividing by P and T turns stage measures into the field's. With W 640, P 1 and T 0.9 the
    // width is 320.
    text->setWidth(0.9 * W / (2 * P * T));
    double x = -W / (4 * P);
    // With the same numbers the user's box moves from -160 to about -124.4, a shift of 35.6.
    if (isUser) x += 0.1 * W / (2 * P * T);
    text->setX(x);
    auto format = text->defaultTextFormat();
    format.align = isUser ? TextAlign::Left : TextAlign::Right;
    // The opponent's box reaches the stage's middle, where the weekly divider stands: its
    // figures end as far left of the middle as the player's start right of it.
    if (!isUser) format.rightMargin = 0.1 * W / (2 * P * T) / T;
    text->setDefaultTextFormat(format);
    text->setTextFormat(format);
}

}  // namespace qx
