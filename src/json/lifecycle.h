#pragma once

// The JSON subsystem's part in the library's load and unload. Both calls are
// idempotent; everything runs on the host's one thread.
namespace json {

// Builds the five mapping tables and the shared JSON values.
void load();
// Frees them: the tables (entries first), then the shared values.
void unload() noexcept;

}  // namespace json
