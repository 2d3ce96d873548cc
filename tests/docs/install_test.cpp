// cmake --install lays out a program folder from which both programs find their documents, with
// the programs stripped and desktop entries that desktop-file-validate accepts and GLib starts.
#include "tests/docs/ToolRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using zq7::docs::ReadText;
using zq7::docs::RunTool;
using zq7::docs::ToolRun;

// The value of a key of a desktop entry, its escape sequences undone.
QString EntryValue(const QString& entry, const QString& key) {
    const QString head = QLatin1Char('\n') + key + QLatin1Char('=');
    const qsizetype from = entry.indexOf(head);
    if (from < 0) return {};
    const qsizetype start = from + head.size();
    const QString raw = entry.mid(start, entry.indexOf(QLatin1Char('\n'), start) - start);
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const QChar c = raw[++i];
        value += c == QLatin1Char('s')   ? QChar(u' ')
                 : c == QLatin1Char('n') ? QChar(u'\n')
                 : c == QLatin1Char('t') ? QChar(u'\t')
                 : c == QLatin1Char('r') ? QChar(u'\r')
                                         : c;
    }
    return value;
}

// The desktop entries and the programs they start.
constexpr struct {
    const char* entry;
    const char* program;
} kEntries[] = {{"zq7.desktop", "ZQ7"}, {"zq7-gview.desktop", "ZQ7_GView"}};

// Puts a script in the place of an installed program that notes, in a file named after the
// program in the folder $ZQ7_STARTED, the folder it was started in.
bool ReplaceWithStandIn(const QString& program) {
    QFile file(program);
    return file.remove() && file.open(QIODevice::WriteOnly) &&
           file.write(
               "#!/bin/sh\nname=$(basename \"$0\")\n"
               "pwd -P > \"$ZQ7_STARTED/.$name\" && "
               "mv \"$ZQ7_STARTED/.$name\" \"$ZQ7_STARTED/$name\"\n") > 0 &&
           file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// The text of a file that another process writes, once it is there; empty after a minute.
QString AwaitFile(const QString& path) {
    QDeadlineTimer deadline(60000);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    return ReadText(path);
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A blank, as operators' folders often have, and the characters that a desktop entry
        // has to escape.
        ASSERT_TRUE(root_.isValid());
        folder_ = QDir(root_.path()).filePath(QStringLiteral("ZQ7 100% \"$HOME\" `x` folder"));
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(ZQ7_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(ZQ7_BUILD),
                       QStringLiteral("--prefix"), folder_});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }

    QString InFolder(const QString& name) const { return QDir(folder_).filePath(name); }

    QString EntryFile(const char* entry) const {
        return InFolder(QStringLiteral("share/applications/") + QString::fromLatin1(entry));
    }

    QTemporaryDir root_;
    QString folder_;
};

TEST_F(InstallTest, ProgramsDocumentsAndAnEmptyCfgShareTheFolder) {
    for (const char* program : {"ZQ7", "ZQ7_GView"}) {
        const QFileInfo info(InFolder(QString::fromLatin1(program)));
        EXPECT_TRUE(info.isFile() && info.isExecutable()) << program;
    }
    // The paths the Help, F1 and ZQ7 Manual commands open, relative to the program folder.
    for (const char* document : {"Help/ZQ7VK.chm", "Help/ZQ7VK_GView.chm", "ZQ7_ENG.pdf"}) {
        EXPECT_GT(QFileInfo(InFolder(QString::fromLatin1(document))).size(), 10000) << document;
    }
    // Stripped: no symbol table and no debugging sections.
    for (const char* program : {"ZQ7", "ZQ7_GView"}) {
        const ToolRun sections =
            RunTool(QStringLiteral("readelf"),
                    {QStringLiteral("-S"), InFolder(QString::fromLatin1(program))});
        ASSERT_EQ(sections.exitCode, 0) << sections.output.toStdString();
        EXPECT_FALSE(sections.output.contains(QStringLiteral(".symtab"))) << program;
        EXPECT_FALSE(sections.output.contains(QStringLiteral(".debug_"))) << program;
    }
    const QDir cfg(InFolder(QStringLiteral("CFG")));
    ASSERT_TRUE(cfg.exists());
    EXPECT_TRUE(cfg.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(InstallTest, DesktopEntriesAreValidAndShowTheInstalledIcon) {
    for (const auto& [entry, program] : kEntries) {
        SCOPED_TRACE(entry);
        const QString file = EntryFile(entry);
        const ToolRun validation = RunTool(QStringLiteral("desktop-file-validate"), {file});
        EXPECT_EQ(validation.exitCode, 0);
        EXPECT_TRUE(validation.output.trimmed().isEmpty()) << validation.output.toStdString();
        const QString text = ReadText(file);
        EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
        EXPECT_EQ(EntryValue(text, QStringLiteral("Path")), folder_);
        const QString iconPath = EntryValue(text, QStringLiteral("Icon"));
        EXPECT_TRUE(iconPath.startsWith(folder_ + QStringLiteral("/share/icons/hicolor/")));
        EXPECT_EQ(QImage(iconPath).size(), QSize(256, 256)) << iconPath.toStdString();
    }
}

// Menus built on GLib drop an entry whose program GLib cannot find; a found one starts as gio
// launch starts it.
TEST_F(InstallTest, GlibStartsTheInstalledProgramsFromTheirEntries) {
    QTemporaryDir started;
    ASSERT_TRUE(started.isValid());
    qputenv("ZQ7_STARTED", QFile::encodeName(started.path()));
    for (const auto& [entry, program] : kEntries) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(ReplaceWithStandIn(InFolder(QString::fromLatin1(program))));
        const ToolRun launch =
            RunTool(QStringLiteral("gio"), {QStringLiteral("launch"), EntryFile(entry)});
        ASSERT_EQ(launch.exitCode, 0) << launch.output.toStdString();
        EXPECT_EQ(AwaitFile(QDir(started.path()).filePath(QString::fromLatin1(program))).trimmed(),
                  QFileInfo(folder_).canonicalFilePath());
    }
}

}  // namespace
