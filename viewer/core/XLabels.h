#pragma once

#include "common/time/SerialTime.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace zq7 {

// The X label formats of Graph > X Label Format; exactly one is checked.
enum class XLabelFormat { DateTime, Time, ElapsedTime };

// A stored time stamp (Latin-1 bytes) read with ParseTimeStamp; nothing when it is no real date
// and time.
std::optional<SerialTime> ParseStampBytes(std::string_view stamp);

// Whole seconds as hours (not limited), minutes and seconds: 3725 gives "1:02:05", 90000 gives
// "25:00:00". Division and remainder truncate toward zero, as for a clock set back.
QString ElapsedTimeText(std::int64_t seconds);

// The X label of the sample with the stamp ts in a range whose first sample has the serial time
// t0 (nothing when that stamp cannot be read). A stamp that cannot be read gets an empty Time or
// Elapsed Time label; the first sample of the range is always "0" in Elapsed Time.
QString XLabel(XLabelFormat format, std::string_view ts, bool firstOfRange,
               std::optional<SerialTime> t0);

struct AxisTitles {
    QString legend;  // of series 0
    QString xTitle;
};

// The legend and the X-axis title for the checked format.
AxisTitles SetAxisTitles(XLabelFormat format);

}  // namespace zq7
