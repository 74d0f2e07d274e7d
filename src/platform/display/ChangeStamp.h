#pragma once

#include <cstdint>

namespace qx::detail {

// A fresh value of the one counter that orders changes of drawn content; picture caches
// compare these stamps to tell whether they are still up to date.
std::uint64_t nextChangeStamp();

}  // namespace qx::detail
