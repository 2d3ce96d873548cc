#include "monitor/serial/PortResolver.h"

#include <QFileInfo>

#include <optional>

#include "common/files/ProgramFolder.h"
#include "common/files/TextLines.h"
#include "common/text/NumberText.h"

namespace zq7 {
namespace {

QString RealPath(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? path : real;
}

// The device a port file names; nothing when the file is unreadable or its line is longer than
// any path a settings line holds.
QString FirstLine(const QString& filePath) {
    const std::optional<QStringList> lines = ReadFirstLines(filePath, 1);
    if (!lines || lines->isEmpty() || IsTooLong(lines->first())) {
        return {};
    }
    return lines->first().trimmed();
}

QString FallbackDevice(int portNumber) {
#ifdef Q_OS_WIN
    return ComPortName(portNumber);
#else
    return QStringLiteral("/dev/ttyS") + NumberText(portNumber - 1);
#endif
}

}  // namespace

QString ComPortName(int portNumber) {
    return QStringLiteral("COM") + NumberText(portNumber);
}

QString ResolvePortDevice(const QString& programFolder, int portNumber) {
    const QFileInfo entry(ProgramFolder(programFolder)
                              .CfgFilePath(QStringLiteral("ports/") + ComPortName(portNumber)));
    if (entry.isSymLink()) {
        return RealPath(entry.symLinkTarget());
    }
    if (entry.isFile()) {
        return RealPath(FirstLine(entry.filePath()));
    }
    return FallbackDevice(portNumber);
}

}  // namespace zq7
