// Builds the help documents from docs/: the CHM compiler's project for one book, the PDF manual
// of all books, and the programs' icon.
//   docbuild chm <docs folder> <book id> <output folder>
//   docbuild pdf <docs folder> <output file> <version>
//   docbuild icon <output file> <size>
#include "Books.h"
#include "ChmProject.h"
#include "PdfManual.h"

#include "common/ui/AppIcon.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "docbuild: %s\n", qPrintable(message));
    return 1;
}

int Run(const QStringList& args) {
    const QString command = args.value(1);
    if (command == QStringLiteral("icon") && args.size() == 4) {
        const int size = args[3].toInt();
        if (size <= 0 || !zq7::AppIcon(size).save(args[2])) {
            return Fail(QStringLiteral("cannot write %1").arg(args[2]));
        }
        return 0;
    }
    if ((command != QStringLiteral("chm") && command != QStringLiteral("pdf")) ||
        args.size() != 5) {
        return Fail(
            QStringLiteral("usage: docbuild chm <docs> <book> <out folder> | "
                           "pdf <docs> <out file> <version> | icon <out file> <size>"));
    }
    QString error;
    const docbuild::Library library = docbuild::LoadLibrary(args[2], &error);
    if (!error.isEmpty()) return Fail(error);
    if (command == QStringLiteral("pdf")) {
        error = docbuild::WritePdfManual(library, args[2], args[3], args[4]);
        return error.isEmpty() ? 0 : Fail(error);
    }
    for (const docbuild::Book& book : library.books) {
        if (book.id != args[3]) continue;
        error = docbuild::WriteChmProject(book, args[2], args[4]);
        return error.isEmpty() ? 0 : Fail(error);
    }
    return Fail(QStringLiteral("no book %1 in books.json").arg(args[3]));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    return Run(app.arguments());
}
