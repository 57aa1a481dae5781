/*
 * Adds the services' interfaces and the payment-card types to the SOAP registries and takes them
 * out again. The state records each addition once it has succeeded, so the same removal serves a
 * failed load and a normal unload.
 */
#include "webservices/registration.h"

#include "platform/soap/registry.h"
#include "webservices/platformservices.h"
#include "webservices/ws_pamcard.h"

#include <QStringList>

namespace webservices {

namespace soap = platform::soap;

namespace {

struct Registered {
    QStringList interfaces;
    bool pamCardTypes = false;
};

Registered& registered()
{
    static Registered state;
    return state;
}

bool isRegistered = false;

void removeAll(Registered& state) noexcept
{
    if (state.pamCardTypes)
        unregisterPamCardTypes();
    // Undoes the additions in reverse: the types first, then the interfaces from last to first.
    for (auto it = state.interfaces.crbegin(); it != state.interfaces.crend(); ++it)
        soap::interfaceRegistry().remove(*it);
    state = Registered{};
}

}  // namespace

void registerServices()
{
    if (isRegistered)
        return;
    Registered& state = registered();
    try {
        for (auto info : {interfaceICargas, interfaceINFe, interfaceICTe, interfaceIMDFe, interfaceWSTransacional})
            state.interfaces.append(soap::interfaceRegistry().add(info()).name);
        registerPamCardTypes();
        // Set only once the call has returned, so the rollback does not unregister types whose
        // registration threw.
        state.pamCardTypes = true;
    } catch (...) {
        removeAll(state);
        throw;
    }
    isRegistered = true;
}

void unregisterServices() noexcept
{
    if (!isRegistered)
        return;
    removeAll(registered());
    isRegistered = false;
}

bool servicesRegistered() noexcept
{
    return isRegistered;
}

}  // namespace webservices
