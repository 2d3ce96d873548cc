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
    return file.endsWith(suffix, Qt::CaseInsensitive) ? file.chopped(suffix.size()) : file;
#endif
}

}  // namespace

void RunApp(const QString& file, const QString& folder) {
    ShellBackend& shell = CurrentShellBackend();
    const QString path = PlatformProgramName(file);
    const QFileInfo info(path);
    bool opened = false;
    if (info.isFile() && info.isExecutable()) {
        opened = shell.StartDetached(path, {}, folder);
    } else if (info.exists()) {
        opened = shell.OpenUrl(QUrl::fromLocalFile(path));
    }
    if (opened) return;
    const QString program = shell.ChooseProgram(path);
    if (!program.isEmpty()) shell.StartDetached(program, {path}, folder);
}

void OpenHomePage(const QString& address) {
    CurrentShellBackend().OpenUrl(QUrl(address));
}

}  // namespace zq7
