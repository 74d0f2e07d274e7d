/*
 * Threads kept entries into a doubly linked list ordered by last draw and evicts from the oldest
 * end. The links live in the entries themselves, which the budget does not own. Each removal
 * passes through unlink, which keeps the byte total and the count in step with the list.
 */
#include "platform/display/PictureBudget.h"

#include <algorithm>

#include "platform/DeviceProfile.h"

namespace qx {

namespace {
constexpr std::size_t kBytesPerPixel = 4;
}  // namespace

PictureBudget::Entry::~Entry() {
    // Only unlinks: by now the derived part is gone, so dropPicture can't be called.
    if (_budget) _budget->forget(*this);
}

PictureBudget& PictureBudget::instance() {
    static PictureBudget budget;
    return budget;
}

PictureBudget::PictureBudget() {
    const DeviceProfile& d = DeviceProfile::current();
    setScreenPixels(static_cast<std::int64_t>(d.screenWidth) * d.screenHeight);
}

PictureBudget::~PictureBudget() {
    // Pictures that outlive the budget no longer count anywhere.
    while (_newest) unlink(*_newest);
}

void PictureBudget::setLimit(std::size_t bytes) {
    _limit = bytes;
    dropDownTo(_limit);
}

void PictureBudget::setScreenPixels(std::int64_t pixels) {
    // A 1920 x 1080 screen gives 2073600 * 4 * 4 = 33177600 bytes.
    setLimit(static_cast<std::size_t>(std::max<std::int64_t>(pixels, 1)) * kBytesPerPixel * SCREENS);
}

bool PictureBudget::keep(Entry& entry, std::size_t bytes) {
    // Unlinked first so it can't become its own victim.
    if (entry._budget) unlink(entry);
    if (bytes > _limit) return false;
    // The check above stops this from wrapping: limit 100 and 30 new bytes evict others down to
    // 70.
    dropDownTo(_limit - bytes);
    entry._budget = this;
    entry._bytes = bytes;
    entry._older = _newest;
    entry._newer = nullptr;
    if (_newest) _newest->_newer = &entry;
    _newest = &entry;
    if (!_oldest) _oldest = &entry;
    _used += bytes;
    ++_count;
    return true;
}

void PictureBudget::touch(Entry& entry) {
    if (entry._budget != this || _newest == &entry) return;
    const std::size_t bytes = entry._bytes;
    unlink(entry);
    // It fitted before, so it fits again without dropping anything.
    keep(entry, bytes);
}

void PictureBudget::forget(Entry& entry) {
    if (entry._budget == this) unlink(entry);
}

void PictureBudget::unlink(Entry& entry) {
    if (entry._newer) entry._newer->_older = entry._older;
    else _newest = entry._older;
    if (entry._older) entry._older->_newer = entry._newer;
    else _oldest = entry._newer;
    _used -= entry._bytes;
    --_count;
    entry._budget = nullptr;
    entry._newer = entry._older = nullptr;
    entry._bytes = 0;
}

void PictureBudget::dropDownTo(std::size_t bytes) {
    while (_used > bytes && _oldest) {
        Entry& victim = *_oldest;
        // Unlinked before the callback, so a forget from dropPicture would do nothing.
        unlink(victim);
        victim.dropPicture();
    }
}

}  // namespace qx
