#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zq7::test {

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
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kScript), path,
                  namesOnly ? QStringLiteral("names") : QStringLiteral("cells")});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read " << path.toStdString() << ": "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace zq7::test
