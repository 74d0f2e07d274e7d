/*
 * Shows a notice with a download button and a try button whose label counts down the hours left.
 * The first tap on the try button stores a timestamp, the constructor reads it back, and hoursLeft
 * turns it into the count when the content is built. Both the stamp and the count use the server's
 * time, so they can be compared. The content is rebuilt on each arrival and dropped on removal,
 * and its listeners live only as long as _buttons.
 */
#include "interstitials/screens/Qx1Interstitial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/config/BuildSettings.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/IStorageManager.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/TimeUtil.h"
#include "core/value/ClassName.h"
#include "interstitials/screens/InterstitialContentHelper.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(Qx1Interstitial, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::Qx1Interstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(Qx1Interstitial);
QX_REGISTER_INTERFACE(Qx1Interstitial, IBackgroundColor);

namespace qx {

namespace {

constexpr double SECONDS_PER_HOUR = 3600;

std::shared_ptr<IStorageManager> storage() {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

}  // namespace

Qx1Interstitial::Qx1Interstitial(Value record) : InterstitialScreen(std::move(record)) {
    if (const auto store = storage()) {
        const Value stored = store->loadObject(STORAGE_KEY);
        // Anything but an object with a numeric timestamp is ignored, and the field keeps its
        // initial value.
        if (stored.isObject() && stored.get("timestamp").isNumber())
            _tryTimestamp = static_cast<std::int64_t>(stored.get("timestamp").toNumber());
    }
    displayCloseButton = false;
}

// Started hours are rounded up in the player's favour: 30 minutes after the first try the full
// count still shows, and after 90 minutes (5400 s, 1.5 hours, floored to 1) it is one less. It
// shows 1 during the last hour and 0 only when the whole trial has passed. A negative timestamp
// means no try yet.
int Qx1Interstitial::hoursLeft(std::int64_t tryTimestamp, double now) {
    if (tryTimestamp < 0) return TRIAL_HOURS;
    // A first try stamped after now (the clock moved back) counts as just now.
    const double hours = std::max(0.0, (now - static_cast<double>(tryTimestamp)) / SECONDS_PER_HOUR);
    if (hours >= TRIAL_HOURS) return 0;
    return TRIAL_HOURS - static_cast<int>(std::floor(hours));
}

void Qx1Interstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    buildContent();
}

void Qx1Interstitial::buildContent() {
    if (_content) removeChild(_content.get());
    // Ends the listeners of the former clip's buttons before new ones are registered under the
    // same lifetime.
    _buttons.end();
    _content = ClipLibrary::instance().create(CONTENT_LINKAGE);
    _content->setScaleX(UIUtils::scaleRatio);
    _content->setScaleY(UIUtils::scaleRatio);

    if (const auto text = InterstitialContentHelper::field(_content, "text")) {
        InterstitialContentHelper::setLabel(text, "QX1_DISCONTINUED");
        UIUtils::wrapEvenly(*text);
    }
    // Set before the try label is fitted, since fitTryLabel compares that label with the size this
    // one is drawn at.
    InterstitialContentHelper::setLabel(InterstitialContentHelper::field(_content, "downloadButton.text"), "DOWNLOAD_QUAVIX2");
    const int hours = hoursLeft(_tryTimestamp, TimeUtil::serverTime());
    const auto tryLabel = InterstitialContentHelper::field(_content, TRY_LABEL_PATH);
    InterstitialContentHelper::setLabel(tryLabel, "TRY_QX2_PREVIEW", Value::object({{"h", hours}}), false, false);
    const double grown = fitTryLabel(tryLabel, InterstitialContentHelper::field(_content, "downloadButton.text"));
    if (auto tryButton = std::dynamic_pointer_cast<MovieClip>(_content->getChildByName("tryButton")); tryButton && grown > 0)
        ButtonHelper::growFace(tryButton, grown);

    // Placed once its buttons have their heights.
    const Rectangle drawn = _content->getBounds(_content.get());
    // Centres what is drawn, not the clip's origin. With a stage of 1000, bounds from -50 and 400
    // wide, and a ratio of 2, x is 100 + 100 = 200, so the drawing runs from 100 to 900.
    _content->setX((UIUtils::stageWidth() - drawn.width * UIUtils::scaleRatio) / 2 - drawn.x * UIUtils::scaleRatio);
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    _content->setY(top);
    // A tablet's screen is much taller than the phone-sized content: it stands in the middle of
    // the room below the top offset rather than in the top half.
    if (DeviceUtil::isTablet())
        _content->setY(top + std::max(0.0, (UIUtils::stageHeight() - top - drawn.height * UIUtils::scaleRatio) / 2) -
                       drawn.y * UIUtils::scaleRatio);
    addChild(_content);

    if (auto download = _content->getChildByName("downloadButton")) {
        ButtonHelper::setupButton(download);
        download->addEventListener(MouseEvent::CLICK, [this] { onDownload(); }, _buttons);
    }
    if (auto tryButton = std::dynamic_pointer_cast<MovieClip>(_content->getChildByName("tryButton"))) {
        ButtonHelper::setupButton(tryButton);
        tryButton->addEventListener(MouseEvent::CLICK, [this] { onTry(); }, _buttons);
        // When the hours are used up the button stays in view, dimmed, but takes no taps.
        if (hours == 0) {
            tryButton->setMouseEnabled(false);
            tryButton->setMouseChildren(false);
            tryButton->setAlpha(DISABLED_ALPHA);
        }
    }
}

// Returns how much taller the label's box became, 0 if it kept its height, so that the caller can
// grow the button's face by as much.
double Qx1Interstitial::fitTryLabel(const std::shared_ptr<TextField>& label, const std::shared_ptr<TextField>& download) {
    if (!label) return 0;
    const auto drawnSize = [](const TextField& field) {
        // The first character's size, else the field's default, else 0.
        return field.getTextFormat(0).size.value_or(field.defaultTextFormat().size.value_or(0));
    };
    // The format and the height are kept from before autosize changes the label, for the second
    // line to start from and for undoing it.
    const TextFormat format = label->getTextFormat(0);
    const double box = label->height();
    UIUtils::autosize(label);
    // Where one line shrinks it well below the download label, the hours left go on a second,
    // the box grown by that line at the label's size (its button grows with it: the two lines keep
    // the room that one has in the face), unless two lines draw it no larger than one does.
    const std::string text = label->text();
    // The last " (" marks the hours: "Try it (5 h)" becomes "Try it" and "(5 h)", the space giving
    // way to the line break. A text without one stays on a single line.
    const std::size_t hours = text.rfind(" (");
    const double oneLine = drawnSize(*label);
    double grown = 0;
    if (download && hours != std::string::npos && oneLine < TWO_LINES_BELOW_SHARE * drawnSize(*download)) {
        label->setTextFormat(format);
        FontManager::setFormatedText(label, text.substr(0, hours) + "\n" + text.substr(hours + 1));
        const auto second = label->getLineMetrics(1);
        grown = std::max({0.0, std::ceil(label->textHeight() + 2 * TextEngine::GUTTER - box),
                          second ? std::ceil(second->height) : 0.0});
        label->setHeight(box + grown);
        UIUtils::autosize(label);
        // Too little gained: the height, the format and the one-line text are all put back, and
        // the label is fitted again as at first.
        if (drawnSize(*label) < TWO_LINES_GAIN * oneLine) {
            grown = 0;
            label->setHeight(box);
            label->setTextFormat(format);
            FontManager::setFormatedText(label, text);
            UIUtils::autosize(label);
        }
    }
    UIUtils::verticalCenterTextfield(*label);
    return grown;
}

void Qx1Interstitial::onTry() {
    // Only the first try is stamped, so later taps do not start the hours afresh.
    if (_tryTimestamp == -1) {
        _tryTimestamp = static_cast<std::int64_t>(std::floor(TimeUtil::serverTime()));
        if (const auto store = storage()) store->storeObject(STORAGE_KEY, Value::object({{"timestamp", _tryTimestamp}}));
    }
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

void Qx1Interstitial::onDownload() {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    IDeviceCapabilities* device = registry ? registry->deviceCapabilities().get() : nullptr;
    // Without a device service, or on a platform that is neither iOS nor Android, the tap does
    // nothing.
    if (!device) return;
    if (DeviceUtil::isiOS())
        device->openModalAppStoreIOS(std::string(BuildSettings::QUAVIX2_APPLE_ID));
    else if (DeviceUtil::isAndroid())
        device->openURL(std::string(BuildSettings::GOOGLE_PLAY_STORE_URL_PREFIX) + std::string(BuildSettings::QUAVIX2_GOOGLE_ID));
}

void Qx1Interstitial::removedFromStage() {
    _buttons.end();
    removeChildren();
    // Cleared so that the next buildContent does not try to remove a clip that is no longer a
    // child.
    _content.reset();
    _closeButton.reset();
}

}  // namespace qx
