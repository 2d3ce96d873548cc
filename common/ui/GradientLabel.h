#pragma once

#include <QLabel>

#include "common/grid/Grid.h"

namespace zq7 {

// A label on a background that runs from one colour at its left edge to another at its right
// edge. Text, alignment and font are the label's own.
class GradientLabel : public QLabel {
    Q_OBJECT

public:
    GradientLabel(Rgb leftColor, Rgb rightColor, QWidget* parent = nullptr);

    Rgb LeftColor() const { return leftColor_; }
    Rgb RightColor() const { return rightColor_; }
    void SetColors(Rgb leftColor, Rgb rightColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rgb leftColor_;
    Rgb rightColor_;
};

}  // namespace zq7
