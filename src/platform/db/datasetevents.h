#pragma once

#include <functional>

namespace platform::db {

class Query;

// The events of a query, as plain callbacks (the layer uses no signals, so
// it needs no event loop). A "before" handler stops the operation by
// throwing; the exception reaches the caller and the state is unchanged.
// afterInsert is where a form fills the defaults of a new record.
struct DataSetEvents {
    using Handler = std::function<void(Query&)>;
    Handler beforeOpen, afterOpen;
    Handler beforeClose, afterClose;
    Handler beforeInsert, afterInsert;
    Handler beforeEdit, afterEdit;
    Handler beforePost, afterPost;
    Handler beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete;
    Handler beforeScroll, afterScroll;
};

}  // namespace platform::db
