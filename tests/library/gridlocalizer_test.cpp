/*
 * Checks how a grid translation file becomes an ordered list of languages and how one language's
 * keys are laid over the built-in texts. The first test gives a string to parseGridTranslations
 * and passes each language to gridTextsFor. The second writes bytes to disk and reads them through
 * GridLocalizer, which adds the decoding step.
 */
#include "qtprinters.h"

#include "library/gridlocalizer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using platform::ui::GridTexts;

TEST(GridTranslationFile, SectionsAreLanguagesInOrderAndKeysIgnoreCase)
{
    // The key ahead of the first section creates no language, so three come out, not four. Blanks
    // around names, keys and values are dropped, and only the first equals sign separates, so the
    // one inside "<Sem dados: tente = outro filtro>" stays.
    const std::vector<GridLanguage> languages = parseGridTranslations(QStringLiteral(
        "; grids of the library\r\n"
        "EmptyText=before any language\n"
        "[ English ]\n"
        "emptytext = <No data to display> \n"
        "# a comment\n"
        "UnknownKey=ignored by the kit\n"
        "\n"
        "[Português (Brasil)]\n"
        "EmptyText=<Sem dados: tente = outro filtro>\r\n"
        "not a key line\n"
        "[Español]\n"));

    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages[0].name, QStringLiteral("English"));
    EXPECT_EQ(languages[1].name, QStringLiteral("Português (Brasil)"));
    EXPECT_EQ(languages[2].name, QStringLiteral("Español"));

    const GridTexts builtIn;
    EXPECT_EQ(gridTextsFor(languages[0], builtIn).emptyText, QStringLiteral("<No data to display>"));
    EXPECT_EQ(gridTextsFor(languages[1], builtIn).emptyText, QStringLiteral("<Sem dados: tente = outro filtro>"));
    // This section has no EmptyText, so the text passed in as builtIn comes through unchanged.
    EXPECT_EQ(gridTextsFor(languages[2], builtIn).emptyText, builtIn.emptyText);
}

// Files written on the host's desktop are not always UTF-8: its editors save
// in the Windows code page or in UTF-16 with a byte-order mark.
TEST(GridTranslationFile, EveryCommonEncodingReadsTheSameTexts)
{
    const QString text = QStringLiteral("[English]\r\nEmptyText=<No data>\r\n[Português]\r\nEmptyText=<Sem informação>\r\n");
    // Writes the mark and then two bytes per character: U+00E7 becomes E7 00 in little-endian
    // order and 00 E7 in big-endian order.
    auto utf16 = [&](bool littleEndian) {
        QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (const QChar c : text) {
            const char low = static_cast<char>(c.unicode() & 0xFF);
            const char high = static_cast<char>(c.unicode() >> 8);
            bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
        }
        return bytes;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The accented letters used here have the same byte values in Latin-1 and Windows-1252, so
    // toLatin1 yields the code page's bytes.
    const Case cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with a byte-order mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"Windows code page", text.toLatin1()},
        {"UTF-16 little-endian", utf16(true)},
        {"UTF-16 big-endian", utf16(false)},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("traducaodevexpress.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes);
        }
        GridLocalizer localizer;

        ASSERT_TRUE(localizer.loadFromFile(path));

        ASSERT_EQ(localizer.languages().size(), 2u);
        EXPECT_EQ(localizer.languages()[1].name, QStringLiteral("Português"));
        EXPECT_EQ(gridTextsFor(localizer.languages()[1], GridTexts()).emptyText, QStringLiteral("<Sem informação>"));
    }
}

}  // namespace
