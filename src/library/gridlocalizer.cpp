#include "library/gridlocalizer.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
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

// The file's text: as its byte-order mark says (UTF-8, UTF-16), otherwise
// UTF-8 when it is valid UTF-8, otherwise the Windows code page in which the
// host's desktop editors save.
QString decodeFile(const QByteArray& bytes)
{
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        QString text = decoder(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    if (windows.isValid())
        return windows(bytes);
    return QString::fromLatin1(bytes);
}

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
    languages_ = parseGridTranslations(decodeFile(file.readAll()));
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
