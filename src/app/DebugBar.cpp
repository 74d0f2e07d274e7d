/*
 * Shows one translucent line of diagnostic text and rewrites the whole of it from the current
 * profile, session, tracking and stage values when the session proxy reports a new refresh time.
 * The constructor goes through init, which creates the field, subscribes to refreshes and writes
 * the first text; a logout only subscribes again. Both subscriptions end with the lifetime member,
 * because their callbacks hold a plain pointer to the bar.
 */
#include "app/DebugBar.h"

#include <cmath>

#include "app/config/GameConfig.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "platform/text/TextFormat.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "tracking/sdk/TrackingService.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS(DebugBar, "app");

namespace qx {

bool DebugBar::registered() { return qx_registered_DebugBar; }

namespace {

constexpr const char* SESSION_MARK = "Quavix";

// Returns what stands between the first two marks, or everything after the first when there is no
// second. In "abcQuavix123Quavix9" the first mark is at 3, so start is 9; the second is at 12,
// which leaves "123". Without a mark the result is empty.
std::string sessionPart(const std::string& sessionId) {
    const std::size_t first = sessionId.find(SESSION_MARK);
    if (first == std::string::npos) return {};
    const std::size_t start = first + std::char_traits<char>::length(SESSION_MARK);
    const std::size_t second = sessionId.find(SESSION_MARK, start);
    return sessionId.substr(start, second == std::string::npos ? std::string::npos : second - start);
}

}  // namespace

DebugBar::DebugBar() { init(); }

DebugBar::~DebugBar() = default;

void DebugBar::init() {
    if (_field) return;
    _field = std::make_shared<TextField>();
    TextFormat format;
    format.font = FONT;
    format.size = FONT_SIZE;
    format.color = 0x000000;
    format.align = TextAlign::Center;
    _field->setDefaultTextFormat(format);
    _field->setEmbedFonts(false);
    _field->setSelectable(false);
    _field->setMouseEnabled(false);
    _field->setWidth(UIUtils::stageWidth());
    _field->setHeight(HEIGHT);
    _field->setAlpha(0.4);
    addChild(_field);
    setMouseEnabled(false);
    setMouseChildren(false);
    setCacheAsBitmap(true);
    listenForRefreshes();
    update();
    // The session proxy forgets its listeners when purged at logout.
    MobileAuthController::instance().loggedOut.add([this](bool) { listenForRefreshes(); }, _lifetime);
}

std::string DebugBar::text() const { return _field ? std::string(_field->text()) : std::string(); }

std::string DebugBar::line(const std::string& appVersion, const std::string& userId, double lastRefresh,
                           const std::string& sessionId, int stageWidth) {
    std::string text = "v: " + appVersion;
    text += " | u: " + (userId.empty() ? std::string("<?>") : userId);
    // Floored and cast to a whole number, since std::to_string would print a double with six
    // decimals: 1700.9 shows as 1700.
    text += " | ts: " + std::to_string(static_cast<long long>(std::floor(lastRefresh)));
    text += " | sid: " + sessionPart(sessionId);
    text += " | w: " + std::to_string(stageWidth);
    return text;
}

void DebugBar::listenForRefreshes() {
    SessionProxy::instance().listen(SessionProxy::onUpdateLastRefreshTimestamp, [this] { update(); }, false,
                                    &_lifetime);
}

void DebugBar::update() {
    if (!_field) return;
    const auto me = ProfileService::me();
    std::string sessionId;
    // The id can be absent even when tracking exists, so both are checked; the line then ends its
    // sid part empty.
    if (TrackingService* tracking = Vono::tracking(); tracking && tracking->sessionId()) sessionId = *tracking->sessionId();
    _field->setText(line(std::string(GameConfig::APP_VERSION), me && me->id() ? *me->id() : std::string(),
                         SessionProxy::instance().lastRefreshTimestamp(), sessionId, UIUtils::stageWidth()));
}

}  // namespace qx
