// SPDX-License-Identifier: GPL-2.0-or-later
// The project's own failure types. Every failure a player or mod author can
// cause with a bad file or a bad entry ends the running operation with one of
// these; the operation dispatcher shows its message (CP1252 text).
#pragma once

#include <stdexcept>
#include <string>

namespace vallorn {

// Base of every error the programs report to the player.
class VallornError : public std::runtime_error {
  public:
    explicit VallornError(const std::string& message) : std::runtime_error(message) {}
};

// A text that should hold a number does not.
class ConversionError : public VallornError {
  public:
    using VallornError::VallornError;
};

// A file that cannot be read or written.
class FileError : public VallornError {
  public:
    using VallornError::VallornError;
};

// Data from a table or level that makes an operation impossible
// (a divisor of 0, a record that is needed but missing, an impossible size).
class DataError : public VallornError {
  public:
    using VallornError::VallornError;
};

} // namespace vallorn
