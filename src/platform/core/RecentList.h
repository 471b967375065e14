#pragma once
// The newest entries of a running record (the sounds started, the events sent), bounded so that
// a long game does not grow it without end; checks read it oldest first. When full, the oldest
// quarter goes at once, so adding stays cheap: it holds at most `limit` entries and, once that
// many were added, at least the newest three quarters of them.
#include <cstddef>
#include <utility>
#include <vector>

namespace lk {

template <class T>
class RecentList {
public:
    explicit RecentList(std::size_t limit) : limit_(limit < 4 ? 4 : limit) {}

    void Add(T item) {
        if (items_.size() >= limit_)
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(limit_ / 4));
        items_.push_back(std::move(item));
    }
    void Clear() { items_.clear(); }
    const std::vector<T>& items() const { return items_; }
    std::size_t limit() const { return limit_; }

private:
    std::size_t limit_;
    std::vector<T> items_;
};

}  // namespace lk
