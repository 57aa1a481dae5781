/*
 * Frames records and text elements on Qt's XML streams: the functions here handle the tags and the
 * nil test, the record's virtual methods what lies between.
 */
#include "platform/soap/remotable.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform::soap {

namespace {

const QString kSchemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

}  // namespace

void writeRecord(QXmlStreamWriter& out, const QString& nameSpace, const QString& name, const Remotable& record)
{
    if (nameSpace.isEmpty())
        out.writeStartElement(name);
    else
        out.writeStartElement(nameSpace, name);
    record.writeElements(out);
    out.writeEndElement();
}

void readRecord(QXmlStreamReader& in, Remotable& record)
{
    // A nil element leaves the record as it was, but is still read to its end tag.
    if (isNil(in)) {
        in.skipCurrentElement();
        return;
    }
    // readElement must consume its child whole, or this loop would take the child's own children
    // for the record's.
    while (in.readNextStartElement())
        record.readElement(in);
}

void writeTextElement(QXmlStreamWriter& out, const QString& name, const QString& value)
{
    out.writeTextElement(name, value);
}

QString readText(QXmlStreamReader& in)
{
    return in.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

bool isNil(const QXmlStreamReader& in)
{
    // An absent attribute gives an empty view, which counts as not nil.
    const QStringView nil = in.attributes().value(kSchemaInstance, QStringLiteral("nil"));
    return nil == u"true" || nil == u"1";
}

}  // namespace platform::soap
