/*
 * Keeps the seven port settings as the lines of CommPort.CFG in the program's CFG folder. It joins
 * the line settings into the text the link opens with and takes the port number out of a port
 * name.
 */
#include "monitor/core/PortSettings.h"

#include "common/text/NumberText.h"

namespace zq7 {
namespace {

const QString kFileName = QStringLiteral("CommPort.CFG");

}  // namespace

QString PortSettings::SettingsText() const {
    return PortBaud + QLatin1Char(',') + PortParity + QLatin1Char(',') + PortDataBits +
           QLatin1Char(',') + PortStopBits;
}

QString PortSettingsFile(const ProgramFolder& folder) {
    return folder.CfgFilePath(kFileName);
}

LoadedPortSettings LoadPortSettings(const ProgramFolder& folder) {
    folder.EnsureCfgFolder();
    // Lines are taken by position, in the order SavePortSettings writes them: l[0] is PortName and
    // l[6] is PortRTSControl. When the read gives nothing, the defaults come back flagged as not
    // read from the file.
    const std::optional<QStringList> lines = ReadSettingsLines(PortSettingsFile(folder), 7);
    if (!lines) return {PortSettings{}, false};
    const QStringList& l = *lines;
    return {PortSettings{l[0], l[1], l[2], l[3], l[4], l[5], l[6]}, true};
}

WriteResult SavePortSettings(const ProgramFolder& folder, const PortSettings& s) {
    return WriteSettingsLines(PortSettingsFile(folder),
                              {s.PortName, s.PortBaud, s.PortParity, s.PortDataBits, s.PortStopBits,
                               s.PortProtocol, s.PortRTSControl});
}

QString RtsPanelText(const QString& rtsControl, bool readFromFile) {
    return (readFromFile ? QStringLiteral("RTS Control: ") : QStringLiteral("RTS Control : ")) +
           rtsControl;
}

std::optional<int> PortNumberOf(const QString& portName) {
    if (portName.size() < 4) return std::nullopt;
    // mid(3) skips the first three characters, so "COM7" gives 7 and "COM-5" gives -5. A number
    // that fits 32 bits but lies outside -32768 to 32767 still gives nothing.
    const std::optional<std::int32_t> number = ReadInt32(QStringView(portName).mid(3));
    if (!number || *number < -32768 || *number > 32767) return std::nullopt;
    return *number;
}

}  // namespace zq7
