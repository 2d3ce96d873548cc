/*
 * Checks the text rules and whole-number validation that entry fields get. FirstRefused and
 * WholeNumberValidator are first tested directly on strings. ApplyTextRule and
 * ApplyWholeNumberRule are then tested on a live QLineEdit in a shown window: refused typing is
 * dropped there, and ShownHint reads the hint that explains why.
 */
#include "common/ui/FieldRules.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include "support/TypeText.h"

namespace zq7 {
namespace {

using test::ShownHint;
using test::TypeText;

TEST(FieldRules, SettingsLinesTakeLatin1AndOtherLinesAllButControlCharacters) {
    struct Case {
        const char16_t* text;
        TextRule rule;
        const char16_t* refused;  // the first character refused; empty: all taken
    };
    // A settings line takes all of Latin-1, U+00A0 included, yet refuses €, CJK text, C0 and C1
    // controls and DEL; 😀 comes back whole, both UTF-16 units. Any line takes every script but
    // still refuses controls. Only the file name part refuses slash and backslash.
    const Case cases[] = {
        {u"Tank 12 °C", TextRule::SettingsLine, u""},
        {u"Zürich ÿ ½ \u00A0", TextRule::SettingsLine, u""},
        {u"Tank 温度 °C", TextRule::SettingsLine, u"温"},
        {u"€", TextRule::SettingsLine, u"€"},
        {u"pump 😀", TextRule::SettingsLine, u"😀"},
        {u"a\tb", TextRule::SettingsLine, u"\t"},
        {u"a\rb", TextRule::SettingsLine, u"\r"},
        {u"a\nb", TextRule::SettingsLine, u"\n"},
        {u"a\u0085b", TextRule::SettingsLine, u"\u0085"},
        {u"a\u007Fb", TextRule::SettingsLine, u"\u007F"},
        {u"", TextRule::SettingsLine, u""},
        {u"Tank 温度 °C 😀", TextRule::AnyLine, u""},
        {u"a\tb", TextRule::AnyLine, u"\t"},
        {u"温\n", TextRule::AnyLine, u"\n"},
        {u"a\u0001", TextRule::AnyLine, u"\u0001"},
        {u"ZQ7 Tank-3 ÿ..", TextRule::FileNamePart, u""},
        {u"tmp/x/ZQ7", TextRule::FileNamePart, u"/"},
        {u"..\\ZQ7", TextRule::FileNamePart, u"\\"},
        {u"温/", TextRule::FileNamePart, u"温"},
        {u"a/b\\c", TextRule::SettingsLine, u""},
        {u"a/b\\c", TextRule::AnyLine, u""},
    };
    for (const Case& c : cases) {
        // fromUtf16 reads the char16_t string up to its terminating zero, so an empty expectation
        // means every character is taken.
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(FirstRefused(text, c.rule), QString::fromUtf16(c.refused)) << text.toStdString();
    }
}

TEST(FieldRules, WholeNumbersTakeASignAndDigitsUpToTheWidth) {
    struct Case {
        const char* text;
        QValidator::State state;
    };
    // With a width of 4, leading zeros count toward it, so "0012" is full. A lone sign or nothing
    // is Intermediate so typing can go on. A non-ASCII digit such as the Arabic-Indic three is
    // refused.
    const Case cases[] = {
        {"", QValidator::Intermediate},    {"-", QValidator::Intermediate},
        {"+", QValidator::Intermediate},   {"0", QValidator::Acceptable},
        {"12", QValidator::Acceptable},    {"-1999", QValidator::Acceptable},
        {"+9999", QValidator::Acceptable}, {"0012", QValidator::Acceptable},
        {"12345", QValidator::Invalid},    {"12abc", QValidator::Invalid},
        {"1,234", QValidator::Invalid},    {"2.5", QValidator::Invalid},
        {" 12", QValidator::Invalid},      {"1-2", QValidator::Invalid},
        {"--1", QValidator::Invalid},      {"1E3", QValidator::Invalid},
        {"\xd9\xa3", QValidator::Invalid},  // an Arabic-Indic three
    };
    const WholeNumberValidator validator(4, nullptr);
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        // validate needs a cursor position by reference; these cases start it at 0.
        int pos = 0;
        EXPECT_EQ(validator.validate(text, pos), c.state) << c.text;
    }
    // An unfinished number ends as 0; any other text stays.
    for (const auto& [text, fixed] : {std::pair{"", "0"}, {"-", "0"}, {"+", "0"}, {"-12", "-12"}}) {
        QString input = QString::fromLatin1(text);
        validator.fixup(input);
        EXPECT_EQ(input, fixed) << text;
    }
}

// An entry field in a window of its own.
struct Field {
    // As the entry's Qt parent, the window deletes the entry along with the Field; the constructor
    // shows it so typing and hints happen in a visible window.
    QWidget window;
    QLineEdit* entry = new QLineEdit(&window);

