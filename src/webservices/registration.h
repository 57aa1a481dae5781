#pragma once

// The web-service subsystem's part in the library's load and unload: the
// services' interfaces and message types in the SOAP runtime's registries.
// Both calls are idempotent; everything runs on the host's one thread.
namespace webservices {

// Registers, in this order, the platform's ICargas, INFe, ICTe and IMDFe and
// the payment-card service's WSTransacional with its records. All or
// nothing: a failure part-way unregisters what it had registered.
void registerServices();
// Removes exactly what registerServices added.
void unregisterServices() noexcept;
bool servicesRegistered() noexcept;

}  // namespace webservices
