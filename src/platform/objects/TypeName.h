#pragma once
// The qualified C++ name of a class ("Ostrel::Game::CommonUserData"), for messages that name a type.

#include <string>
#include <typeinfo>

namespace Ostrel::Framework {

std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace Ostrel::Framework
