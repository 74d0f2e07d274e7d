// The profile screen's information panel: names, picture, online status, description,
// mastered playlists and the displayed badge.
#include <algorithm>
#include <exception>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "core/reflect/ReflectionUtils.h"
#include "core/util/DateHelper.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextFormat.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileDescription.h"
#include "profile/screens/ProfileScreen.h"
#include "pvp/PvPStatus.h"
#include "server/IBotService.h"
#include "server/OpponentDetails.h"
#include "server/ProfileDetails.h"
#include "server/ProfileSummary.h"
#include "server/SessionController.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/OnlineStatusHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Asks the installed translation manager first; without one, UIUtils::translate gives the text, so
// the panel can be filled either way.
std::string profileScreenInformationTranslated(const std::string& key, const Value& values = {}) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key, values);
    return UIUtils::translate(key, values);
}

std::string valueOrEmpty(const std::optional<std::string>& text) { return text.value_or(std::string()); }

// The name may be a dotted path into nested clips. A null clip, a missing child and a child that
// is not a text field all give null, so callers test the result before use.
std::shared_ptr<TextField> field(const MovieClipPtr& clip, std::string_view name) {
    return clip ? std::dynamic_pointer_cast<TextField>(clip->getDescendant(name)) : nullptr;
}

// Missing children measure 0, which lets the row arithmetic in setupUserInfo run whatever the
// panel's drawing contains.
double textWidth(const std::shared_ptr<TextField>& f) { return f ? f->textWidth() : 0; }
double widthOf(const DisplayObjectPtr& d) { return d ? d->width() : 0; }

}  // namespace

// --- Placeholders

void ProfileScreen::placePlaceholder(MovieClipPtr& slot, const char* linkage,
                                     const std::shared_ptr<DisplayObjectContainer>& parent, double x, double y) {
    // The slot is a reference to the screen's own member: the first call creates the clip, later
    // calls only move it. Each render may therefore call this again without stacking placeholders.
    if (!parent) return;
    if (!slot) slot = ClipLibrary::instance().create(linkage);
    slot->setX(x);
    slot->setY(y);
    if (slot->parent() != parent.get()) parent->addChild(slot);
}

void ProfileScreen::removePlaceholder(MovieClipPtr& slot) {
    // The clip and its nested clips are stopped before they leave the parent. Emptying the slot
    // matters as well: setupUserInfo and setupProfileInfo read a filled slot as "still loading",
    // and placePlaceholder creates a new clip only for an empty one.
    if (!slot) return;
    slot->stop();
    ReflectionUtils::stopChildren(*slot);
    if (slot->parent()) slot->parent()->removeChild(slot);
    slot.reset();
}

std::vector<DisplayObjectPtr> ProfileScreen::loadingPlaceholders() const {
    std::vector<DisplayObjectPtr> standing;
    for (const MovieClipPtr* slot : {&_usernameLoading, &_statusLoading, &_masteredLoading})
        if (*slot && (*slot)->parent()) standing.push_back(*slot);
    return standing;
}

// --- User information

