#include "home/PvpDownStatus.h"

#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

PvpDownStatus::PvpDownStatus(std::shared_ptr<ScrollController> scrollController)
    : _scrollController(std::move(scrollController)) {}

}  // namespace qx
