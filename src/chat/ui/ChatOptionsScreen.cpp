/*
 * Lays out the options for a chat opponent and turns taps into events for listeners to carry out.
 * The profile row appears at once, while the notification switch and the action rows wait for the
 * opponent's online details. Those details outlive a rebuild, so turning the device tears down the
 * clips and lays them out again without another request. Two lifetimes keep this apart: one covers
 * the listeners of a single build, the other covers requests that may finish after a rebuild.
 */
#include "chat/ui/ChatOptionsScreen.h"

#include <cmath>
#include <utility>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "chat/services/ChatService.h"
#include "chat/services/VonoChat.h"
#include "chat/ui/ChatOptionsEvent.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/util/DateHelper.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPStatus.h"
#include "server/IBotService.h"
#include "server/ProfileDetailsOnline.h"
#include "ui/FontManager.h"
#include "ui/IProfileController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"

// Built by the screen manager with the game and the chat's additional context.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ChatOptionsScreen, "chat", [](const std::vector<qx::Value>& a) {
    auto status = a.size() > 0 ? a[0].as<qx::PvPStatus>() : nullptr;
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::ChatOptionsScreen>(std::move(status), a.size() > 1 ? a[1] : qx::Value()));
});
QX_REGISTER_INTERFACE(ChatOptionsScreen, ITransitionScreen);

namespace qx {

namespace {

// Both are multiples of the profile row's height, measured from its top. For a row at y 100 and
// 200 high, the switch is centred at 380 and the divider lies at 460.
constexpr double SWITCH_ROW_AT = 1.4;
constexpr double DIVIDER_AT = 1.8;
constexpr double LABEL_INSET = 40;
constexpr double SWITCH_INSET = 30;

// A missing library clip becomes an empty one, so callers can place and scale the result without a
// null check.
MovieClipPtr make(const char* linkage) {
    auto clip = ClipLibrary::instance().create(linkage);
    if (!clip) clip = std::make_shared<MovieClip>();
    clip->stop();
    return clip;
}

void translateInto(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key, values, false, false);
    else
        field->setText(key);
}

}  // namespace

ChatOptionsScreen::ChatOptionsScreen(std::shared_ptr<PvPStatus> pvpStatus, Value additionalContext)
    : BasicScreen("chat options", std::string("CHAT_OPTIONS_TITLE")),
      _pvpStatus(std::move(pvpStatus)),
      _additionalContext(std::move(additionalContext)) {}

// Expires the guards held by pending requests, whose callbacks would otherwise reach a screen that
// no longer exists.
ChatOptionsScreen::~ChatOptionsScreen() { _life.end(); }

void ChatOptionsScreen::onAddedToStage(Event& event) {
    BasicScreen::onAddedToStage(event);
    build();
}

void ChatOptionsScreen::onBack(Event&) { dispatchOption(ChatOptionsEvent::BACK); }

void ChatOptionsScreen::dispatchOption(const char* type) {
    // Compared as text, since equal string constants need not share one address.
    const bool back = std::string(type) == ChatOptionsEvent::BACK;
    dispatchEvent(std::make_shared<ChatOptionsEvent>(type, _pvpStatus, back ? _additionalContext : Value()));
}

// --- Building

void ChatOptionsScreen::build() {
    // Ends what belonged to the previous build before new listeners are tied to the same lifetime.
    _buildLife.end();
    const double scale = UIUtils::widthScaleRatio;
    _profileBtn = make(PROFILE_ROW);
    _profileBtn->setScaleX(scale);
    _profileBtn->setScaleY(scale);
    _profileBtn->setX((UIUtils::stageWidth() - _profileBtn->width()) / 2);
    // Starts under the header, so the header must already have its size and place when this runs.
    _profileBtn->setY(_header ? _header->y() + _header->height() : MobileDeviceUtil::getPossibleTopOffset());
    addChild(_profileBtn);
    loadPicture();
    if (auto name = _profileBtn->getDescendantAs<TextField>("fullName"))
        name->setText(_pvpStatus ? _pvpStatus->getOpponentName() : std::string());
    for (const char* hidden : {"onlineStatus", "onlineDescription"})
        if (auto part = _profileBtn->getChildByName(hidden)) part->setVisible(false);
    ButtonHelper::setupButton(_profileBtn);
    _profileBtn->addEventListener(MouseEvent::CLICK, [this] { dispatchOption(ChatOptionsEvent::SHOW_PROFILE); },
                                  _buildLife);
    // After a turn the details are already known, and the whole screen can be laid out straight
    // away.
    if (_details) {
        applyDetails();
        return;
    }
    // A turn during the fetch builds again but must not send a second request. The first answer
    // then fills the current build, because its callbacks are guarded by _life and not by
    // _buildLife.
    if (_fetching || !_pvpStatus) return;
    IProfileController* profiles = IProfileController::installed();
    if (!profiles) return;
    _fetching = true;
    const Guard alive = _life.guard();
    FuturePtr online = profiles->fetchOnlineStatus(_pvpStatus->getOpponentId());
    online->onSuccess([this, alive](const Value& details) {
        if (alive.expired()) return;
        _fetching = false;
        onDetails(details.as<ProfileDetailsOnline>());
    });
    online->onError([this, alive] {
        // Clearing the flag lets a later build try again. Until one succeeds, only the profile row
        // is shown, without switch or action rows.
        if (!alive.expired()) _fetching = false;
    });
}

