#include "monitor/ui/frmZQ7_SetMeter.h"

#include "common/ui/DialogParts.h"
#include "common/ui/FieldRules.h"
#include "common/ui/GridView.h"
#include "common/ui/MessageBoxes.h"
#include "monitor/core/UsableMeters.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq7 {
namespace {

constexpr double kUsableWidth = 60;
constexpr double kDescriptionWidth = 240;

}  // namespace

frmZQ7_SetMeter::frmZQ7_SetMeter(ProgramFolder folder, MonitorState& state, MeterGrids& grids,
                                 QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      folder_(std::move(folder)),
      state_(state),
      grids_(grids),
      list_(0, 0),
      sprdList(new GridView(list_, this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this, EnterKey::PressesFocused)),
      btnCancel(NewButton("btnCancel", QStringLiteral("&Cancel"), this, EnterKey::PressesFocused)) {
    setObjectName(QStringLiteral("frmZQ7_SetMeter"));
    setWindowTitle(QStringLiteral("Usable Meter"));
    sprdList->setObjectName(QStringLiteral("sprdList"));

    SetUpMeterList(list_);
    list_.SetColWidth(kListUsableCol, kUsableWidth);
    list_.SetColWidth(kListDescriptionCol, kDescriptionWidth);
    sprdList->Model().SetEditable(true);
    sprdList->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Grid columns count from 1, the view's from 0.
    sprdList->setItemDelegateForColumn(kListDescriptionCol - 1,
                                       new TextRuleDelegate(TextRule::SettingsLine, sprdList));
    LoadMeterGrid(folder_, list_);

    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &frmZQ7_SetMeter::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sprdList);
    layout->addLayout(ButtonRow(btnOK, btnCancel));
    resize(400, 520);
}

frmZQ7_SetMeter::~frmZQ7_SetMeter() {
    // The view holds a reference to the grid, which goes before the dialog's children do.
    delete sprdList;
}

void frmZQ7_SetMeter::btnOK_Click() {
    if (IsBehindModal(*this)) return;
    const WriteResult saved = SaveMeterGrid(folder_, list_);
    if (!saved.ok) {
        // The dialog stays with the operator's edits: a list that applied without its file
        // would be gone at the next start, and the descriptions with it.
        const QString path = QDir::toNativeSeparators(MeterFilePath(folder_));
        ShowMessage(QStringLiteral("The usable meters could not be saved to %1: %2")
                        .arg(path, saved.error));
        return;
    }
    ApplyMeterList(list_, state_, grids_);
    EnsureSelectedMeter(state_);
    accept();
}

}  // namespace zq7
