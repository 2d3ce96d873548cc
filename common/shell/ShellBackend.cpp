#include "common/shell/ShellBackend.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>

namespace zq7 {
namespace {

ShellBackend*& Current() {
    static QtShellBackend desktop;
    static ShellBackend* current = &desktop;
    return current;
}

// Where programs usually are, so that the user starts close to one.
QString ProgramsFolder() {
#ifdef Q_OS_WIN
    return qEnvironmentVariable("ProgramFiles");
#else
    return QStringLiteral("/usr/bin");
#endif
}

}  // namespace

bool QtShellBackend::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool QtShellBackend::StartDetached(const QString& program, const QStringList& arguments,
                                   const QString& folder) {
    return QProcess::startDetached(program, arguments, folder);
}

QString QtShellBackend::ChooseProgram(const QString& file) {
    return QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("Open With - %1").arg(QFileInfo(file).fileName()),
        ProgramsFolder());
}

ShellBackend& CurrentShellBackend() {
    return *Current();
}

ScopedShellBackend::ScopedShellBackend(ShellBackend& backend) : previous_(Current()) {
    Current() = &backend;
}

ScopedShellBackend::~ScopedShellBackend() {
    Current() = previous_;
}

}  // namespace zq7
