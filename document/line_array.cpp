// SPDX-License-Identifier: GPL-2.0-or-later
// Inserts and deletes that move the lines on the shorter side.
#include "document/line_array.h"

#include <iterator>

namespace vallorn {
namespace {

// The free slots laid out on each side of `count` lines: a quarter of them,
// so a run of inserts on one side lays the lines out anew only after it has
// added a quarter again (four moves per added line at most, on average).
std::size_t roomFor(std::size_t count) {
    return count / 4 + 8;
}

void freeSlot(std::string& slot) {
    std::string().swap(slot);
}

} // namespace

void LineArray::assign(std::vector<std::string> lines) {
    const std::size_t room = roomFor(lines.size());
    std::vector<std::string> slots;
    slots.reserve(lines.size() + 2 * room);
    slots.resize(room);
    slots.insert(slots.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    slots.resize(slots.size() + room);
    slots_ = std::move(slots);
    head_ = room;
    count_ = lines.size();
}

void LineArray::relayout(std::size_t at, std::size_t added) {
    const std::size_t room = roomFor(count_ + added);
    std::vector<std::string> slots;
    slots.reserve(count_ + added + 2 * room);
    slots.resize(room);
    const auto first = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
    const auto split = first + static_cast<std::ptrdiff_t>(at);
    const auto last = first + static_cast<std::ptrdiff_t>(count_);
    slots.insert(slots.end(), std::make_move_iterator(first), std::make_move_iterator(split));
    slots.resize(slots.size() + added);
    slots.insert(slots.end(), std::make_move_iterator(split), std::make_move_iterator(last));
    slots.resize(slots.size() + room);
    slots_ = std::move(slots);
    head_ = room;
}

void LineArray::insert(std::size_t i, std::span<std::string> block) {
    const std::size_t added = block.size();
    if (added == 0) return;
    const auto first = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
    const auto split = first + static_cast<std::ptrdiff_t>(i);
    const auto last = first + static_cast<std::ptrdiff_t>(count_);
    const auto gap = static_cast<std::ptrdiff_t>(added);
    if (i <= count_ - i && roomBefore() >= added) {
        std::move(first, split, first - gap);
        head_ -= added;
    } else if (i > count_ - i && roomAfter() >= added) {
        std::move_backward(split, last, last + gap);
    } else {
        relayout(i, added);
    }
    // The gap's slots hold empty or moved-from texts.
    const auto into = slots_.begin() + static_cast<std::ptrdiff_t>(head_ + i);
    std::move(block.begin(), block.end(), into);
    count_ += added;
}

void LineArray::erase(std::size_t i, std::size_t count) {
    if (count == 0) return;
    const auto first = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
    const auto at = first + static_cast<std::ptrdiff_t>(i);
    const auto end = at + static_cast<std::ptrdiff_t>(count);
    const auto last = first + static_cast<std::ptrdiff_t>(count_);
    if (i < count_ - count - i) {
        const auto freed = std::move_backward(first, at, end);
        std::for_each(first, freed, freeSlot);
        head_ += count;
    } else {
        const auto freed = std::move(end, last, at);
        std::for_each(freed, last, freeSlot);
    }
    count_ -= count;
}

std::vector<std::string> LineArray::release() {
    const auto first = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
    std::vector<std::string> lines(std::make_move_iterator(first),
                                   std::make_move_iterator(first + static_cast<std::ptrdiff_t>(count_)));
    forget();
    return lines;
}

void LineArray::clear() {
    forget();
}

} // namespace vallorn
