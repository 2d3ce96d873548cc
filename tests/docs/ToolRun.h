#pragma once

#include <QString>
#include <QStringList>

namespace zq7::docs {

// What a command-line tool printed, its standard output and error merged.
struct ToolRun {
    int exitCode = -1;  // -1 when it did not start, crashed or ran over two minutes
    QString output;
};

ToolRun RunTool(const QString& program, const QStringList& arguments);

// A file's text as UTF-8; empty when it cannot be read.
QString ReadText(const QString& path);

}  // namespace zq7::docs
