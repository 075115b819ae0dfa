#include "platform/printqueue.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <atomic>
#include <chrono>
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

using Clock = std::chrono::steady_clock;

// How long a worker that was given up still waits for the server's answer
// to a job it asked for: a server that wakes up late may create the job
// then, and the worker is the only one left to take it back.
constexpr int kLateAnswerMs = 60000;
// How often a worker waiting on the server looks at the clock and at the
// give-up flag, in seconds.
constexpr double kWatchSeconds = 0.1;
// The document goes to the server in pieces of this size, so a give-up
// stops it between two pieces.
constexpr std::size_t kChunkBytes = 16 * 1024;

// libcups asks this on every pause of a blocking wait on the connection:
// 1 waits on, 0 ends the wait with an error.
struct Watch {
    const std::atomic<bool>* stop = nullptr;
    bool stopEndsWait = false;
    Clock::time_point deadline;
    bool timedOut = false;
};

int WaitOn(http_t*, void* data) {
    auto* watch = static_cast<Watch*>(data);
    if (watch->stopEndsWait && watch->stop->load())
        return 0;
    if (Clock::now() >= watch->deadline) {
        watch->timedOut = true;
        return 0;
    }
    return 1;
}

// A connection to the print server that CUPS_SERVER (or the client
// configuration) names; nullptr when none could be made.
http_t* ConnectToServer(int timeoutMs) {
    // cupsServer() reads the port too: it must be called before ippPort().
    const std::string server = cupsServer();
    const int port = ippPort();
    return httpConnect2(server.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs,
                        nullptr);
}

std::string PrinterUri(const std::string& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.c_str());
    return uri;
}

// The printer's own words on why it stopped (cupsreject -r, a driver's
// "out of paper"), or empty.
std::string PrinterStateMessage(http_t* http, const std::string& queue) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 PrinterUri(queue).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    std::string message;
    if (ipp_t* response = cupsDoRequest(http, request, "/")) {
        if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
            if (const char* text = ippGetString(a, 0, nullptr))
                message = text;
        ippDelete(response);
    }
    return message;
}

// Takes a job back on a connection of its own (the job's connection may be
// half-way through a request), waiting up to kLateAnswerMs for the server.
void CancelOnServer(const std::string& queue, int job) {
    http_t* http = ConnectToServer(kLateAnswerMs);
    if (!http)
        return;
    const std::atomic<bool> never{false};
    Watch watch{&never, false, Clock::now() + std::chrono::milliseconds(kLateAnswerMs)};
    httpSetTimeout(http, kWatchSeconds, WaitOn, &watch);
    cupsCancelJob2(http, queue.c_str(), job, 0);
    httpClose(http);
}

struct HandOverOrder {
    std::string queue;
    std::string file;
    std::string title;
    std::vector<std::pair<std::string, std::string>> options;
    int timeoutMs = 0;
    JobCreatedObserver onJobCreated;
};

struct HandOverResult {
    QueueSubmission::Status status = QueueSubmission::Status::Refused;
    int job = 0;
    std::string reason;
};

// The job asked for with Create-Job, so that the document can follow piece
// by piece and stop between pieces. (cupsCreateJob would first look the
// destination up and read its capabilities: two more waits on the server,
// outside our watch.) `answered` is false when no answer came at all: the
// server went away or closed the connection, which is not a refusal.
int CreateJob(http_t* http, const HandOverOrder& order, bool& answered) {
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 PrinterUri(order.queue).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                 order.title.c_str());
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : order.options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    cupsEncodeOptions2(request, count, options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
    cupsFreeOptions(count, options);
    const std::string resource = "/printers/" + order.queue;
    int job = 0;
    ipp_t* response = cupsDoRequest(http, request, resource.c_str());
    answered = response != nullptr;
    if (response) {
        if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
            if (ipp_attribute_t* a = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER))
                job = ippGetInteger(a, 0);
        ippDelete(response);
    }
    return job;
}

