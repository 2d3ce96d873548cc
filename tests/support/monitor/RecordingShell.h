#pragma once

#include <QStringList>
#include <QUrl>

#include "common/shell/ShellBackend.h"

namespace zq7::test {

// Records what the monitor hands to the desktop instead of starting it.
class RecordingShell : public ShellBackend {
public:
    bool OpenUrl(const QUrl& url) override {
        opened.append(url.toLocalFile());
        return true;
    }
    bool StartDetached(const QString& program, const QStringList&, const QString&) override {
        opened.append(program);
        return true;
    }
    // The documents are missing in the test folder: RunApp asks for a program to open them with.
    QString ChooseProgram(const QString& file) override {
        opened.append(file);
        return {};
    }

    QStringList opened;
};

}  // namespace zq7::test
