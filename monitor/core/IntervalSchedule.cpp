#include "monitor/core/IntervalSchedule.h"

#include <cmath>

namespace zq7 {
namespace {

constexpr double kMsPerDay = 86400000.0;

}  // namespace

bool TakeDueRun(SerialTime& lastDue, SerialTime now, double intervalSeconds) {
    const double intervalMs = intervalSeconds > 0 ? std::round(intervalSeconds * 1000.0) : 0.0;
    // The clock was set back: the due time would stay ahead of it for as long as it went back.
    if (lastDue != 0 && std::round((now - lastDue) * kMsPerDay) < 0) lastDue = now;
    if (std::round((now - lastDue) * kMsPerDay) < intervalMs) return false;
    lastDue = lastDue == 0 ? now : (std::round(lastDue * kMsPerDay) + intervalMs) / kMsPerDay;
    return true;
}

}  // namespace zq7
