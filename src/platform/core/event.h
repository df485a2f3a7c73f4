#pragma once
// A multicast notification: handlers are called in the order they subscribed; a handler may unsubscribe itself
// (or others) while the event is being raised.
#include <functional>
#include <vector>

namespace ka {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int subscribe(Handler h) {
        handlers_.push_back({nextKey_, std::move(h)});
        return nextKey_++;
    }
    void unsubscribe(int key) {
        for (auto& e : handlers_)
            if (e.key == key) e.key = 0;
    }
    void raise(Args... args) {
        const size_t n = handlers_.size();
        for (size_t i = 0; i < n && i < handlers_.size(); ++i)
            if (handlers_[i].key != 0) {
                auto h = handlers_[i].fn;
                h(args...);
            }
        std::erase_if(handlers_, [](const Entry& e) { return e.key == 0; });
    }
    bool empty() const { return handlers_.empty(); }
    void clear() { handlers_.clear(); }

    // Subscribers are not copied with their owner.
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

private:
    struct Entry {
        int key;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    int nextKey_ = 1;
};

}  // namespace ka
