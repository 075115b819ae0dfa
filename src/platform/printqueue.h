// The system's print queues (CUPS). Every question to the print server is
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

// Asks the print server for a queue: `name`, or the default queue when
// `name` is empty. Returns the queue's name; an empty name when the server
// has no such queue (or no default); nothing when it did not answer within
// timeoutMs. While waiting the windows are painted but take no input, so
// nothing can start a second job meanwhile.
std::optional<QString> LookUpQueue(const QString& name = {}, int timeoutMs = kQueueLookupTimeoutMs);

struct QueueOption {
    QByteArray name;
    QByteArray value;
};

// Hands a finished PDF file to the queue and removes the file afterwards.
// Events are handled while the server takes the job; keepWaiting is asked
// on each round, and when it answers false the job is given up: if the
// server has taken it by then it is cancelled at once. Returns the job's
// number, or 0 when the job failed or was given up.
int SubmitToQueue(const QString& queue, const QString& pdfFile, const QString& title,
                  const std::vector<QueueOption>& options,
                  const std::function<bool()>& keepWaiting);

} // namespace vornak
