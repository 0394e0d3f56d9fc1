/*
 * Runs one reading at a time on a worker thread and hands its progress, warnings and end back as
 * queued calls on the thread this object lives in. Start numbers each reading through run_, and a
 * queued report runs only while its number is still the current one. Start, Stop and Cancel belong
 * on the object's own thread, since run_, busy_ and callbacks_ carry no lock.
 */
#include "reading_thread.h"

#include <utility>

namespace tarvonel::shell {

ReadingThread::~ReadingThread() {
    // Joined here, while this object still takes posts; the posts left are dropped with it.
    Stop();
}

void ReadingThread::Stop() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
}

void ReadingThread::Post(unsigned run, std::function<void()> task) {
    QMetaObject::invokeMethod(
        this,
        [this, run, task = std::move(task)] {
            // Compared on arrival, not when posted: a report of reading 1 still queued when Start
            // has set run_ to 2 is dropped.
            if (run == run_) task();
        },
        Qt::QueuedConnection);
}

void ReadingThread::Start(RoadSetup setup, Work work, Callbacks callbacks) {
    // The old thread is joined before callbacks_ is replaced, so this call blocks until its work
    // returns.
    Stop();
    callbacks_ = std::move(callbacks);
    const unsigned run = ++run_;
    busy_ = true;
    thread_ = std::jthread([this, run, setup = std::move(setup), work = std::move(work)](std::stop_token stop) mutable {
        setup.cancel = stop;
        // The road reports each whole percentage once, from one thread at a time.
        setup.progress = [this, run](std::uintmax_t done, std::uintmax_t total) {
            // Rounded down, so 199 of 200 gives 99; an empty total counts as done, which also
            // avoids dividing by zero.
            const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
            Post(run, [this, percent] {
                if (callbacks_.progress) callbacks_.progress(percent);
            });
        };
        setup.warn = [this, run](const std::string& text) {
            Post(run, [this, text] {
                if (callbacks_.warn) callbacks_.warn(text);
            });
        };
        std::function<void()> show;
        std::exception_ptr error;
        try {
            show = work(setup);
        } catch (...) {
            // An exception leaving the thread function would end the program, so it travels to
            // `finished` instead.
            error = std::current_exception();
        }
        Post(run, [this, show = std::move(show), error] {
            // Cleared first, so Busy() already answers false while the result is shown and
            // `finished` runs.
            busy_ = false;
            std::exception_ptr failure = error;
            if (!failure && show) {
                try {
                    show();
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            if (callbacks_.finished) callbacks_.finished(failure);
        });
    });
}

void ReadingThread::Cancel() {
    if (busy_) thread_.request_stop();
}

}  // namespace tarvonel::shell
