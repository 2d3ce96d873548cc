/*
 * Index arithmetic over the used-meter list, where SetUsedMeters keeps MeterResponding as long as
 * MeterNumbers, which FindRespondingMeter's indexing relies on.
 */
#include "monitor/core/MonitorState.h"

namespace zq7 {

std::int32_t MonitorState::MeterLastIndex() const {
    return static_cast<std::int32_t>(MeterNumbers.size()) - 1;
}

void MonitorState::SetUsedMeters(const std::vector<std::int32_t>& numbers) {
    MeterNumbers = numbers;
    MeterResponding.assign(numbers.size(), false);
}

std::int32_t MonitorState::NextCyclicIndex() const {
    const std::int32_t next = CurrentMeterIndex + 1;
    // With three meters, index 2 steps back to 0; an empty list gives 0 as well, since the next
    // index 1 exceeds -1.
    return next > MeterLastIndex() ? 0 : next;
}

std::int32_t MonitorState::FindRespondingMeter(std::int32_t start) const {
    const std::int32_t first = start > MeterLastIndex() || start < 0 ? 0 : start;
    for (std::int32_t i = first; i <= MeterLastIndex(); ++i) {
        if (MeterResponding[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

}  // namespace zq7
