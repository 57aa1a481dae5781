#pragma once

#include <QString>

#include <utility>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace platform::soap {

// Base of every record a service exchanges. A record writes and reads its own
// elements; the runtime writes its start and end tags.
class Remotable {
public:
    Remotable() = default;
    Remotable(const Remotable&) = delete;
    Remotable& operator=(const Remotable&) = delete;
    virtual ~Remotable() = default;

    // Writes the record's elements, in their XML order, leaving out every
    // optional one whose specified flag is clear.
    virtual void writeElements(QXmlStreamWriter& out) const = 0;
    // The reader stands on the start of one child element; read it whole
    // (to its end tag). Unknown elements are skipped.
    virtual void readElement(QXmlStreamReader& in) = 0;
};

// The value of an optional element with its specified flag: storing a value
// sets the flag, and only a specified element is written to a message.
template <typename T>
class Specified {
public:
    const T& value() const noexcept { return value_; }
    bool specified() const noexcept { return specified_; }
    void set(T value)
    {
        value_ = std::move(value);
        specified_ = true;
    }
    // Marks the element specified and gives its value to change in place
    // (an array that grows item by item).
    T& edit() noexcept
    {
        specified_ = true;
        return value_;
    }
    void reset()
    {
        value_ = T{};
        specified_ = false;
    }

private:
    T value_{};
    bool specified_ = false;
};

// Writes <name> in nameSpace (unqualified when empty) around the record.
void writeRecord(QXmlStreamWriter& out, const QString& nameSpace, const QString& name, const Remotable& record);
// The reader stands on the record's start tag; reads every child into the
// record and stops on its end tag.
void readRecord(QXmlStreamReader& in, Remotable& record);

// An unqualified element with a text value.
void writeTextElement(QXmlStreamWriter& out, const QString& name, const QString& value);
// The text of the element the reader stands on; child elements are an error.
QString readText(QXmlStreamReader& in);
// True when the element the reader stands on is xsi:nil="true".
bool isNil(const QXmlStreamReader& in);

}  // namespace platform::soap
