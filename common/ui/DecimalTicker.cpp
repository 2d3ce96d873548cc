#include "common/ui/DecimalTicker.h"

#include <algorithm>
#include <cmath>

#include "common/text/NumberText.h"

namespace zq7 {

namespace {

constexpr int kMaxDecimals = 15;

}  // namespace

int DecimalTicker::SignificantDigits(double tick) const {
    // The place of the step's last digit: 10 for 2E+10, 9 for 2.5E+10.
    int last = int(std::floor(std::log10(step_)));
    const double digits = step_ / std::pow(10.0, last);
    if (std::abs(digits - std::round(digits)) > 1e-6) --last;
    return int(std::floor(std::log10(std::abs(tick)))) - last + 1;
}

void DecimalTicker::SetDecimals(int decimals) {
    decimals_ = std::clamp(decimals, 0, kMaxDecimals);
}

double DecimalTicker::getTickStep(const QCPRange& range) {
    const double smallest = std::pow(10.0, -decimals_);
    step_ = std::max(QCPAxisTicker::getTickStep(range) * scale_, smallest);
    // A step of 2.5 units of the last decimal cannot be written: 5 units can.
    const double units = step_ / smallest;
    if (std::abs(units - std::round(units)) > 1e-6 * units) step_ *= 2;
    return step_ / scale_;
}

QString DecimalTicker::getTickLabel(double coordinate, const QLocale&, QChar, int) {
    const double tick = coordinate * scale_;
    if (std::abs(tick) >= kExponentFormFrom) return ExponentText(tick, SignificantDigits(tick));
    QString pattern = QStringLiteral("0");
    if (decimals_ > 0) pattern += QLatin1Char('.') + QString(decimals_, QLatin1Char('0'));
    return FormatPattern(tick, pattern);
}

}  // namespace zq7
