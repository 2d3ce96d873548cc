#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zq7::test {

// The lines openpyxl's script prints for the arguments, or a failure and none.
inline QStringList RunOpenpyxl(const char* script, const QStringList& arguments) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral("-c"), QString::fromLatin1(script)} + arguments);
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read " << arguments.join(' ').toStdString() << ": "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// How openpyxl, a reader independent of the writer, sees a workbook: "sheets" and the sheet names
// in order, "active" and the active sheet, then for each sheet "<name> rows <count>" and, unless
// namesOnly, every filled cell of its first three and its last two rows (from row 4 on) as
// "<ref> <type> <value>" (type "s" text, "n" number; value as Python's repr).
inline QStringList ReadWorkbook(const QString& path, bool namesOnly = false) {
    static const char* const kScript = R"(
import sys, openpyxl
# A file object: openpyxl refuses names that do not end in .xlsx.
wb = openpyxl.load_workbook(open(sys.argv[1], 'rb'), read_only=True)
print('sheets ' + ' '.join(wb.sheetnames))
print('active ' + wb.active.title)
for ws in wb.worksheets:
    print(ws.title + ' rows ' + str(ws.max_row))
    if sys.argv[2] == 'names':
        continue
    last = max(ws.max_row - 1, 4)
    for row in list(ws.iter_rows(max_row=3)) + list(ws.iter_rows(min_row=last)):
        for c in row:
            if c.value is not None:
                print(c.coordinate + ' ' + c.data_type + ' ' + repr(c.value))
)";
    return RunOpenpyxl(kScript,
                       {path, namesOnly ? QStringLiteral("names") : QStringLiteral("cells")});
}

// Every sample of a workbook beside the same sample of a text export of the same range: the
// lines where the two differ ("<index> <cells> | <line>"), then "samples <rows> <lines>", the
// samples of each.
// A value cell that reads as a number holds the number of the text export's value, any other the
// value's text; labels are equal texts.
inline QStringList CompareWithTextExport(const QString& workbook, const QString& textExport) {
    static const char* const kScript = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(open(sys.argv[1], 'rb'), read_only=True)
rows = []
for ws in reversed(wb.worksheets):
    rows += [r for r in ws.iter_rows(min_row=2, values_only=True)]
lines = open(sys.argv[2], 'rb').read().decode('latin-1').split('\r\n')[1:-1]
for k, (row, line) in enumerate(zip(rows, lines)):
    # The label, a blank, and the value right-aligned in 10 characters or more.
    value = line.split()[-1]
    label = line[:len(line) - max(10, len(value)) - 1]
    cell = row[1]
    same = row[0] == label and (cell == value if isinstance(cell, str) else cell == float(value))
    if not same:
        print(str(k) + ' ' + repr(row) + ' | ' + repr(line))
print('samples ' + str(len(rows)) + ' ' + str(len(lines)))
)";
    return RunOpenpyxl(kScript, {workbook, textExport});
}

}  // namespace zq7::test
