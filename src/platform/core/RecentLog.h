#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace vel {

// The recent part of a history that would otherwise grow for as long as the game runs (the sounds
// played, the ad requests, the links and shares asked for): the last `capacity` entries, and a count of
// the older ones that fell out, so that a long run's memory stays flat and a report still says how many
// there were.
template <typename T>
class RecentLog {
  public:
    explicit RecentLog(std::size_t capacity) : capacity_(capacity ? capacity : 1) {}

    void Push(T entry) {
        if (items_.size() == capacity_) {
            items_.pop_front();
            ++dropped_;
        }
        items_.push_back(std::move(entry));
    }
    void Clear() {
        items_.clear();
        dropped_ = 0;
    }

    // Entries that fell out of the window since the start (or the last Clear).
    std::size_t Dropped() const { return dropped_; }
    std::size_t Capacity() const { return capacity_; }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](std::size_t i) const { return items_[i]; }
    const T& back() const { return items_.back(); }
    T& back() { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::size_t capacity_;
    std::size_t dropped_ = 0;
    std::deque<T> items_;
};

}  // namespace vel
