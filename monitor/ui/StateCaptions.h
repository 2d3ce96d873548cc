#pragma once

#include <QString>

namespace zq7 {

// The two captions of a control that offers the opposite of a state: `off` while the state is
// off, `on` while it is on. Both size the control, so neither is cut.
struct StateCaptions {
    const char* off;
    const char* on;

    QString For(bool state) const { return QString::fromLatin1(state ? on : off); }
};

// The main window's controls that change with a state.
inline constexpr StateCaptions kPortOpenCaptions{"Port Open", "Port Close"};
inline constexpr StateCaptions kGraphCaptions{"&Start Graph", "&Stop"};
inline constexpr StateCaptions kSaveCaptions{"Save Start", "Stop"};
inline constexpr StateCaptions kLockButtonCaptions{"Lock ON", "Lock OFF"};
inline constexpr StateCaptions kLockMenuCaptions{"&Lock ON", "&Lock OFF"};

}  // namespace zq7
