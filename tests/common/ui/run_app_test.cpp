/*
 * Checks RunApp and OpenHomePage, which hand a file or address to the desktop through the
 * ShellBackend that ScopedShellBackend installs. An existing document goes to OpenUrl, and an
 * existing program to StartDetached in the program folder. A missing or refused file goes to
 * ChooseProgram, and the chosen program is started with the file as its one argument.
 * RecordingShell logs these calls for most tests; the QtShellBackend tests run real /bin/sh
 * scripts and dialogs, with a fake xdg-open first on PATH.
 */
#include "common/shell/RunApp.h"
#include "common/shell/ShellBackend.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace zq7 {
namespace {

struct Start {
    QString program;
    QStringList arguments;
    QString folder;
    // Defaulted == lets a vector of expected starts be compared in one check.
    bool operator==(const Start&) const = default;
};

// Records what the launcher asks of the desktop and answers as told.
class RecordingShell : public ShellBackend {
public:
    // openSucceeds decides whether the desktop reports the URL as opened; StartDetached always
    // reports success.
    bool OpenUrl(const QUrl& url) override {
        opened.push_back(url);
        return openSucceeds;
    }
    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& folder) override {
        started.push_back({program, arguments, folder});
        return true;
    }
    // An empty chosenProgram, the default, acts as a cancelled chooser.
    QString ChooseProgram(const QString& file) override {
        choices.append(file);
        return chosenProgram;
    }

    bool openSucceeds = true;
    QString chosenProgram;
    std::vector<QUrl> opened;
    std::vector<Start> started;
    QStringList choices;
};

void WriteFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QFile file(path);
    // A failed ASSERT in a void helper ends only the helper; the calling test goes on and fails on
    // its own checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    file.close();
    if (executable) {
        // Owner and user execute bits make the file runnable by this process.
        ASSERT_TRUE(file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser));
    }
}

class RunAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Blanks in the program folder must reach the desktop untouched.
        ASSERT_TRUE(QDir(dir_.path()).mkdir("Program Folder"));
    }

    QTemporaryDir dir_;
    // dir_ is declared first, so its path exists when folder_ is built; shell_ comes before
    // scoped_, so the scope ends while shell_ still lives.
    const QString folder_ = dir_.path() + "/Program Folder";
    RecordingShell shell_;
    ScopedShellBackend scoped_{shell_};
};

TEST_F(RunAppTest, ExistingDocumentOpensAsItsFileUrl) {
    const QString manual = folder_ + "/ZQ7_ENG.pdf";
    WriteFile(manual, "%PDF");
    RunApp(manual, folder_);
    ASSERT_EQ(shell_.opened.size(), 1u);
    EXPECT_EQ(shell_.opened[0], QUrl::fromLocalFile(manual));
    // The URL turns back into the same path, blank included.
    EXPECT_EQ(shell_.opened[0].toLocalFile(), manual);
    EXPECT_TRUE(shell_.started.empty());
    EXPECT_TRUE(shell_.choices.isEmpty());
}

TEST_F(RunAppTest, ExistingProgramStartsWithoutArgumentsInTheFolder) {
    const QString viewer = folder_ + "/ZQ7_GView";
    WriteFile(viewer, "#!/bin/sh\n", true);
    RunApp(viewer, folder_);
    EXPECT_EQ(shell_.started, (std::vector<Start>{{viewer, {}, folder_}}));
    EXPECT_TRUE(shell_.opened.empty());
}

#ifndef Q_OS_WIN
TEST_F(RunAppTest, WindowsProgramNameStartsTheProgramWithoutExe) {
    const QString viewer = folder_ + "/ZQ7_GView";
    WriteFile(viewer, "#!/bin/sh\n", true);
    // Off Windows, a name ending in .exe in either case starts the program of the same name
    // without it.
    RunApp(folder_ + "/ZQ7_GView.exe", folder_);
    RunApp(folder_ + "/ZQ7_GView.EXE", folder_);
    EXPECT_EQ(shell_.started, (std::vector<Start>{{viewer, {}, folder_}, {viewer, {}, folder_}}));
}
#endif

TEST_F(RunAppTest, MissingFileLetsTheUserChooseAProgramForIt) {
    const QString help = folder_ + "/Help/ZQ7VK.chm";
    shell_.chosenProgram = "/opt/chm viewer/bin/view";
    RunApp(help, folder_);
    EXPECT_TRUE(shell_.opened.empty());
    EXPECT_EQ(shell_.choices, QStringList{help});
    // The chosen program gets the missing file as its single argument and runs in the program
    // folder.
    EXPECT_EQ(shell_.started, (std::vector<Start>{{"/opt/chm viewer/bin/view", {help}, folder_}}));
}

TEST_F(RunAppTest, RefusedDocumentLetsTheUserChooseAndCancelStartsNothing) {
    const QString help = folder_ + "/Help/ZQ7VK.chm";
    ASSERT_TRUE(QDir(folder_).mkdir("Help"));
    WriteFile(help, "ITSF");
    shell_.openSucceeds = false;
    // A failed open still counts as one OpenUrl call, then the chooser is asked; its empty answer
    // starts nothing.
    RunApp(help, folder_);
    EXPECT_EQ(shell_.opened.size(), 1u);
    EXPECT_EQ(shell_.choices, QStringList{help});
    EXPECT_TRUE(shell_.started.empty());
}

