#include "platform/display/ChangeStamp.h"

namespace qx::detail {

namespace {
std::uint64_t counter = 0;
}  // namespace

std::uint64_t nextChangeStamp() { return ++counter; }

}  // namespace qx::detail
