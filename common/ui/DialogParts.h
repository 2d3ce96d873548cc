#pragma once

#include <QLabel>
#include <QString>
#include <Qt>

#include "common/ui/DialogFlags.h"

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zq7 {

// Pieces the dialogs of both programs share.

// What Enter does while a button of the dialog has the focus.
enum class EnterKey {
    PressesDefault,  // the dialog's default button, whichever button has the focus
    PressesFocused,  // the button with the focus
};

QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent,
                       EnterKey enter = EnterKey::PressesDefault);
QLineEdit* NewEntry(const char* name, QWidget* parent);
// A label whose text is never read as markup.
QLabel* NewLabel(const char* name, QWidget* parent);
// The buttons at the bottom right, in the order given.
QBoxLayout* ButtonRow(QPushButton* first, QPushButton* second);
// The rows of a dialog whose frame keeps the size of its content.
QGridLayout* FixedGrid(QWidget& dialog);
// A row of such a grid: the caption in the first column, the field in the second.
void AddFieldRow(QGridLayout* grid, int row, QWidget* caption, QWidget* field,
                 Qt::Alignment fieldAlignment = {});
void AddFieldRow(QGridLayout* grid, int row, const QString& caption, QWidget* field,
                 Qt::Alignment fieldAlignment = {});

// Whether a modal window other than the widget's own stands over it, as the message box of one of
// its handlers does. Accessibility clients (AT-SPI "Press") reach such a widget all the same, so a
// command that opens a modal window does nothing while it finds itself behind one: its own
// message box is not opened twice.
bool IsBehindModal(const QWidget& widget);

// A label that reports a left click released over it.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    ClickLabel(const QString& name, QWidget* parent);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace zq7
