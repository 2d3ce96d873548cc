/*
 * Turns the print margins typed into sprdHSM into inches for the chart print.
 */
#include "viewer/core/ChartExport.h"

#include "common/text/NumberText.h"

#include <array>
#include <cmath>

namespace zq7 {

double MmToInch(double mm) {
    return mm * 0.03937;
}

std::optional<ChartPrintMargins> ChartPrintMarginsOf(const Grid& sprdHSM) {
    std::array<double, 4> inches{};
    for (int i = 0; i < 4; ++i) {
        // A margin text of "25" gives 25 mm, or 0.98425 inch.
        inches[std::size_t(i)] = MmToInch(NumberPrefix(sprdHSM.Text(6 + i, 1)));
        if (!std::isfinite(inches[std::size_t(i)])) return std::nullopt;
    }
    return ChartPrintMargins{inches[0], inches[1], inches[2], inches[3]};
}

}  // namespace zq7
