#pragma once

#include <QFont>
#include <QPoint>
#include <QTableView>

#include <vector>

#include "common/grid/Grid.h"
#include "common/grid/GridModel.h"

class QAbstractButton;

namespace zq7 {

class GridDelegate;

// A table view bound to one Grid for its whole life. It shows the grid through its own
// GridModel and follows the grid: hidden rows and columns (a hidden row 0 or column 0 hides that
// header), spans, row heights and column widths, and the active cell, which it scrolls into view.
// The grid's heights and widths are taken as pixels; 0 leaves the view's default size.
// Clicks are reported in grid coordinates: a column header is row 0, a row header column 0.
// A click on a check-box cell toggles it (the grid's ToggleCheck rule) before CellClicked.
class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(Grid& grid, QWidget* parent = nullptr);

    GridModel& Model() const { return *model_; }

    // Cells whose text is wider or taller than the cell show it in a smaller font, whole, where
    // the view would otherwise cut it short with an ellipsis. Off at first.
    void SetShrinkToFit(bool on);

    // How a cell (grid coordinates) is drawn at the view's present size: its font, and its text
    // as the style shows it in that font (with an ellipsis where it does not fit).
    struct ShownText {
        QString text;
        QFont font;
    };
    ShownText Shown(int col, int row) const;

signals:
    void CellClicked(int col, int row);
    void CellRightClicked(int col, int row, QPoint globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnClicked(const QModelIndex& index);
    void ApplyLayout();
    void ApplySize();
    void ApplyRows(int first);
    void ApplyColumns(int first);
    void ApplyHeaderSize(QHeaderView* header, double size, double& applied);
    void FollowActiveCell();
    void ScrollToActiveCell();
    void ShowCornerText();
    void PaintCorner();

    Grid& grid_;
    GridModel* model_;
    GridDelegate* delegate_;
    QAbstractButton* cornerButton_ = nullptr;
    // What the view last took over from the grid, so that sizes the user dragged stay until the
    // grid itself changes them.
    std::vector<double> appliedHeights_;
    std::vector<double> appliedWidths_;
    std::vector<Grid::Span> appliedSpans_;
    double appliedHeaderHeight_ = 0;
    double appliedHeaderWidth_ = 0;
    bool headerRowHidden_ = false;
    bool headerColHidden_ = false;
    bool scrollPending_ = false;  // the active cell moved since the view last scrolled to it
};

}  // namespace zq7
