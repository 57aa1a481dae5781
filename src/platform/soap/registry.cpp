#include "platform/soap/registry.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace platform::soap {

namespace {

[[noreturn]] void refuse(const QString& message)
{
    throw std::logic_error(message.toStdString());
}

}  // namespace

const InterfaceInfo& InterfaceRegistry::add(InterfaceInfo info)
{
    if (info.name.isEmpty())
        refuse(QStringLiteral("An interface needs a name"));
    if (find(info.name))
        refuse(QStringLiteral("Interface %1 is already registered").arg(info.name));
    QSet<QString> seen;
    for (const OperationInfo& operation : info.operations) {
        if (operation.name.isEmpty())
            refuse(QStringLiteral("Interface %1 has an operation without a name").arg(info.name));
        if (seen.contains(operation.name))
            refuse(QStringLiteral("Interface %1 registers operation %2 twice").arg(info.name, operation.name));
        seen.insert(operation.name);
    }
    interfaces_.push_back(std::make_unique<InterfaceInfo>(std::move(info)));
    return *interfaces_.back();
}

bool InterfaceRegistry::remove(const QString& name)
{
    const auto it = std::find_if(interfaces_.begin(), interfaces_.end(),
                                 [&](const auto& info) { return info->name == name; });
    if (it == interfaces_.end())
        return false;
    interfaces_.erase(it);
    return true;
}

const InterfaceInfo* InterfaceRegistry::find(const QString& name) const
{
    for (const auto& info : interfaces_) {
        if (info->name == name)
            return info.get();
    }
    return nullptr;
}

QStringList InterfaceRegistry::names() const
{
    QStringList result;
    for (const auto& info : interfaces_)
        result.append(info->name);
    return result;
}

const XmlTypeInfo& TypeRegistry::add(XmlTypeInfo info)
{
    if (info.typeName.isEmpty())
        refuse(QStringLiteral("A type needs a name"));
    if (info.xmlName.isEmpty())
        info.xmlName = info.typeName;
    if (find(info.typeName))
        refuse(QStringLiteral("Type %1 is already registered").arg(info.typeName));
    if (findXml(info.nameSpace, info.xmlName))
        refuse(QStringLiteral("XML type {%1}%2 is already registered").arg(info.nameSpace, info.xmlName));
    if (info.kind == XmlTypeInfo::Kind::Array && !find(info.elementType))
        refuse(QStringLiteral("Array %1 names the unregistered type %2").arg(info.typeName, info.elementType));
    types_.push_back(std::make_unique<XmlTypeInfo>(std::move(info)));
    return *types_.back();
}

bool TypeRegistry::remove(const QString& typeName)
{
    const auto it = std::find_if(types_.begin(), types_.end(),
                                 [&](const auto& info) { return info->typeName == typeName; });
    if (it == types_.end())
        return false;
    for (const auto& info : types_) {
        if (info->kind == XmlTypeInfo::Kind::Array && info->elementType == typeName)
            refuse(QStringLiteral("Type %1 is still the item type of %2").arg(typeName, info->typeName));
    }
    types_.erase(it);
    return true;
}

const XmlTypeInfo* TypeRegistry::find(const QString& typeName) const
{
    for (const auto& info : types_) {
        if (info->typeName == typeName)
            return info.get();
    }
    return nullptr;
}

const XmlTypeInfo* TypeRegistry::findXml(const QString& nameSpace, const QString& xmlName) const
{
    for (const auto& info : types_) {
        if (info->nameSpace == nameSpace && info->xmlName == xmlName)
            return info.get();
    }
    return nullptr;
}

QStringList TypeRegistry::names() const
{
    QStringList result;
    for (const auto& info : types_)
        result.append(info->typeName);
    return result;
}

InterfaceRegistry& interfaceRegistry()
{
    static InterfaceRegistry registry;
    return registry;
}

TypeRegistry& typeRegistry()
{
    static TypeRegistry registry;
    return registry;
}

const XmlTypeInfo& registerRecord(const QString& typeName, const QString& nameSpace, const QString& xmlName)
{
    return typeRegistry().add({XmlTypeInfo::Kind::Record, typeName, xmlName, nameSpace, {}, {}});
}

const XmlTypeInfo& registerArray(const QString& elementType, const QString& nameSpace)
{
    const QString name = QStringLiteral("ArrayOf") + elementType;
    return typeRegistry().add({XmlTypeInfo::Kind::Array, name, name, nameSpace, elementType, {}});
}

const XmlTypeInfo& registerEnumeration(const QString& typeName, const QString& nameSpace, const QString& xmlName,
                                       const QStringList& values)
{
    return typeRegistry().add({XmlTypeInfo::Kind::Enumeration, typeName, xmlName, nameSpace, {}, values});
}

}  // namespace platform::soap
