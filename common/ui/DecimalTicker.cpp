/*
 * Labels value-axis ticks for QCustomPlot with a fixed count of decimals, within the digits a
 * double holds. getTickStep runs before createLabelVector for the same range and leaves step_ and
 * largest_ for it, both in values (coordinates times scale_); from largest_ the labels then take
 * written or exponent form.
 */
#include "common/ui/DecimalTicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/text/NumberText.h"

namespace zq7 {

namespace {

constexpr int kMaxDecimals = 15;

QString Pattern(int decimals) {
    if (decimals == 0) return QStringLiteral("0");
    return QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

qsizetype Widest(const QVector<QString>& labels) {
    qsizetype widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, label.size());
    return widest;
}

}  // namespace

int DecimalTicker::LastPlace() const {
    int last = int(std::floor(std::log10(step_)));
    const double digits = step_ / std::pow(10.0, last);
    if (std::abs(digits - std::round(digits)) > 1e-6) --last;
    return last;
}

QString DecimalTicker::ExponentLabel(double tick) const {
    if (tick == 0) return QStringLiteral("0");
    // Shows the digits from the tick's leading place down to the step's last: tick 2.5E+14 with
    // step 5E+13 has leading place 14 and LastPlace 13, so 2 digits.
    return ExponentText(tick, int(std::floor(std::log10(std::abs(tick)))) - LastPlace() + 1);
}

void DecimalTicker::SetDecimals(int decimals) {
    decimals_ = std::clamp(decimals, 0, kMaxDecimals);
}

double DecimalTicker::getTickStep(const QCPRange& range) {
    // Capped so that an infinite bound still leaves a finite magnitude for the log10 below.
    largest_ = std::min(std::max(std::abs(range.lower), std::abs(range.upper)) * scale_,
                        std::numeric_limits<double>::max());
    // The unit of the last digit a label can show: of the last decimal, and of the 15th
    // significant digit of the largest value.
    double smallest = std::pow(10.0, -decimals_);
    if (largest_ > 0)
        smallest = std::max(smallest, std::pow(10.0, std::floor(std::log10(largest_)) - 14));
    step_ = std::max(QCPAxisTicker::getTickStep(range) * scale_, smallest);
    // A step of 2.5 units of the last digit cannot be written: 5 units can.
    const double units = step_ / smallest;
    // For example, smallest 1E-3 and step 2.5E-3 give 2.5 units, so the step becomes 5E-3.
    if (std::abs(units - std::round(units)) > 1e-6 * units) step_ *= 2;
    return step_ / scale_;
}

QVector<QString> DecimalTicker::createLabelVector(const QVector<double>& ticks, const QLocale&,
                                                  QChar, int) {
    const auto labels = [this, &ticks](auto label) {
        QVector<QString> made;
        made.reserve(ticks.size());
        for (const double tick : ticks)
            made.push_back(label(tick * scale_));
        return made;
    };
    const auto written = [&labels](int decimals) {
        return labels(
            [pattern = Pattern(decimals)](double tick) { return FormatPattern(tick, pattern); });
    };
    // Below ExponentFormFrom(decimals_) the labels keep the set decimals; at or above
    // kExponentFormFrom they are always in exponent form.
    if (largest_ < ExponentFormFrom(decimals_)) return written(decimals_);
    QVector<QString> exponent = labels([this](double tick) { return ExponentLabel(tick); });
    if (largest_ >= kExponentFormFrom) return exponent;
    // Between the two, the labels are written out with the step's own decimals, and the narrower
    // set wins; a tie keeps the written-out form.
    QVector<QString> writtenOut = written(std::max(0, -LastPlace()));
    return Widest(writtenOut) <= Widest(exponent) ? writtenOut : exponent;
}

}  // namespace zq7
