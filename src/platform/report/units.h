#pragma once

namespace platform::report {

// Reports are measured in millimetres. Layouts drawn on screen give pixels
// at 96 to the inch; px() converts them.
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kDesignDpi = 96.0;

constexpr double px(double pixels)
{
    return pixels * kMmPerInch / kDesignDpi;
}

} // namespace platform::report
