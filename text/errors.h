// SPDX-License-Identifier: GPL-2.0-or-later
// The project's own failure types. Every failure a player or mod author can
// cause with a bad file or a bad entry ends the running operation with one of
// these; the operation dispatcher shows its message (CP1252 text).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vallorn {

// Base of every error the programs report to the player.
class VallornError : public std::runtime_error {
  public:
    explicit VallornError(const std::string& message) : std::runtime_error(message) {}
};

// A text that should hold a number does not.
class ConversionError : public VallornError {
  public:
    explicit ConversionError(const std::string& message) : VallornError(message) {}
    // The same error told with the place it was read at in front:
    // "<place>: <the error's text>".
    ConversionError(std::string_view place, const ConversionError& error)
        : VallornError(std::string(place) + ": " + error.what()), placed_(true) {}
    // Whether the text already names the place it was read at.
    bool placed() const { return placed_; }

  private:
    bool placed_ = false;
};

// The place of a line a reader converts, as a conversion error names it:
// "In [winlevel], Zeile 3", "In [army], Eintrag [19-34], Zeile 2",
// "In figures\config.dat, Eintrag [099], Zeile 3". `where` is a section
// header or a file name, `entry` the key of the entry or record ("" when the
// line belongs to none). The line is always counted as the readers address
// it: its offset below the entry's key, or below the section header when
// there is no entry (line +k, the header itself is 0), and in a file without
// records its 0-based index from the top of the file.
inline std::string placeText(std::string_view where, std::string_view entry, std::int64_t line) {
    std::string text = "In ";
    text.append(where);
    if (!entry.empty()) text.append(", Eintrag ").append(entry);
    return text.append(", Zeile ").append(std::to_string(line));
}

// Runs read() and gives back what it gives. A ConversionError that comes
// out of it and does not name its place yet is thrown again with `place` in
// front; one that already does passes unchanged, as the innermost reader
// knows the place best. `place` is a text, or a callable giving the text,
// which is then only called for an error: a reader in a loop over thousands
// of entries builds no text while it reads good numbers. An empty place
// knows none: the error passes unchanged.
template <typename Place, typename Read> decltype(auto) withPlace(const Place& place, Read&& read) {
    try {
        return std::forward<Read>(read)();
    } catch (const ConversionError& error) {
        if (error.placed()) throw;
        std::string where;
        if constexpr (std::is_invocable_v<const Place&>)
            where = place();
        else
            where = std::string(std::string_view(place));
        if (where.empty()) throw; // no place known
        throw ConversionError(where, error);
    }
}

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
