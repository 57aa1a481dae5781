#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {

// A statement text split into what the driver runs and the parameters it uses.
struct ParsedSql {
    QString text;               // every parameter occurrence written as "?", "::" as ":"
    QStringList occurrences;    // parameter name of each "?", in order
    QStringList names;          // each parameter once, first spelling, in order of first use
    bool isEmpty = true;        // nothing but blanks and comments: there is nothing to run
};

// Finds ":name" parameters. A doubled colon is a literal colon; nothing inside
// '...' or "..." quotes, "--" line comments or "/* */" comments is touched.
// Names are letters, digits, '_', '$' and '#' (":1" is a name); a name used
// twice, in any case, is one parameter. A colon followed by anything else
// (PL/SQL's ":=") stays as it is.
ParsedSql parseSql(const QString& sql);

// One past the end of the quoted text ('...' or "...") or the comment ("--"
// up to the line break, "/* */") that starts at `i`, or `i` when none does.
// An unclosed one ends with the text.
qsizetype endOfQuoteOrComment(QStringView sql, qsizetype i);

}  // namespace platform::db
