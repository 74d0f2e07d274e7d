#include "core/util/CurrentLanguage.h"

#include <memory>

#include "platform/InstanceResets.h"

namespace qx {

namespace {

struct State {
    CurrentLanguage::Source source;
    Signal<const std::string&> changed;
    Signal<const std::string&> savedOnServer;
};

std::unique_ptr<State>& state() {
    static auto s = std::make_unique<State>();
    return s;
}

const InstanceResets::Registration registration(InstanceResets::Core, &CurrentLanguage::reset);

// Made before main, so it outlives the singletons made during it: their destructors at exit
// still clear their source here.
const bool madeBeforeMain = (state(), true);

}  // namespace

void CurrentLanguage::setSource(Source source) { state()->source = std::move(source); }

std::string CurrentLanguage::get() {
    const Source& source = state()->source;
    return source ? source() : std::string("en");
}

Signal<const std::string&>& CurrentLanguage::changed() { return state()->changed; }

Signal<const std::string&>& CurrentLanguage::savedOnServer() { return state()->savedOnServer; }

void CurrentLanguage::reset() { state() = std::make_unique<State>(); }

}  // namespace qx
