#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>

// The part of the JSON value model the library carries: the abstract value,
// booleans and null, with the shared instances built at load.
namespace json {

// Raised by the operations the value model leaves unimplemented.
class NotImplmentedFeature : public std::runtime_error {
public:
    explicit NotImplmentedFeature(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

class TZAbstractObject {
public:
    TZAbstractObject() = default;
    TZAbstractObject(const TZAbstractObject&) = delete;
    TZAbstractObject& operator=(const TZAbstractObject&) = delete;
    virtual ~TZAbstractObject() = default;

    // Identity: true only for this very object, false for none.
    virtual bool equals(const TZAbstractObject* value) const;
    // The object's identity.
    std::uintptr_t hash() const noexcept;
    // Raises NotImplmentedFeature ("Rotina Não Implementada").
    virtual std::unique_ptr<TZAbstractObject> Clone() const;
    // "ClassName <address>".
    virtual QString toString() const;
    // True whenever a value is given.
    bool instanceOf(const TZAbstractObject* value) const noexcept;

    virtual QString className() const;
};

class _Boolean : public TZAbstractObject {
public:
    explicit _Boolean(bool value) : fvalue(value) {}

    bool value() const noexcept { return fvalue; }
    // "true" or "false".
    QString toString() const override;
    // A new, separate object with the same value.
    std::unique_ptr<TZAbstractObject> Clone() const override;
    QString className() const override;

    // One of the two shared instances; throws std::logic_error while the
    // shared values are not built.
    static const _Boolean& valueOf(bool value);
    static const _Boolean& _TRUE();
    static const _Boolean& _FALSE();

private:
    bool fvalue;
};

// JSON's null. (The system calls the class NULL, which C++ reserves as a macro.)
class Null : public TZAbstractObject {
public:
    // True for none and for any null object.
    bool equals(const TZAbstractObject* value) const override;
    // "null".
    QString toString() const override;
    QString className() const override;

    // The shared instance; throws std::logic_error while the shared values
    // are not built.
    static const Null& shared();
};

// The shared instances (_TRUE, _FALSE and null): built once at load, a second
// call doing nothing, and freed at unload.
void createSharedValues();
void releaseSharedValues() noexcept;
bool sharedValuesCreated() noexcept;

}  // namespace json
