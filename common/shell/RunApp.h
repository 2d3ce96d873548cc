#pragma once

#include <QString>

namespace zq7 {

// Opens a document with the desktop's program for it, or starts a program (an executable file)
// with no arguments in the working folder. A Windows ".exe" name means the file without it
// elsewhere. When the file is missing or the desktop refuses it (at once, or when its opener ends
// in failure), the user chooses a program, which is started with the file as its one argument. Nothing is reported; no command line is
// ever built, so blanks and quotes in paths reach the program as they are.
void RunApp(const QString& file, const QString& folder);

// Opens a web address in the desktop's browser; a failure is ignored.
void OpenHomePage(const QString& address);

}  // namespace zq7
