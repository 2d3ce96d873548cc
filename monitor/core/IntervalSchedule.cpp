#include "monitor/core/IntervalSchedule.h"

#include <cmath>

namespace zq7 {
namespace {

constexpr double kMsPerDay = 86400000.0;

}  // namespace

bool TakeDueRun(SerialTime& lastDue, SerialTime now, double intervalSeconds) {
    const double intervalMs = intervalSeconds > 0 ? std::round(intervalSeconds * 1000.0) : 0.0;
    if (std::round((now - lastDue) * kMsPerDay) < intervalMs) return false;
    lastDue = lastDue == 0 ? now : (std::round(lastDue * kMsPerDay) + intervalMs) / kMsPerDay;
    return true;
}

}  // namespace zq7
