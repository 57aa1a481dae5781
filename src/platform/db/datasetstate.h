#pragma once

namespace platform::db {

enum class DataSetState { Inactive, Browse, Edit, Insert };

// The three kinds of change a cached update or an update object knows.
enum class UpdateKind { Modify, Insert, Delete };

}  // namespace platform::db
