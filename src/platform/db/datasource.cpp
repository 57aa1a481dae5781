#include "datasource.h"

#include "datalink.h"
#include "query.h"

#include <algorithm>

namespace platform::db {

DataSource::DataSource(Query* dataSet)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    setDataSet(nullptr);
    for (DataLink* link : links_)
        link->source_ = nullptr;
}

void DataSource::setDataSet(Query* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    if (dataSet_)
        dataSet_->removeDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->addDataSource(this);
    for (DataLink* link : std::vector<DataLink*>(links_))
        link->dataSetChanged();
}

void DataSource::addLink(DataLink* link)
{
    links_.push_back(link);
}

void DataSource::removeLink(DataLink* link)
{
    std::erase(links_, link);
}

}  // namespace platform::db
