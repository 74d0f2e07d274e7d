// The tables of distinct stand-in classes behind ScreenStandIns and PopupStandIns. Each table
// instantiates every class with its whole virtual interface, so it is built here once rather than
// in every test that registers stand-ins.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "support/RecordingPopup.h"
#include "support/RecordingScreen.h"

namespace qx::test::detail {
namespace {

template <std::size_t N>
class RecordingScreenOf final : public RecordingScreen {
public:
    using RecordingScreen::RecordingScreen;
};
template <std::size_t N>
struct MarkerOf {
    virtual ~MarkerOf() = default;
};
template <std::size_t N>
class RecordingPopupOf final : public RecordingPopup {
public:
    using RecordingPopup::RecordingPopup;
};
template <std::size_t N>
class RecordingEntryScreenOf final : public RecordingEntryScreen {
public:
    using RecordingEntryScreen::RecordingEntryScreen;
};

// The slots store this function's address, so the name is given later. The factory it returns
// holds its own copy of the name and makes a new T on each call.
template <class T>
ClassName::ArgumentsFactory factoryOf(std::string name) {
    return [name](const std::vector<Value>& args) {
        return std::static_pointer_cast<Object>(std::make_shared<T>(name, args));
    };
}
template <std::size_t... I>
std::array<Slot, sizeof...(I)> makeSlots(std::index_sequence<I...>) {
    // Expands to one slot per index: the third holds RecordingScreenOf<2>, MarkerOf<2> and the
    // factory for that same screen.
    return {Slot{&typeid(RecordingScreenOf<I>), &typeid(MarkerOf<I>), &factoryOf<RecordingScreenOf<I>>}...};
}
template <std::size_t... I>
std::array<EntrySlot, sizeof...(I)> makeEntrySlots(std::index_sequence<I...>) {
    return {EntrySlot{&typeid(RecordingPopupOf<I>), &typeid(RecordingEntryScreenOf<I>),
                      &factoryOf<RecordingPopupOf<I>>, &factoryOf<RecordingEntryScreenOf<I>>}...};
}
// Each step up in these counts instantiates another set of classes.
constexpr std::size_t SLOT_COUNT = 96;
constexpr std::size_t ENTRY_SLOT_COUNT = 64;

}  // namespace

const Slot& screenSlot(std::size_t index) {
    // Built on the first call and kept until exit, so the returned reference stays valid. Index 95
    // is the last; at() throws std::out_of_range beyond it.
    static const auto slots = makeSlots(std::make_index_sequence<SLOT_COUNT>());
    return slots.at(index);
}

const EntrySlot& entrySlot(std::size_t index) {
    // Same lifetime, with 63 as the last index.
    static const auto slots = makeEntrySlots(std::make_index_sequence<ENTRY_SLOT_COUNT>());
    return slots.at(index);
}

}  // namespace qx::test::detail
