// cmake --install lays out a program folder from which both programs find their documents.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A blank in the folder name, as operators' folders often have.
        ASSERT_TRUE(root_.isValid());
        folder_ = QDir(root_.path()).filePath(QStringLiteral("ZQ7 folder"));
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(ZQ7_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(ZQ7_BUILD),
                       QStringLiteral("--prefix"), folder_});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    }

    QString InFolder(const QString& name) const { return QDir(folder_).filePath(name); }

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
    const QDir cfg(InFolder(QStringLiteral("CFG")));
    ASSERT_TRUE(cfg.exists());
    EXPECT_TRUE(cfg.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(InstallTest, DesktopEntriesStartTheInstalledProgramsWithTheirIcon) {
    const struct {
        const char* entry;
        const char* program;
    } entries[] = {{"zq7.desktop", "ZQ7"}, {"zq7-gview.desktop", "ZQ7_GView"}};
    for (const auto& [entry, program] : entries) {
        SCOPED_TRACE(entry);
        const QString text =
            ReadText(InFolder(QStringLiteral("share/applications/") + QString::fromLatin1(entry)));
        EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
        EXPECT_TRUE(text.contains(
            QStringLiteral("\nExec=\"%1\"\n").arg(InFolder(QString::fromLatin1(program)))));
        EXPECT_TRUE(text.contains(QStringLiteral("\nPath=%1\n").arg(folder_)));
        const qsizetype icon = text.indexOf(QStringLiteral("\nIcon=")) + 6;
        const QString iconPath = text.mid(icon, text.indexOf(QLatin1Char('\n'), icon) - icon);
        EXPECT_TRUE(iconPath.startsWith(folder_ + QStringLiteral("/share/icons/hicolor/")));
        EXPECT_EQ(QImage(iconPath).size(), QSize(256, 256)) << iconPath.toStdString();
    }
}

}  // namespace
