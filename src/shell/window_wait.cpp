/*
 * Runs long work on a second thread while the window keeps painting. The reporter turns calls from
 * that thread into events posted to the window's thread, and the local event loop in
 * RunWhileTheWindowWaits delivers them there. Once the work has ended, the thread is joined and
 * its exception, if there was one, is thrown again.
 */
#include "window_wait.h"

#include <exception>
#include <thread>
#include <utility>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace tarvonel::shell {

// On the window's thread a call runs at once, ahead of calls still queued; from another thread
// Hand returns before anything is shown. Queued calls hold a plain this, so the reporter must
// outlive them.
void WindowThreadReporter::Hand(std::function<void()> call) {
    if (QThread::currentThread() == windowSide_.thread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(&windowSide_, std::move(call), Qt::QueuedConnection);
}

void WindowThreadReporter::ClearLog() {
    Hand([this] { shown_.ClearLog(); });
}
void WindowThreadReporter::Log(const std::string& line) {
    Hand([this, line] { shown_.Log(line); });
}
void WindowThreadReporter::ShowCount(Count which, std::size_t value) {
    Hand([this, which, value] { shown_.ShowCount(which, value); });
}
void WindowThreadReporter::ShowProgress(int percent) {
    Hand([this, percent] { shown_.ShowProgress(percent); });
}
void WindowThreadReporter::Warn(const std::string& text) {
    Hand([this, text] { shown_.Warn(text); });
}
void WindowThreadReporter::LogError(const std::string& line) {
    Hand([this, line] { shown_.LogError(line); });
}
void WindowThreadReporter::ShowTransfer(std::string_view what, std::uint64_t received, std::uint64_t expected) {
    // The view may not outlast this call, so its text is copied for the queued one.
    Hand([this, what = std::string(what), received, expected] { shown_.ShowTransfer(what, received, expected); });
}

void RunWhileTheWindowWaits(const std::function<void()>& work) {
    QEventLoop loop;
    std::exception_ptr error;
    // The end is posted after everything work handed over, so the loop shows all of
    // it before it quits (one thread's posted events keep their order).
    std::thread thread([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving a std::thread's function would terminate the program.
            error = std::current_exception();
        }
        // Queued, because work may end before exec begins and a direct quit would then be lost. It
        // stands after the catch, so failed work ends the loop too.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Joined before error is read, and before the locals the thread refers to go away.
    thread.join();
    if (error) std::rethrow_exception(error);
}

}  // namespace tarvonel::shell
