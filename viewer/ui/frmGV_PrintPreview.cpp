/*
 * Previews the grid handed over in print.PrintTarget and prints it with settings kept for each
 * screen. The constructor builds the controls, loads the stored fields for print_.PrintScreenName
 * into them and applies them to target_.settings. It then gets a printer from the PrinterSource,
 * and BindPreview lays out GridPages for that printer's page. Each later change to view, zoom,
 * page counts, margins, direction, header or footer applies the new values, lays the pages out
 * again and saves the fields. Print reads the page range, then goes through PrintGrid,
 * PrintOrSaveAsPdf and PrintPages.
 */
#include "viewer/ui/frmGV_PrintPreview.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/text/NumberText.h"
#include "common/ui/DialogParts.h"
#include "common/ui/EntryFixUp.h"
#include "common/ui/MessageBoxes.h"
#include "common/ui/PagePreview.h"
#include "viewer/core/GridPagePainter.h"
#include "viewer/core/GridPrinting.h"
#include "viewer/ui/ExportCommands.h"

namespace zq7 {
namespace {

// View type values compared with the result of ViewTypeOf on Combo1's text.
constexpr int kPercentage = 2;
constexpr int kMultiplePage = 5;

// NumberPrefix(text) as a whole number within least..most.
int NumberIn(const QString& text, int least, int most) {
    // The value is clamped while still a double, before the cast, so a huge prefix cannot overflow
    // int. For example, 7.9 gives 7, and 0 with least 1 gives 1.
    return static_cast<int>(
        std::clamp(std::floor(NumberPrefix(text)), double(least), double(most)));
}

// A count of pages across or down as the preview can show it.
QString PageCountText(const QString& text) {
    // For example, "0" becomes "1", and a count above kMaxPagesAcross becomes kMaxPagesAcross.
    return QString::number(NumberIn(text, 1, PagePreview::kMaxPagesAcross));
}

}  // namespace

std::unique_ptr<QPrinter> frmGV_PrintPreview::DefaultPrinter() {
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

// target_ binds to *print.PrintTarget. Handlers are connected last, so filling the fields while
// loading saves nothing and lays out nothing twice.
frmGV_PrintPreview::frmGV_PrintPreview(ProgramFolder folder, PrintHandOver& print,
                                       PrinterSource printers, CommonDialog& dialogs,
                                       QString dataFile, QWidget* parent)
    : QDialog(parent),
      print_(print),
      target_(*print.PrintTarget),
      printers_(std::move(printers)),
      dialogs_(dialogs),
      dataFile_(std::move(dataFile)),
      config_(std::move(folder)) {
    setObjectName(QStringLiteral("frmGV_PrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    BuildControls();
    BuildLayout();
    resize(1000, 720);
    Form_Load();
    ConnectHandlers();
}

frmGV_PrintPreview::~frmGV_PrintPreview() {
    // The fix-ups read this window's fields: none may run on the focus change of its teardown.
    delete startPageFixUp_;
    delete endPageFixUp_;
    for (EntryFixUp* count : pageCountFixUps_)
        delete count;
}

void frmGV_PrintPreview::ConnectHandlers() {
    // activated fires only on a user's choice, not on the setCurrentText calls in
    // LoadPreviewSettings.
    connect(Combo1, &QComboBox::activated, this, &frmGV_PrintPreview::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &frmGV_PrintPreview::Combo2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmGV_PrintPreview::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmGV_PrintPreview::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmGV_PrintPreview::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmGV_PrintPreview::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmGV_PrintPreview::Command5_Click);
    connect(txtHeader, &QLineEdit::returnPressed, this, &frmGV_PrintPreview::Command4_Click);
    connect(txtFooter, &QLineEdit::returnPressed, this, &frmGV_PrintPreview::Command5_Click);
    // Any change of an option runs its handler, also one made without a click (accessibility).
    for (QRadioButton* option : optPaperDir) {
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) optPaperDir_Click();
        });
    }
    // toggled fires both when PageOption_2 turns on and when it turns off, so this one connection
    // covers both page options.
    connect(PageOption_2, &QRadioButton::toggled, this, &frmGV_PrintPreview::PageOption_Click);
    for (QLineEdit* field : {txtMagin[0], txtMagin[1], txtMagin[2], txtMagin[3], txtMultiCnt[0],
                             txtMultiCnt[1], txtStartPage, txtEndPage}) {
        // The setText in DigitsOnly_Change fires textChanged again. That second pass finds only
        // digits and stops.
        connect(field, &QLineEdit::textChanged, this, [this, field] { DigitsOnly_Change(field); });
    }
    // A page number is checked once it is typed: "12" must not be held to the start page at "1".
    startPageFixUp_ = new EntryFixUp(txtStartPage, Command1, [this](const QString& text) {
        return ClampStartPage(text, lblTotPage->text());
    });
    endPageFixUp_ = new EntryFixUp(txtEndPage, Command1, [this](const QString& text) {
        return ClampEndPage(text, lblTotPage->text(), txtStartPage->text());
    });
    for (std::size_t i = 0; i < txtMultiCnt.size(); ++i)
        pageCountFixUps_[i] = new EntryFixUp(txtMultiCnt[i], Command2, PageCountText);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(vaSpreadPreview1, &PagePreview::PageChanged, this,
            &frmGV_PrintPreview::vaSpreadPreview1_PageChange);
}

// The fields are loaded first because the Apply steps read them. With full-page printing, page
// coordinates start at the paper's corner, so the margins come from target_.settings and not from
// the printer's own margins. BindPreview comes last because it needs printer_.
void frmGV_PrintPreview::Form_Load() {
    LoadPreviewSettings();
    ApplyViewType();
    ApplyPrintOptions();
    printer_ = printers_();
    printer_->setFullPage(true);
    ApplyMargins();
    target_.settings.orientation = optPaperDir[0]->isChecked() ? kLandscape : kPortrait;
    BindPreview();
}

// Accept, reject and close all end here, so PrintDateText is emptied however the dialog closes.
void frmGV_PrintPreview::done(int result) {
    print_.PrintDateText.clear();
    QDialog::done(result);
}

// The controls' present values go in, and the fields that come back are written into the controls.
// optPaperDir[0] is landscape.
void frmGV_PrintPreview::LoadPreviewSettings() {
    PreviewFields fields = Fields();
    config_.LoadPreviewSettings(print_.PrintScreenName, fields);
    Combo1->setCurrentText(fields.Combo1);
    Combo2->setCurrentText(fields.Combo2);
    for (std::size_t i = 0; i < txtMultiCnt.size(); ++i) {
        txtMultiCnt[i]->setText(fields.txtMultiCnt[i]);
    }
    for (std::size_t i = 0; i < txtMagin.size(); ++i)
        txtMagin[i]->setText(fields.txtMagin[i]);
    txtHeader->setText(fields.txtHeader);
    txtFooter->setText(fields.txtFooter);
    optPaperDir[fields.landscape ? 0 : 1]->setChecked(true);
}

PreviewFields frmGV_PrintPreview::Fields() const {
    PreviewFields fields;
    fields.Combo1 = Combo1->currentText();
    fields.Combo2 = Combo2->currentText();
    for (std::size_t i = 0; i < txtMultiCnt.size(); ++i) {
        fields.txtMultiCnt[i] = txtMultiCnt[i]->text();
    }
    for (std::size_t i = 0; i < txtMagin.size(); ++i)
        fields.txtMagin[i] = txtMagin[i]->text();
    fields.txtHeader = txtHeader->text();
    fields.txtFooter = txtFooter->text();
    fields.landscape = optPaperDir[0]->isChecked();
    return fields;
}

// If the text is not a known view type, the view is left as it was, and both the zoom controls and
// the page count controls are disabled, because an empty optional equals neither constant.
void frmGV_PrintPreview::ApplyViewType() {
    const std::optional<int> type = ViewTypeOf(Combo1->currentText());
    if (type) vaSpreadPreview1->SetViewType(static_cast<PagePreview::ViewType>(*type));
    if (type == kPercentage) {
        vaSpreadPreview1->SetZoom(
            NumberIn(Combo2->currentText(), PagePreview::kMinZoom, PagePreview::kMaxZoom));
    }
    if (type == kMultiplePage) ApplyMultiplePages();
    SetPercentEnabled(type == kPercentage);
    SetMultiplePageEnabled(type == kMultiplePage);
}

void frmGV_PrintPreview::ApplyMultiplePages() {
    // The boxes show the counts that the preview uses, also for a stored "0".
    for (QLineEdit* count : txtMultiCnt)
        count->setText(PageCountText(count->text()));
    // These numbers are the same as the texts just shown, since both use the same clamp.
    vaSpreadPreview1->SetMultiplePages(
        NumberIn(txtMultiCnt[0]->text(), 1, PagePreview::kMaxPagesAcross),
        NumberIn(txtMultiCnt[1]->text(), 1, PagePreview::kMaxPagesAcross));
}

void frmGV_PrintPreview::ApplyPrintOptions() {
    zq7::ApplyPrintOptions(target_.settings, txtHeader->text(), txtFooter->text(),
                           print_.PrintDateText);
}

// Indices 0 to 3 of txtMagin are top, bottom, left and right, the same order that Fields and
// LoadPreviewSettings use.
void frmGV_PrintPreview::ApplyMargins() {
    target_.settings.marginTop = MarginTwips(txtMagin[0]->text());
    target_.settings.marginBottom = MarginTwips(txtMagin[1]->text());
    target_.settings.marginLeft = MarginTwips(txtMagin[2]->text());
    target_.settings.marginRight = MarginTwips(txtMagin[3]->text());
}

void frmGV_PrintPreview::SavePreviewSettings() {
    const WriteResult saved = config_.SavePreviewSettings(print_.PrintScreenName, Fields());
    // On failure, the message names the config file and the error. The new values are still
    // applied to the preview.
    if (saved.ok) return;
    ShowMessage(QStringLiteral("75 : Path/File access error (%1: %2)")
                    .arg(QDir::toNativeSeparators(config_.FilePath()), saved.error));
}

// The orientation is set first, so pageLayout reflects it. pages_ is replaced each time, and the
// paint callback reads pages_ through this when it paints, so it always draws the newest layout.
void frmGV_PrintPreview::BindPreview() {
    printer_->setPageOrientation(target_.settings.orientation == kLandscape
                                     ? QPageLayout::Landscape
                                     : QPageLayout::Portrait);
    pages_ = std::make_unique<GridPages>(target_.cells, target_.settings,
                                         GeometryOf(printer_->pageLayout()));
    vaSpreadPreview1->SetPages(pages_->PageCount(), pages_->PaperSize(),
                               [this](QPainter& painter, int page, double scale) {
                                   PaintGridPage(painter, *pages_, page, scale);
                               });
    // The page count may change with every layout: the page range is checked against it.
    lblTotPage->setText(QString::number(pages_->PageCount()));
    lblCurrPage->setText(QString::number(vaSpreadPreview1->CurrentPage()));
}

void frmGV_PrintPreview::Combo1_Click() {
    ApplyViewType();
    BindPreview();
    SavePreviewSettings();
}

void frmGV_PrintPreview::Combo2_Click() {
    vaSpreadPreview1->SetZoom(
        NumberIn(Combo2->currentText(), PagePreview::kMinZoom, PagePreview::kMaxZoom));
    BindPreview();
    SavePreviewSettings();
}

void frmGV_PrintPreview::Command2_Click() {
    // A count that its fix-up changes is shown first; the next click applies it.
    bool shown = true;
    for (EntryFixUp* count : pageCountFixUps_)
        shown = count->Apply() && shown;
    if (!shown) return;
    ApplyMultiplePages();
    BindPreview();
    SavePreviewSettings();
}

void frmGV_PrintPreview::Command3_Click() {
    ApplyMargins();
    BindPreview();
    SavePreviewSettings();
}

// Header and footer are applied together. Command5_Click does the same, so either button or Enter
// in either field applies both.
void frmGV_PrintPreview::Command4_Click() {
    SavePreviewSettings();
    ApplyPrintOptions();
    BindPreview();
}

void frmGV_PrintPreview::Command5_Click() {
    SavePreviewSettings();
    ApplyPrintOptions();
    BindPreview();
}

// optPaperDir[0] checked means landscape. A change reaches here only from the option that turns
// on.
void frmGV_PrintPreview::optPaperDir_Click() {
    target_.settings.orientation = optPaperDir[0]->isChecked() ? kLandscape : kPortrait;
    BindPreview();
    SavePreviewSettings();
}

void frmGV_PrintPreview::PageOption_Click() {
    const bool part = PageOption_2->isChecked();
    txtStartPage->setEnabled(part);
    txtEndPage->setEnabled(part);
}

void frmGV_PrintPreview::DigitsOnly_Change(QLineEdit* field) {
    const QString digits = NumChoose(field->text());
    if (digits != field->text()) field->setText(digits);
}

// The total is refreshed as well, because the range fix-ups check page numbers against lblTotPage.
void frmGV_PrintPreview::vaSpreadPreview1_PageChange(int page) {
    lblCurrPage->setText(QString::number(page));
    lblTotPage->setText(QString::number(pages_->PageCount()));
}

void frmGV_PrintPreview::Command1_Click() {
    if (IsBehindModal(*this)) return;
    // "All pages" clears printRange. Otherwise both fix-ups run before the check, so both fields
    // are corrected on the same click.
    if (PageOption_0->isChecked()) {
        target_.settings.printRange.reset();
    } else {
        // Print may be chosen while a page number is still being typed, or after the pages were
        // laid out anew: a range that the fix-up changes is shown, and the next Print prints it.
        const bool startShown = startPageFixUp_->Apply();
        const bool endShown = endPageFixUp_->Apply();
        if (!startShown || !endShown) return;
        // The range is read back from the fields after the fix-ups, floored and kept at 0 or
        // above.
        target_.settings.printRange = PageSpan{NumberIn(txtStartPage->text(), 0, INT_MAX),
                                               NumberIn(txtEndPage->text(), 0, INT_MAX)};
    }
    PrintGrid();
}

void frmGV_PrintPreview::PrintGrid() {
    // Nothing is printed when RefuseDataFile matches the printer's output file against the open
    // data file.
    if (RefuseDataFile(printer_->outputFileName(), dataFile_)) return;
    PrintOrSaveAsPdf(*printer_, dialogs_, dataFile_, [this] { return PrintPages(); });
}

bool frmGV_PrintPreview::PrintPages() {
    const GridPrintSettings& settings = target_.settings;
    printer_->setDocName(settings.jobName);
    const PageSpan span = PagesToPrint(settings.printRange, pages_->PageCount());
    // There is one progress step per page in the span. For example, pages 3 to 7 give a maximum of
    // 5.
    QProgressDialog progress(settings.abortMessage, QStringLiteral("Cancel"), 0,
                             span.last - span.first + 1, this);
    // Blocks only this dialog and its parents while printing.
    progress.setWindowModality(Qt::WindowModal);
    // The print can be cancelled from its first page on.
    progress.setMinimumDuration(0);
    // The callback runs once per printed page. After a cancel it aborts the printer and returns
    // false to stop the loop.
    const PrintOutcome outcome = PrintGridPages(*printer_, *pages_, span, [&](int printed) {
        progress.setValue(printed);
        if (!progress.wasCanceled()) return true;
        printer_->abort();
        return false;
    });
    // Only a failure shows a message. Any outcome other than Printed, such as a cancel, returns
    // false.
    if (outcome == PrintOutcome::Failed)
        ShowMessage(QStringLiteral("The pages could not be printed."));
    return outcome == PrintOutcome::Printed;
}

}  // namespace zq7
