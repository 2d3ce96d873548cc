#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

namespace zq7 {

// The fix-up of a number box (held to its bounds, an empty box filled in) that OK applies before
// it takes the text. OK takes only a text the operator has seen: when the fix-up changes the
// text, the box shows the new text and OK waits to be pressed again. Leaving the box shows the
// fix-up at once.
class EntryFixUp : public QObject {
    Q_OBJECT

public:
    using FixUp = std::function<QString(const QString&)>;

    // ok: the dialog's OK; a click on it leaves the focus in the box, so that the fix-up of
    // leaving the box never runs unseen in the middle of the click.
    EntryFixUp(QLineEdit* entry, QPushButton* ok, FixUp fixUp);

    // Shows the fixed-up text; true when the text was already as the fix-up leaves it.
    bool Apply();

protected:
    // Enter in the box presses OK only when the text stands as shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* entry_;
    FixUp fixUp_;
};

}  // namespace zq7
