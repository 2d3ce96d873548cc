#pragma once

#include <QString>
#include <QStringView>
#include <QStyledItemDelegate>
#include <QValidator>

class QLineEdit;
class QWidget;

namespace zq7 {

// What an entry field takes. A field whose text goes into a file takes only what that file can
// hold, so that a save never fails on a character and the operator learns why at the keystroke.
enum class TextRule {
    // One line of an 8-bit settings file: Latin-1 characters, no TAB, line break or other control
    // character.
    SettingsLine,
    // One line of text kept as Unicode (grid images; passwords, which are stored hashed): any
    // character but a control character.
    AnyLine,
    // A settings line that becomes part of a file name: no path separator either.
    FileNamePart,
};

// The first character of text that the rule refuses (a surrogate pair as one), or an empty text
// when the rule takes all of it. Its length is checked apart: no rule takes more characters
// than a settings line holds (kMaxSettingsLine).
QString FirstRefused(QStringView text, TextRule rule);

// What the hint beside a field says about a refused character.
QString RefusedHint(const QString& refused, TextRule rule);

// Takes only texts that keep to a rule.
class TextRuleValidator : public QValidator {
    Q_OBJECT

public:
    TextRuleValidator(TextRule rule, QObject* parent);

    State validate(QString& input, int& pos) const override;
    // The hint for the last text refused.
    QString Hint() const;

private:
    TextRule rule_;
    mutable QString hint_;
};

// Takes a whole number as the meters take it: an optional sign and up to `digits` digits. An
// empty box or a lone sign is unfinished; ending the edit there makes it "0".
class WholeNumberValidator : public QValidator {
    Q_OBJECT

public:
    WholeNumberValidator(int digits, QObject* parent);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QString Hint() const;

private:
    int digits_;
};

// The rule for an entry field: a character or a paste that breaks it is refused, and a hint
// beside the field says why. A text rule's field holds no more than a settings line.
void ApplyTextRule(QLineEdit* entry, TextRule rule);
void ApplyWholeNumberRule(QLineEdit* entry, int digits);

// Shows a hint just below the field, over its window, for a few seconds: a label of that window
// named kFieldHintName.
inline constexpr char kFieldHintName[] = "fieldHint";
void ShowFieldHint(QWidget* field, const QString& text);

// The text rule for the editors of a grid's columns.
class TextRuleDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    TextRuleDelegate(TextRule rule, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    TextRule rule_;
};

}  // namespace zq7
