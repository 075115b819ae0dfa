// The system's print queues: CUPS on Linux, the spooler on Windows (where
// only the lookup is used: a job is drawn straight into Qt's Windows print
// engine, see print/printjob.cpp). Every question to the print server is
// asked from a worker thread while the interface goes on painting: a server
// that does not answer must never freeze the window.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vornak {

// How long the interface waits for the print server to name a queue.
constexpr int kQueueLookupTimeoutMs = 4000;
// How long the interface waits for the print server to take a whole job.
// A server that stops answering half-way would otherwise keep the
// "imprimiendo" dialog up for minutes (libcups' own limit) and then drop
// the job without a word.
constexpr int kHandOverTimeoutMs = 30000;

// What the print server said when asked for a queue.
struct QueueLookup {
    enum class Status {
        Found,    // queue holds the name
        NoQueue,  // the server answered: no such queue, or no default
        NoServer, // no server could be reached; reason says why
        NoAnswer  // a server took the connection but did not answer in time
    };
    Status status = Status::NoAnswer;
    QString queue;
    QString reason; // libcups' words, for NoServer
};

// Asks the print server for a queue: `name`, or the default queue when
// `name` is empty. While waiting the windows are painted but take no input,
// so nothing can start a second job meanwhile.
QueueLookup FindQueue(const QString& name = {}, int timeoutMs = kQueueLookupTimeoutMs);

// The queue's name; an empty name when the server has no such queue (or no
// default) or cannot be reached; nothing when it did not answer within
// timeoutMs.
inline std::optional<QString> LookUpQueue(const QString& name = {},
                                          int timeoutMs = kQueueLookupTimeoutMs) {
    const QueueLookup found = FindQueue(name, timeoutMs);
    if (found.status == QueueLookup::Status::NoAnswer)
        return std::nullopt;
    return found.queue;
}

struct QueueOption {
    QByteArray name;
    QByteArray value;
};

// How a hand-over ended.
struct QueueSubmission {
    enum class Status {
        Queued,   // the server has the whole job; job is its number
        Refused,  // the server or the printer did not take it; reason says why
        NoServer, // no server could be reached; reason gives libcups' words
        NoAnswer, // the server stopped answering for timeoutMs, or went away
        GivenUp   // keepWaiting answered false
    };
    Status status = Status::Refused;
    int job = 0;
    QString reason; // the printer's own words where CUPS gives them
};

// Called on the hand-over's worker thread once the server has created the
// job and before any of the document is sent, with the job's number and a
// question that answers true once the job was given up. Tests hold the job
// there to give it up at that moment.
using JobCreatedObserver = std::function<void(int job, const std::function<bool()>& givenUp)>;

// Hands a finished PDF file to the queue and removes the file afterwards.
// Events are handled while the server takes the job; keepWaiting is asked
// on each round. Once the job is given up (keepWaiting answered false, or
// timeoutMs passed) no more of the document is sent, and a job the server
// has already created is cancelled there, even when the server answers
// only later.
QueueSubmission SubmitToQueue(const QString& queue, const QString& pdfFile, const QString& title,
                              const std::vector<QueueOption>& options,
                              const std::function<bool()>& keepWaiting,
                              int timeoutMs = kHandOverTimeoutMs,
                              JobCreatedObserver onJobCreated = {});

} // namespace vornak
