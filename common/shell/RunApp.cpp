/*
 * Launches a file through the current ShellBackend, so tests can record the requests. Executable
 * files are started detached, other existing files go to the desktop opener, and a failed start, a
 * refusal or a missing file falls back to asking the user for a program.
 */
#include "common/shell/RunApp.h"

#include "common/shell/ShellBackend.h"

#include <QFileInfo>

namespace zq7 {
namespace {

QString PlatformProgramName(const QString& file) {
#ifdef Q_OS_WIN
    return file;
#else
    const QString suffix = QStringLiteral(".exe");
    // The suffix is matched without case, so "tool.EXE" also becomes "tool".
    return file.endsWith(suffix, Qt::CaseInsensitive) ? file.chopped(suffix.size()) : file;
#endif
}

// The user chooses a program, which gets the file as its one argument.
void OpenWithChosenProgram(const QString& path, const QString& folder) {
    ShellBackend& shell = CurrentShellBackend();
    const QString program = shell.ChooseProgram(path);
    if (!program.isEmpty()) shell.StartDetached(program, {path}, folder);
}

}  // namespace

void RunApp(const QString& file, const QString& folder) {
    ShellBackend& shell = CurrentShellBackend();
    const QString path = PlatformProgramName(file);
    const QFileInfo info(path);
    // A failed start of an executable falls through to the chooser below; a missing file goes
    // straight there.
    if (info.isFile() && info.isExecutable()) {
        if (shell.StartDetached(path, {}, folder)) return;
    } else if (info.exists()) {
        // Returns at once; the chooser runs only if the opener reports refusal, which may come
        // later.
        shell.OpenDocument(path, [path, folder] { OpenWithChosenProgram(path, folder); });
        return;
    }
    OpenWithChosenProgram(path, folder);
}

void OpenHomePage(const QString& address) {
    CurrentShellBackend().OpenUrl(QUrl(address));
}

}  // namespace zq7
