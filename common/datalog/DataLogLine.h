#pragma once

#include "common/time/SerialTime.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <string_view>

namespace zq7 {

// The value 1E+308 in a data file stands for "no value"; the programs hold it as 1E+108, the
// chart's hidden-point value.
constexpr double kNoValueMark = 1e308;
constexpr double kNoValue = 1e108;

// One data-log line: date, TAB, time, TAB, value, TAB, unit, CR LF; 8-bit text, nothing else.
// The one place where the format lives, for the writer and the reader alike.
struct DataLogLine {
    // The bytes of the line written at `now` for a meter showing pvText with unit, CR LF included.
    static QByteArray Format(SerialTime now, QStringView pvText, QStringView unit);
    // The date and time fields of a line written at `now`, each with its TAB: the same for every
    // line of one second.
    static QByteArray StampFields(SerialTime now);
    // The line with stampFields (made by StampFields) at its front.
    static QByteArray Format(const QByteArray& stampFields, QStringView pvText, QStringView unit);

    // Splits a line (without its line end) at every TAB; true only for exactly four fields.
    static bool Split(std::string_view line, std::array<std::string_view, 4>& fields);
    // A date or time field as it goes into the time stamp: without its leading blanks.
    static std::string_view StampPart(std::string_view field);
    // "YYYY-MM-DD HH:MM:SS" from the date and time fields, each without its leading blanks.
    static QString TimeStamp(std::string_view dateField, std::string_view timeField);
    // The value field read with NumberPrefix; the no-value mark becomes kNoValue.
    static double Value(std::string_view valueField);
};

}  // namespace zq7
