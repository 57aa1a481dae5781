#include "datalink.h"

#include "datasource.h"
#include "query.h"

namespace platform::db {

DataLink::~DataLink()
{
    if (source_)
        source_->removeLink(this);
}

void DataLink::setDataSource(DataSource* source)
{
    if (source_ == source)
        return;
    if (source_)
        source_->removeLink(this);
    source_ = source;
    if (source_)
        source_->addLink(this);
    dataSetChanged();
}

Query* DataLink::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

bool DataLink::active() const
{
    const Query* q = dataSet();
    return q && q->active();
}

}  // namespace platform::db
