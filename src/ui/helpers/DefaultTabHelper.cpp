/*
 * Keeps a record for each tab with its translation key, state and label position, and draws the
 * label through frame scripts. Selecting or unselecting stores the state and sends the clip to a
 * labelled frame; the script there calls renderText, which fills the text field that this frame
 * holds. Records are checked against a weak pointer, so the operations do nothing for a clip
 * without one.
 */
#include "ui/helpers/DefaultTabHelper.h"

#include <map>

#include "platform/InstanceResets.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {

struct DefaultTabHelperTab {
    std::weak_ptr<MovieClip> clip;
    std::string translationKey;
    // The label's y at setup, written back before each fill so that a shift made by one fill does
    // not add to the next.
    double savedY = 0;
    std::string state = DefaultTabHelper::UNSELECTED;
    bool resize = false;
};

std::map<const MovieClip*, DefaultTabHelperTab>& tabs() {
    static std::map<const MovieClip*, DefaultTabHelperTab> map;
    return map;
}

const InstanceResets::Registration defaultTabHelperResetRegistration(InstanceResets::Game, &DefaultTabHelper::resetInstance);

DefaultTabHelperTab* defaultTabHelperFind(const MovieClip* clip) {
    auto it = tabs().find(clip);
    if (it == tabs().end()) return nullptr;
    auto live = it->second.clip.lock();
    if (!live || live.get() != clip) {
        tabs().erase(it);
        return nullptr;
    }
    return &it->second;
}

std::shared_ptr<TextField> labelOf(const MovieClip& tab) {
    return std::dynamic_pointer_cast<TextField>(tab.getChildByName("textfield"));
}

}  // namespace

void DefaultTabHelper::setupButton(const std::shared_ptr<MovieClip>& tab, const std::string& translationKey, bool resize) {
    if (!tab) return;
    tab->stop();
    // Touches on the label or other parts then count as touches on the tab itself, where the click
    // listener sits.
    tab->setMouseChildren(false);
    std::erase_if(tabs(), [](const auto& kv) { return kv.second.clip.expired(); });
    DefaultTabHelperTab& t = tabs()[tab.get()];
    // A repeated setup starts from a fresh record, so the state is "unselected" again whatever it
    // was before.
    t = DefaultTabHelperTab{};
    t.clip = tab;
    t.translationKey = translationKey;
    t.resize = resize;
    if (auto field = labelOf(*tab)) t.savedY = field->y();
    // The tab holds these callbacks, so capturing a shared pointer would make a cycle that keeps
    // the tab alive.
    std::weak_ptr<MovieClip> weak = tab;
    tab->addEventListener(
        MouseEvent::CLICK,
        [weak] {
            if (auto c = weak.lock()) select(c);
        },
        tab->guard());
    auto render = [weak] {
        if (auto c = weak.lock()) renderText(c);
    };
    // Script indexes count from 0. The guards keep an index from being used twice: one frame gives
    // 0, two give 0 and 1, and five give 0, 1 and 4.
    tab->addFrameScript(0, render, tab->guard());
    if (tab->totalFrames() > 1) tab->addFrameScript(1, render, tab->guard());
    if (tab->totalFrames() > 2) tab->addFrameScript(tab->totalFrames() - 1, render, tab->guard());
}

void DefaultTabHelper::select(const std::shared_ptr<MovieClip>& tab) {
    DefaultTabHelperTab* t = tab ? defaultTabHelperFind(tab.get()) : nullptr;
    if (!t) return;
    // Stored before the frame change, so that code run by the new frame already reads the new
    // state.
    t->state = SELECTED;
    UIUtils::stopAtFrameLabel(*tab, "selected");
}

void DefaultTabHelper::unselect(const std::shared_ptr<MovieClip>& tab) {
    DefaultTabHelperTab* t = tab ? defaultTabHelperFind(tab.get()) : nullptr;
    if (!t) return;
    t->state = UNSELECTED;
    UIUtils::stopAtFrameLabel(*tab, "normal");
}

std::string DefaultTabHelper::getState(const MovieClip* tab) {
    DefaultTabHelperTab* t = defaultTabHelperFind(tab);
    return t ? t->state : std::string();
}

void DefaultTabHelper::renderText(const std::shared_ptr<MovieClip>& tab) {
    DefaultTabHelperTab* t = tab ? defaultTabHelperFind(tab.get()) : nullptr;
    if (!t) return;
    tab->stop();
    // Copied out of the record, so the translation call does not depend on the table staying
    // unchanged.
    const std::string key = t->translationKey;
    const bool resize = t->resize;
    if (auto field = labelOf(*tab)) {
        field->setY(t->savedY);
        // Without a translation manager the field keeps the text it has, but the pressed look is
        // still set.
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(field, key, {}, resize, false, true);
        ButtonHelper::setupAlphaButton(tab, nullptr, ButtonHelper::DEFAULT_ALPHA_BUTTON_VALUE);
        if (!resize) UIUtils::setNumberOfLinesToSpaces(*field);
    } else {
        ButtonHelper::setupAlphaButton(tab, nullptr, ButtonHelper::DEFAULT_ALPHA_BUTTON_VALUE);
    }
}

void DefaultTabHelper::resetInstance() { tabs().clear(); }

}  // namespace qx
