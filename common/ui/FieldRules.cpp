/*
 * Keeps entry fields to what their text can be stored as, and tells the operator at once why an
 * input was refused. ApplyTextRule and ApplyWholeNumberRule give a QLineEdit a validator it owns
 * and connect its inputRejected signal to ShowFieldHint, which shows the validator's Hint.
 * TextRuleValidator records that hint in validate, just before the box refuses the text. One hint
 * label per window is reused, and a timer it owns hides it again. TextRuleDelegate puts the text
 * rule on a grid's line-edit editors.
 */
#include "common/ui/FieldRules.h"

#include "common/files/FileNamePart.h"
#include "common/files/TextLines.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace zq7 {
namespace {

// Each ShowFieldHint restarts the timer, so a hint stays six seconds after its latest showing.
constexpr int kHintMilliseconds = 6000;
constexpr int kHintWidth = 320;
constexpr int kHintInset = 4;

// The hint is a label over the window, not a tool tip: a tool tip goes with the next key
// release, before the operator has read it.
QLabel* NewHint(QWidget* window) {
    auto* hint = new QLabel(window);
    hint->setObjectName(kFieldHintName);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setMargin(3);
    hint->setFrameStyle(QFrame::Box | QFrame::Plain);
    hint->setForegroundRole(QPalette::ToolTipText);
    hint->setBackgroundRole(QPalette::ToolTipBase);
    hint->setAutoFillBackground(true);
    // Clicks go through to the buttons it may cover.
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The timer is a child of the label, so it is deleted with it; ShowFieldHint finds it with
    // findChild and restarts it.
    auto* timer = new QTimer(hint);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, hint, &QWidget::hide);
    return hint;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// AnyLine takes any code point but a control one, astral ones as well; the other rules take only
// U+0000 to U+00FF, so "é" (U+00E9) passes and "€" (U+20AC) does not.
bool Takes(char32_t c, TextRule rule) {
    if (IsControl(c)) return false;
    if (rule == TextRule::FileNamePart && IsPathSeparator(c)) return false;
    return rule == TextRule::AnyLine || c <= 0xFF;
}

bool IsSign(QChar c) {
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

template <typename Validator>
void InstallRule(QLineEdit* entry, Validator* validator) {
    entry->setValidator(validator);
    QObject::connect(entry, &QLineEdit::inputRejected, entry,
                     [entry, validator] { ShowFieldHint(entry, validator->Hint()); });
}

}  // namespace

QString FirstRefused(QStringView text, TextRule rule) {
    // A high surrogate followed by a low one is judged as one code point and returned whole; a
    // lone surrogate is judged by its own unit value, which only AnyLine takes.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (!Takes(c, rule)) return text.mid(i, pair ? 2 : 1).toString();
        if (pair) ++i;
    }
    return {};
}

QString RefusedHint(const QString& refused, TextRule rule) {
    const bool control = !refused.isEmpty() && IsControl(refused[0].unicode());
    if (rule == TextRule::FileNamePart && IsPathSeparator(refused.toUcs4().value(0))) {
        return QStringLiteral(
                   "\"%1\" cannot be used in a file name: the files stay in the chosen folder.")
            .arg(refused);
    }
    // Under AnyLine only control characters are ever refused, so that rule always gets this
    // message.
    if (rule == TextRule::AnyLine || control) {
        return QStringLiteral(
            "Tabs, line breaks and other control characters cannot be used here.");
    }
    // The code as well: a font without the character shows only a box.
    const QString code = QString::number(refused.toUcs4().value(0), 16).toUpper();
    return QStringLiteral(
               "\"%1\" (U+%2) cannot be stored in a settings file: only Western "
               "European letters, digits and signs can.")
        .arg(refused, code.rightJustified(4, QLatin1Char('0')));
}

TextRuleValidator::TextRuleValidator(TextRule rule, QObject* parent)
    : QValidator(parent), rule_(rule) {}