void ProfileScreen::setupUserInfo() {
    // Needs _information to exist already, since children are looked up on it directly below. It
    // may run again whenever more is known, and each run works the whole row out afresh.
    std::string name;
    std::string username;
    std::string location;
    // The first source that exists wins and the sources are not merged: a summary without a
    // location leaves the location empty even if _extraOpponent has one. _userId is overwritten by
    // the chosen source, except that a summary or extra data without an id leaves it alone, while
    // _fbId is filled only when still empty. Only the summary supplies a username.
    if (_profileSummary) {
        name = _profileSummary->anonName();
        username = valueOrEmpty(_profileSummary->username());
        if (_profileSummary->id()) _userId = *_profileSummary->id();
        location = valueOrEmpty(_profileSummary->location());
        if (_fbId.empty()) _fbId = valueOrEmpty(_profileSummary->facebookId());
    } else if (_isPreviousOpponent && _pvpStatus) {
        name = _pvpStatus->getOpponentName();
        _userId = _pvpStatus->getOpponentId();
        if (_fbId.empty()) _fbId = _pvpStatus->getOpponentFacebookId();
    } else if (_extraOpponent) {
        name = valueOrEmpty(_extraOpponent->getName());
        _userId = valueOrEmpty(_extraOpponent->getOpponentId());
        location = _extraOpponent->getLocation();
        if (_fbId.empty()) _fbId = valueOrEmpty(_extraOpponent->getFacebookId());
    } else if (_extraUserData.isObject()) {
        name = _extraUserData.get("name").isNull() ? std::string() : _extraUserData.get("name").toText();
        if (!_extraUserData.get("quavixId").isNull()) _userId = _extraUserData.get("quavixId").toText();
    }
    // Last resort, after every source above had its chance to fill _fbId.
    if (_fbId.empty() && _profileId.getOpponentFacebookId()) _fbId = *_profileId.getOpponentFacebookId();

    if (auto title = std::dynamic_pointer_cast<TextField>(_header ? _header->getChildByName("headerText") : nullptr)) {
        title->setText(name);
        // Switching the bitmap cache off and on again has the header cached anew with the title
        // just written.
        _header->setCacheAsBitmap(false);
        _header->setCacheAsBitmap(true);
    }

    auto usernameField = field(_information, "username");
    auto usernameIcon = _information->getChildByName("usernameIcon");
    auto locationField = field(_information, "location");
    auto locationIcon = _information->getChildByName("locationIcon");
    if (usernameField) {
        // With an _fbId the field shows a private label instead of the plain username; only the
        // player's own profile passes the username into that label.
        if (!_fbId.empty())
            usernameField->setText(_isOwnProfile ? profileScreenInformationTranslated("PRIVATE_WITH_USERNAME_LABEL",
                                                              Value::object({{"username", username}}))
                                                 : profileScreenInformationTranslated("PRIVATE_LABEL"));
        else
            usernameField->setText(username);
    }
    const bool hasLocation = !location.empty();
    if (locationField) {
        locationField->setVisible(hasLocation);
        locationField->setText(location);
    }
    if (locationIcon) locationIcon->setVisible(hasLocation);

    // The field's text is tested too, because a private label may already stand there while the
    // username is empty. In that case no placeholder covers it.
    if (_isLoading && username.empty() && usernameField && usernameField->text().empty())
        placePlaceholder(_usernameLoading, GENERIC_LOADING_LINKAGE, _information, usernameField->x(),
                         usernameField->y() + 5);
    else
        removePlaceholder(_usernameLoading);

    // Measures the row so it can be centred in PANEL_WIDTH, so the texts must be set before this
    // point. With icons of 30 and 20 and texts of 200 and 100, w is 30 + 15 + 200 + 20 + 20 + 15 +
    // 100 = 400 and left is (580 - 400) / 2 = 90. The icon then stands at 91, the username at 136,
    // the location icon at 356 and the location at 391.
    double w = widthOf(usernameIcon) + 15 + textWidth(usernameField);
    if (hasLocation)
        w += 20 + widthOf(locationIcon) + 15 + textWidth(locationField);
    else if (_usernameLoading)
        w += 210;
    const double left = (PANEL_WIDTH - w) / 2;
    if (usernameIcon) usernameIcon->setX(1 + left);
    const double iconRight = usernameIcon ? usernameIcon->x() + usernameIcon->width() : left;
    if (usernameField) usernameField->setX(iconRight + 15);
    // The placeholder was placed at the field's earlier x, so it has to follow the field to its
    // centred position.
    if (_usernameLoading && usernameField) _usernameLoading->setX(usernameField->x());
    const double usernameRight = usernameField ? usernameField->x() + textWidth(usernameField) : iconRight + 15;
    if (locationIcon) locationIcon->setX(usernameRight + 20);
    if (locationField) locationField->setX((locationIcon ? locationIcon->x() + locationIcon->width() : usernameRight + 20) + 15);

    // Comes last because the picture is looked up by the _fbId and _userId settled above.
    setupPicture();
}

