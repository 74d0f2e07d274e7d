#include "platform/display/ChangeStamp.h"

namespace qx::detail {

std::uint64_t nextChangeStamp() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace qx::detail
