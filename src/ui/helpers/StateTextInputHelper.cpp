/*
 * Moves an input's outline clip between three frames, 1 normal, 2 clicked and 3 wrong, and adjusts
 * its header's text and colour to match. setup() stores a record for the clip in a shared map, and
 * the state setters look that record up and do nothing for a clip without one. addFocusEvents()
 * drives the clicked and normal states from a field's focus, while the wrong state is set by the
 * caller.
 */
#include "ui/helpers/StateTextInputHelper.h"

#include <cstdint>
#include <map>

#include "platform/InstanceResets.h"
#include "platform/TextCase.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextEvent.h"
#include "platform/display/TextField.h"
#include "ui/EnterPressedAction.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

struct StateTextInputHelperOutline {
    std::weak_ptr<MovieClip> clip;
    std::weak_ptr<TextField> header;
    bool hasHeader = false;
    std::string defaultText;
};

// Built on first use, so it is ready whenever another static initialiser reaches it.
std::map<const MovieClip*, StateTextInputHelperOutline>& outlines() {
    static std::map<const MovieClip*, StateTextInputHelperOutline> map;
    return map;
}

const InstanceResets::Registration stateTextInputHelperResetRegistration(InstanceResets::Game, &StateTextInputHelper::resetInstance);

// The address alone does not identify a clip, since a new one may be given the address of a
// destroyed one. The record counts only while its weak pointer still locks to this very clip;
// otherwise it is erased. The returned pointer is good until the entry is erased or the map
// cleared.
StateTextInputHelperOutline* stateTextInputHelperFind(const MovieClip* clip) {
    auto it = outlines().find(clip);
    if (it == outlines().end()) return nullptr;
    auto live = it->second.clip.lock();
    if (!live || live.get() != clip) {
        outlines().erase(it);
        return nullptr;
    }
    return &it->second;
}

}  // namespace

void StateTextInputHelper::setup(const std::shared_ptr<MovieClip>& outline, const std::shared_ptr<TextField>& headerTextField) {
    if (!outline) return;
    outline->stop();
    // Records of destroyed clips are swept out here, so the map does not grow as screens come and
    // go.
    std::erase_if(outlines(), [](const auto& kv) { return kv.second.clip.expired(); });
    StateTextInputHelperOutline& o = outlines()[outline.get()];
    // A repeated setup starts from a blank record, so no earlier header or default text carries
    // over.
    o = StateTextInputHelperOutline{};
    o.clip = outline;
    o.header = headerTextField;
    o.hasHeader = headerTextField != nullptr;
    // The default is whatever the header shows now, so call setup() once the header has its normal
    // text and not while it shows an error.
    if (headerTextField) o.defaultText = headerTextField->text();
    if (auto field = std::dynamic_pointer_cast<TextField>(outline->getChildByName("text"))) {
        // The listener keeps only the address, as a shared pointer held by the child field could
        // keep its own parent alive.
        const MovieClip* key = outline.get();
        field->addEventListener(
            TextEvent::TEXT_INPUT,
            [key](TextEvent& e) {
                if (e.text() != "\n") return;
                // The action needs a live record, but the newline is refused either way.
                if (stateTextInputHelperFind(key))
                    if (auto action = EnterPressedAction::get(key)) action();
                e.preventDefault();
            },
            outline->guard());
    }
}

void StateTextInputHelper::addFocusEvents(const std::shared_ptr<MovieClip>& outline,
                                          const std::shared_ptr<TextField>& textField) {
    if (!outline || !textField) return;
    std::weak_ptr<MovieClip> weak = outline;
    textField->addEventListener(
        FocusEvent::FOCUS_IN,
        [weak] {
            if (auto o = weak.lock()) setClickedState(o);
        },
        outline->guard());
    textField->addEventListener(
        FocusEvent::FOCUS_OUT,
        [weak] {
            if (auto o = weak.lock()) setNormalState(o);
        },
        outline->guard());
}

bool StateTextInputHelper::isSetUp(const MovieClip* outline) { return stateTextInputHelperFind(outline) != nullptr; }

void StateTextInputHelper::setNormalState(const std::shared_ptr<MovieClip>& outline) {
    StateTextInputHelperOutline* o = outline ? stateTextInputHelperFind(outline.get()) : nullptr;
    if (!o) return;
    outline->gotoAndStop(1);
    // Only the colour changes here; an error text stays in the header until setClickedState()
    // writes the default back.
    if (auto header = o->header.lock()) header->setTextColor(NORMAL_HEADER_COLOR);
}

void StateTextInputHelper::setClickedState(const std::shared_ptr<MovieClip>& outline) {
    StateTextInputHelperOutline* o = outline ? stateTextInputHelperFind(outline.get()) : nullptr;
    if (!o) return;
    outline->gotoAndStop(2);
    if (auto header = o->header.lock()) {
        // The comparison avoids formatting the header again when it already shows the default.
        if (header->text() != o->defaultText) FontManager::setFormatedText(header, o->defaultText);
        header->setTextColor(NORMAL_HEADER_COLOR);
    }
}

void StateTextInputHelper::setWrongState(const std::shared_ptr<MovieClip>& outline, const std::string& translationKey) {
    StateTextInputHelperOutline* o = outline ? stateTextInputHelperFind(outline.get()) : nullptr;
    if (!o) return;
    outline->gotoAndStop(3);
    if (auto header = o->header.lock()) {
        ITranslationManager* translations = UIUtils::translationManager();
        // Without a translation manager the key itself is shown, in capitals.
        const std::string text = translations ? translations->getText(translationKey) : translationKey;
        FontManager::setFormatedText(header, TextCase::toUpper(text));
        header->setTextColor(WRONG_HEADER_COLOR);
    }
}

std::string StateTextInputHelper::defaultText(const MovieClip* outline) {
    StateTextInputHelperOutline* o = stateTextInputHelperFind(outline);
    return o ? o->defaultText : std::string();
}

// After this the state setters do nothing for a clip until setup() is called for it again.
void StateTextInputHelper::resetInstance() { outlines().clear(); }

}  // namespace qx
