#pragma once

#include <QByteArray>

namespace platform::oradb {

// The identity of the binary the engine runs from (its linker build id), so
// that what one build of the engine wrote for itself is never read by
// another. Empty when the binary carries none: nothing is kept then.
const QByteArray& engineBuildIdentity();

}  // namespace platform::oradb
