#pragma once

#include "platform/oradb/routines.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <vector>

namespace erp {

// SQL run by a routine in the calling session, so it sees the caller's
// user, transaction and session-private rows.

// The first column of the first row, or Null when there is no row.
QVariant sessionScalar(platform::oradb::RoutineContext& ctx, const QString& sql, const QVector<QVariant>& values = {});
// The first row, or an empty list.
QVariantList sessionRow(platform::oradb::RoutineContext& ctx, const QString& sql, const QVector<QVariant>& values = {});
void sessionExecute(platform::oradb::RoutineContext& ctx, const QString& sql, const QVector<QVariant>& values = {});

}  // namespace erp
