/*
 * Reads a query's rows by position, fetching only as far as the report asks. The order of calls is
 * open, then hasRecord for a position, then value or displayText with a field obtained from field.
 * Without a data set there are no records, and field throws.
 */
#include "platform/report/datapipeline.h"

#include "platform/report/reporterror.h"

#include "platform/db/displayformat.h"
#include "platform/db/field.h"
#include "platform/db/formatsettings.h"
#include "platform/db/query.h"

namespace platform::report {

void DataPipeline::open()
{
    if (dataSet_ != nullptr && !dataSet_->active())
        dataSet_->open();
}

bool DataPipeline::hasRecord(int record)
{
    if (dataSet_ == nullptr || !dataSet_->active() || record < 0)
        return false;
    while (record >= dataSet_->recordCount()) {
        // With row sets of 100 and 100 rows loaded, record 250 takes two fetches. A fetch that
        // brings nothing ends the search.
        if (dataSet_->allFetched() || !dataSet_->fetchNextRowset())
            return false;
    }
    return true;
}

const db::Field& DataPipeline::field(const QString& name, const QString& itemName) const
{
    const db::Field* found = dataSet_ != nullptr ? dataSet_->findField(name) : nullptr;
    // A field that exists but is not bound is refused like a missing one.
    if (found == nullptr || !found->isBound())
        throw ReportError(QStringLiteral("O campo \"%1\" do item \"%2\" não existe nos dados do relatório.")
                              .arg(name, itemName));
    return *found;
}

QVariant DataPipeline::value(int record, const db::Field& field) const
{
    if (dataSet_ == nullptr)
        return {};
    return dataSet_->recordValue(record, field.index());
}

QString DataPipeline::displayText(int record, const db::Field& field, const QString& format) const
{
    return db::formatValue(value(record, field), field.dataType(), format.isEmpty() ? field.displayFormat() : format,
                           db::displaySettings());
}

} // namespace platform::report
