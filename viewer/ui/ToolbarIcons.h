#pragma once

#include <QIcon>
#include <QString>

namespace zq7 {

// The pictures of the viewer's toolbar buttons, drawn in code: one for each button key ("FL",
// "GZ", ...); an unknown key gets an empty picture.
QIcon ToolbarIcon(const QString& key);

// A line of the given width, for the line-width buttons.
QIcon LineWidthIcon(int width);

}  // namespace zq7
