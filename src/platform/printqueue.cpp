#include "printqueue.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cups/cups.h>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace vornak {

namespace {

constexpr int kPollMs = 10;

// What a worker shares with the thread that waits for it. A worker talking
// to a server that never answers outlives the wait, so both own it.
template <class T> struct WorkerState {
    std::mutex mutex;
    std::optional<T> result;
    bool givenUp = false;
};

// Runs work on a detached thread and handles events until it has finished,
// timeoutMs has passed (no limit when negative) or keepWaiting answers
// false. A result that arrives after the waiter gave up goes to abandoned
// (on the worker's thread) instead.
template <class T>
std::optional<T> RunWhileWaiting(std::function<T()> work, std::function<void(const T&)> abandoned,
                                 int timeoutMs, QEventLoop::ProcessEventsFlags flags,
                                 const std::function<bool()>& keepWaiting,
                                 bool* started = nullptr) {
    if (started)
        *started = false;
    auto state = std::make_shared<WorkerState<T>>();
    try {
        std::thread([state, work = std::move(work), abandoned = std::move(abandoned)] {
            T value = work();
            {
                std::lock_guard lock(state->mutex);
                if (!state->givenUp) {
                    state->result = std::move(value);
                    return;
                }
            }
            if (abandoned)
                abandoned(value);
        }).detach();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    if (started)
        *started = true;

    auto finished = [&state] {
        std::lock_guard lock(state->mutex);
        return state->result.has_value();
    };
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(kPollMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (finished() || (timeoutMs >= 0 && clock.elapsed() >= timeoutMs) ||
            (keepWaiting && !keepWaiting()))
            loop.quit();
    });
    tick.start();
    loop.exec(flags);

    std::lock_guard lock(state->mutex);
    if (!state->result)
        state->givenUp = true;
    return state->result;
}

// CUPS takes a queue without its instance ("name/instance").
std::string QueueWithoutInstance(const QString& queue) {
    return queue.section(QLatin1Char('/'), 0, 0).toStdString();
}

} // namespace

std::optional<QString> LookUpQueue(const QString& name, int timeoutMs) {
    const std::string wanted = QueueWithoutInstance(name);
    const std::string instance = name.section(QLatin1Char('/'), 1).toStdString();
    std::function<std::string()> work = [wanted, instance] {
        cups_dest_t* dest =
            cupsGetNamedDest(CUPS_HTTP_DEFAULT, wanted.empty() ? nullptr : wanted.c_str(),
                             instance.empty() ? nullptr : instance.c_str());
        std::string found;
        if (dest && dest->name) {
            found = dest->name;
            if (dest->instance)
                found += std::string("/") + dest->instance;
        }
        if (dest)
            cupsFreeDests(1, dest);
        return found;
    };
    const std::optional<std::string> found = RunWhileWaiting<std::string>(
        std::move(work), {}, timeoutMs, QEventLoop::ExcludeUserInputEvents, {});
    if (!found)
        return std::nullopt;
    return QString::fromStdString(*found);
}

int SubmitToQueue(const QString& queue, const QString& pdfFile, const QString& title,
                  const std::vector<QueueOption>& options,
                  const std::function<bool()>& keepWaiting) {
    const std::string cupsQueue = QueueWithoutInstance(queue);
    const std::string file = pdfFile.toStdString();
    const std::string jobTitle = title.toStdString();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const QueueOption& o : options)
        pairs.emplace_back(o.name.toStdString(), o.value.toStdString());

    std::function<int()> work = [cupsQueue, file, jobTitle, pairs] {
        cups_option_t* cupsOptions = nullptr;
        int count = 0;
        for (const auto& [optionName, value] : pairs)
            count = cupsAddOption(optionName.c_str(), value.c_str(), count, &cupsOptions);
        const int job =
            cupsPrintFile(cupsQueue.c_str(), file.c_str(), jobTitle.c_str(), count, cupsOptions);
        cupsFreeOptions(count, cupsOptions);
        std::remove(file.c_str());
        return job;
    };
    // Given up while the server was still taking it: take it back out.
    std::function<void(const int&)> cancel = [cupsQueue](const int& job) {
        if (job > 0)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, cupsQueue.c_str(), job, 0);
    };
    bool started = false;
    const std::optional<int> job = RunWhileWaiting<int>(
        std::move(work), std::move(cancel), -1, QEventLoop::AllEvents, keepWaiting, &started);
    if (!started)
        std::remove(file.c_str());
    return job ? std::max(*job, 0) : 0;
}

} // namespace vornak
