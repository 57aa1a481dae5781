#pragma once

#include "platform/ui/gridtexts.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

// The grid translation file beside the host's executable. Its format is
// ours: one section per language, numbered from 0 in the order they appear,
// each with one key per text the grids show of their own. Lines starting
// with ";" or "#" are comments; keys compare without case. The file is
// UTF-8, or UTF-16 with its byte-order mark, or in the Windows code page.
//
//   [English]
//   EmptyText=<No data to display>
//   [Português (Brasil)]
//   EmptyText=<Nenhum dado para exibir>
//
// A key the kit does not know is ignored, and a language that lacks a key
// keeps the grid's built-in text for it.
struct GridLanguage {
    QString name;
    std::map<QString, QString> texts;  // upper-case key -> text
};

std::vector<GridLanguage> parseGridTranslations(const QString& text);

// The texts of one language over the built-in ones.
platform::ui::GridTexts gridTextsFor(const GridLanguage& language, const platform::ui::GridTexts& builtIn);

// The grids' localizer: inactive until activated, it then gives every grid
// of the process the texts of its selected language; deactivating it (or
// freeing it) gives them back the texts they had before.
class GridLocalizer {
public:
    static QString fileName() { return QStringLiteral("traducaodevexpress.ini"); }

    GridLocalizer() = default;
    ~GridLocalizer();
    GridLocalizer(const GridLocalizer&) = delete;
    GridLocalizer& operator=(const GridLocalizer&) = delete;

    // Reads the languages of a file; false, and no languages, when it cannot be read.
    bool loadFromFile(const QString& path);
    const std::vector<GridLanguage>& languages() const { return languages_; }

    // An index past the last language selects the last one.
    void setLanguageIndex(int index);
    int languageIndex() const { return languageIndex_; }

    bool active() const { return previous_.has_value(); }
    // Activating without languages changes nothing.
    void setActive(bool on);

private:
    void apply();

    std::vector<GridLanguage> languages_;
    int languageIndex_ = 0;
    std::optional<platform::ui::GridTexts> previous_;
};
