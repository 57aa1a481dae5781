#pragma once

namespace platform::db {
class Query;
class UpdateSql;
}

// The table of filter criteria that the list form keeps and the filter
// builder edits: a query of one row shape and no rows, whose rows live only
// in its cache of updates. Its update object holds comments, so that it
// accepts edits and writes nothing; closing it drops the rows.
namespace framework::criteria {

// Columns, in order: CONECTOR (2), CAMPO (30), OPERADOR (15), VALOR1 (40), VALOR2 (40).
void setUp(platform::db::Query& table, platform::db::UpdateSql& updateObject);

// Empties `target` (closing and opening it) and appends a copy of every row
// of `source`, column by position, posting each.
void copyRows(platform::db::Query& source, platform::db::Query& target);

} // namespace framework::criteria