void ProfileScreen::setupPicture() {
    auto group = std::dynamic_pointer_cast<DisplayObjectContainer>(_information->getChildByName("pictureInfo"));
    if (!group) return;
    IBotService* bots = IBotService::installed();
    // Either the screen's own flag or the bot service recognising one of the ids is enough. The
    // replacement happens once: _botPicture is kept, and later renders return without loading
    // anything.
    if (_isBot || (bots && bots->isPracticeBot({_fbId, _userId}))) {
        if (!_botPicture) {
            // Read before the replacement, while the group still has its drawn size.
            const double width = group->width();
            _botPicture = ProfilePicture::replaceWithBot(group);
            if (_botPicture) {
                // The replacement keeps the group's scale, not its size.
                _botPicture->setWidth(width);
                // Setting the width changed only the horizontal scale; copying it to the vertical
                // one keeps the bot's proportions.
                _botPicture->setScaleY(_botPicture->scaleX());
                _botPicture->setX(_botPicture->x() - 10);
                _botPicture->setY(_botPicture->y() - 10);
            }
        }
        return;
    }
    // A picture received earlier is drawn again without another load.
    if (_picture) {
        showPicture(_picture);
        return;
    }
    const Guard alive = _life.guard();
    // The picture may arrive after the screen has gone. The guard is tested before _destroyed,
    // since reading a member needs the screen to be alive.
    auto onPicture = [this, alive](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>&) {
        if (!alive.expired() && !_destroyed) showPicture(picture);
    };
    if (_isOwnProfile) {
        PictureManager::loadMyUserPicture(onPicture, {}, &CachedAssetType::PROFILE_MEDIUM);
        // Ending the earlier listener first keeps a single one, however often the panel is
        // rendered before a picture arrives.
        _ownPictureLife.end();
        PictureManager::myProfilePictureChanged().add(
            [onPicture] { PictureManager::loadMyUserPicture(onPicture, {}, &CachedAssetType::PROFILE_MEDIUM); },
            _ownPictureLife);
        return;
    }
    const auto url = PictureManager::loadOtherUserPicture(_fbId, _userId, onPicture, {}, &CachedAssetType::PROFILE_MEDIUM);
    // The set holds the urls already observed, so rendering again does not add a second observer
    // for the same download. A url enters it only when registration succeeds, which lets a later
    // render try again.
    if (!url || _observedUrls.count(*url)) return;
    Game* game = Game::current();
    if (game && game->assetCacheManager() && game->assetCacheManager()->addFileLoaderObserver(*url, _downloadLife.guard()))
        _observedUrls.insert(*url);
}

void ProfileScreen::showPicture(const BitmapDataPtr& picture) {
    if (!picture || !_information) return;
    // Kept before the drawing is looked up, so setupPicture and onPictureTap can use the picture
    // even if there is no clip to show it in.
    _picture = picture;
    auto inner = std::dynamic_pointer_cast<DisplayObjectContainer>(_information->getDescendant("pictureInfo.picture.picture"));
    if (!inner) return;
    auto bitmap = std::make_shared<Bitmap>(picture);
    bitmap->setSmoothing(true);
    // Both sides are forced to PICTURE_SIZE, so a 100 by 50 picture is stretched to 220 by 220
    // rather than cropped.
    bitmap->setWidth(PICTURE_SIZE);
    bitmap->setHeight(PICTURE_SIZE);
    inner->removeChildren();
    inner->addChild(bitmap);
}

