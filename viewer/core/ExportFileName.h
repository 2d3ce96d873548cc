#pragma once

#include <QString>

namespace zq7 {

// The extensions that Save to Text and Save to Excel give their files.
inline constexpr char kTextExportExtension[] = ".TXT";
inline constexpr char kExcelExportExtension[] = ".XLS";

// The chosen name with the extension (given in upper case) appended unless its last four
// characters, upper-cased, already are it: "out" gives "out.TXT", "OUT.Txt" stays, "out.xls"
// gives "out.xls.TXT".
QString WithExportExtension(const QString& chosen, const QString& extension);

// True when both names lead to one existing file, whatever links or spellings lead there.
bool IsSameFile(const QString& name, const QString& other);

}  // namespace zq7
