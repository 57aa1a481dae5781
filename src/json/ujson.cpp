#include "json/ujson.h"

namespace json {

namespace {

struct SharedValues {
    _Boolean verdadeiro{true};
    _Boolean falso{false};
    Null nulo;
};

std::unique_ptr<SharedValues>& sharedValues()
{
    static std::unique_ptr<SharedValues> instance;
    return instance;
}

const SharedValues& built()
{
    if (!sharedValues())
        throw std::logic_error("the shared JSON values are not built");
    return *sharedValues();
}

}  // namespace

bool TZAbstractObject::equals(const TZAbstractObject* value) const
{
    return value == this;
}

std::uintptr_t TZAbstractObject::hash() const noexcept
{
    return reinterpret_cast<std::uintptr_t>(this);
}

std::unique_ptr<TZAbstractObject> TZAbstractObject::Clone() const
{
    throw NotImplmentedFeature(QStringLiteral("Rotina Não Implementada"));
}

QString TZAbstractObject::toString() const
{
    constexpr int kDigits = static_cast<int>(sizeof(void*) * 2);
    return QStringLiteral("%1 <%2>").arg(className(), QString::number(hash(), 16).toUpper().rightJustified(kDigits, u'0'));
}

bool TZAbstractObject::instanceOf(const TZAbstractObject* value) const noexcept
{
    return value != nullptr;
}

QString TZAbstractObject::className() const
{
    return QStringLiteral("TZAbstractObject");
}

QString _Boolean::toString() const
{
    return fvalue ? QStringLiteral("true") : QStringLiteral("false");
}

std::unique_ptr<TZAbstractObject> _Boolean::Clone() const
{
    return std::make_unique<_Boolean>(fvalue);
}

QString _Boolean::className() const
{
    return QStringLiteral("_Boolean");
}

const _Boolean& _Boolean::valueOf(bool value)
{
    return value ? _TRUE() : _FALSE();
}

const _Boolean& _Boolean::_TRUE()
{
    return built().verdadeiro;
}

const _Boolean& _Boolean::_FALSE()
{
    return built().falso;
}

bool Null::equals(const TZAbstractObject* value) const
{
    return value == nullptr || dynamic_cast<const Null*>(value) != nullptr;
}

QString Null::toString() const
{
    return QStringLiteral("null");
}

QString Null::className() const
{
    return QStringLiteral("NULL");
}

const Null& Null::shared()
{
    return built().nulo;
}

void createSharedValues()
{
    if (!sharedValues())
        sharedValues() = std::make_unique<SharedValues>();
}

void releaseSharedValues() noexcept
{
    sharedValues().reset();
}

bool sharedValuesCreated() noexcept
{
    return sharedValues() != nullptr;
}

}  // namespace json
