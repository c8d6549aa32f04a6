#pragma once
// What loading a data module can fail with. A stored version this build does not know is a problem
// of the data; a module class without its migration is a mistake in the code and is never caught.

#include <stdexcept>

namespace Ostrel::Framework {

class DataModuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MissingMigrationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Ostrel::Framework