    Field() {
        window.resize(400, 200);
        window.show();
    }
};

TEST(FieldRules, ARefusedCharacterIsDroppedAndTheHintSaysWhy) {
    Field field;
    ApplyTextRule(field.entry, TextRule::SettingsLine);
    EXPECT_EQ(ShownHint(field.window), "");
    TypeText(field.entry, QStringLiteral("Tank 温度 °C"));
    // Both CJK characters are dropped, leaving the two spaces around them; the hint names 度, the
    // later refused one, with its code point.
    EXPECT_EQ(field.entry->text(), "Tank  °C");
    EXPECT_EQ(ShownHint(field.window),
              "\"度\" (U+5EA6) cannot be stored in a settings file: only Western European "
              "letters, digits and signs can.");

    // A paste that holds one such character is refused whole.
    field.entry->clear();
    field.entry->insert(QStringLiteral("Tank 温度 °C"));
    EXPECT_EQ(field.entry->text(), "");
    field.entry->insert(QStringLiteral("a\tb"));
    EXPECT_EQ(field.entry->text(), "");
    // For a control character the hint names the whole class rather than the character.
    EXPECT_EQ(ShownHint(field.window),
              "Tabs, line breaks and other control characters cannot be used here.");
}

TEST(FieldRules, NoRuleTakesMoreThanASettingsLineHolds) {
    for (const TextRule rule :
         {TextRule::SettingsLine, TextRule::AnyLine, TextRule::FileNamePart}) {
        Field field;
        ApplyTextRule(field.entry, rule);
        // A paste fills the field to the 255 limit, then one more typed character is dropped and
        // the limit is named, whatever the rule.
        field.entry->insert(QString(255, QLatin1Char('a')));
        EXPECT_EQ(field.entry->text().size(), 255);
        TypeText(field.entry, QStringLiteral("b"));
        EXPECT_EQ(field.entry->text().size(), 255);
        EXPECT_EQ(ShownHint(field.window), "At most 255 characters fit here.");
        // A text set from a file is cut to what a setting can use, and can be edited from there.
        field.entry->setText(QString(300, QLatin1Char('c')));
        EXPECT_EQ(field.entry->text(), QString(255, QLatin1Char('c')));
        // The cut text edits normally: one backspace removes one character.
        field.entry->backspace();
        EXPECT_EQ(field.entry->text().size(), 254);
    }
}

TEST(FieldRules, ANumberBoxKeepsOnlyWhatItCanWrite) {
    Field field;
    ApplyWholeNumberRule(field.entry, 4);
    // 'a', ',' and '.' are dropped, and '5' would be a fifth digit, so "-1234" stays: a sign plus
    // four digits.
    TypeText(field.entry, QStringLiteral("-12a,3.45"));
    EXPECT_EQ(field.entry->text(), "-1234");
    EXPECT_EQ(ShownHint(field.window),
              "Only a whole number fits here: an optional sign and up to 4 digits.");
}

}  // namespace
}  // namespace zq7