void ChatOptionsScreen::loadPicture() {
    auto frame = _profileBtn->getDescendantAs<MovieClip>("profilePicture");
    if (!frame || !_pvpStatus) return;
    UIUtils::stopAtFrameLabel(*frame, "normal");
    const std::string facebookId = _pvpStatus->getOpponentFacebookId();
    const std::string userId = _pvpStatus->getOpponentId();
    IBotService* bots = IBotService::installed();
    // Practice bots get their own picture and skip the network loading below.
    if (bots && bots->isPracticeBot({facebookId, userId})) {
        if (auto bot = ProfilePicture::replaceWithBot(frame)) {
            bot->setX(bot->x() - 10);
            bot->setY(bot->y() - 10);
        }
        return;
    }
    DisplayObjectPtr holder = frame->getChildByName("picture");
    auto url = UIUtils::loadProfilePictureInContainer(facebookId, userId, holder ? holder : DisplayObjectPtr(frame),
                                                      &CachedAssetType::PROFILE_MEDIUM);
    // The observer is tied to this build, as the picture it concerns is dropped with the row on
    // teardown.
    if (url && !url->empty())
        if (Game* game = Game::current())
            if (const auto& cache = game->assetCacheManager()) cache->addFileLoaderObserver(*url, _buildLife.guard());
}

void ChatOptionsScreen::onDetails(const std::shared_ptr<ProfileDetailsOnline>& details) {
    // Late details for a screen that has left the stage are dropped.
    if (!details || !stage()) return;
    _details = details;
    applyDetails();
}

// Adds new clips on each call, so a repeat needs a tearDown in between. It is reached from build
// when the details are known, otherwise from onDetails when they arrive.
void ChatOptionsScreen::applyDetails() {
    if (!_profileBtn || !_details) return;
    // 1. The game's online flag decides, the fetched time tells since when.
    auto status = _profileBtn->getDescendantAs<MovieClip>("onlineStatus");
    auto description = _profileBtn->getDescendantAs<TextField>("onlineDescription");
    if (status) status->setVisible(true);
    if (description) description->setVisible(true);
    if (_pvpStatus && _pvpStatus->getIsOpponentOnline()) {
        translateInto(description, "PROFILE_ONLINE_STATUS");
        if (status) UIUtils::stopAtFrameLabel(*status, "online");
    } else {
        if (status) UIUtils::stopAtFrameLabel(*status, "offline");
        if (description) {
            TextFormat format = description->defaultTextFormat();
            format.color = OFFLINE_TEXT_COLOR;
            format.font = "Museo Sans Rounded 500";
            format.size = 26;
            description->setDefaultTextFormat(format);
            translateInto(description, "PROFILE_OFFLINE_STATUS_AGO",
                          Value::object({{"duration", DateHelper::getDisplayedTimeFromTimestamp(_details->lastOnline())}}));
        }
    }
    const double scale = UIUtils::widthScaleRatio;
    const double rowTop = _profileBtn->y();
    const double rowHeight = _profileBtn->height();
    // 2. and 3.
    _label = make(NOTIFICATIONS_LABEL);
    _switch = make(SWITCH);
    for (const auto& clip : {_label, _switch}) {
        clip->setScaleX(scale);
        clip->setScaleY(scale);
        clip->setY(rowTop + SWITCH_ROW_AT * rowHeight - clip->height() / 2);
        addChild(clip);
    }
    translateInto(_label->getDescendantAs<TextField>("textfield"), "CHAT_NOTIFICATIONS_BTN_LABEL");
    // No game or no chat for the opponent reads as notifications off. The value is taken again on
    // each build, and the switch jumps to it without animation or event.
    VonoChatPtr chat = _pvpStatus ? ChatService::instance().getChatFor(_pvpStatus->getOpponentId()) : nullptr;
    _chatNotificationsEnabled = chat && chat->chatNotifications();
    moveSwitchTo(_chatNotificationsEnabled, false);
    _switch->setButtonMode(true);
    _switch->setMouseChildren(false);
    _switch->addEventListener(MouseEvent::CLICK, [this] { tapSwitch(); }, _buildLife);
    // 4.
    _divider = make(DIVIDER);
    _divider->setScaleX(scale);
    _divider->setScaleY(scale);
    _divider->setX((UIUtils::stageWidth() - _divider->width()) / 2);
    _divider->setY(rowTop + DIVIDER_AT * rowHeight);
    addChild(_divider);
    // 5.
    _rows.clear();
    // The rows are stacked from the divider down, each starting where the one before it ends, so
    // the order of the actions is the order on screen.
    double y = _divider->y();
    const std::pair<const char*, const char*> actions[] = {{"ERASE_CONVERSATION", ChatOptionsEvent::ERASE_CONVERSATION},
                                                           {"BLOCK_USER", ChatOptionsEvent::BLOCK_USER},
                                                           {"REPORT_USER", ChatOptionsEvent::REPORT_USER}};
    for (const auto& [key, type] : actions) {
        auto row = make(TEXT_ARROW_ROW);
        row->setScaleX(scale);
        row->setScaleY(scale);
        row->setX((UIUtils::stageWidth() - row->width()) / 2);
        row->setY(y);
        y += row->height();
        translateInto(row->getDescendantAs<TextField>("blockButton.textfield"), key);
        auto button = row->getChildByName("blockButton");
        ButtonHelper::setupButton(button ? button : DisplayObjectPtr(row));
        // The copied pointer refers to a static constant, so it stays valid for later clicks
        // although the actions array is local.
        const char* event = type;
        row->addEventListener(MouseEvent::CLICK, [this, event] { dispatchOption(event); }, _buildLife);
        addChild(row);
        _rows.push_back(row);
    }
    // 6.
    const double left = _rows.front()->x();
    const double right = left + _rows.front()->width();
    _label->setX(left + LABEL_INSET * scale);
    _switch->setX(right - SWITCH_INSET * scale - _switch->width());
}

