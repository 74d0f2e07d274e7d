#pragma once

#include <cstdint>

namespace qx::detail {

// A fresh value of the one counter that orders changes of drawn content; picture caches
// compare these stamps to tell whether they are still up to date.
std::uint64_t nextChangeStamp();
// The newest stamp handed out: when it has not moved, nothing drawn has changed.
std::uint64_t currentChangeStamp();

}  // namespace qx::detail
