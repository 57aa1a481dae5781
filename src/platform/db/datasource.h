#pragma once

#include <vector>

namespace platform::db {

class DataLink;
class Query;

// Connects a query to the data links of its controls and grids, and passes
// the query's notifications on to each of them.
class DataSource {
public:
    explicit DataSource(Query* dataSet = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    Query* dataSet() const { return dataSet_; }
    void setDataSet(Query* dataSet);

    const std::vector<DataLink*>& links() const { return links_; }

private:
    friend class DataLink;
    friend class Query;
    void addLink(DataLink* link);
    void removeLink(DataLink* link);

    Query* dataSet_ = nullptr;
    std::vector<DataLink*> links_;
};

}  // namespace platform::db
