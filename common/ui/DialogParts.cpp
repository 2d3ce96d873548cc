/*
 * Builds the widgets and layouts the dialogs share: named buttons, entries and plain-text labels,
 * a button row aligned to the right, and a grid whose dialog keeps its content's size.
 */
#include "common/ui/DialogParts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace zq7 {

bool IsBehindModal(const QWidget& widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    // A modal window that is the widget's own window does not count, so a handler of that dialog
    // still runs.
    return modal != nullptr && modal != widget.window();
}

QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent, EnterKey enter) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Without autoDefault a button does not become the default when it takes the focus, so Enter
    // keeps reaching the dialog's default button.
    if (enter == EnterKey::PressesDefault) button->setAutoDefault(false);
    return button;
}

QLineEdit* NewEntry(const char* name, QWidget* parent) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QLatin1String(name));
    return entry;
}

QLabel* NewLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QBoxLayout* ButtonRow(QPushButton* first, QPushButton* second) {
    auto* row = new QHBoxLayout;
    // The stretch comes first, so the buttons sit at the right.
    row->addStretch();
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

QGridLayout* FixedGrid(QWidget& dialog) {
    auto* grid = new QGridLayout(&dialog);
    // SetFixedSize fixes the dialog to the layout's size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    return grid;
}

void AddFieldRow(QGridLayout* grid, int row, QWidget* caption, QWidget* field,
                 Qt::Alignment fieldAlignment) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1, fieldAlignment);
}

void AddFieldRow(QGridLayout* grid, int row, const QString& caption, QWidget* field,
                 Qt::Alignment fieldAlignment) {
    AddFieldRow(grid, row, new QLabel(caption, grid->parentWidget()), field, fieldAlignment);
}

ClickLabel::ClickLabel(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label and released outside it is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
}

}  // namespace zq7
