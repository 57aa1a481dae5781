#include "lexer.h"

#include "oraerror.h"

namespace platform::oradb {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// A word in upper case. Most words are ASCII: upper-cased straight into one
// new string rather than copied and then case-folded by the Unicode tables.
QString upperWord(QStringView word)
{
    QString upper(word.size(), Qt::Uninitialized);
    QChar* out = upper.data();
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return word.toString().toUpper();
        *out++ = QChar(u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u);
    }
    return upper;
}

// The text of the operator at `at` (longest first), empty for none. The
// texts are made once and shared, so a statement's thousands of commas and
// dots allocate nothing.
QString symbolAt(QStringView sql, int at)
{
    static const QString symbols[] = {
        QStringLiteral("||"), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("^="), QStringLiteral("<="),
        QStringLiteral(">="), QStringLiteral(":="), QStringLiteral("("),  QStringLiteral(")"),  QStringLiteral(","),
        QStringLiteral("."),  QStringLiteral(";"),  QStringLiteral("+"),  QStringLiteral("-"),  QStringLiteral("*"),
        QStringLiteral("/"),  QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),
    };
    const QStringView rest = sql.mid(at);
    for (const QString& symbol : symbols)
        if (symbol.front() == rest.front() && (symbol.size() == 1 || rest.startsWith(symbol)))
            return symbol;
    return {};
}

}  // namespace

QVector<Token> tokenize(const QString& sql)
{
    QVector<Token> tokens;
    const int n = static_cast<int>(sql.size());
    // About one token for every four characters of the screens' statements.
    tokens.reserve(n / 4 + 2);
    int i = 0;
    int params = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int close = static_cast<int>(sql.indexOf(QLatin1String("*/"), i + 2));
            i = close < 0 ? n : close + 2;
            continue;
        }
        Token t;
        t.begin = i;
        if (isNameStart(c)) {
            int j = i + 1;
            while (j < n && isNamePart(sql[j]))
                ++j;
            t.kind = TokenKind::Word;
            t.text = upperWord(QStringView(sql).mid(i, j - i));
            i = j;
        } else if (c == QLatin1Char('"')) {
            const int close = static_cast<int>(sql.indexOf(QLatin1Char('"'), i + 1));
            if (close < 0)
                raiseOra(1740, QStringLiteral("missing double quote in identifier"));
            if (close == i + 1)
                raiseOra(1741, QStringLiteral("illegal zero-length identifier"));
            t.kind = TokenKind::QuotedName;
            t.text = sql.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == QLatin1Char('\'')) {
            // Copied a run between doubled quotes at a time.
            QString value;
            int j = i + 1;
            for (;;) {
                const int close = static_cast<int>(sql.indexOf(QLatin1Char('\''), j));
                if (close < 0)
                    raiseOra(1756, QStringLiteral("quoted string not properly terminated"));
                value += QStringView(sql).mid(j, close - j);
                if (close + 1 < n && sql[close + 1] == QLatin1Char('\'')) {
                    value += QLatin1Char('\'');
                    j = close + 2;
                    continue;
                }
                j = close;
                break;
            }
            t.kind = TokenKind::String;
            t.text = std::move(value);
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            int j = i;
            while (j < n && sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == QLatin1Char('.') && !(j + 1 < n && sql[j + 1] == QLatin1Char('.'))) {
                ++j;
                while (j < n && sql[j].isDigit())
                    ++j;
            }
            if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    while (k < n && sql[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            t.kind = TokenKind::Number;
            t.text = sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('?')) {
            t.kind = TokenKind::Param;
            t.text = QStringLiteral("?");
            t.param = params++;
            ++i;
        } else {
            t.kind = TokenKind::Symbol;
            t.text = symbolAt(sql, i);
            if (t.text.isEmpty())
                raiseOra(911, QStringLiteral("invalid character"));
            i += static_cast<int>(t.text.size());
        }
        t.end = i;
        tokens.push_back(std::move(t));
    }
    Token end;
    end.begin = end.end = n;
    tokens.push_back(end);
    return tokens;
}

namespace {

// A "/" that stands alone on its line.
bool aloneOnLine(const QString& text, const Token& t)
{
    for (int i = t.begin - 1; i >= 0 && text[i] != QLatin1Char('\n'); --i)
        if (!text[i].isSpace())
            return false;
    for (int i = t.end; i < text.size() && text[i] != QLatin1Char('\n'); ++i)
        if (!text[i].isSpace())
            return false;
    return true;
}

}  // namespace

QStringList splitScript(const QString& script)
{
    const QVector<Token> tokens = tokenize(script);
    QStringList statements;
    int start = -1;       // index of the first token of the current statement
    bool block = false;   // the current statement is an anonymous block
    int depth = 0;        // BEGIN/CASE nesting inside a block
    auto flush = [&](int endOffset) {
        if (start >= 0) {
            const QString text = script.mid(tokens[start].begin, endOffset - tokens[start].begin).trimmed();
            if (!text.isEmpty())
                statements << text;
        }
        start = -1;
        block = false;
        depth = 0;
    };
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::End) {
            flush(t.begin);
            break;
        }
        if (t.is("/") && aloneOnLine(script, t)) {
            flush(t.begin);
            continue;
        }
        if (start < 0) {
            if (t.is(";"))
                continue;
            start = i;
            block = t.is("BEGIN") || t.is("DECLARE");
        }
        if (block) {
            if (t.is("BEGIN") || t.is("CASE"))
                ++depth;
            else if (t.is("END"))
                --depth;
            if (t.is(";") && depth <= 0)
                flush(t.end);  // a block keeps its closing ";"
        } else if (t.is(";")) {
            flush(t.begin);
        }
    }
    return statements;
}

}  // namespace platform::oradb
