/*
 * Turns a type key into readable text and falls back to the raw type name when demangling fails.
 */
#include "screens/ScreenType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Ostrel::Framework {

std::string FullTypeName(TypeKey type) {
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer must release it with std::free,
  // not delete.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

std::string ShortTypeName(TypeKey type) {
  std::string full = FullTypeName(type);
  // Template arguments may hold "::" too; the class's own name ends before them.
  std::size_t end = full.find('<');
  std::size_t colon = full.rfind("::", end == std::string::npos ? std::string::npos : end);
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace Ostrel::Framework
