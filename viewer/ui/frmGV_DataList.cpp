/*
 * A dialog that lists the samples of either the selected range or all data in a table, with Print
 * and Close buttons. list_ holds the rows and the table model reads them; each change of the radio
 * option refills list_ and reloads the model. Print fills the print settings with the list's print
 * target, the window title and a dated line, then runs a modal print preview. Controls are placed
 * from twip positions converted to pixels. On resize, the list and the Close button follow a
 * placement worked out from the outer frame size.
 */
#include "viewer/ui/frmGV_DataList.h"

#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTableView>

#include "common/grid/TableSourceModel.h"
#include "common/time/Clock.h"
#include "common/ui/DialogParts.h"

namespace zq7 {
namespace {

// The window's size at design and where its controls stand, in twips.
constexpr TwipsSize kDesignSize{6015, 10545};
// Each rectangle gives x, y, width and height in twips.
constexpr QRect kOptSelectedRange(120, 120, 1700, 300);
constexpr QRect kOptAllData(1900, 120, 1300, 300);
constexpr QRect kPrint(3255, 90, 1215, 375);
constexpr QRect kClose(4555, 90, 1215, 375);
constexpr QPoint kListTopLeft(120, 600);
constexpr int kRowHeight = 20;

// Integer division drops any remainder, so the result in pixels rounds down.
constexpr int Pixels(int twips) {
    return twips / kTwipsPerPixel;
}

QRect InPixels(const QRect& twips) {
    return {Pixels(twips.x()), Pixels(twips.y()), Pixels(twips.width()), Pixels(twips.height())};
}

}  // namespace

// placement_ starts from the design size with no earlier placement to build on.
frmGV_DataList::frmGV_DataList(ProgramFolder folder, const SampleState& state, Services services,
                               QWidget* parent)
    : QDialog(parent),
      folder_(std::move(folder)),
      state_(state),
      services_(std::move(services)),
      list_(state),
      sprdListPrint_{list_, {}},
      placement_(DataListAfterResize(kDesignSize, {})),
      optDispType{new QRadioButton(QStringLiteral("Selected Range"), this),
                  new QRadioButton(QStringLiteral("All Data"), this)},
      btnPrint(new QPushButton(QStringLiteral("&Print"), this)),
      btnClose(new QPushButton(QStringLiteral("&Close"), this)),
      sprdList(new QTableView(this)),
      listModel_(new TableSourceModel(list_, this)) {
    setObjectName(QStringLiteral("frmGV_DataList"));
    setWindowTitle(QStringLiteral("Data List"));
    optDispType[0]->setObjectName(QStringLiteral("optDispType_0"));
    optDispType[1]->setObjectName(QStringLiteral("optDispType_1"));
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    sprdList->setObjectName(QStringLiteral("sprdList"));
    // The first option is checked before the toggled connections are made, so it triggers no
    // refill; Form_Load fills the list once.
    optDispType[0]->setChecked(true);
    optDispType[0]->setGeometry(InPixels(kOptSelectedRange));
    optDispType[1]->setGeometry(InPixels(kOptAllData));
    btnPrint->setGeometry(InPixels(kPrint));
    btnClose->setGeometry(InPixels(kClose));
    sprdList->move(Pixels(kListTopLeft.x()), Pixels(kListTopLeft.y()));

    // A million rows of one fixed height cost the view nothing until they are scrolled to.
    sprdList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sprdList->verticalHeader()->setDefaultSectionSize(kRowHeight);
    sprdList->setModel(listModel_);
    // Grid columns are numbered from 1 and view columns from 0.
    for (int col = 1; col <= list_.MaxCols(); ++col) {
        sprdList->setColumnWidth(col - 1, int(list_.ColWidth(col)));
    }

    resize(Pixels(kDesignSize.width), Pixels(kDesignSize.height));
    Form_Load();

    // Any change of the option refills the list, also one made without a click (accessibility).
    for (QRadioButton* option : optDispType) {
        // toggled fires for both the button being unchecked and the one being checked; only the
        // one turning on refills, so one switch gives one refill.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) optDispType_Click();
        });
    }
    connect(btnPrint, &QPushButton::clicked, this, &frmGV_DataList::btnPrint_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

frmGV_DataList::~frmGV_DataList() {
    // The view and its model read the list, which goes before the window's children do.
    delete sprdList;
    delete listModel_;
}

void frmGV_DataList::Form_Load() {
    FillDataList();
}

void frmGV_DataList::optDispType_Click() {
    FillDataList();
}

void frmGV_DataList::FillDataList() {
    // All Data when the second option is checked; otherwise the selected range.
    list_.FillDataList(optDispType[1]->isChecked() ? DataListSource::AllData
                                                   : DataListSource::SelectedRange);
    // Reload after filling, so the view picks up the new row count and contents.
    listModel_->Reload();
}

void frmGV_DataList::btnPrint_Click() {
    if (IsBehindModal(*this)) return;
    // PrintTarget holds the address of sprdListPrint_, a member that lives as long as this window
    // and therefore longer than the preview.
    print_.PrintTarget = &sprdListPrint_;
    print_.PrintScreenName = windowTitle();
    print_.PrintDateText = QStringLiteral("Print Date : ") + DateText(services_.clock.Now());
    frmGV_PrintPreview preview(folder_, print_, services_.printers, services_.dialogs,
                               state_.DataFilePath);
    // exec blocks until the preview closes; the preview is a local and is destroyed right after.
    preview.exec();
}

void frmGV_DataList::resizeEvent(QResizeEvent* event) {
    // The base handles the event first, then the controls are rearranged for the new size.
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmGV_DataList::Form_Resize() {
    // The outer frame size, title bar and borders included, is converted to twips;
    // DataListAfterResize also takes the previous placement.
    const QSize outer = frameGeometry().size();
    placement_ = DataListAfterResize(
        {outer.width() * kTwipsPerPixel, outer.height() * kTwipsPerPixel}, placement_);
    sprdList->resize(Pixels(placement_.list.width), Pixels(placement_.list.height));
    // Only Close moves, and only sideways; its y and the Print button's place stay fixed.
    btnClose->move(Pixels(placement_.closeLeft), btnClose->y());
}

}  // namespace zq7
