// SPDX-License-Identifier: GPL-2.0-or-later
// Rule helpers that rewrite entries of the level document: a new army entry,
// removing an entry, and ordering the army entries by row.
#pragma once

#include "document/sections.h"
#include "game/rules/rules_context.h"

#include <cstdint>
#include <string_view>

namespace vallorn::rules {

// Inserts a complete army entry directly below "[army]": the key of `at`, type,
// owner, count, experience, facing, movement points, "?", "#". Owner and
// count are written in decimal, the other fields as given. DataError when the
// document has no "[army]" (the entry would be lost).
void insertarmy(const RulesContext& ctx, sections::MapPosition at, std::string_view type, std::int64_t owner,
                std::int64_t count, std::string_view experience, std::string_view facing,
                std::string_view moves);

// Deletes the entry starting at line i: the lines down to and including the
// next "#". An entry without its "#" is cut at its section's "##", which is
// kept, and reported on the message line; false then (and for an i outside
// the document).
bool deleteentry(const RulesContext& ctx, int i);

// One step of the ordering: the first army entry whose row (key characters
// 5-6) is smaller than that of the entry before it is moved in front of that
// entry. False when nothing was out of order.
bool sortarmiespass(const RulesContext& ctx);

// Removes doubled "#" lines from "[army]", then runs sortarmiespass until the
// entries are ordered by row (top first) or 1000 passes are done. Entries of
// equal rows keep their order. ConversionError for a key whose row is not a number.
void sortarmies(const RulesContext& ctx);

} // namespace vallorn::rules
