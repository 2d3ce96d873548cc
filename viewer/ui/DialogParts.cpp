/*
 * Builds the fixed-size layout of a preview dialog: the entry fields and the preview side by side,
 * above the shared button row.
 */
#include "viewer/ui/DialogParts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq7 {

void LayOutPreviewDialog(QWidget& dialog, QLayout* fields, QWidget* preview, QPushButton* ok,
                         QPushButton* cancel) {
    auto* body = new QHBoxLayout;
    body->addLayout(fields);
    body->addWidget(preview);
    auto* layout = new QVBoxLayout(&dialog);
    // SetFixedSize makes the dialog take its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(body);
    layout->addLayout(ButtonRow(ok, cancel));
    ok->setDefault(true);
}

}  // namespace zq7
