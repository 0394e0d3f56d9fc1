#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

namespace tarvonel {

// A short queue between one producer thread and one consumer: the producer waits
// while `capacity` items wait, so memory stays flat however far it runs ahead. The
// producer ends the stream with Finish, handing over what stopped it (if anything),
// which the consumer meets after every item pushed before it. A consumer that gives
// up early says so with GiveUp, and a producer waiting for room is let go.
template <typename T>
class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

    // Waits for room. False, and the item dropped, when the consumer gave up or
    // `stop` was requested: the producer should end.
    bool Push(T item, const std::stop_token& stop = {}) {
        std::unique_lock lock(guard_);
        if (!changed_.wait(lock, stop, [&] { return gaveUp_ || items_.size() < capacity_; })) return false;
        if (gaveUp_) return false;
        items_.push_back(std::move(item));
        changed_.notify_all();
        return true;
    }

    // Hands the item over only if there is room now; false, and the item left with
    // the caller, when there is none.
    bool TryPush(T& item) {
        const std::lock_guard lock(guard_);
        if (gaveUp_ || items_.size() >= capacity_) return false;
        items_.push_back(std::move(item));
        changed_.notify_all();
        return true;
    }

    // No more items; `error`, when given, is raised by Pop once the items before it are taken.
    void Finish(std::exception_ptr error = nullptr) {
        const std::lock_guard lock(guard_);
        finished_ = true;
        error_ = std::move(error);
        changed_.notify_all();
    }

    // The next item, waiting for one; nothing once the stream has ended. Raises the
    // producer's error in the stream's place.
    std::optional<T> Pop() {
        std::unique_lock lock(guard_);
        changed_.wait(lock, [&] { return !items_.empty() || finished_; });
        if (items_.empty()) {
            if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
            return std::nullopt;
        }
        T item = std::move(items_.front());
        items_.pop_front();
        changed_.notify_all();
        return item;
    }

    // The next item if one waits now; nothing otherwise. Never raises.
    std::optional<T> TryPop() {
        const std::lock_guard lock(guard_);
        if (items_.empty()) return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        changed_.notify_all();
        return item;
    }

    // The consumer takes nothing more: waiting and later pushes fail at once.
    void GiveUp() {
        const std::lock_guard lock(guard_);
        gaveUp_ = true;
        items_.clear();
        changed_.notify_all();
    }

private:
    const std::size_t capacity_;
    std::mutex guard_;
    std::condition_variable_any changed_;
    std::deque<T> items_;
    bool finished_ = false;
    bool gaveUp_ = false;
    std::exception_ptr error_;
};

}  // namespace tarvonel
