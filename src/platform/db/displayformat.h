#pragma once

#include "platform/db/fieldtype.h"
#include "platform/db/formatsettings.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace platform::db {

// Display formats of the platform's numbers: '0' a digit always shown, '#' a
// digit shown when significant, the first '.' the decimal point, a ',' anywhere
// turns on thousands separators, quoted text and every other character are
// literals. Up to three sections separated by ';' format positive, negative and
// zero values. Output uses the separators of `settings`; halves round away
// from zero on the value's 15 significant digits. An empty format gives the
// shortest text of the value.
QString formatFloat(QStringView format, double value, const FormatSettings& settings);

// Display formats of dates and times: d dd ddd dddd, m mm mmm mmmm (minutes
// right after an hour), yy yyyy, h hh, n nn, s ss, zzz; '/' and ':' are the
// date and time separators of `settings`; quoted text is literal.
QString formatDateTime(QStringView format, const QDateTime& value, const FormatSettings& settings);
QString formatDate(QStringView format, QDate value, const FormatSettings& settings);

// A field's value as controls and grids show it: numbers and dates through
// `format` (an empty one: numbers in their shortest form with the decimal
// separator, dates in the short date format with the time when it is not
// midnight), anything else as its text. Null shows as nothing.
QString formatValue(const QVariant& value, FieldType type, const QString& format, const FormatSettings& settings);

} // namespace platform::db
