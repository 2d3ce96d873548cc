#pragma once

#include <QWidget>

#include "common/grid/Grid.h"

namespace zq7 {

// A shape used as a lamp: a rectangle or a circle with a back colour that shows only while the
// lamp is opaque; a transparent lamp shows its outline alone.
class Lamp : public QWidget {
    Q_OBJECT

public:
    enum class Shape { Rectangle, Circle };

    Lamp(Shape shape, Rgb backColor, bool opaque, QWidget* parent = nullptr);

    Rgb BackColor() const { return backColor_; }
    void SetBackColor(Rgb color);
    bool IsOpaque() const { return opaque_; }
    void SetOpaque(bool opaque);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
    Rgb backColor_;
    bool opaque_;
};

}  // namespace zq7
