/*
 * Opens a port only to learn whether it can be used, then turns the outcome into the caption the
 * port dialog shows. A port name is first reduced to its port number.
 */
#include "monitor/core/PortProbe.h"

#include "common/text/NumberText.h"
#include "monitor/core/PortSettings.h"
#include "monitor/serial/SerialLink.h"

namespace zq7 {
namespace {

// The probe only asks whether the port can be opened; the line settings play no part.
const QString kProbeSettings = QStringLiteral("9600,N,8,1");

// The verdict texts carry their own leading space and colon. For example, port 3 and " : already
// in use" give "COM3 : already in use".
QString Caption(int portNumber, const char* verdict) {
    return QStringLiteral("COM") + NumberText(portNumber) + QLatin1String(verdict);
}

}  // namespace

std::optional<QString> ProbePort(SerialLink& link, int portNumber) {
    // A probe counts as usable only when Open reports ok and the link also reports itself open.
    // The port is closed again at once, so the dialog's link is left holding nothing.
    const SerialLink::OpenResult opened = link.Open(portNumber, kProbeSettings);
    if (opened.ok && link.IsOpen()) {
        link.Close();
        return Caption(portNumber, " : possible to use");
    }
    // The two known error codes are checked in turn, and each gives its own caption.
    if (opened.error == SerialLink::kErrorNoSuchPort) {
        return Caption(portNumber, " : impossible to use");
    }
    if (opened.error == SerialLink::kErrorPortInUse) {
        return Caption(portNumber, " : already in use");
    }
    return std::nullopt;
}

std::optional<QString> ProbePortName(SerialLink& link, const QString& portName) {
    const std::optional<int> number = PortNumberOf(portName);
    if (!number) return std::nullopt;
    return ProbePort(link, *number);
}

}  // namespace zq7
