#pragma once

#include "platform/soap/interfaceinfo.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The runtime's two process-wide registries: the invokable interfaces and the
// XML types of their messages. Services register at load and unregister at
// unload; everything runs on the host's one thread. A registered entry keeps
// its address until it is removed.
namespace platform::soap {

class InterfaceRegistry {
public:
    // Refuses (std::logic_error) a name already registered, an operation
    // without a name, or an operation registered twice.
    const InterfaceInfo& add(InterfaceInfo info);
    // False when the name is not registered.
    bool remove(const QString& name);
    const InterfaceInfo* find(const QString& name) const;
    // Names in registration order.
    QStringList names() const;
    int count() const noexcept { return static_cast<int>(interfaces_.size()); }

private:
    std::vector<std::unique_ptr<InterfaceInfo>> interfaces_;
};

struct XmlTypeInfo {
    enum class Kind { Record, Array, Enumeration };

    Kind kind = Kind::Record;
    QString typeName;  // the name the program uses
    QString xmlName;   // the name in the messages
    QString nameSpace;
    QString elementType;     // arrays: the registered type of their items
    QStringList enumValues;  // enumerations: the XML names of the values, in order
};

class TypeRegistry {
public:
    // Refuses (std::logic_error) a type name already registered, an XML name
    // already taken in the same namespace, or an array of an unregistered type.
    const XmlTypeInfo& add(XmlTypeInfo info);
    // False when the type is not registered; an array still naming the type
    // keeps it (std::logic_error).
    bool remove(const QString& typeName);
    const XmlTypeInfo* find(const QString& typeName) const;
    const XmlTypeInfo* findXml(const QString& nameSpace, const QString& xmlName) const;
    QStringList names() const;
    int count() const noexcept { return static_cast<int>(types_.size()); }

private:
    std::vector<std::unique_ptr<XmlTypeInfo>> types_;
};

InterfaceRegistry& interfaceRegistry();
TypeRegistry& typeRegistry();

// The forms the services' bindings register their types in.
const XmlTypeInfo& registerRecord(const QString& typeName, const QString& nameSpace, const QString& xmlName = {});
// Registered as "ArrayOf" + the element type's name.
const XmlTypeInfo& registerArray(const QString& elementType, const QString& nameSpace);
const XmlTypeInfo& registerEnumeration(const QString& typeName, const QString& nameSpace, const QString& xmlName,
                                       const QStringList& values);

}  // namespace platform::soap
