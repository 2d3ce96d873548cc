#include "common/ui/GridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace zq7 {

namespace {

// The room the style gives a cell's text: its text rectangle less the margin that the style keeps
// on both sides when it draws the text.
QSizeF TextRoom(const QStyleOptionViewItem& option) {
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return QSizeF(text.width() - 2 * margin, text.height());
}

bool Fits(const QFont& font, const QString& text, QSizeF room) {
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
}

// A text wider or taller than its cell gets a smaller font instead of an ellipsis.
void ShrinkToFit(QStyleOptionViewItem& option) {
    option.textElideMode = Qt::ElideNone;
    if (option.text.isEmpty() || !option.rect.isValid()) {
        return;
    }
    const QSizeF room = TextRoom(option);
    if (room.width() <= 0 || room.height() <= 0 || Fits(option.font, option.text, room)) {
        return;
    }
    QFont font = option.font;
    const QFontMetricsF metrics(font);
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    double size = points * std::min(room.width() / metrics.horizontalAdvance(option.text),
                                    room.height() / metrics.height());
    font.setPointSizeF(size);
    // Glyphs do not scale exactly with the size: step down until the text fits.
    while (size > 1 && !Fits(font, option.text, room)) {
        size *= 0.95;
        font.setPointSizeF(size);
    }
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
}

}  // namespace

// A click anywhere in a check-box cell toggles it, and the view does that itself; the standard
// delegate would toggle a second time when the click hits the box.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool shrinkToFit = false;

    // What a cell is drawn with, from the view's option for it.
    QStyleOptionViewItem CellOption(QStyleOptionViewItem option, const QModelIndex& index) const {
        initStyleOption(&option, index);
        return option;
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                if (index.flags() & Qt::ItemIsUserCheckable) {
                    return false;
                }
                break;
            default:
                break;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (shrinkToFit) {
            ShrinkToFit(*option);
        }
    }
};

GridView::GridView(Grid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridModel(grid, this)) {
    setModel(model_);
    // The corner button paints no text of its own; it shows the grid's cell (0, 0).
    cornerButton_ = findChild<QAbstractButton*>();
    if (cornerButton_) cornerButton_->installEventFilter(this);
    connect(&grid, &Grid::CellsChanged, this, [this](int col1, int row1, int, int) {
        if (col1 == 0 && row1 == 0) ShowCornerText();
    });
    ShowCornerText();
    delegate_ = new GridDelegate(this);
    setItemDelegate(delegate_);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    connect(this, &QAbstractItemView::clicked, this, &GridView::OnClicked);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit CellClicked(section + 1, 0); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit CellClicked(0, section + 1); });
    // The model connected first, so it has taken over a new size when these run.
    connect(&grid, &Grid::SizeChanged, this, &GridView::ApplySize);
    connect(&grid, &Grid::LayoutChanged, this, &GridView::ApplyLayout);
    connect(&grid, &Grid::ActiveCellChanged, this, &GridView::FollowActiveCell);
    ApplyLayout();
}

void GridView::SetShrinkToFit(bool on) {
    delegate_->shrinkToFit = on;
    viewport()->update();
}

GridView::ShownText GridView::Shown(int col, int row) const {
    const QModelIndex index = model_->index(row - 1, col - 1);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option = delegate_->CellOption(option, index);
    const double room = TextRoom(option).width();
    return {QFontMetricsF(option.font).elidedText(option.text, textElideMode(), room), option.font};
}

void GridView::OnClicked(const QModelIndex& index) {
    if (model_->flags(index) & Qt::ItemIsUserCheckable) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model_->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    emit CellClicked(index.column() + 1, index.row() + 1);
}

