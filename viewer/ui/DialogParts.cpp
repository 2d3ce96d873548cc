#include "viewer/ui/DialogParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq7 {

QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLineEdit* NewEntry(const char* name, QWidget* parent) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QLatin1String(name));
    return entry;
}

QBoxLayout* ButtonRow(QPushButton* first, QPushButton* second) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

void LayOutPreviewDialog(QWidget& dialog, QLayout* fields, QWidget* preview, QPushButton* ok,
                         QPushButton* cancel) {
    auto* body = new QHBoxLayout;
    body->addLayout(fields);
    body->addWidget(preview);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(body);
    layout->addLayout(ButtonRow(ok, cancel));
    ok->setDefault(true);
}

ClickLabel::ClickLabel(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
}

}  // namespace zq7
