#pragma once
// The tester code is never kept in the clear: the settings hold a salt and the SHA-256 of the salt
// followed by the code, as lowercase hexadecimal. Four digits are few, so this keeps the code out
// of casual reading of the build and its content, not away from a determined search.

#include <string>
#include <string_view>

namespace Ostrel::Game::TesterCode {

// SHA-256 of `bytes`, 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
// The stored form of `code` under `salt`.
std::string Hash(std::string_view salt, std::string_view code);
// A typed code against the stored salt and hash. Only 4 decimal digits can match, so anything else
// (console text is outside input) is refused before it is hashed.
bool Matches(std::string_view typed, std::string_view salt, std::string_view storedHash);

}  // namespace Ostrel::Game::TesterCode
