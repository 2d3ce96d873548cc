#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace zq7::test {

// The whole content of a file; empty when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The lines of a text written with CR LF or LF ends, ended instead by `end`.
inline QByteArray WithLineEnds(QByteArray bytes, const QByteArray& end) {
    return bytes.replace("\r\n", "\n").replace("\n", end);
}

// The three line ends a text file may come with.
inline const QByteArray kLineEnds[] = {"\r\n", "\n", "\r"};

}  // namespace zq7::test
