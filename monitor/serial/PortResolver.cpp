#include "monitor/serial/PortResolver.h"

#include <QFile>
#include <QFileInfo>

#include "common/files/ProgramFolder.h"
#include "common/text/NumberText.h"

namespace zq7 {
namespace {

QString RealPath(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? path : real;
}

QString FirstLine(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(file.readLine()).trimmed();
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
