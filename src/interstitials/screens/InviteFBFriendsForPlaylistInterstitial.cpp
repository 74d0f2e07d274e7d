/*
 * Offers a free playlist for inviting Facebook friends, in three tiers that end at 5, 15 and 30
 * invitations. On the first arrival it shows a loading wheel, asks for the player's flags, and
 * then builds the view of the tier that the stored list of invited names has reached. The invite
 * button opens the friend selector, whose result is merged with the stored names; the merged list
 * is drawn and either saved back to the flag or, when the tier's goal is met, sent to the server.
 * The server's reply updates the player's free playlists and enables the button to the shop.
 * Callbacks that may come late check a guard of _life before touching the screen.
 */
#include "interstitials/screens/InviteFBFriendsForPlaylistInterstitial.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "core/value/Json.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "server/IQuizController.h"
#include "server/IShopController.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(InviteFBFriendsForPlaylistInterstitial, "interstitials.screens",
                                 [](const std::vector<qx::Value>& a) {
                                     return std::static_pointer_cast<qx::Object>(
                                         std::make_shared<qx::InviteFBFriendsForPlaylistInterstitial>(a.empty() ? qx::Value() : a[0]));
                                 });
QX_REGISTER_INTERSTITIAL(InviteFBFriendsForPlaylistInterstitial);

namespace qx {

namespace {

// One view per tier: the goal, what earlier tiers account for, the art and its place.
struct Tier {
    // Both numbers count from the first invitation, so a tier asks for goal - start new friends:
    // the second one for 15 - 5 = 10.
    int goal;
    int start;
    const char* linkage;
    double y;
};
constexpr Tier TIER_5{5, 0, "FBfriends5", 152};
constexpr Tier TIER_15{15, 5, "FBfriends10", 112};
constexpr Tier TIER_30{30, 15, "FBfriends15", 126};
// The counter of the last tier sits this far (times the bar's scale) left of the bar's end.
constexpr double COUNTER_OFFSET = 2.2;

// Null when no session exists, so callers must check it.
std::shared_ptr<User> currentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// Sets a translated text and ignores a missing field. Without a translation manager the field
// shows the raw key and the values are dropped.
void setKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key, values);
    else
        FontManager::setFormatedText(field, key);
}

Value countOf(int count) { return Value::object({{"count", Value(count)}}); }

// The names of the flag; none when the player has no such flag.
std::optional<std::vector<std::string>> invitedNames() {
    const auto user = currentUser();
    // A missing flag and an empty one are told apart: the first gives nullopt, the second an empty
    // vector. A flag that holds something other than a list also gives an empty vector.
    if (!user || !user->hasFlag(InviteFBFriendsForPlaylistInterstitial::INVITED_FLAG)) return std::nullopt;
    std::vector<std::string> names;
    const Value flag = user->getFlagValue(InviteFBFriendsForPlaylistInterstitial::INVITED_FLAG);
    if (const Value::List* items = flag.asList())
        for (const Value& item : *items) names.push_back(item.toText());
    return names;
}

// Items that are not Facebook friends are left out, and a value that is not a list gives an empty
// result, so the pointers returned are not null.
std::vector<FacebookFriendPtr> friendsOf(const Value& list) {
    std::vector<FacebookFriendPtr> out;
    if (const Value::List* items = list.asList())
        for (const Value& item : *items)
            if (auto f = item.as<FacebookFriend>()) out.push_back(std::move(f));
    return out;
}

}  // namespace

InviteFBFriendsForPlaylistInterstitial::InviteFBFriendsForPlaylistInterstitial(Value interstitial)
    : InterstitialScreen(std::move(interstitial)) {}

InviteFBFriendsForPlaylistInterstitial::~InviteFBFriendsForPlaylistInterstitial() = default;

// Keeps the order of the friends and reads each pointer unchecked, so the list must hold no nulls.
// The full names are what onFriendsInvited later matches on.
Value InviteFBFriendsForPlaylistInterstitial::convertFbListToNameList(const std::vector<FacebookFriendPtr>& friends) {
    Value::List names;
    for (const auto& f : friends) names.emplace_back(f->getFullName());
    return Value::list(std::move(names));
}

void InviteFBFriendsForPlaylistInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    // The screen can arrive on the stage more than once; the wheel and the flag request belong to
    // the first arrival only.
    if (_setUp) return;
    _setUp = true;

    _loadingWheel = addLoadingWheel();
    // Either way the content comes, from the flags the player holds then.
    const Guard alive = _life.guard();
    UserFlagsController::instance().getFlags()->onResult([this, alive] {
        if (!alive.expired()) build();
    });
}

// Runs once the flags are in, because the tier depends on them. The invite and playlist buttons
// and the top text do not exist before this.
void InviteFBFriendsForPlaylistInterstitial::build() {
    if (_content) return;
    if (_loadingWheel) {
        _loadingWheel->setVisible(false);
        _loadingWheel->stop();
        UIUtils::removeFromParent(_loadingWheel);
        _loadingWheel.reset();
    }

    const auto names = invitedNames();
    const std::size_t n = names ? names->size() : 0;
    // A tier starts when the one before it is full: 4 names stay in the first, 5 open the second,
    // 15 the third. With 30 or more the third stays, as there is no further tier.
    const Tier& tier = !names ? TIER_5 : n >= 15 ? TIER_30 : n >= 5 ? TIER_15 : TIER_5;
    _goal = tier.goal;
    _start = tier.start;

    _content = ClipLibrary::instance().create(CONTENT_LINKAGE);
    _tierView = ClipLibrary::instance().create(tier.linkage);
    _tierView->setName("tierView");
    const Rectangle bounds = _tierView->getBounds(_tierView.get());
    // Puts the middle of the drawn part at x = 0, which centreContent places in the middle of the
    // stage. Bounds starting at -20 with a width of 200 have their middle at 80, so x becomes -80.
    _tierView->setX(-(bounds.x + bounds.width / 2));
    _tierView->setY(tier.y);
    _content->addChild(_tierView);
    _topText = _tierView->getDescendantAs<TextField>("textfield");
    setKey(_topText, "INVITE_MORE_FRIENDS", countOf(_goal - _start));
    // Only the last tier's view has a counter; it starts at 15, the number already invited when
    // the tier opens.
    if (_goal == TIER_30.goal)
        if (auto counter = _tierView->getDescendantAs<TextField>("progressCount.textfield"))
            FontManager::setFormatedText(counter, std::to_string(TIER_30.start));
    // Replaces the tier's full count with what is really left: 7 stored names in the second tier
    // give 15 - 7 = 8.
    if (names) setRemainingText(_goal - static_cast<int>(n));

    setKey(_content->getDescendantAs<TextField>("middleCaption"), "GET_A_FREE_PLAYLIST");
    setKey(_content->getDescendantAs<TextField>("lowerDescription"), "INVITE_MORE_FRIENDS_FOR_PLAYLIST",
           countOf(_goal - _start));

    _inviteButton = _content->getDescendantAs<MovieClip>("inviteButton");
    if (_inviteButton) {
        setKey(_inviteButton->getDescendantAs<TextField>("text"), "INVITE_TOOLTIP_TITLE");
        _inviteButton->addEventListener(MouseEvent::CLICK, [this] { onInvite(); }, _life);
        ButtonHelper::setupButton(_inviteButton);
    }
    _playlistButton = _content->getDescendantAs<MovieClip>("playlistButton");
    if (_playlistButton) {
        setKey(_playlistButton->getDescendantAs<TextField>("text"), "GET_A_FREE_PLAYLIST");
        ButtonHelper::setupButton(_playlistButton);
        _playlistButton->addEventListener(MouseEvent::CLICK, [this] { onPlaylistButton(); }, _life);
        // Hidden until the tier is complete; onTierComplete shows it.
        _playlistButton->setVisible(false);
    }

    centreContent();
    // Below the close button.
    addChildAt(_content, 0);
}

// One friend left has a text of its own, without a count. For zero or less the text stays as it
// is, and onTierComplete writes the final one.
void InviteFBFriendsForPlaylistInterstitial::setRemainingText(int remaining) {
    if (remaining == 1)
        setKey(_topText, "INVITE_MORE_FRIEND");
    else if (remaining > 1)
        setKey(_topText, "INVITE_MORE_FRIENDS", countOf(remaining));
}

void InviteFBFriendsForPlaylistInterstitial::onInvite() {
    UIUtils::playClick();
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    const auto report = screens ? screens->showSelectMultipleFacebookFriends() : nullptr;
    // There is no report when the screen manager is not a ScreenManager or the selector gives
    // none; the tap then ends here.
    if (!report) return;
    const Guard alive = _life.guard();
    report->add(
        [this, alive](const Value& invited, const Value& allFriends) {
            if (!alive.expired()) onFriendsInvited(invited, allFriends);
        },
        alive);
}

