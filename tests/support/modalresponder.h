// Drives modal dialogs from a test: OnModal waits for the next modal widget
// of a type to appear and acts on it. A step registered before the action
// that opens a nested dialog fires inside that dialog's own event loop.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vornak::test {

// settleMs: how long the dialog must have been up before the action, for
// dialogs that fill themselves after showing (the file dialog reads its
// folder in the background and rewrites its name field meanwhile).
// Returns the responder: a test that arms it for a dialog that may not
// appear deletes it when done, so it cannot act on a later test's dialog
// (or outlive the test's variables).
template <class T>
QPointer<QTimer> OnModal(std::function<void(T*)> action, int settleMs = 0, int timeoutMs = 10000) {
    auto* timer = new QTimer;
    // Owned by the connection, so they go with the timer however it ends.
    auto clock = std::make_shared<QElapsedTimer>();
    auto seen = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        T* target = qobject_cast<T*>(modal);
        if (target && !seen->isValid())
            seen->start();
        if (target && seen->elapsed() >= settleMs) {
            timer->stop();
            timer->deleteLater();
            // A step that leaves its dialog open by mistake must not hang
            // the run: the dialog is closed later with a failure.
            if (auto* dialog = qobject_cast<QDialog*>(target))
                QTimer::singleShot(timeoutMs, dialog, [dialog] {
                    if (dialog->isVisible()) {
                        ADD_FAILURE() << "a dialog was left open";
                        dialog->reject();
                    }
                });
            action(target);
        } else if (!target && clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " appeared";
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
    });
    timer->start();
    return timer;
}

} // namespace vornak::test
