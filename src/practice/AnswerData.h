#pragma once

#include <cstdint>

namespace qx {

// One answer of the practice bot: the answer position (0 to 3) and its time in milliseconds.
class AnswerData {
public:
    AnswerData() = default;
    AnswerData(std::int32_t index, std::int32_t time) : index(index), time(time) {}

    std::int32_t index = 0;
    std::int32_t time = 0;
};

}  // namespace qx
