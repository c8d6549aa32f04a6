#pragma once
// Writes what the default framebuffer shows as a PNG, so a build can be looked at without a person.

#include <string>

namespace Ostrel::Framework {

// Throws naming the file when it cannot be written.
void WriteScreenshot(const std::string& file, int width, int height);

}  // namespace Ostrel::Framework
