#include "common/ui/DecimalTicker.h"

#include <algorithm>
#include <cmath>

#include "common/text/NumberText.h"

namespace zq7 {

namespace {

constexpr int kMaxDecimals = 15;

}  // namespace

void DecimalTicker::SetDecimals(int decimals) {
    decimals_ = std::clamp(decimals, 0, kMaxDecimals);
}

double DecimalTicker::getTickStep(const QCPRange& range) {
    const double smallest = std::pow(10.0, -decimals_);
    const double step = QCPAxisTicker::getTickStep(range);
    if (step <= smallest) return smallest;
    // A step of 2.5 units of the last decimal cannot be written: 5 units can.
    const double units = step / smallest;
    if (std::abs(units - std::round(units)) > 1e-6 * units) return 2 * step;
    return step;
}

QString DecimalTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    if (std::abs(tick) >= kExponentFormFrom) return NumberText(tick);
    QString pattern = QStringLiteral("0");
    if (decimals_ > 0) pattern += QLatin1Char('.') + QString(decimals_, QLatin1Char('0'));
    return FormatPattern(tick, pattern);
}

}  // namespace zq7
