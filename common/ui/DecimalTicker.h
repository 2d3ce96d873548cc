#pragma once

#include <qcustomplot.h>

namespace zq7 {

// Value-axis ticks labelled with a fixed number of decimals, "." as the decimal sign whatever the
// locale; ticks of 1E+15 and more either way in exponent form ("2E+249"), rounded to the digit of
// the tick step. The step never goes below what the decimals can tell apart, so no two ticks share
// a label.
class DecimalTicker : public QCPAxisTicker {
public:
    // Negative counts show none; more than 15 show 15.
    void SetDecimals(int decimals);
    int Decimals() const { return decimals_; }
    // The axis coordinates are the values divided by scale.
    void SetScale(double scale) { scale_ = scale; }

protected:
    double getTickStep(const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;

private:
    // The digits of a tick in exponent form down to the last digit of the step.
    int SignificantDigits(double tick) const;

    int decimals_ = 0;
    double scale_ = 1;
    double step_ = 1;  // the step of the ticks being labelled, as a value
};

}  // namespace zq7