HandOverResult HandOver(const HandOverOrder& order, const std::atomic<bool>& stop) {
    using Status = QueueSubmission::Status;
    const Clock::time_point start = Clock::now();
    http_t* http = ConnectToServer(order.timeoutMs);
    if (!http)
        return {Status::NoServer, 0, cupsLastErrorString()};
    if (stop) {
        httpClose(http);
        return {Status::GivenUp, 0, {}};
    }

    // Until the server has answered Create-Job a give-up does not end the
    // wait: the answer says whether there is a job to take back.
    Watch watch{&stop, false, start + std::chrono::milliseconds(order.timeoutMs + kLateAnswerMs)};
    httpSetTimeout(http, kWatchSeconds, WaitOn, &watch);
    bool answered = false;
    const int job = CreateJob(http, order, answered);
    if (job <= 0) {
        HandOverResult result{watch.timedOut || !answered ? Status::NoAnswer : Status::Refused, 0,
                              cupsLastErrorString()};
        if (stop)
            result.status = Status::GivenUp;
        else if (cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
            const std::string why = PrinterStateMessage(http, order.queue);
            if (!why.empty())
                result.reason = why;
        }
        httpClose(http);
        return result;
    }
    if (order.onJobCreated)
        order.onJobCreated(job, [&stop] { return stop.load(); });

    // From here on a give-up ends every wait at once.
    watch.stopEndsWait = true;
    watch.deadline = start + std::chrono::milliseconds(order.timeoutMs);
    bool sent = false;
    // Whether the connection itself failed (HTTP_STATUS_ERROR, or no
    // answer to the document at all), rather than the server answering no.
    bool lost = false;
    if (!stop) {
        const http_status_t started = cupsStartDocument(http, order.queue.c_str(), job,
                                                        order.title.c_str(), CUPS_FORMAT_PDF, 1);
        lost = started == HTTP_STATUS_ERROR;
        if (started == HTTP_STATUS_CONTINUE) {
            QFile file(QString::fromStdString(order.file));
            sent = file.open(QIODevice::ReadOnly);
            while (sent && !stop && !file.atEnd()) {
                const QByteArray piece = file.read(kChunkBytes);
                const http_status_t written =
                    piece.isEmpty()
                        ? HTTP_STATUS_CONTINUE
                        : cupsWriteRequestData(http, piece.constData(), std::size_t(piece.size()));
                lost = written == HTTP_STATUS_ERROR;
                sent = !piece.isEmpty() && written == HTTP_STATUS_CONTINUE;
            }
            if (sent && !stop) {
                const ipp_status_t finished = cupsFinishDocument(http, order.queue.c_str());
                sent = finished <= IPP_STATUS_OK_CONFLICTING;
                // libcups says "internal error" for an answer that never came.
                lost = finished == IPP_STATUS_ERROR_INTERNAL;
            }
        }
    }
    HandOverResult result{Status::Queued, job, {}};
    if (!sent) {
        result = {stop ? Status::GivenUp
                       : (watch.timedOut || lost ? Status::NoAnswer : Status::Refused),
                  0, cupsLastErrorString()};
    }
    httpClose(http);
    if (!sent)
        CancelOnServer(order.queue, job);
    return result;
}

} // namespace

QueueLookup FindQueue(const QString& name, int timeoutMs) {
    const std::string wanted = QueueWithoutInstance(name);
    const std::string instance = name.section(QLatin1Char('/'), 1).toStdString();
    std::function<QueueLookup()> work = [wanted, instance] {
        cups_dest_t* dest =
            cupsGetNamedDest(CUPS_HTTP_DEFAULT, wanted.empty() ? nullptr : wanted.c_str(),
                             instance.empty() ? nullptr : instance.c_str());
        QueueLookup found;
        if (dest && dest->name) {
            found.status = QueueLookup::Status::Found;
            found.queue = QString::fromLocal8Bit(dest->name);
            if (dest->instance)
                found.queue += QLatin1Char('/') + QString::fromLocal8Bit(dest->instance);
        } else {
            // "No default destination" also when there is no server at
            // all: a connection of our own tells the two apart.
            found.status = QueueLookup::Status::NoQueue;
            if (http_t* http = ConnectToServer(kQueueLookupTimeoutMs)) {
                httpClose(http);
            } else {
                found.status = QueueLookup::Status::NoServer;
                found.reason = QString::fromLocal8Bit(cupsLastErrorString());
            }
        }
        if (dest)
            cupsFreeDests(1, dest);
        return found;
    };
    const std::optional<QueueLookup> found = RunWhileWaiting<QueueLookup>(
        std::move(work), {}, timeoutMs, QEventLoop::ExcludeUserInputEvents, {});
    return found.value_or(QueueLookup{});
}

QueueSubmission SubmitToQueue(const QString& queue, const QString& pdfFile, const QString& title,
                              const std::vector<QueueOption>& options,
                              const std::function<bool()>& keepWaiting, int timeoutMs,
                              JobCreatedObserver onJobCreated) {
    HandOverOrder order;
    order.queue = QueueWithoutInstance(queue);
    order.file = pdfFile.toStdString();
    order.title = title.toStdString();
    for (const QueueOption& o : options)
        order.options.emplace_back(o.name.toStdString(), o.value.toStdString());
    order.timeoutMs = timeoutMs;
    order.onJobCreated = std::move(onJobCreated);

    // Shared with the worker, which may outlive this wait.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    std::function<HandOverResult()> work = [order, stop] {
        HandOverResult result = HandOver(order, *stop);
        std::remove(order.file.c_str());
        return result;
    };
    // The whole job reached the server just after the wait ended.
    std::function<void(const HandOverResult&)> late = [queue =
                                                           order.queue](const HandOverResult& r) {
        if (r.status == QueueSubmission::Status::Queued)
            CancelOnServer(queue, r.job);
    };
    bool started = false;
    const std::optional<HandOverResult> result = RunWhileWaiting<HandOverResult>(
        std::move(work), std::move(late), timeoutMs, QEventLoop::AllEvents, keepWaiting, &started);
    if (!started) {
        std::remove(order.file.c_str());
        return {QueueSubmission::Status::Refused, 0, {}};
    }
    if (!result) {
        stop->store(true);
        const bool abandoned = keepWaiting && !keepWaiting();
        return {abandoned ? QueueSubmission::Status::GivenUp : QueueSubmission::Status::NoAnswer,
                0,
                {}};
    }
    return {result->status, result->job, QString::fromLocal8Bit(result->reason.c_str())};
}

} // namespace vornak