TEST_F(RunAppTest, HomePageOpensExactlyTheAddressAndIgnoresFailure) {
    shell_.openSucceeds = false;
    // A failed home page open is left alone: no chooser follows.
    OpenHomePage("https://www.example.org/zq7");
    ASSERT_EQ(shell_.opened.size(), 1u);
    EXPECT_EQ(shell_.opened[0].toString(), "https://www.example.org/zq7");
    EXPECT_TRUE(shell_.choices.isEmpty());
    EXPECT_TRUE(shell_.started.empty());
}

// The desktop's own start: a program gets its argument as one word, with no shell to split it
// or expand anything in it.
TEST(QtShellBackend, StartsTheProgramWithoutAShell) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/Program Folder";
    ASSERT_TRUE(QDir(dir.path()).mkdir("Program Folder"));
    const QString program = folder + "/show args";
    const QString out = folder + "/out.txt";
    // The script writes the argument count, the first argument and the working folder to a
    // temporary file and then renames it, so the wait below never reads a half-written result.
    WriteFile(program,
              "#!/bin/sh\n"
              "printf '%s|%s|%s' \"$#\" \"$1\" \"$(pwd)\" > out.tmp && mv out.tmp out.txt\n",
              true);
    // The argument holds a semicolon, command substitution and unmatched quotes; a shell would
    // split or run them, so the count must stay 1 and neither marker file may appear.
    const QString argument = folder + "/a b; touch injected $(touch expanded) 'q\"";
    QtShellBackend shell;
    ASSERT_TRUE(shell.StartDetached(program, {argument}, folder));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(out); }, 10000));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "1|" + argument + "|" + folder);
    EXPECT_FALSE(QFile::exists(folder + "/injected"));
    EXPECT_FALSE(QFile::exists(folder + "/expanded"));
}

// The desktop's opener, first on PATH: it notes each file it is given and fails for ".chm" files
// as xdg-open does for a file type without a program ("no method available").
class FakeOpener {
public:
    FakeOpener() {
        WriteFile(dir_.path() + "/xdg-open",
                  "#!/bin/sh\n"
                  "printf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n"
                  "case \"$1\" in *.chm) exit 3 ;; esac\n",
                  true);
        // Members are initialised before this body runs, so path_ holds the PATH from before the
        // change and the destructor can restore it.
        qputenv("PATH", dir_.path().toLocal8Bit() + ":" + path_);
    }
    ~FakeOpener() { qputenv("PATH", path_); }
    // Copying is refused so that a single object restores PATH once.
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    QStringList Opened() const {
        QFile file(dir_.path() + "/opened");
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
    const QByteArray path_ = qgetenv("PATH");
};

// The desktop's own opening, with the chooser's answer recorded instead of shown.
class DesktopWithoutChooser : public QtShellBackend {
public:
    QString ChooseProgram(const QString& file) override {
        choices.append(file);
        return {};
    }
    QStringList choices;
};

TEST_F(RunAppTest, TheChooserFollowsWhenTheDesktopsOpenerReportsFailure) {
    const QString manual = folder_ + "/ZQ7_ENG.pdf";
    const QString help = folder_ + "/ZQ7VK.chm";
    WriteFile(manual, "%PDF");
    WriteFile(help, "ITSF");
    const FakeOpener opener;
    DesktopWithoutChooser desktop;
    const ScopedShellBackend scoped(desktop);

    RunApp(manual, folder_);
    // The opener runs as its own process, so each result is polled for up to ten seconds. The .chm
    // file fails with exit 3 and only then reaches the chooser.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opener.Opened().size() == 1; }, 10000));
    RunApp(help, folder_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.choices.isEmpty(); }, 10000));
    EXPECT_EQ(opener.Opened(), (QStringList{manual, help}));
    EXPECT_EQ(desktop.choices, QStringList{help});
}

TEST(QtShellBackend, TheChooserSaysWhichFileItIsFor) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/Program Folder/Help/ZQ7VK.chm";
    const QString program = dir.path() + "/chm viewer";
    WriteFile(program, "#!/bin/sh\n", true);
    QString caption;
    QString label;
    QTimer answerer;
    // The file dialog is modal, so this timer answers it from inside ChooseProgram's event loop
    // once it is visible.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        answerer.stop();
        caption = dialog->windowTitle();
        if (const auto* forFile = dialog->findChild<QLabel*>("lblOpenWithFile"))
            label = forFile->text();
        dialog->setDirectory(dir.path());
        dialog->selectFile(program);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog checks the choice first
    });
    answerer.start(10);
    QtShellBackend shell;
    EXPECT_EQ(shell.ChooseProgram(file), program);
    // The caption names only the file, while the label gives its full path in native separators;
    // the file itself need not exist.
    EXPECT_EQ(caption, "Open With - ZQ7VK.chm");
    EXPECT_EQ(label, "Choose the program to open " + QDir::toNativeSeparators(file) + " with.");
}

}  // namespace
}  // namespace zq7
