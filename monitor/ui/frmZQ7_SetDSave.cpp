/*
 * Edits the data-save settings as texts. Form_Load fills the fields from the monitor state, the
 * check box keeps two example file lines in step, and the folder label opens a folder chooser that
 * SetFolderChooser can replace. OK runs a chain that stops at the first failure and leaves every
 * edit in place: the interval fix-up, the checks of SaveTextsMessage, creating the folder, then
 * writing the settings file. Only after all of these does it store the texts into the state and
 * accept.
 */
#include "monitor/ui/frmZQ7_SetDSave.h"

#include "common/ui/DialogParts.h"
#include "common/ui/EntryFixUp.h"
#include "common/ui/FieldRules.h"
#include "common/ui/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <utility>

namespace zq7 {
namespace {

// The default chooser opens at the user's desktop; the empty text it returns on cancel is ignored
// by lblFolder_Click.
QString ChooseFolderFromDesktop(QWidget* owner, const QString& title) {
    return QFileDialog::getExistingDirectory(
        owner, title, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

// A combo box whose text the operator may also type freely; typed texts are kept exactly as they
// are (no completion, no case fixing, nothing added to the list).
QComboBox* NewTextCombo(const char* name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // The combo's own line edit gets the same SettingsLine rule as the plain entries.
    ApplyTextRule(combo->lineEdit(), TextRule::SettingsLine);
    return combo;
}

// Every text of the dialog is one line of SaveData.INI.
QLineEdit* NewSettingsEntry(const char* name, QWidget* parent,
                            TextRule rule = TextRule::SettingsLine) {
    QLineEdit* entry = NewEntry(name, parent);
    ApplyTextRule(entry, rule);
    return entry;
}

}  // namespace

frmZQ7_SetDSave::frmZQ7_SetDSave(ProgramFolder folder, MonitorState& state, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()),
      folder_(std::move(folder)),
      state_(state),
      chooseFolder_(ChooseFolderFromDesktop),
      cmbSave(NewTextCombo("cmbSave", this)),
      txtSaveInterval(NewSettingsEntry("txtSaveInterval", this)),
      cmbUnit(NewTextCombo("cmbUnit", this)),
      lblFolder(new ClickLabel(QStringLiteral("lblFolder"), this)),
      txtFName(NewSettingsEntry("txtFName", this, TextRule::FileNamePart)),
      chbDSaveF(new QCheckBox(QStringLiteral("Save by Date"), this)),
      txtDayHH(NewSettingsEntry("txtDayHH", this)),
      txtDayMM(NewSettingsEntry("txtDayMM", this)),
      Label1(NewLabel("Label1", this)),
      lblMSG(NewLabel("lblMSG", this)),
      lblMSG2(NewLabel("lblMSG2", this)),
      btnOK(NewButton("btnOK", QStringLiteral("&OK"), this, EnterKey::PressesFocused)),
      btnCancel(NewButton("btnCancel", QStringLiteral("&Cancel"), this, EnterKey::PressesFocused)) {
    setObjectName(QStringLiteral("frmZQ7_SetDSave"));
    setWindowTitle(QStringLiteral("Data Save Setting"));
    chbDSaveF->setObjectName(QStringLiteral("chbDSaveF"));
    btnOK->setDefault(true);
    Label1->setText(QStringLiteral("EX) Create filename "));
    lblFolder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblFolder->setBackgroundRole(QPalette::Base);
    lblFolder->setAutoFillBackground(true);
    lblFolder->setMinimumWidth(320);
    lblFolder->setCursor(Qt::PointingHandCursor);
    txtSaveInterval->setMaximumWidth(60);
    txtDayHH->setMaximumWidth(40);
    txtDayMM->setMaximumWidth(40);

    auto* timePanel = new QGroupBox(QStringLiteral("Time:"), this);
    auto* timeLayout = new QHBoxLayout(timePanel);
    timeLayout->addWidget(txtDayHH);
    timeLayout->addWidget(new QLabel(QStringLiteral("H"), timePanel));
    timeLayout->addWidget(txtDayMM);
    timeLayout->addWidget(new QLabel(QStringLiteral("M"), timePanel));

    QGridLayout* layout = FixedGrid(*this);
    // Captions go in column 0 and fields in column 1, in this order; row keeps counting so the
    // by-date line, the examples and the buttons follow the last field row.
    const std::pair<QString, QWidget*> rows[] = {
        {QStringLiteral("Save"), cmbSave},       {QStringLiteral("Interval"), txtSaveInterval},
        {QStringLiteral("Unit"), cmbUnit},       {QStringLiteral("Folder"), lblFolder},
        {QStringLiteral("File Name"), txtFName},
    };
    int row = 0;
    for (const auto& [caption, field] : rows)
        AddFieldRow(layout, row++, caption, field, Qt::AlignLeft);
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
    layout->addLayout(ButtonRow(btnOK, btnCancel), row, 0, 1, 2);

    // Form_Load runs before toggled is connected below, so its setChecked cannot reach
    // chbDSaveF_Click; Form_Load calls that handler itself at its end.
    Form_Load();

    connect(chbDSaveF, &QCheckBox::toggled, this, &frmZQ7_SetDSave::chbDSaveF_Click);
    connect(lblFolder, &ClickLabel::Clicked, this, &frmZQ7_SetDSave::lblFolder_Click);
    // The fix-up ties the interval entry to ClampSaveInterval and to btnOK; btnOK_Click calls its
    // Apply before anything else.
    intervalFixUp_ = new EntryFixUp(txtSaveInterval, btnOK, ClampSaveInterval);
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
    // The combos are editable, so setCurrentText puts the stored text in the edit field even when
    // it matches neither list item.
    cmbSave->setCurrentText(texts.save);
    // Held to its bounds from the start, as OK would save it.
    txtSaveInterval->setText(ClampSaveInterval(texts.interval));
    cmbUnit->setCurrentText(texts.unit);
    lblFolder->setText(texts.folder);
    txtFName->setText(texts.fileName);
    chbDSaveF->setChecked(state_.SaveByDate);
    txtDayHH->setText(texts.dayHour);
    txtDayMM->setText(texts.dayMinute);
    // Fills the two example lines for the loaded check state, since the toggled connection does
    // not exist yet.
    chbDSaveF_Click();
}

void frmZQ7_SetDSave::chbDSaveF_Click() {
    // Both example lines are rebuilt on every toggle, from 1 and 99 together with the box's state.
    lblMSG->setText(ExampleFileLine(1, chbDSaveF->isChecked()));
    lblMSG2->setText(ExampleFileLine(99, chbDSaveF->isChecked()));
}

void frmZQ7_SetDSave::lblFolder_Click() {
    if (IsBehindModal(*this)) return;
    // This is the desktop chooser unless SetFolderChooser has replaced it.
    const QString chosen = chooseFolder_(this, QStringLiteral("Select Folder"));
    if (chosen.isEmpty()) return;
    // A folder whose name the file cannot hold is refused like a typed character.
    const QString refused = FirstRefused(chosen, TextRule::SettingsLine);
    // FirstRefused gives an empty text when every character is allowed; otherwise the hint points
    // at the label and the previous folder stays.
    if (!refused.isEmpty()) {
        ShowFieldHint(lblFolder, RefusedHint(refused, TextRule::SettingsLine));
        return;
    }
    // CurrentTexts reads this label text back, so the folder is saved with the platform's
    // separators.
    lblFolder->setText(QDir::toNativeSeparators(chosen));
}

void frmZQ7_SetDSave::btnOK_Click() {
    if (IsBehindModal(*this)) return;
    // OK saves the interval the box shows: one it would change shows first.
    if (!intervalFixUp_->Apply()) return;
    // The texts are read after Apply, so the interval is the one the box now shows.
    const SaveSettingsTexts texts = CurrentTexts();
    const QString refused = SaveTextsMessage(texts);
    // An empty message means every text passed; otherwise nothing is created or written.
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
    // Settings that hold only until the next start would be lost unnoticed: the dialog stays with
    // the operator's edits.
    const WriteResult saved = SaveDSaveSettings(folder_, texts);
    if (!saved.ok) {
        ShowMessage(QStringLiteral("The data save settings could not be saved to %1: %2")
                        .arg(QDir::toNativeSeparators(SaveSettingsFile(folder_)), saved.error));
        return;
    }
    // The checks above left no number that does not fit.
    StoreSaveTexts(texts, state_);
    // accept() comes last, once the state holds the saved texts, so a caller that sees Accepted
    // reads the new values.
    accept();
}

// The check box goes in as the text "1" or "0"; every other field goes in as its text as shown.
SaveSettingsTexts frmZQ7_SetDSave::CurrentTexts() const {
    return {
        cmbSave->currentText(), txtSaveInterval->text(),
        cmbUnit->currentText(), lblFolder->text(),
        txtFName->text(),       chbDSaveF->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
        txtDayHH->text(),       txtDayMM->text()};
}

}  // namespace zq7
