#pragma once

#include <qcustomplot.h>

namespace zq7 {

// Value-axis ticks labelled with a fixed number of decimals, "." as the decimal sign whatever the
// locale. No label shows more than the 15 significant digits a double holds: where the axis's
// range reaches so far that the decimals would need more (from 1E+15 with none, from 1E+12 with
// 3), its labels show the digits down to that of the tick step, in exponent form ("2.5E+14"), or
// below 1E+15 written out when that is narrower ("100000000000001" beside "1E+14"). The step never
// goes below what the labels can tell apart, so no two ticks share a label.
class DecimalTicker : public QCPAxisTicker {
public:
    // Negative counts show none; more than 15 show 15.
    void SetDecimals(int decimals);
    int Decimals() const { return decimals_; }
    // The axis coordinates are the values divided by scale.
    void SetScale(double scale) { scale_ = scale; }

protected:
    double getTickStep(const QCPRange& range) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                       QChar formatChar, int precision) override;

private:
    // The place of the step's last digit: 10 for 2E+10, 9 for 2.5E+10.
    int LastPlace() const;
    QString ExponentLabel(double tick) const;

    int decimals_ = 0;
    double scale_ = 1;
    // Of the ticks being labelled: their step, and the largest magnitude of their range, as values.
    double step_ = 1;
    double largest_ = 0;
};

}  // namespace zq7