void ProfileScreen::onPictureTap() {
    // Until a picture is loaded, and unless there is an _fbId or a session picture url for the
    // user, the tap does nothing and makes no sound.
    if (!_picture) return;
    const bool hasUrl = !_userId.empty() && !SessionController::instance().getUserPictureUrl(_userId).empty();
    if (_fbId.empty() && !hasUrl) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    auto clip = _information->getDescendant("pictureInfo.picture");
    // Measured in stage coordinates, as the big picture is handed the place and size of the small
    // one. A missing clip gives an empty rectangle.
    const Rectangle rect = clip ? clip->getBounds(static_cast<const DisplayObject*>(stage())) : Rectangle{};
    if (ProfileController* profiles = ProfileController::instance())
        profiles->showBigPicture(_fbId.empty() ? Value() : Value(_fbId), Value(_userId),
                                 Value(std::static_pointer_cast<Object>(_picture)),
                                 Value::object({{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}}));
}

// --- Profile information

void ProfileScreen::setupProfileInfo() {
    // The first source present decides alone: if the game says the opponent is offline, details
    // saying otherwise are not consulted.
    bool online = false;
    if (_pvpStatus)
        online = _pvpStatus->getIsOpponentOnline();
    else if (_isOwnProfile)
        online = Game::current() && Game::current()->isCurrentUserOnline();
    else if (_profileDetails)
        online = _profileDetails->getIsOnline();
    if (auto status = std::dynamic_pointer_cast<MovieClip>(_information->getDescendant("pictureInfo.onlineStatus")))
        OnlineStatusHelper::setupOnlineStatus(*status, online, false);

    auto line = field(_information, "onlineDescription");
    bool statusLoading = false;
    if (line) {
        if (online) {
            // The default format applies to text set afterwards, so it has to be changed before
            // setText.
            TextFormat format = line->defaultTextFormat();
            format.font = "Museo Sans Rounded 900";
            format.size = 26;
            format.color = ONLINE_COLOR;
            line->setDefaultTextFormat(format);
            line->setText(profileScreenInformationTranslated("PROFILE_ONLINE_STATUS"));
            line->setVisible(true);
        } else if (_profileDetails && _profileDetails->getOnlineStatus()) {
            line->setText(profileScreenInformationTranslated("PROFILE_OFFLINE_STATUS_AGO",
                                     Value::object({{"duration", DateHelper::getDisplayedTimeFromTimestamp(
                                                                     _profileDetails->getLastOnlineTimestamp())}})));
            line->setVisible(true);
        } else if (!_profileDetails && _isLoading) {
            line->setVisible(false);
            statusLoading = true;
        } else {
            // Details without an online-status object: nothing to say.
            line->setText("");
        }
    }
    // statusLoading is set only inside the test on line, so line is not null here. The x of 0 is
    // provisional.
    if (statusLoading)
        placePlaceholder(_statusLoading, GENERIC_LOADING_LINKAGE, _information, 0, line->y());
    else
        removePlaceholder(_statusLoading);
    // Centring needs the placeholder's width, known only once it exists. For a line at 40, 500
    // wide, and a placeholder 200 wide, x becomes 40 + (500 - 200) / 2 = 190.
    if (_statusLoading && line) _statusLoading->setX(line->x() + (line->width() - _statusLoading->width()) / 2);

    // Rendered with empty text until the details arrive, and before its visibility is read for the
    // layout below.
    if (_description) _description->render(_profileDetails ? _profileDetails->getDescription() : std::string());

    auto mastered = _information->getChildByName("masteredPlaylist");
    if (_profileDetails) {
        renderMasteredPlaylists();
    } else if (mastered) {
        // The placeholder takes the button's place until renderMasteredPlaylists shows the button
        // and removes it.
        mastered->setVisible(false);
        placePlaceholder(_masteredLoading, MASTERED_LOADING_LINKAGE, _information, mastered->x(), mastered->y());
    }

    // Runs after the button has been filled, since its height counts. With the button at 400 and
    // 60 high, a visible description goes to 480; a hidden one is parked at 400.
    if (_description && mastered)
        _description->setY(_description->visible() ? mastered->y() + mastered->height() + 20 : mastered->y());

    setupProfileBadge();
}

