#pragma once

#include <QString>
#include <QVector>

namespace platform::oradb {

enum class TokenKind { Word, QuotedName, String, Number, Param, Symbol, End };

struct Token {
    TokenKind kind = TokenKind::End;
    // Word: upper case; QuotedName: as written; String: the value, quotes
    // undone; Symbol: the operator ("(", "||", "<=" ...).
    QString text;
    int begin = 0;  // offsets in the statement's text
    int end = 0;
    int param = -1;  // Param: 0-based occurrence number of "?"
    bool is(const char* word) const { return (kind == TokenKind::Word || kind == TokenKind::Symbol) && text == QLatin1String(word); }
};

// Splits a statement into tokens, skipping blanks and both comment kinds.
// Raises ORA-00911 (invalid character) or ORA-01756 (unterminated quote).
QVector<Token> tokenize(const QString& sql);

// Splits a script into statements: ";" ends a statement, except inside an
// anonymous block, which ends at the ";" after its END; a line holding only
// "/" also ends one. Empty statements are dropped.
QStringList splitScript(const QString& script);

}  // namespace platform::oradb
