#include "monitor/ui/frmZQ7_SetDSave.h"

#include "common/ui/DialogFlags.h"
#include "common/ui/MessageBoxes.h"
#include "monitor/ui/PasswordEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <utility>

namespace zq7 {
namespace {

QString ChooseFolderFromDesktop(QWidget* owner, const QString& title) {
    return QFileDialog::getExistingDirectory(
        owner, title, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

// A combo box whose text the operator may also type freely; typed texts are kept exactly as they
// are (no completion, no case fixing, nothing added to the list).
QComboBox* NewTextCombo(const QString& name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    return combo;
}

QLineEdit* NewEntry(const QString& name, QWidget* parent) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(name);
    return entry;
}

QLabel* NewLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

frmZQ7_SetDSave::frmZQ7_SetDSave(ProgramFolder folder, MonitorState& state, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      folder_(std::move(folder)),
      state_(state),
      chooseFolder_(ChooseFolderFromDesktop),
      cmbSave(NewTextCombo(QStringLiteral("cmbSave"), this)),
      txtSaveInterval(NewEntry(QStringLiteral("txtSaveInterval"), this)),
      cmbUnit(NewTextCombo(QStringLiteral("cmbUnit"), this)),
      lblFolder(NewLabel(QStringLiteral("lblFolder"), this)),
      txtFName(NewEntry(QStringLiteral("txtFName"), this)),
      chbDSaveF(new QCheckBox(QStringLiteral("Save by Date"), this)),
      txtDayHH(NewEntry(QStringLiteral("txtDayHH"), this)),
      txtDayMM(NewEntry(QStringLiteral("txtDayMM"), this)),
      Label1(NewLabel(QStringLiteral("Label1"), this)),
      lblMSG(NewLabel(QStringLiteral("lblMSG"), this)),
      lblMSG2(NewLabel(QStringLiteral("lblMSG2"), this)),
      btnOK(new QPushButton(QStringLiteral("&OK"), this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmZQ7_SetDSave"));
    setWindowTitle(QStringLiteral("Data Save Setting"));
    chbDSaveF->setObjectName(QStringLiteral("chbDSaveF"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK->setDefault(true);
    Label1->setText(QStringLiteral("EX) Create filename "));
    lblFolder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblFolder->setBackgroundRole(QPalette::Base);
    lblFolder->setAutoFillBackground(true);
    lblFolder->setMinimumWidth(320);
    lblFolder->setCursor(Qt::PointingHandCursor);
    lblFolder->installEventFilter(this);
    txtSaveInterval->setMaximumWidth(60);
    txtDayHH->setMaximumWidth(40);
    txtDayMM->setMaximumWidth(40);

    auto* timePanel = new QGroupBox(QStringLiteral("Time:"), this);
    auto* timeLayout = new QHBoxLayout(timePanel);
    timeLayout->addWidget(txtDayHH);
    timeLayout->addWidget(new QLabel(QStringLiteral("H"), timePanel));
    timeLayout->addWidget(txtDayMM);
    timeLayout->addWidget(new QLabel(QStringLiteral("M"), timePanel));

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const std::pair<QString, QWidget*> rows[] = {
        {QStringLiteral("Save"), cmbSave},       {QStringLiteral("Interval"), txtSaveInterval},
        {QStringLiteral("Unit"), cmbUnit},       {QStringLiteral("Folder"), lblFolder},
        {QStringLiteral("File Name"), txtFName},
    };
    int row = 0;
    for (const auto& [caption, field] : rows) {
        layout->addWidget(new QLabel(caption, this), row, 0);
        layout->addWidget(field, row++, 1, Qt::AlignLeft);
    }
    auto* byDate = new QHBoxLayout;
    byDate->addWidget(chbDSaveF);
    byDate->addWidget(timePanel);
    byDate->addStretch();
    layout->addLayout(byDate, row++, 0, 1, 2);
    auto* examples = new QVBoxLayout;
    examples->addWidget(Label1);
    examples->addWidget(lblMSG);
    examples->addWidget(lblMSG2);
    layout->addLayout(examples, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons, row, 0, 1, 2);

    Form_Load();

    connect(chbDSaveF, &QCheckBox::toggled, this, &frmZQ7_SetDSave::chbDSaveF_Click);
    connect(txtSaveInterval, &QLineEdit::editingFinished, this,
            &frmZQ7_SetDSave::txtSaveInterval_Change);
    connect(btnOK, &QPushButton::clicked, this, &frmZQ7_SetDSave::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmZQ7_SetDSave::SetFolderChooser(FolderChooser chooser) {
    chooseFolder_ = std::move(chooser);
}

void frmZQ7_SetDSave::Form_Load() {
    cmbSave->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    cmbUnit->addItems({QStringLiteral("sec"), QStringLiteral("min")});
    const SaveSettingsTexts texts = SaveTextsOf(state_);
    cmbSave->setCurrentText(texts.save);
    txtSaveInterval->setText(texts.interval);
    cmbUnit->setCurrentText(texts.unit);
    lblFolder->setText(texts.folder);
    txtFName->setText(texts.fileName);
    chbDSaveF->setChecked(state_.SaveByDate);
    txtDayHH->setText(texts.dayHour);
    txtDayMM->setText(texts.dayMinute);
    chbDSaveF_Click();
}

void frmZQ7_SetDSave::chbDSaveF_Click() {
    lblMSG->setText(ExampleFileLine(1, chbDSaveF->isChecked()));
    lblMSG2->setText(ExampleFileLine(99, chbDSaveF->isChecked()));
}

bool frmZQ7_SetDSave::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblFolder && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            lblFolder->rect().contains(mouse->position().toPoint())) {
            lblFolder_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmZQ7_SetDSave::lblFolder_Click() {
    const QString chosen = chooseFolder_(this, QStringLiteral("Select Folder"));
    if (!chosen.isEmpty()) lblFolder->setText(QDir::toNativeSeparators(chosen));
}

void frmZQ7_SetDSave::txtSaveInterval_Change() {
    const QString clamped = ClampSaveInterval(txtSaveInterval->text());
    if (clamped != txtSaveInterval->text()) txtSaveInterval->setText(clamped);
}

void frmZQ7_SetDSave::btnOK_Click() {
    // OK ends the editing of the interval as well, however the operator reached it.
    txtSaveInterval_Change();
    const SaveSettingsTexts texts = CurrentTexts();
    const QString refused = SaveTextsMessage(texts);
    if (!refused.isEmpty()) {
        ShowMessage(refused);
        return;
    }
    // Logging into a folder that cannot exist would lose every line, and the next start would
    // drop all the settings for it: the operator chooses again.
    const WriteResult created = EnsureSaveFolder(texts.folder);
    if (!created.ok) {
        ShowMessage(QStringLiteral("The folder %1 could not be created: %2")
                        .arg(texts.folder, created.error));
        return;
    }
    const WriteResult saved = SaveDSaveSettings(folder_, texts);
    if (!saved.ok) {
        ShowMessage(QStringLiteral("The data save settings could not be saved to %1: %2")
                        .arg(QDir::toNativeSeparators(SaveSettingsFile(folder_)), saved.error));
    }
    // The settings still hold for this run; the checks above left no number that does not fit.
    StoreSaveTexts(texts, state_);
    accept();
}

SaveSettingsTexts frmZQ7_SetDSave::CurrentTexts() const {
    return {
        cmbSave->currentText(), txtSaveInterval->text(),
        cmbUnit->currentText(), lblFolder->text(),
        txtFName->text(),       chbDSaveF->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
        txtDayHH->text(),       txtDayMM->text()};
}

}  // namespace zq7
