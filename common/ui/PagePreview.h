#pragma once

#include <QAbstractScrollArea>
#include <QSizeF>

#include <functional>

namespace zq7 {

// A print preview: pages of one paper size, laid out one under the other (or several across),
// each painted only while it is in view, so that a document of thousands of pages shows at once.
// The current page is the first page of the row of pages at the top of the view.
class PagePreview : public QAbstractScrollArea {
    Q_OBJECT

public:
    // View types 0 to 5.
    enum class ViewType { WholePage, NormalSize, Percentage, PageWidth, PageHeight, MultiplePage };
    // Paints page (from 1); the painter's origin is the paper's top left corner and scale its
    // pixels per point.
    using PagePainter = std::function<void(QPainter& painter, int page, double scale)>;

    static constexpr int kMinZoom = 5;
    static constexpr int kMaxZoom = 1000;
    static constexpr int kMaxPagesAcross = 16;

    explicit PagePreview(QWidget* parent = nullptr);

    // Shows pageCount pages of paper (points); the current page stays when it still exists.
    void SetPages(int pageCount, QSizeF paper, PagePainter paint);
    int PageCount() const { return pageCount_; }

    ViewType GetViewType() const { return viewType_; }
    void SetViewType(ViewType type);
    // Percent for the Percentage view, cut to kMinZoom..kMaxZoom.
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    // Pages across and down for the MultiplePage view, each cut to 1..kMaxPagesAcross.
    int PagesAcross() const { return across_; }
    int PagesDown() const { return down_; }
    void SetMultiplePages(int across, int down);

    int CurrentPage() const;
    void SetCurrentPage(int page);

    // Pixels per point of the present view.
    double Scale() const;

signals:
    void PageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int Columns() const;
    int RowsOfPages() const;
    QSizeF PagePixels() const;
    double RowPitch() const;
    void UpdateLayout();
    void NotifyPage();

    int pageCount_ = 0;
    QSizeF paper_{595, 842};
    PagePainter paint_;
    ViewType viewType_ = ViewType::WholePage;
    int zoom_ = 100;
    int across_ = 1;
    int down_ = 1;
    int shownPage_ = 0;
};

}  // namespace zq7
