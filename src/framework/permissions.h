#pragma once

namespace framework {

// The user's rights on the screen the host opened, as the host's session
// answers them: each flag forbids its action when its value is 1; any other
// value, null included, permits it.
struct Permissoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the flags with a query of its own on the library's database alias.
Permissoes LePermissoes();

} // namespace framework
