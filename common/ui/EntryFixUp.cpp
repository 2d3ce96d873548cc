/*
 * Applies a fix-up function to a line edit's text when editing finishes, and holds back an Enter
 * whose fix-up changed the text, so the user sees the fixed text before the next Enter goes on.
 */
#include "common/ui/EntryFixUp.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zq7 {

EntryFixUp::EntryFixUp(QLineEdit* entry, QPushButton* ok, FixUp fixUp)
    : QObject(entry), entry_(entry), fixUp_(std::move(fixUp)) {
    // Clicking OK then leaves the focus in the entry.
    ok->setFocusPolicy(Qt::TabFocus);
    entry_->installEventFilter(this);
    connect(entry_, &QLineEdit::editingFinished, this, &EntryFixUp::Apply);
}

bool EntryFixUp::Apply() {
    const QString fixed = fixUp_(entry_->text());
    if (fixed == entry_->text()) return true;
    entry_->setText(fixed);
    return false;
}

bool EntryFixUp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == entry_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The box's own fix-up would change the text on the way to OK, unseen.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !Apply()) return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zq7
