#include "qtprinters.h"

#include "library/gridlocalizer.h"

#include <gtest/gtest.h>

namespace {

using platform::ui::GridTexts;

TEST(GridTranslationFile, SectionsAreLanguagesInOrderAndKeysIgnoreCase)
{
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
    EXPECT_EQ(gridTextsFor(languages[2], builtIn).emptyText, builtIn.emptyText);
}

}  // namespace