void InviteFBFriendsForPlaylistInterstitial::onFriendsInvited(const Value& invited, const Value& allFriends) {
    // The result is of no use before build has chosen a goal and made the views.
    if (!_content) return;
    // Back from the selector to this screen.
    if (IScreenManager* screens = IScreenManager::installed())
        if (screens->getCurrentScreen().get() != this) screens->showPreviousScreen();

    // The friends invited earlier who are still friends, matched by full name, then the new ones.
    const std::vector<FacebookFriendPtr> all = friendsOf(allFriends);
    std::vector<FacebookFriendPtr> list;
    for (const std::string& name : invitedNames().value_or(std::vector<std::string>{})) {
        // A stored name with no match among the current friends is dropped, and so no longer
        // counts towards the goal. With 7 stored names, 6 of them still friends, and 3 newly
        // invited, the list has 9 entries and 15 - 9 = 6 remain.
        const auto match = std::find_if(all.begin(), all.end(), [&](const FacebookFriendPtr& f) { return f->getFullName() == name; });
        if (match != all.end()) list.push_back(*match);
    }
    for (auto& f : friendsOf(invited)) list.push_back(std::move(f));

    showList(list);
    const int remaining = _goal - static_cast<int>(list.size());
    if (remaining > 0) {
        setRemainingText(remaining);
        // Saves the merged list, not just the new names, so the next visit picks its tier from the
        // whole progress. A completed tier does not set the flag here; its list goes to the server
        // with the request.
        UserFlagsController::instance().setFlag(INVITED_FLAG, convertFbListToNameList(list));
    } else {
        onTierComplete(list);
    }
}

// Draws the progress within the current tier: pictures in slots for the first two, a bar for the
// last. A list no longer than the tier's start has nothing to show, and entries past the goal are
// not drawn.
void InviteFBFriendsForPlaylistInterstitial::showList(const std::vector<FacebookFriendPtr>& list) {
    if (!_tierView || static_cast<int>(list.size()) <= _start) return;
    const int shown = std::min(static_cast<int>(list.size()), _goal);

    if (_goal != TIER_30.goal) {
        const auto first = _tierView->getChildByName("slot1");
        // The slot's width without its own scale, because the picture is added inside the slot,
        // where that scale applies again. A missing slot or a zero scale gives 0 and avoids a
        // division by zero.
        const double side = first && first->scaleX() != 0 ? first->width() / first->scaleX() : 0;
        const Guard alive = _life.guard();
        for (int position = _start; position < shown; ++position) {
            // Slots are numbered from 1 within the tier, while positions run over the whole list:
            // in the second tier, with 9 friends, positions 5 to 8 fill slot1 to slot4.
            auto slot = _tierView->getDescendantAs<DisplayObjectContainer>("slot" + std::to_string(position - _start + 1));
            auto insert = slot ? slot->getDescendantAs<DisplayObjectContainer>("insert") : nullptr;
            if (!insert) continue;
            // Hides the slot's placeholder art and leaves the insert, which receives the picture.
            for (const auto& child : slot->children())
                if (child != insert) child->setVisible(false);
            const FacebookFriendPtr& f = list[static_cast<std::size_t>(position)];
            PictureManager::loadFacebookUserPicture(
                f, f->getOpponentId(),
                [alive, side](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
                    auto into = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
                    // The picture can arrive after the screen has gone, or not at all; the slot
                    // then stays without one.
                    if (alive.expired() || !into || !picture) return;
                    auto bitmap = std::make_shared<Bitmap>(picture, true);
                    bitmap->setWidth(side);
                    bitmap->setHeight(side);
                    into->addChild(bitmap);
                },
                insert);
        }
        return;
    }

    auto bar = _tierView->getDescendantAs<DisplayObjectContainer>("inviteFriendsProgress");
    auto background = bar ? bar->getChildByName("barBG") : nullptr;
    auto mask = bar ? bar->getChildByName("barMask") : nullptr;
    if (!background || !mask) return;
    // The bar covers all 30 invitations, not just this tier's 15, so 18 friends reveal 18 / 30 =
    // 0.6 of the background's width.
    mask->setWidth(background->width() * shown / TIER_30.goal);
    if (auto counter = _tierView->getDescendantAs<DisplayObjectContainer>("progressCount")) {
        // The mask's width is in the bar's units, so it is multiplied by the bar's scale to find
        // the end of the filled part in the tier view, where the counter sits.
        counter->setX(bar->x() + mask->width() * bar->scaleX() - COUNTER_OFFSET * bar->scaleX());
        if (auto text = counter->getDescendantAs<TextField>("textfield")) FontManager::setFormatedText(text, std::to_string(shown));
    }
}

