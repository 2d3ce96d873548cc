/*
 * Runs a command-line tool to its end and reads text files for the documentation tests, decoding
 * both as UTF-8.
 */
#include "tests/docs/ToolRun.h"

#include <QFile>
#include <QProcess>

namespace zq7::docs {

ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    // The output holds standard output and error together.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Waits at most two minutes; a tool that fails to start or times out yields exit code -1 and
    // no output.
    if (!process.waitForFinished(120000)) return {};
    // A crash reports -1 whatever exit code the process left.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace zq7::docs
