/*
 * Builds a scrolling list of buttons, one for each interstitial the InterstitialManager holds, and
 * shows the tapped one through the ScreenManager. Everything is built anew on each arrival on the
 * stage, and the scroll controller is released on leaving it. Coming back from a shown
 * interstitial does not depend on the list: a one-time handler on the QuizController's close
 * signal, which holds no pointer to the list, goes to the previous screen. The back button removes
 * that signal's handlers, since no interstitial was opened.
 */
#include "interstitials/screens/InterstitialList.h"

#include "core/value/ClassName.h"
#include "interstitials/InterstitialManager.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "pvp/QuizController.h"
#include "server/IGameHost.h"
#include "ui/IScreenManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

QX_REGISTER_CLASS(InterstitialList, "interstitials");

namespace qx {

namespace {

constexpr const char* FONT = "Museo Sans Rounded 500";
constexpr int LABEL_SIZE = 30;
constexpr double CORNER = 10;
constexpr double BUTTON_X = 20;
constexpr double BUTTON_WIDTH = 500;
constexpr double BUTTON_HEIGHT = 40;
constexpr double LABEL_WIDTH = 400;

// Makes a centred, single-style text field that ignores touches. Its height follows from the font
// size: 30 * 1.4 = 42.
std::shared_ptr<TextField> label(const std::string& text, double x, double y, double width, std::uint32_t color) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = FONT;
    format.size = LABEL_SIZE;
    format.color = color;
    format.align = TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setEmbedFonts(true);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setWidth(width);
    field->setHeight(LABEL_SIZE * 1.4);
    field->setText(text);
    field->setX(x);
    field->setY(y);
    return field;
}

// Back to the screen before the list once the interstitial shown from it closes. The list is
// gone by then: nothing of it is kept.
void returnWhenTheInterstitialCloses() {
    QuizController* quiz = QuizController::instance();
    if (!quiz) return;
    quiz->userHasClosedInterstitial.addOnce([] {
        if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
    });
}

}  // namespace

// Building waits for the stage, because it needs the stage's size and calls shared_from_this,
// which cannot be used in a constructor. The target check keeps events that concern a child from
// rebuilding or tearing down the list.
InterstitialList::InterstitialList() {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) build();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) removedFromStage();
    }, _life);
}

InterstitialList::~InterstitialList() {
    // Ended first, so that the listeners tied to it are finished before the scroll controller is
    // taken off.
    _life.end();
    if (_scroll) _scroll->removeScrollControll();
}

// The first entry with the id decides, and later ones are not read. A period that gives no number
// counts as 0, so an entry with period 0 and periodVip 3 is enabled, while one with neither is
// not. Anything but a list, or an id that is not found, gives false.
bool InterstitialList::isEnabledByServer(const Value& backEndInterstitials, const std::string& id) {
    if (!backEndInterstitials.isList()) return false;
    for (const Value& entry : *backEndInterstitials.asList()) {
        if (entry.get("id").isText() && entry.get("id").toText() == id)
            return entry.get("period").toNumber(0) > 0 || entry.get("periodVip").toNumber(0) > 0;
    }
    return false;
}

void InterstitialList::build() {
    // A second arrival replaces the old content, so buttons do not pile up.
    if (_content) removeChild(_content.get());
    _content = std::make_shared<Sprite>();
    // The content is laid out for a width of 640 and scaled as a whole; a stage 1280 wide gives a
    // scale of 2.
    const double scale = UIUtils::stageWidth() / DESIGN_WIDTH;
    _content->setScaleX(scale);
    _content->setScaleY(scale);

    // Touches over the whole stage scroll the list.
    graphics().clear();
    // The fill is fully transparent: it is there to give the list a surface to touch between the
    // buttons, not to be seen.
    graphics().beginFill(0xFFFFFF, 0);
    graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    graphics().endFill();

    InterstitialManager* manager = InterstitialManager::instance();
    addBackButton();
    if (manager && manager->getInterstitials()) {
        int index = 0;
        for (const InterstitialPtr& interstitial : *manager->getInterstitials()) {
            // A null entry is skipped without advancing index, so it leaves no gap between the
            // buttons.
            if (!interstitial) continue;
            addInterstitialButton(interstitial, index++, isEnabledByServer(manager->backEndInterstitials, interstitial->id));
        }
    }
    addChild(_content);

    // The previous controller must let go before a new one is attached to the new content.
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _content, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()), 0);

    returnWhenTheInterstitialCloses();
}

void InterstitialList::addBackButton() {
    auto button = std::make_shared<Sprite>();
    button->setName("backButton");
    button->graphics().beginFill(BACK_COLOR);
    button->graphics().drawRoundRect(20, 5, 200, 60, CORNER);
    button->graphics().endFill();
    button->addChild(label("<BACK", 30, 10, 180, 0xFFFFFF));
    // Touches go to the button as a whole and not to its label.
    button->setMouseChildren(false);
    button->addEventListener(MouseEvent::CLICK, [] {
        if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
        // Drops the handler that build added. Left in place, it would run at the next close of an
        // interstitial opened elsewhere and change the screen then. This removes all handlers of
        // the signal, not just the list's own.
        if (QuizController* quiz = QuizController::instance()) quiz->userHasClosedInterstitial.removeAll();
    }, _life);
    _content->addChild(button);
}

void InterstitialList::addInterstitialButton(const InterstitialPtr& interstitial, int index, bool enabled) {
    auto button = std::make_shared<Sprite>();
    button->setName(interstitial->id);
    button->graphics().beginFill(enabled ? ENABLED_COLOR : DISABLED_COLOR);
    button->graphics().drawRoundRect(0, 0, BUTTON_WIDTH, BUTTON_HEIGHT, CORNER);
    button->graphics().endFill();
    button->addChild(label(interstitial->id, 10, 5, LABEL_WIDTH, 0x000000));
    button->setMouseChildren(false);
    button->setX(BUTTON_X);
    // Rows start at 80 and are 100 apart, so index 2 sits at 80 + 2 * 100 = 280, before the
    // content's scale.
    button->setY(FIRST_BUTTON_Y + BUTTON_SPACING * index);
    // The handler holds the interstitial itself and not the list, so the tap needs nothing from
    // the list's state.
    button->addEventListener(MouseEvent::CLICK, [interstitial] {
        if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showInterstitial(Value(interstitial));
    }, _life);
    _content->addChild(button);
}

void InterstitialList::removedFromStage() {
    if (_scroll) _scroll->removeScrollControll();
    _scroll.reset();
}

}  // namespace qx
