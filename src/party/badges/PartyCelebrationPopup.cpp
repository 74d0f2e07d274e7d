/*
 * Carries the shared course of a celebration popup: the constructor builds the clips, then
 * addedToStage layers, scales and slides them in. The text setters look up a field in _clip, skip
 * it when absent, and show the raw key when there is no translation manager. _alive guards
 * callbacks that can outlast the popup, and the destructor ends it.
 */
#include "party/badges/PartyCelebrationPopup.h"

#include <algorithm>
#include <cctype>

#include "app/config/GameConstants.h"
#include "core/value/Json.h"
#include "party/badges/PartyPopupShare.h"
#include "platform/clips/ClipLibrary.h"
#include "quiz/SoundBundler.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/popups/MobilePopUpUtils.h"

namespace qx {

PartyCelebrationPopup::PartyCelebrationPopup(const char* linkageName, bool playTopGraphicAfterSlideIn)
    : _playTopGraphic(playTopGraphicAfterSlideIn) {
    _fireworksBackground = ClipLibrary::instance().create(FIREWORKS_LINKAGE);
    _clip = ClipLibrary::instance().create(linkageName);
    // An empty clip replaces missing art, so _clip is not null and later lookups simply find
    // nothing; the fireworks may stay null and are checked before use.
    if (!_clip) _clip = std::make_shared<MovieClip>();
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) top->gotoAndStop("levelUp");
}

PartyCelebrationPopup::~PartyCelebrationPopup() {
    _alive.end();
    _screenshot.disconnect();
}

const PartyLeague* PartyCelebrationPopup::leagueOf(const std::string& id) {
    for (const PartyLeague* league : {&PartyLeague::BRONZE, &PartyLeague::SILVER, &PartyLeague::GOLD, &PartyLeague::DIAMOND})
        if (league->id() == id) return league;
    return nullptr;
}

// Matched by address, not by id: pass one of the four constants, as leagueOf returns them. A copy
// of a league gets an empty colour, which setLeagueTitle would write into its font tag.
std::string PartyCelebrationPopup::leagueColor(const PartyLeague* league) {
    if (league == &PartyLeague::BRONZE) return "#E56200";
    if (league == &PartyLeague::SILVER) return "#C0BEC2";
    if (league == &PartyLeague::GOLD) return "#FFBC00";
    if (league == &PartyLeague::DIAMOND) return "#D6D0DD";
    return "";
}

std::string PartyCelebrationPopup::leagueFrame(const PartyLeague& league) {
    // SILVER_LEAGUE is cut at the underscore to SILVER, then lowered, giving "silver league"; an
    // id without an underscore is used whole.
    std::string name = league.id().substr(0, league.id().find('_'));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name + " league";
}

std::string PartyCelebrationPopup::leagueName(const PartyLeague& league) { return text(league.id()); }

std::string PartyCelebrationPopup::text(const std::string& key, const Value& values) {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key, values) : key;
}

void PartyCelebrationPopup::play(const char* sound) {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(sound);
}

void PartyCelebrationPopup::setKey(const char* path, const std::string& key, const Value& values) {
    auto field = _clip->getDescendantAs<TextField>(path);
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, true, true);
    else
        field->setText(key);
}

void PartyCelebrationPopup::setHtmlKey(const char* path, const std::string& key, const Value& values) {
    auto field = _clip->getDescendantAs<TextField>(path);
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, true, true, false, true);
    else
        FontManager::setFormatedText(field, key, true);
}

void PartyCelebrationPopup::setLeagueTitle(const char* fieldName, const std::string& key, const PartyLeague& league) {
    auto field = _clip->getDescendantAs<TextField>(fieldName);
    if (!field) return;
    // The font tags travel as values, so the translated text decides which words they enclose; for
    // silver the opening tag carries #C0BEC2.
    const Value values = Value::object({{"leagueName", leagueName(league)},
                                        {"colorStart", "<font color=\"" + leagueColor(&league) + "\">"},
                                        {"colorEnd", "</font>"}});
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, true, false, false, true);
    else
        FontManager::setFormatedText(field, key, true);
}

void PartyCelebrationPopup::addedToStage() {
    // Added before the popup clip, so that the fireworks lie beneath it.
    if (_fireworksBackground) {
        _fireworksBackground->setScaleX(UIUtils::widthScaleRatio);
        _fireworksBackground->setScaleY(UIUtils::widthScaleRatio);
        addChild(_fireworksBackground);
    }
    _view = _clip;
    _clip->setScaleX(UIUtils::scaleRatio);
    _clip->setScaleY(UIUtils::scaleRatio);
    addChild(_clip);
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, 0);
    // The slide can end after the popup is destroyed, so the guard is tested before
    // _playTopGraphic, which is itself read through this.
    const Guard alive = _alive.guard();
    animateIn([this, alive] {
        if (alive.expired() || !_playTopGraphic) return;
        if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) top->play();
    });
}

void PartyCelebrationPopup::setupShareButton() {
    _canShare = PartyPopupShare::setupButton(_clip->getChildByName("shareButton"));
    if (_canShare) return;
    auto button = _clip->getChildByName("button");
    auto background = _clip->getChildByName("background");
    // Takes x as the left edge of both: with the background at 20 and 400 wide and the button 100
    // wide, x becomes 20 + 150 = 170.
    if (button && background) button->setX(background->x() + (background->width() - button->width()) / 2);
}

void PartyCelebrationPopup::shareLeague(const PartyLeague& league) {
    play(SoundBundler::SoundButtonClick);
    const std::string message = text("LEAGUE_POPUP_SHARE_SCREENSHOT_MSG", Value::object({{"leagueName", leagueName(league)}})) +
                                " " + GameConstants::SHORT_SHARE_LINK_;
    // Stays empty without a session, a user or a Facebook id; otherwise it is a JSON list holding
    // one object with the key tag_uid.
    std::optional<std::string> tags;
    const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    if (user && !user->getFacebookId().empty())
        tags = Json::stringify(Value::list({Value::object({{"tag_uid", user->getFacebookId()}})}));
    // Dropping the former connection first leaves at most one held. shared_from_this needs the
    // popup to be owned by a shared_ptr already, so this cannot run from a constructor.
    _screenshot.disconnect();
    _screenshot = PartyPopupShare::share(std::static_pointer_cast<Sprite>(shared_from_this()), message, tags, _alive.guard());
}

void PartyCelebrationPopup::dismissNow() {
    play(SoundBundler::SoundButtonClick);
    // Touches go off before the dismissal, so a further tap cannot start it again; mouseEnabled
    // covers the popup itself and mouseChildren what lies inside it.
    setMouseEnabled(false);
    setMouseChildren(false);
    dismissPopup();
}

}  // namespace qx
