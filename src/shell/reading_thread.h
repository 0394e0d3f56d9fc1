#pragma once

#include <exception>
#include <functional>
#include <string>
#include <thread>

#include <QObject>

#include "spotconv/spot_road.h"

namespace tarvonel::shell {

// One reading of spot inputs at a time, off the window's thread, so that the window
// stays responsive and the reading can be cancelled. What the reading reports
// (progress, warnings, its end) reaches the callbacks on the window's thread.
class ReadingThread : public QObject {
public:
    // Runs on the reading thread with the setup's progress, warnings and cancel
    // filled in; gives back what shows its result, which runs on the window's thread.
    using Work = std::function<std::function<void()>(const RoadSetup& setup)>;

    struct Callbacks {
        std::function<void(int percent)> progress;
        std::function<void(const std::string& text)> warn;
        // After the reading and its showing: `error` is empty when both went well.
        std::function<void(std::exception_ptr error)> finished;
    };

    explicit ReadingThread(QObject* parent = nullptr) : QObject(parent) {}
    // Stops a reading still running and waits for it.
    ~ReadingThread() override;

    bool Busy() const { return busy_; }
    // Starts `work`; a reading still running is stopped first and reports nothing more.
    void Start(RoadSetup setup, Work work, Callbacks callbacks);
    // Asks the reading to stop; it then finishes with RunCancelled.
    void Cancel();

private:
    // Runs `task` on the window's thread, unless a newer reading started meanwhile.
    void Post(unsigned run, std::function<void()> task);
    void Stop();

    std::jthread thread_;
    Callbacks callbacks_;
    unsigned run_ = 0;  // the reading whose reports count
    bool busy_ = false;
};

}  // namespace tarvonel::shell
