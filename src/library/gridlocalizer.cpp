#include "library/gridlocalizer.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace {

using platform::ui::GridTexts;

// Every text a grid shows of its own, by its key in the file.
struct TextKey {
    const char* key;
    QString GridTexts::*text;
};

constexpr TextKey textKeys[] = {
    {"EMPTYTEXT", &GridTexts::emptyText},
};

}  // namespace

std::vector<GridLanguage> parseGridTranslations(const QString& text)
{
    std::vector<GridLanguage> languages;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Keys before the first section belong to no language.
        if (eq <= 0 || languages.empty())
            continue;
        languages.back().texts[line.left(eq).trimmed().toUpper()] = line.mid(eq + 1).trimmed();
    }
    return languages;
}

GridTexts gridTextsFor(const GridLanguage& language, const GridTexts& builtIn)
{
    GridTexts texts = builtIn;
    for (const TextKey& k : textKeys)
        if (const auto it = language.texts.find(QString::fromLatin1(k.key)); it != language.texts.end())
            texts.*k.text = it->second;
    return texts;
}

GridLocalizer::~GridLocalizer()
{
    setActive(false);
}

bool GridLocalizer::loadFromFile(const QString& path)
{
    languages_.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    languages_ = parseGridTranslations(text);
    if (active())
        apply();
    return true;
}

void GridLocalizer::setLanguageIndex(int index)
{
    languageIndex_ = std::max(index, 0);
    if (active())
        apply();
}

void GridLocalizer::setActive(bool on)
{
    if (on == active())
        return;
    if (on) {
        previous_ = platform::ui::gridTexts();
        apply();
    } else {
        platform::ui::setGridTexts(*std::exchange(previous_, std::nullopt));
    }
}

void GridLocalizer::apply()
{
    if (languages_.empty()) {
        platform::ui::setGridTexts(*previous_);
        return;
    }
    const auto last = static_cast<int>(languages_.size()) - 1;
    const GridLanguage& language = languages_[static_cast<std::size_t>(std::min(languageIndex_, last))];
    platform::ui::setGridTexts(gridTextsFor(language, *previous_));
}