QValidator::State TextRuleValidator::validate(QString& input, int&) const {
    // A text is either Acceptable or Invalid, never Intermediate, so a refused keystroke or paste
    // never enters the box. hint_ keeps the last refusal until the next one.
    const QString refused = FirstRefused(input, rule_);
    if (refused.isEmpty()) return Acceptable;
    hint_ = RefusedHint(refused, rule_);
    return Invalid;
}

QString TextRuleValidator::Hint() const {
    return hint_;
}

WholeNumberValidator::WholeNumberValidator(int digits, QObject* parent)
    : QValidator(parent), digits_(digits) {}

QValidator::State WholeNumberValidator::validate(QString& input, int&) const {
    // With 3 digits: "-12" is Acceptable, "+" and "" are Intermediate, "1234" is Invalid by its
    // length before any digit is looked at, and "1a" by its letter. Only ASCII digits count.
    const qsizetype start = !input.isEmpty() && IsSign(input[0]) ? 1 : 0;
    const qsizetype count = input.size() - start;
    if (count > digits_) return Invalid;
    for (qsizetype i = start; i < input.size(); ++i)
        if (input[i] < QLatin1Char('0') || input[i] > QLatin1Char('9')) return Invalid;
    return count == 0 ? Intermediate : Acceptable;
}

void WholeNumberValidator::fixup(QString& input) const {
    // Only the unfinished texts the validator allows, an empty box or a lone sign, become "0"; any
    // other text is left as it is.
    if (input.isEmpty() || (input.size() == 1 && IsSign(input[0]))) input = QStringLiteral("0");
}

QString WholeNumberValidator::Hint() const {
    return QStringLiteral("Only a whole number fits here: an optional sign and up to %1 digits.")
        .arg(digits_);
}

void ApplyTextRule(QLineEdit* entry, TextRule rule) {
    // A longer text, typed or set, is cut to what a settings line holds.
    entry->setMaxLength(int(kMaxSettingsLine));
    auto* validator = new TextRuleValidator(rule, entry);
    entry->setValidator(validator);
    QObject::connect(entry, &QLineEdit::inputRejected, entry, [entry, validator] {
        // A box at its maximum length refuses any further key, whatever the character, and hint_
        // may still hold an older refusal, so the length is checked first.
        const bool full = entry->text().size() >= entry->maxLength();
        ShowFieldHint(entry,
                      full ? QStringLiteral("At most %1 characters fit here.").arg(kMaxSettingsLine)
                           : validator->Hint());
    });
}

void ApplyWholeNumberRule(QLineEdit* entry, int digits) {
    InstallRule(entry, new WholeNumberValidator(digits, entry));
}

void ShowFieldHint(QWidget* field, const QString& text) {
    QWidget* window = field->window();
    auto* hint = window->findChild<QLabel*>(kFieldHintName, Qt::FindDirectChildrenOnly);
    if (hint == nullptr) hint = NewHint(window);
    hint->setText(text);
    hint->setFixedWidth(std::min(kHintWidth, window->width() - 2 * kHintInset));
    hint->setFixedHeight(hint->heightForWidth(hint->width()));
    // Below the field where it fits, else above it; always inside the window.
    const QPoint below = field->mapTo(window, QPoint(0, field->height()));
    const QPoint above = field->mapTo(window, QPoint(0, -hint->height()));
    const bool fitsBelow = below.y() + hint->height() <= window->height();
    const int x = std::clamp(below.x(), kHintInset, window->width() - hint->width() - kHintInset);
    hint->move(x, std::max(0, fitsBelow ? below.y() : above.y()));
    hint->raise();
    hint->show();
    hint->findChild<QTimer*>()->start(kHintMilliseconds);
}

TextRuleDelegate::TextRuleDelegate(TextRule rule, QObject* parent)
    : QStyledItemDelegate(parent), rule_(rule) {}

QWidget* TextRuleDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Other editors are returned as the base delegate made them; the validator is the editor's
    // child and is deleted with it.
    if (auto* entry = qobject_cast<QLineEdit*>(editor)) ApplyTextRule(entry, rule_);
    return editor;
}

}  // namespace zq7
