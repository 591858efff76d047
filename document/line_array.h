// SPDX-License-Identifier: GPL-2.0-or-later
// The storage of a line store: lines in one block of memory with free room
// before and after them, so an insert or delete moves the lines on its
// shorter side only. A troop trained at the top of "[army]" moves the few
// hundred lines above that section, not the thousands of entries below it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace vallorn {

// A read-only view of lines in order: a line store's, or a plain list's. It
// compares line by line with another view or a list, so a document compares
// with the list of lines it should hold.
class LineView : public std::span<const std::string> {
  public:
    using const_iterator = iterator;
    LineView() = default;
    LineView(std::span<const std::string> lines) : std::span<const std::string>(lines) {}
    LineView(const std::vector<std::string>& lines) : std::span<const std::string>(lines) {}
    std::vector<std::string> toVector() const { return {begin(), end()}; }
    friend bool operator==(LineView a, LineView b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
};

class LineArray {
  public:
    LineArray() = default;
    explicit LineArray(std::vector<std::string> lines) { assign(std::move(lines)); }
    // A copy takes the free room too (empty texts), so assigning a copy of
    // the same document again reuses every line's memory.
    LineArray(const LineArray&) = default;
    LineArray& operator=(const LineArray&) = default;
    LineArray(LineArray&& other) noexcept
        : slots_(std::move(other.slots_)), head_(other.head_), count_(other.count_) {
        other.forget();
    }
    LineArray& operator=(LineArray&& other) noexcept {
        if (this == &other) return *this;
        slots_ = std::move(other.slots_);
        head_ = other.head_;
        count_ = other.count_;
        other.forget();
        return *this;
    }
    ~LineArray() = default;

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const std::string& operator[](std::size_t i) const { return slots_[head_ + i]; }
    std::string& operator[](std::size_t i) { return slots_[head_ + i]; }
    LineView view() const { return std::span<const std::string>(slots_.data() + head_, count_); }
    std::span<std::string> span() { return {slots_.data() + head_, count_}; }

    // Hands out every line, leaving the array empty.
    std::vector<std::string> release();
    // Replaces every line, laid out with free room on both sides.
    void assign(std::vector<std::string> lines);
    // Inserts the lines so that the first becomes line i (0 <= i <= size()).
    void insert(std::size_t i, std::span<std::string> block);
    // Removes `count` lines from line i (i + count <= size()).
    void erase(std::size_t i, std::size_t count = 1);
    void clear();

  private:
    void forget() {
        slots_.clear();
        head_ = count_ = 0;
    }
    // Room for `added` more lines with line `at` onwards moved up to make it:
    // lays the lines out anew with free room on both sides, leaving the gap.
    void relayout(std::size_t at, std::size_t added);
    // The free slots before and after the lines; every free slot holds an
    // empty text, so copies of the array stay cheap.
    std::size_t roomBefore() const { return head_; }
    std::size_t roomAfter() const { return slots_.size() - head_ - count_; }

    std::vector<std::string> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

} // namespace vallorn
