#pragma once

#include "platform/db/fieldtype.h"
#include "platform/db/formatsettings.h"

#include <QString>

#include <stdexcept>

// Values the user types into the filter builder, checked and written as SQL
// literals of their column's kind. Nothing typed ever reaches the statement
// as anything but a literal.
namespace framework::filter {

// A value that cannot be a literal of its column: "Erro no Critério de Seleção!".
class InvalidCriterion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value of a date column that is no date: "Data Inválida!".
class InvalidDate : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ValueKind { Text, Date, Number };

// Text for strings and memos, Date for date-times, Number for everything else.
ValueKind valueKindOf(platform::db::FieldType type);

// An SQL string literal: in single quotes, inner quotes doubled. A "/*"
// inside is written as two joined literals, so that no comment marker (the
// clause markers the screens edit by) ever appears in a statement's text.
QString textLiteral(const QString& text);

// A number typed in the workstation's format (an optional sign, digits with
// or without thousands separators in groups of three, the decimal separator
// and digits) as an SQL number literal ("-1234.5"). Throws InvalidCriterion
// for anything else.
QString numberLiteral(const QString& typed, const platform::db::FormatSettings& workstation);

// A date typed in the workstation's short date format, as
// TO_DATE('dd/mm/yyyy','DD-MM-YYYY'). Throws InvalidDate for anything that
// is not a date of the calendar (31/02/2024 included).
QString dateLiteral(const QString& typed, const platform::db::FormatSettings& workstation);

QString literal(const QString& typed, ValueKind kind, const platform::db::FormatSettings& workstation);

} // namespace framework::filter
