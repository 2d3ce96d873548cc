#pragma once

#include <QString>

namespace zq7 {

// The device behind "COMn": the device named by <programFolder>/CFG/ports/COMn when that entry
// exists (a symbolic link to the device, or a file whose first line is the device's path), else
// /dev/ttyS<n-1> (COMn itself on Windows). A named device that exists is given by its real path,
// so that one device reached through a link and through its own name is one port.
QString ResolvePortDevice(const QString& programFolder, int portNumber);

// "COMn" for port number n.
QString ComPortName(int portNumber);

}  // namespace zq7
