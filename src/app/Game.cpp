#include "app/Game.h"

#include <map>

#include "app/GameNativeTextRegistry.h"
#include "core/log/Logger.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/InstanceResets.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/TextEvent.h"
#include "platform/display/TextField.h"
#include "ui/NativeText.h"
#include "ui/UIUtils.h"
#include "ui/generic/InputTextFieldFormats.h"

namespace qx {

namespace {

struct State {
    // Created at the first registration.
    std::optional<std::map<std::string, std::shared_ptr<INativeText>>> instances;
    Game::NativeTextFactory factory;
    bool iceCreamSandwich = false;
    GameNativeTextRegistry registry;
};

State& state() {
    static State s;
    return s;
}

const InstanceResets::Registration registration(InstanceResets::Game, &Game::resetInstance);

std::shared_ptr<INativeText> makeInput() {
    if (state().factory) return state().factory();
    return std::make_shared<NativeText>();
}

void placeOver(const std::shared_ptr<INativeText>& input, const std::shared_ptr<TextField>& field) {
    field->setVisible(false);
    auto display = std::dynamic_pointer_cast<DisplayObject>(input);
    if (display && field->parent()) field->parent()->addChild(display);
}

void registerInput(const std::string& identifier, const std::shared_ptr<INativeText>& input) {
    if (!state().instances) state().instances.emplace();
    (*state().instances)[identifier] = input;
}

bool isAmazon() {
    auto registry = NativeServiceRegistry::instance();
    if (!registry || !registry->deviceCapabilities()) return false;
    return registry->deviceCapabilities()->getDeviceModel().find("Amazon") != std::string::npos;
}

std::string withoutPackage(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// Whether name occurs in identifier with at least one character after it.
bool holdsFollowed(const std::string& identifier, const std::string& name) {
    for (auto at = identifier.find(name); at != std::string::npos; at = identifier.find(name, at + 1))
        if (at + name.size() < identifier.size()) return true;
    return false;
}

}  // namespace

std::shared_ptr<INativeText> Game::replaceTextFieldInstance(const std::shared_ptr<TextField>& toReplace,
                                                            const std::string& identifier, INativeText::Callback onFocus,
                                                            const Value& properties,
                                                            const std::optional<TextFormat>& tFormat, unsigned lineCount,
                                                            bool forceListeners) {
    if (auto existing = getNativeTextById(identifier)) return existing;
    if (!toReplace) return nullptr;
    auto input = makeInput();
    input->init(lineCount);
    input->setScaleRatio(UIUtils::scaleRatio);

    const bool empty = toReplace->text().empty();
    if (empty) toReplace->setText("  ");
    input->setX(toReplace->x());
    input->setY(toReplace->y());
    input->setWidth(toReplace->width());
    input->setHeight(toReplace->height());
    input->setText(toReplace->text());
    input->setTextFormat(tFormat ? *tFormat : toReplace->getTextFormat());
    if (empty) {
        toReplace->setText("");
        input->setText("");
    }

    input->setOnFocus(std::move(onFocus));
    input->setProperties(properties);
    placeOver(input, toReplace);

    if (forceListeners)
        input->setupEventListeners();
    else
        input->setupEventListeners(toReplace->hasEventListener(FocusEvent::FOCUS_IN),
                                   toReplace->hasEventListener(FocusEvent::FOCUS_OUT),
                                   toReplace->hasEventListener(TextEvent::TEXT_INPUT));
    registerInput(identifier, input);
    return input;
}

std::shared_ptr<INativeText> Game::replaceEmailTextFieldInstance(const std::shared_ptr<TextField>& toReplace,
                                                                 const std::string& identifier,
                                                                 INativeText::Callback onFocus, const Value& properties,
                                                                 const std::optional<TextFormat>& tFormat) {
    Value props = properties.isObject() ? properties
                                        : Value::object({{"softKeyboardType", "email"}, {"returnKeyLabel", "next"}});
    if (!isNativeTextBuggy()) props.set("restrict", "^ \r\n,");
    return replaceTextFieldInstance(toReplace, identifier, std::move(onFocus), props,
                                    tFormat ? tFormat : std::optional<TextFormat>(InputTextFieldFormats::inputFormatCenter()),
                                    1, false);
}

std::shared_ptr<INativeText> Game::replaceMovingNativeTextInstance(const std::shared_ptr<TextField>& toReplace,
                                                                   const std::string& identifier,
                                                                   INativeText::Callback onFocus, const Value& properties,
                                                                   double scaleRatio, unsigned numLines) {
    if (auto existing = getNativeTextById(identifier)) return existing;
    if (!toReplace) return nullptr;
    auto input = makeInput();
    input->init(numLines);
    input->setScaleRatio(scaleRatio != 0 ? scaleRatio : UIUtils::scaleRatio);
    input->setX(toReplace->x());
    input->setY(toReplace->y());
    input->setWidth(toReplace->width());
    input->setHeight(toReplace->height());
    input->setText(toReplace->text());
    input->setTextFormat(toReplace->getTextFormat());
    input->setAutoCorrect(false);
    input->setOnFocus(std::move(onFocus));
    input->setProperties(properties);
    placeOver(input, toReplace);
    input->setupEventListeners();
    registerInput(identifier, input);
    return input;
}

std::shared_ptr<INativeText> Game::getNativeTextById(const std::string& identifier) {
    if (!state().instances) return nullptr;
    auto it = state().instances->find(identifier);
    return it == state().instances->end() ? nullptr : it->second;
}

void Game::disposeNativeText(const std::string& identifier) {
    if (!state().instances) return;
    auto it = state().instances->find(identifier);
    if (it == state().instances->end()) return;
    std::shared_ptr<INativeText> input = it->second;
    state().instances->erase(it);
    auto display = std::dynamic_pointer_cast<DisplayObject>(input);
    if (display && display->parent())
        display->parent()->removeChild(display.get());
    else
        Logger::warn("NativeText dispose()", "NativeText instance (" + identifier + ") was orphaned.");
    input->dispose();
}

std::vector<std::shared_ptr<INativeText>> Game::retrieveNativeTextByScreen(const std::optional<std::string>& screenClass) {
    std::vector<std::shared_ptr<INativeText>> found;
    if (!state().instances) return found;
    const std::string name = screenClass ? withoutPackage(*screenClass) : std::string();
    for (const auto& [identifier, input] : *state().instances)
        if (!screenClass || holdsFollowed(identifier, name)) found.push_back(input);
    return found;
}

bool Game::isNativeTextBuggy() { return isAmazon() || state().iceCreamSandwich; }

void Game::setNativeTextClass(NativeTextFactory factory) { state().factory = std::move(factory); }

bool Game::isIceCreamSandwich() { return state().iceCreamSandwich; }

void Game::setIceCreamSandwich(bool value) { state().iceCreamSandwich = value; }

bool Game::isIceCreamSandwichVersion(const std::string& osVersion) { return osVersion > std::string("13"); }

INativeTextRegistry& Game::nativeTextRegistry() { return state().registry; }

void Game::installNativeTextRegistry() { INativeTextRegistry::install(&state().registry); }

void Game::resetInstance() {
    State& s = state();
    s.instances.reset();
    s.factory = nullptr;
    s.iceCreamSandwich = false;
}

}  // namespace qx