void ProfileScreen::renderMasteredPlaylists() {
    auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(_information->getChildByName("masteredPlaylist"));
    if (!button || !_profileDetails) return;
    auto text = std::dynamic_pointer_cast<TextField>(button->getChildByName("numMastered"));
    auto rightLeaves = button->getChildByName("rightLeaves");
    if (text) {
        // Left autosizing makes the field as wide as its text, so the width can be compared with
        // the maximum. A text of 420 exceeds 360: the field is then fixed at 360 and the font
        // reduced. Restoring autosizing on each render lets a new count be measured again.
        text->setAutoSize(TextAutoSize::Left);
        text->setText(profileScreenInformationTranslated("NB_MASTERED_PLAYLISTS",
                                 Value::object({{"nb", _profileDetails->numberMasteredPlaylist()}})));
        if (text->width() > MASTERED_TEXT_MAX_WIDTH) {
            text->setAutoSize(TextAutoSize::None);
            text->setWidth(MASTERED_TEXT_MAX_WIDTH);
            UIUtils::reduceFontSizeIfWidthTooBig(text, 10);
        }
        // A shrunk text ends before its fixed field: the leaves follow the text, not the field.
        const double drawn = std::min(text->width(), text->textWidth() + 2 * TextEngine::GUTTER);
        // The leaves' own width is part of their x: with the text at 50, 200 drawn and leaves 40
        // wide, they go to 50 + 200 + 10 + 40 = 300.
        if (rightLeaves) rightLeaves->setX(text->x() + drawn + 10 + rightLeaves->width());
    }
    // The text and leaves take no mouse events of their own, so a tap anywhere on them counts as
    // the button's.
    button->setMouseChildren(false);
    button->setVisible(true);
    ButtonHelper::setupButton(button);
    // Centred only after the text and leaves are placed, because they determine the button's
    // width.
    button->setX((PANEL_WIDTH - button->width()) / 2);
    removePlaceholder(_masteredLoading);
}

void ProfileScreen::onMasteredPlaylists() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // Before the details arrive the tap is heard but opens nothing, as the count is still unknown.
    if (!_profileDetails) return;
    if (_profileDetails->numberMasteredPlaylist() > 0) {
        if (ProfileController* profiles = ProfileController::instance())
            profiles->showMasteredPlaylists(Value(std::static_pointer_cast<Object>(_profileDetails)));
        return;
    }
    // With no mastered playlist there is no list to open; a popup says so, worded differently for
    // the player's own profile.
    Game* game = Game::current();
    if (!game || !game->screenManager()) return;
    game->screenManager()->showOneButtonPopup(
        profileScreenInformationTranslated("NO_MASTERED_PLAYLIST_TITLE"),
        profileScreenInformationTranslated(_isOwnProfile ? "NO_MASTERED_PLAYLIST_USER" : "NO_MASTERED_PLAYLIST_OPPONENT"), nullptr,
        profileScreenInformationTranslated("OK_BTN"), false, false, std::string("mastered"));
}

void ProfileScreen::setupProfileBadge() {
    auto ribbon = std::dynamic_pointer_cast<DisplayObjectContainer>(_information->getDescendant("pictureInfo.ribbonBadge"));
    if (!ribbon) return;
    // Hidden first, so that leaving early for want of details or a badge also clears a ribbon
    // shown by an earlier render.
    ribbon->setVisible(false);
    auto badge = userBadge();
    if (!_profileDetails || !badge) return;
    ribbon->setVisible(true);
    IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
    if (!factory) return;
    try {
        // The view gets a fresh badge carrying only the genre and level of the profile's badge,
        // with fixed values for the rest.
        auto shown = std::make_shared<PartyBadge>(badge->genreId(), 1, 0, badge->badgeLevel());
        auto view = factory->create(ribbon);
        if (view) view->setBadge(shown);
        // Stored only once the badge is set. If creation or setBadge throws, the previous view
        // stays in place; otherwise the assignment destroys it, after the new one was built.
        _badgeView = std::move(view);
    } catch (const std::exception& e) {
        // A badge that cannot be drawn is logged and goes no further, so the rest of the profile
        // still renders.
        Logger::caughtError(Error(e.what()));
    }
}

}  // namespace qx
