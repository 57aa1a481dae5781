#pragma once

#include <QString>

namespace platform::db {

// Field and parameter names compared without case, ordered exactly as
// QString::compare(..., Qt::CaseInsensitive) orders them. Names are almost
// always ASCII: those are folded here, a character at a time, and only a
// pair that reaches a character past ASCII is handed to Qt's full folding,
// which costs several times as much per character.
int compareNames(const QString& a, const QString& b);

struct NameLess {
    bool operator()(const QString& a, const QString& b) const { return compareNames(a, b) < 0; }
};

}  // namespace platform::db