void GridView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        QTableView::contextMenuEvent(event);
        return;
    }
    emit CellRightClicked(index.column() + 1, index.row() + 1, event->globalPos());
    event->accept();
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cornerButton_ && event->type() == QEvent::Paint) {
        PaintCorner();
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const bool horizontal = watched == horizontalHeader()->viewport();
        if (horizontal || watched == verticalHeader()->viewport()) {
            const QHeaderView* header = horizontal ? horizontalHeader() : verticalHeader();
            const int section =
                header->logicalIndexAt(horizontal ? menuEvent->pos().x() : menuEvent->pos().y());
            if (section >= 0) {
                emit CellRightClicked(horizontal ? section + 1 : 0, horizontal ? 0 : section + 1,
                                      menuEvent->globalPos());
            }
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void GridView::ShowCornerText() {
    if (!cornerButton_) return;
    // The row headers are at least as wide as the corner's text, so that it shows whole.
    const QString text = grid_.Text(0, 0);
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4;
    verticalHeader()->setMinimumWidth(
        text.isEmpty() ? 0 : verticalHeader()->fontMetrics().horizontalAdvance(text) + margin);
    updateGeometries();
    cornerButton_->update();
}

void GridView::PaintCorner() {
    QStylePainter painter(cornerButton_);
    QStyleOptionHeader option;
    option.initFrom(cornerButton_);
    option.rect = cornerButton_->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = grid_.Text(0, 0);
    option.textAlignment = Qt::AlignCenter;
    painter.drawControl(QStyle::CE_Header, option);
}

void GridView::ApplyLayout() {
    const Grid* grid = model_->GetGrid();
    if (!grid) {
        return;
    }
    if (grid->IsRowHidden(0) != headerRowHidden_) {
        headerRowHidden_ = grid->IsRowHidden(0);
        horizontalHeader()->setVisible(!headerRowHidden_);
    }
    if (grid->IsColHidden(0) != headerColHidden_) {
        headerColHidden_ = grid->IsColHidden(0);
        verticalHeader()->setVisible(!headerColHidden_);
    }
    appliedHeights_.resize(model_->rowCount(), 0);
    appliedWidths_.resize(model_->columnCount(), 0);
    ApplyRows(0);
    ApplyColumns(0);
    ApplyHeaderSize(horizontalHeader(), grid->RowHeight(0), appliedHeaderHeight_);
    ApplyHeaderSize(verticalHeader(), grid->ColWidth(0), appliedHeaderWidth_);

    if (grid->Spans() != appliedSpans_) {
        appliedSpans_ = grid->Spans();
        clearSpans();
        // The headers are not part of the table: a span reaching into them starts after them.
        for (const Grid::Span& s : appliedSpans_) {
            const int top = std::max(s.row, 1);
            const int left = std::max(s.col, 1);
            const int spanRows = s.row + s.rows - top;
            const int spanCols = s.col + s.cols - left;
            if (spanRows >= 1 && spanCols >= 1 && spanRows * spanCols > 1) {
                setSpan(top - 1, left - 1, spanRows, spanCols);
            }
        }
    }
}

void GridView::ApplySize() {
    if (!model_->GetGrid()) {
        return;
    }
    // Removed sections take their sizes with them and new ones start at the default; only the
    // new ones are read from the grid.
    const int oldRows = int(appliedHeights_.size());
    const int oldCols = int(appliedWidths_.size());
    appliedHeights_.resize(model_->rowCount(), 0);
    appliedWidths_.resize(model_->columnCount(), 0);
    ApplyRows(oldRows);
    ApplyColumns(oldCols);
}

void GridView::ApplyRows(int first) {
    const Grid& grid = *model_->GetGrid();
    for (int r = first; r < int(appliedHeights_.size()); ++r) {
        if (isRowHidden(r) != grid.IsRowHidden(r + 1)) {
            setRowHidden(r, grid.IsRowHidden(r + 1));
        }
        const double height = grid.RowHeight(r + 1);
        if (height != appliedHeights_[r]) {
            appliedHeights_[r] = height;
            setRowHeight(r, height > 0 ? qRound(height) : verticalHeader()->defaultSectionSize());
        }
    }
}

void GridView::ApplyColumns(int first) {
    const Grid& grid = *model_->GetGrid();
    for (int c = first; c < int(appliedWidths_.size()); ++c) {
        if (isColumnHidden(c) != grid.IsColHidden(c + 1)) {
            setColumnHidden(c, grid.IsColHidden(c + 1));
        }
        const double width = grid.ColWidth(c + 1);
        if (width != appliedWidths_[c]) {
            appliedWidths_[c] = width;
            setColumnWidth(c, width > 0 ? qRound(width) : horizontalHeader()->defaultSectionSize());
        }
    }
}

void GridView::ApplyHeaderSize(QHeaderView* header, double size, double& applied) {
    if (size == applied) {
        return;
    }
    applied = size;
    const bool horizontal = header->orientation() == Qt::Horizontal;
    if (size > 0) {
        horizontal ? header->setFixedHeight(qRound(size)) : header->setFixedWidth(qRound(size));
    } else if (horizontal) {
        header->setMinimumHeight(0);
        header->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        header->setMinimumWidth(0);
        header->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void GridView::FollowActiveCell() {
    // Scrolling makes the view lay out all its rows first. A hidden view would do that for every
    // move of the active cell, and a shown one before the caller goes on: it scrolls once, from
    // the event loop, to where the active cell is by then.
    if (scrollPending_) {
        return;
    }
    scrollPending_ = true;
    if (isVisible()) {
        QMetaObject::invokeMethod(this, &GridView::ScrollToActiveCell, Qt::QueuedConnection);
    }
}

void GridView::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (scrollPending_) {
        QMetaObject::invokeMethod(this, &GridView::ScrollToActiveCell, Qt::QueuedConnection);
    }
}

void GridView::ScrollToActiveCell() {
    if (!scrollPending_ || !isVisible()) {
        return;
    }
    scrollPending_ = false;
    if (model_->rowCount() == 0 || model_->columnCount() == 0) {
        return;
    }
    // A header cell scrolls along one direction only: the other keeps what is in view.
    const int col = grid_.ActiveCol();
    const int row = grid_.ActiveRow();
    const int r = row >= 1 ? row - 1 : std::max(rowAt(0), 0);
    const int c = col >= 1 ? col - 1 : std::max(columnAt(0), 0);
    scrollTo(model_->index(r, c));
}

}  // namespace zq7
