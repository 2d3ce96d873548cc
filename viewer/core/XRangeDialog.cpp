/*
 * Fills the X-axis Scale dialog from the sample state and checks what OK returns.
 * XRangeDialogFields splits the selected bounds into a date and a clock. CheckXRange joins the
 * typed parts back into "date blank time" stamps and returns either the new bounds or a message
 * with the field to focus.
 */
#include "viewer/core/XRangeDialog.h"

#include "common/time/SerialTime.h"

#include <optional>

namespace zq7 {
namespace {

constexpr int kDateLength = 10;
constexpr int kTimeLength = 8;

// accepted stays false, so any verdict built here is a refusal.
XRangeVerdict Refused(const char* message, XRangeFocus focus = XRangeFocus::None) {
    XRangeVerdict verdict;
    verdict.message = QLatin1String(message);
    verdict.focus = focus;
    return verdict;
}

// A time stamp without the blanks a loaded time field may end in: they belong to no date or time.
QString WithoutTrailingBlanks(const QString& stamp) {
    qsizetype end = stamp.size();
    // Only spaces are dropped, not other white space.
    while (end > 0 && stamp[end - 1] == QLatin1Char(' '))
        --end;
    return stamp.left(end);
}

// A typed time without the blanks around it, as the loader reads a time stamp.
QString WithoutBlanks(const QString& time) {
    qsizetype start = 0;
    while (start < time.size() && time[start] == QLatin1Char(' '))
        ++start;
    return WithoutTrailingBlanks(time.mid(start));
}

}  // namespace

XRangeFields XRangeDialogFields(const SampleState& state) {
    XRangeFields fields;
    fields.loadStart = state.LoadStartTime;
    fields.loadEnd = state.LoadEndTime;
    // An empty SelStartTime means nothing has been selected yet, so all four fields stay empty.
    if (!state.SelStartTime.isEmpty()) {
        const QString start = WithoutTrailingBlanks(state.SelStartTime);
        const QString end = WithoutTrailingBlanks(state.SelEndTime);
        fields.startDate = start.left(kDateLength);
        fields.endDate = end.left(kDateLength);
        // The clock is taken from the right after the trailing blanks are gone, so a padded stamp
        // still yields "HH:MM:SS".
        fields.startTime = start.right(kTimeLength);
        fields.endTime = end.right(kTimeLength);
    }
    const QString firstDay = state.LoadStartTime.left(kDateLength);
    // With nothing loaded, both sides are empty and equal, so the lock is set and both dates
    // become empty.
    fields.oneDayLock = firstDay == state.LoadEndTime.left(kDateLength);
    if (fields.oneDayLock) {
        fields.startDate = firstDay;
        fields.endDate = firstDay;
    }
    return fields;
}

XRangeVerdict CheckXRange(const XRangeEntry& entry, const QString& loadStart,
                          const QString& loadEnd) {
    const QString startClock = WithoutBlanks(entry.startTime);
    const QString endClock = WithoutBlanks(entry.endTime);
    if (entry.startDate.isEmpty()) return Refused("Select Start Date.");
    // A clock shorter than 8 characters after trimming, such as "9:00:00", is refused before any
    // parsing.
    if (startClock.size() < kTimeLength)
        return Refused("Input Start Time.", XRangeFocus::StartTime);
    if (entry.endDate.isEmpty()) return Refused("Select End Date.");
    if (endClock.size() < kTimeLength) return Refused("Input End Time.", XRangeFocus::EndTime);

    // These joined texts become SelStartTime and SelEndTime when the entry is accepted.
    const QString start = entry.startDate + QLatin1Char(' ') + startClock;
    const QString end = entry.endDate + QLatin1Char(' ') + endClock;
    // A date from a year typed with letters or a time such as 25:00:00 selects nothing.
    const std::optional<SerialTime> startTime = ParseTimeStamp(start);
    if (!startTime) return Refused("Invalid Start Date/Time.", XRangeFocus::StartTime);
    const std::optional<SerialTime> first = ParseTimeStamp(loadStart);
    // A load bound that does not parse, for example an empty one, skips this check.
    if (first && *startTime < *first) return Refused("Range Over(Start Date/Time)");
    const std::optional<SerialTime> endTime = ParseTimeStamp(end);
    if (!endTime) return Refused("Invalid End Date/Time.", XRangeFocus::EndTime);
    const std::optional<SerialTime> last = ParseTimeStamp(loadEnd);
    if (last && *endTime > *last) return Refused("Range Over(End Date/Time)");

    XRangeVerdict verdict;
    verdict.accepted = true;
    verdict.selStart = start;
    verdict.selEnd = end;
    return verdict;
}

}  // namespace zq7
