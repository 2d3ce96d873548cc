#pragma once

#include <QLabel>
#include <QString>

#include "common/ui/DialogFlags.h"

class QBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zq7 {

// Pieces the viewer's small dialogs share.

QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent);
QLineEdit* NewEntry(const char* name, QWidget* parent);
// The buttons at the bottom right, in the order given.
QBoxLayout* ButtonRow(QPushButton* first, QPushButton* second);
// The entry fields beside a preview, the buttons below, the first of them the default.
void LayOutPreviewDialog(QWidget& dialog, QLayout* fields, QWidget* preview, QPushButton* ok,
                         QPushButton* cancel);
// A message box with the text alone and OK.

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
