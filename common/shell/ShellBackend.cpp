/*
 * Keeps the process-wide current ShellBackend, which is a QtShellBackend until a guard replaces
 * it, and implements the desktop requests with Qt. Opening a document goes through xdg-open where
 * one is found, so that a failing exit can run the refusal callback. ScopedShellBackend swaps the
 * current pointer and restores the saved one in its destructor, so guards must end in the reverse
 * order of their creation.
 */
#include "common/shell/ShellBackend.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>

namespace zq7 {
namespace {

// Both statics are made on the first call; returning a reference to the pointer lets the guards
// replace and restore it.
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

void ShellBackend::OpenDocument(const QString& path, const std::function<void()>& refused) {
    // Here refusal is known only from OpenUrl's immediate result, so `refused` runs synchronously
    // or not at all.
    if (!OpenUrl(QUrl::fromLocalFile(path))) refused();
}

bool QtShellBackend::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void QtShellBackend::OpenDocument(const QString& path, const std::function<void()>& refused) {
#ifndef Q_OS_WIN
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        // Not a child of anything: a program the opener runs in its place outlives this one,
        // and without pipes to us it is never cut off when we end.
        auto* process = new QProcess;
        process->setProgram(opener);
        process->setArguments({path});
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // The process deletes itself when it ends. A crash or a nonzero exit code counts as a
        // refusal.
        QObject::connect(process, &QProcess::finished, process,
                         [process, refused](int exitCode, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if (status != QProcess::NormalExit || exitCode != 0) refused();
                         });
        // A process that never started emits no finished signal, so only FailedToStart is cleaned
        // up and reported here; other errors are left to the finished handler.
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, refused](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart) return;
                             process->deleteLater();
                             refused();
                         });
        process->start();
        // Returns before the fallback: the outcome arrives later through the handlers above.
        return;
    }
#endif
    // Reached on Windows always, and elsewhere when no xdg-open is found.
    ShellBackend::OpenDocument(path, refused);
}

bool QtShellBackend::StartDetached(const QString& program, const QStringList& arguments,
                                   const QString& folder) {
    return QProcess::startDetached(program, arguments, folder);
}

QString QtShellBackend::ChooseProgram(const QString& file) {
    QFileDialog dialog(nullptr, QStringLiteral("Open With - %1").arg(QFileInfo(file).fileName()),
                       ProgramsFolder());
    dialog.setObjectName(QStringLiteral("OpenWith"));
    // Qt's own dialog, which can carry the name of the file inside it as well: a caption alone
    // goes unseen where the desktop draws no title bars.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Program:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Open"));
    auto* forFile = new QLabel(QStringLiteral("Choose the program to open %1 with.")
                                   .arg(QDir::toNativeSeparators(file)),
                               &dialog);
    forFile->setObjectName(QStringLiteral("lblOpenWithFile"));
    forFile->setTextFormat(Qt::PlainText);
    forFile->setWordWrap(true);
    // The label is added as a new row spanning every column of the dialog's grid; with any other
    // layout it is not placed in one.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(forFile, grid->rowCount(), 0, 1, grid->columnCount());
    // Cancelling or selecting nothing gives an empty string, which RunApp takes as nothing to
    // start.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

ShellBackend& CurrentShellBackend() {
    return *Current();
}

// Saves whatever was current, possibly another guard's backend, so nested guards unwind correctly.
ScopedShellBackend::ScopedShellBackend(ShellBackend& backend) : previous_(Current()) {
    Current() = &backend;
}

ScopedShellBackend::~ScopedShellBackend() {
    Current() = previous_;
}

}  // namespace zq7
