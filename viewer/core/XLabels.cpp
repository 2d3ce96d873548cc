/*
 * Turns stored Latin-1 stamps into X labels and axis titles. ParseStampBytes widens a stamp for
 * ParseTimeStamp, XLabel chooses the text for each format, and ElapsedTimeText writes a count of
 * seconds as h:mm:ss.
 */
#include "viewer/core/XLabels.h"

#include "common/text/NumberText.h"

#include <array>

namespace zq7 {
namespace {

QString Latin1(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::optional<SerialTime> ParseStampBytes(std::string_view stamp) {
    // Stamps are almost always 19 characters: widen them on the stack.
    std::array<char16_t, 32> wide;
    // A stamp longer than the 32 slots on the stack takes the slower way through a QString.
    if (stamp.size() > wide.size()) return ParseTimeStamp(Latin1(stamp));
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        // The cast through unsigned char maps bytes above 127 to their Latin-1 code points instead
        // of negative values.
        wide[i] = static_cast<unsigned char>(stamp[i]);
    }
    return ParseTimeStamp(QStringView(wide.data(), static_cast<qsizetype>(stamp.size())));
}

QString ElapsedTimeText(std::int64_t seconds) {
    return FormatPattern(static_cast<double>(seconds / 3600), u"0") + QLatin1Char(':') +
           FormatPattern(static_cast<double>(seconds / 60 % 60), u"00") + QLatin1Char(':') +
           FormatPattern(static_cast<double>(seconds % 60), u"00");
}

QString XLabel(XLabelFormat format, std::string_view ts, bool firstOfRange,
               std::optional<SerialTime> t0) {
    switch (format) {
        case XLabelFormat::DateTime:
            return Latin1(ts);
        case XLabelFormat::Time:
            // The clock part starts at position 11 of a 19-character stamp; it is shown only when
            // the whole stamp parses.
            return ParseStampBytes(ts) ? Latin1(ts.substr(11)) : QString();
        case XLabelFormat::ElapsedTime: {
            if (firstOfRange) return QStringLiteral("0");
            const std::optional<SerialTime> t = ParseStampBytes(ts);
            if (!t || !t0) return QString();
            // A difference in days times 86400 gives seconds; a difference of 0.5 day gives 43200,
            // which prints as "12:00:00".
            const double seconds = RoundToInteger((*t - *t0) * 86400);
            return ElapsedTimeText(static_cast<std::int64_t>(seconds));
        }
    }
    return QString();
}

AxisTitles SetAxisTitles(XLabelFormat format) {
    switch (format) {
        case XLabelFormat::ElapsedTime:
            return {QStringLiteral("PV"), QStringLiteral("Elapsed Time")};
        case XLabelFormat::Time:
            return {QStringLiteral("PV"), QStringLiteral("Time")};
        case XLabelFormat::DateTime:
            break;
    }
    // Reached for DateTime and for any value outside the enumerators.
    return {QStringLiteral("PV"), QStringLiteral("Date / Time")};
}

}  // namespace zq7
