#pragma once

#include "viewer/core/SampleState.h"

#include <QString>

namespace zq7 {

// What the X-axis Scale dialog shows when it opens.
struct XRangeFields {
    QString loadStart;  // LoadStartTime and LoadEndTime in full
    QString loadEnd;
    QString startDate;  // "YYYY-MM-DD"; empty until a range has been selected
    QString endDate;
    QString startTime;  // "HH:MM:SS"
    QString endTime;
    // The file covers one day: the dates are fixed to it and the calendar stays shut.
    bool oneDayLock = false;
};

// The time fields take the last 8 characters of the selected bounds before any trailing blanks,
// so that OK accepts what the dialog fills in.
XRangeFields XRangeDialogFields(const SampleState& state);

// The start and end as typed and picked.
struct XRangeEntry {
    QString startDate;
    QString startTime;
    QString endDate;
    QString endTime;
};

enum class XRangeFocus { None, StartTime, EndTime };

struct XRangeVerdict {
    bool accepted = false;
    QString message;  // why not, for a message box
    XRangeFocus focus = XRangeFocus::None;
    QString selStart;  // the new SelStartTime and SelEndTime, when accepted
    QString selEnd;
};

// The OK checks in order, on the times without the blanks around them: dates and times filled in,
// start and end real time stamps, the start not before loadStart and the end not after loadEnd. A
// load bound that is no real time stamp limits nothing. Nothing checks that the start lies before
// the end.
XRangeVerdict CheckXRange(const XRangeEntry& entry, const QString& loadStart,
                          const QString& loadEnd);

}  // namespace zq7
