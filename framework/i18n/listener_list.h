// A static event: listeners called synchronously in the order they were added.
// Add returns a handle for Remove; a listener removed while the event is being
// raised is not called afterwards, one added then waits for the next raise.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace VornUtils::I18n {

template <class... Args>
class ListenerList {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) {
        entries_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void Remove(int id) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it != entries_.end()) entries_.erase(it);
    }
    void Raise(Args... args) {
        std::vector<int> ids;
        ids.reserve(entries_.size());
        for (const Entry& e : entries_) ids.push_back(e.id);
        for (int id : ids) {
            auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
            if (it == entries_.end()) continue;
            Fn fn = it->fn;  // the listener may remove itself
            fn(args...);
        }
    }
    size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace VornUtils::I18n