void InviteFBFriendsForPlaylistInterstitial::onTierComplete(const std::vector<FacebookFriendPtr>& list) {
    if (_playlistButton) setKey(_playlistButton->getDescendantAs<TextField>("text"), "GET_A_FREE_PLAYLIST");
    setKey(_topText, "ALL_FRIENDS_INVITED", countOf(_goal - _start));
    if (_inviteButton) _inviteButton->setVisible(false);
    if (_playlistButton) {
        _playlistButton->setVisible(true);
        // Shown but disabled while the server is asked, so the shop cannot be opened from here
        // before the reply; onFreePlaylistAdded enables it.
        ButtonHelper::setDisabled(_playlistButton, true);
    }
    const std::string userId = SessionProxy::exists() ? SessionProxy::instance().getUserId().value_or("") : std::string();
    const Guard alive = _life.guard();
    ServerCallManager::instance().inviteForFreePlaylist(
        Value::object({{"userId", Value(userId)}, {INVITED_FLAG, convertFbListToNameList(list)}}),
        [this, alive](const ServerCallEventPtr& event) {
            if (!alive.expired()) onFreePlaylistAdded(event);
        });
}

// Enables the button before reading the reply, so a failed request does not leave it disabled. An
// empty body, a body that does not parse and a JSON null all end at the "no body" message. After
// that an "error" entry takes precedence over "freePlaylists".
void InviteFBFriendsForPlaylistInterstitial::onFreePlaylistAdded(const ServerCallEventPtr& event) {
    if (_playlistButton) ButtonHelper::setDisabled(_playlistButton, false);
    const std::string body = event ? event->target.data : std::string();
    std::optional<Value> reply;
    if (!body.empty()) {
        const Either parsed = Json::parse(body);
        if (parsed.isLeft())
            Logger::deprecatedError("Error", "Wrong data sent");
        else
            reply = parsed.getRight();
    }
    if (!reply || reply->isNull()) {
        Logger::deprecatedError("Purchase Error", "no body");
        return;
    }
    if (reply->has("error")) {
        const Value error = reply->get("error");
        Logger::deprecatedError("Error", error.isText() ? error.text() : Json::stringify(error));
    } else if (reply->has("freePlaylists")) {
        const int count = static_cast<int>(reply->get("freePlaylists").toInt());
        // The server's number replaces the player's count and is not added to it.
        if (const auto user = currentUser()) user->setNumberOfFreePlaylistsAvailable(count);
        Logger::info("Added 1 free playlist to the user");
        if (TrackerController* tracker = TrackerController::instance()) tracker->inviteFriendsForPlaylistTransaction(_goal - _start);
    } else {
        Logger::deprecatedError("Error", "wrong data");
    }
}

void InviteFBFriendsForPlaylistInterstitial::onPlaylistButton() {
    UIUtils::playClick();
    // The interstitial is closed before the shop opens; either step is skipped when its controller
    // is not installed.
    if (IQuizController* quiz = IQuizController::installed()) quiz->closeInterstitial();
    if (IShopController* shop = IShopController::installed()) shop->openPlaylistShop(SHOP_SOURCE);
}

// Places the content's origin, not its drawn bounds, at the middle of the stage, so the art must
// be laid out around that origin, as build does for the tier view. Does nothing when the
// orientation changes before the content is built.
void InviteFBFriendsForPlaylistInterstitial::centreContent() {
    if (!_content) return;
    _content->setScaleX(UIUtils::scaleRatio);
    _content->setScaleY(UIUtils::scaleRatio);
    _content->setX(UIUtils::stageWidth() / 2.0);
    _content->setY(UIUtils::stageHeight() / 2.0);
}

void InviteFBFriendsForPlaylistInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreContent();
}

}  // namespace qx