// --- The switch

void ChatOptionsScreen::moveSwitchTo(bool on, bool animated) {
    if (!_switch) return;
    const auto target = _switch->frameOfLabel(on ? "On" : "Off");
    if (!target) return;
    // A running tween would keep writing the frame and pull against the new target, so it is
    // stopped even for a direct jump.
    Tween::killTweensOf(_switch);
    if (!animated) {
        _switch->gotoAndStop(*target);
        return;
    }
    // The duration follows the frames still to cover, which keeps the speed constant. Going from
    // frame 1 to 16 takes 15 / SWITCH_FPS; turning back at frame 6 takes only 5 / SWITCH_FPS.
    const double distance = std::abs(*target - _switch->currentFrame());
    Tween::to(_switch, distance / SWITCH_FPS, {{"frame", static_cast<double>(*target)}},
              {.ease = "linear", .owner = _buildLife.guard()});
}

void ChatOptionsScreen::tapSwitch() {
    if (!_switch) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // The switch changes before any request is answered, so the player sees the tap take effect
    // immediately.
    _chatNotificationsEnabled = !_chatNotificationsEnabled;
    const bool on = _chatNotificationsEnabled;
    moveSwitchTo(on, true);
    auto event = std::make_shared<ChatOptionsEvent>(
        on ? ChatOptionsEvent::TURN_ON_NOTIFICATIONS : ChatOptionsEvent::TURN_OFF_NOTIFICATIONS, _pvpStatus);
    dispatchEvent(event);
    // A listener has to set the request while the event is being dispatched, since it is read only
    // once here. Without one, the new state simply stands.
    if (!event->request) return;
    // A failed request must not read as a change: the switch goes back, unless tapped again since.
    const int tap = ++_switchTaps;
    const Guard alive = _life.guard();
    event->request->onError([this, alive, tap, on] {
        // After two quick taps the counter is 2, so a failure of request 1 is ignored. The counter
        // rises only for taps that made a request; comparing the flag as well catches one that
        // made none, or a rebuild that read another value.
        if (alive.expired() || tap != _switchTaps || _chatNotificationsEnabled != on) return;
        _chatNotificationsEnabled = !on;
        moveSwitchTo(!on, true);
    });
}

// --- Turning and leaving

void ChatOptionsScreen::tearDown() {
    // Clicks and tweens of this build end before its clips go. Resetting the pointers lets
    // moveSwitchTo and applyDetails see that nothing is built, while _details is kept for the next
    // build.
    _buildLife.end();
    for (const auto& clip : {_profileBtn, _label, _switch, _divider})
        if (clip) {
            Tween::killTweensOf(clip);
            UIUtils::removeFromParent(clip);
        }
    for (const auto& row : _rows) UIUtils::removeFromParent(row);
    _rows.clear();
    _profileBtn.reset();
    _label.reset();
    _switch.reset();
    _divider.reset();
}

// Turns are followed only between the two transitions; replacing the connection on the way out
// drops the listener.
void ChatOptionsScreen::prepareForTransitionIn() {
    _orientationListener = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); });
}

void ChatOptionsScreen::prepareForTransitionOut() { _orientationListener = ScopedConnection(); }

void ChatOptionsScreen::onOrientationChanged() {
    tearDown();
    // The header is remade first because build places the profile row beneath it.
    createHeader();
    build();
}

void ChatOptionsScreen::destroy() {
    // Dropped first so that a turn can no longer rebuild a screen that is being taken apart.
    _orientationListener = ScopedConnection();
    tearDown();
    _life.end();
    BasicScreen::destroy();
}

}  // namespace qx
