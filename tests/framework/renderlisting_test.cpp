// The render-listing program: a demo listing written to PDF with no display.
#include "pdftools.h"
#include "qtprinters.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

struct ProgramRun {
    // The -1 stays when the program does not finish, so it matches neither the 0 nor the 1 the
    // test expects.
    int exitCode = -1;
    QString errors;
};

ProgramRun renderListing(const QStringList& arguments)
{
    QProcess process;
    // No display at all: the program must not need one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A platform plugin chosen for the test run itself must not be inherited, or the program would
    // pass on that choice instead of its own.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RENDER_LISTING), arguments);
    // This is also false when the program cannot be started; after a timeout the QProcess
    // destructor kills what is still running.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

TEST(RenderListing, WritesTheDemoEntitiesAndNamesAFileItCannotWrite)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("entidades.pdf"));
    const ProgramRun ok = renderListing({QStringLiteral("--rows"), QStringLiteral("200"), pdf});
    ASSERT_EQ(ok.exitCode, 0) << ok.errors.toStdString();
    const PdfInfo info = pdfInfo(pdf);
    // Six full pages hold 210 rows, and the 13 left over make the seventh.
    EXPECT_EQ(info.pages, 7);  // 223 rows, 35 to a landscape page
    EXPECT_GT(info.pageSize.width(), info.pageSize.height()) << "six columns are wider than a portrait page";
    const QString first = pdfText(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Listagem Entidades")));
    EXPECT_TRUE(first.contains(QStringLiteral("TRANSPORTES ARAUCARIA LTDA")));

    // The folders in this path are not created, so the file cannot be opened although the
    // temporary directory itself is writable.
    const QString bad = dir.filePath(QStringLiteral("sem/pasta/entidades.pdf"));
    const ProgramRun failed = renderListing({bad});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.errors.contains(bad)) << failed.errors.toStdString();
}

} // namespace
