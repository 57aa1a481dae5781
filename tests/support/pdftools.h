#pragma once

// What is on the pages of a PDF, read with poppler's tools (poppler-utils,
// installed by the bootstrap): the text, the words with their boxes, the
// page count and size, the embedded fonts and images.
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace test_support {

inline QString runPoppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of one page (1-based), or of every page when page is 0.
inline QString pdfText(const QString& path, int page = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return runPoppler(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
}

struct PdfInfo {
    int pages = 0;
    QSizeF pageSize;  // points, as the first page lies
    QString title;
};

inline PdfInfo pdfInfo(const QString& path)
{
    PdfInfo info;
    const QString text = runPoppler(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"),
                                                             QRegularExpression::MultilineOption).match(text);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"), QRegularExpression::MultilineOption)
            .match(text);
    if (size.hasMatch())
        info.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption).match(text);
    if (title.hasMatch())
        info.title = title.captured(1).trimmed();
    return info;
}

struct PdfWord {
    QString text;
    QRectF box;  // points from the page's top-left corner
};

// The words of one page with their boxes, in reading order.
inline std::vector<PdfWord> pdfWords(const QString& path, int page)
{
    const QString html = runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                                  QString::number(page), QStringLiteral("-l"),
                                                                  QString::number(page), path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        words.push_back({text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The first word of the page with that text; an empty box when there is none.
inline PdfWord pdfWord(const QString& path, int page, const QString& text)
{
    for (PdfWord& w : pdfWords(path, page))
        if (w.text == text)
            return w;
    return {};
}

// The embedded fonts' names, as pdffonts lists them.
inline QStringList pdfFonts(const QString& path)
{
    QStringList names;
    const QStringList lines = runPoppler(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            names << lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    return names;
}

// The number of images drawn on the pages.
inline int pdfImageCount(const QString& path)
{
    const QStringList lines = runPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return std::max(0, static_cast<int>(lines.size()) - 2);
}

} // namespace test_support
