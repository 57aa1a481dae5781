#pragma once

namespace platform::ui {

// The languages of the dispatcher, numbered as the host's "LANGUAGE" parameter.
enum class Language { Portuguese = 1, Spanish = 2, English = 3 };

} // namespace platform::ui
