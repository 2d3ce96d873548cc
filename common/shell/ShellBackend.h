#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace zq7 {

// The desktop requests the shell launcher makes. The programs use the desktop's own; tests put
// a recording one in its place with ScopedShellBackend.
class ShellBackend {
public:
    virtual ~ShellBackend() = default;

    // Opens a document or address with the program the desktop has for it; false when refused.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Opens a document file with the program the desktop has for it. `refused` runs when the
    // desktop reports that it cannot: at once, or later when its opener ends in failure.
    virtual void OpenDocument(const QString& path, const std::function<void()>& refused);
    // Starts a program with these arguments in that working folder, never through a shell.
    virtual bool StartDetached(const QString& program, const QStringList& arguments,
                               const QString& folder) = 0;
    // Lets the user choose a program for the file; empty when they cancel.
    virtual QString ChooseProgram(const QString& file) = 0;
};

// QDesktopServices, the desktop's opener, QProcess and an "Open With" file dialog.
class QtShellBackend : public ShellBackend {
public:
    bool OpenUrl(const QUrl& url) override;
    // Off Windows, through xdg-open where there is one: its exit code tells whether a program
    // took the file, which QDesktopServices does not pass on.
    void OpenDocument(const QString& path, const std::function<void()>& refused) override;
    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& folder) override;
    QString ChooseProgram(const QString& file) override;
};

// The backend RunApp and OpenHomePage use now.
ShellBackend& CurrentShellBackend();

// Puts a backend in place for the guard's lifetime, then restores the one before.
class ScopedShellBackend {
public:
    explicit ScopedShellBackend(ShellBackend& backend);
    ~ScopedShellBackend();
    ScopedShellBackend(const ScopedShellBackend&) = delete;
    ScopedShellBackend& operator=(const ScopedShellBackend&) = delete;

private:
    ShellBackend* previous_;
};

}  // namespace zq7
