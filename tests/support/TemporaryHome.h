#pragma once

// A home folder of the test run's own, for as long as the object lives: the monitor creates its
// default data folder in the home folder, and Qt keeps its own settings there; the user's real one
// must stay as it was.
#include <QFile>
#include <QTemporaryDir>

namespace zq7::test {

class TemporaryHome {
public:
    TemporaryHome() { qputenv("HOME", QFile::encodeName(dir_.path())); }

private:
    QTemporaryDir dir_;
};

}  // namespace zq7::test
