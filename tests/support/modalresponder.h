// Drives modal dialogs from a test, in two forms over one polling core that
// looks at the active modal widget every few milliseconds:
// - OnModal<T>: one step for the next modal widget of a type, with a settle
//   time; no such widget within the timeout fails the test and closes the
//   modal widget that is up instead.
// - Responder: answers, in order, for the template dialogs of each name, as
//   long as it lives; a template dialog it has no answer for that stays up
//   for the timeout fails the test and is closed.
// Either way a dialog a step acted on but left open by mistake is closed
// after the timeout with a failure, so no mistake hangs the run. A step
// registered before the action that opens a nested dialog fires inside that
// dialog's own event loop.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogbuilder.h"
#include "resources/controlids.h"
#include "resources/dialogtemplate.h"

namespace vornak::test {

// How often the active modal widget is looked at.
constexpr int kModalPollMs = 5;
// How long a dialog may take to appear, or stay open after its step.
constexpr int kModalTimeoutMs = 10000;

namespace modal {

// Hands the active modal widget to look on every tick of timer.
inline void Poll(QTimer& timer, std::function<void(QWidget* modal)> look) {
    timer.setInterval(kModalPollMs);
    QObject::connect(&timer, &QTimer::timeout,
                     [look = std::move(look)] { look(QApplication::activeModalWidget()); });
    timer.start();
}

// Closes the dialog, with a failure, if it is still open after timeoutMs.
inline void FailIfLeftOpen(QWidget* modal, int timeoutMs, const char* why) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog)
        return;
    QTimer::singleShot(timeoutMs, dialog, [dialog, why] {
        if (dialog->isVisible()) {
            ADD_FAILURE() << why;
            dialog->reject();
        }
    });
}

} // namespace modal

// settleMs: how long the dialog must have been up before the action, for
// dialogs that fill themselves after showing (the file dialog reads its
// folder in the background and rewrites its name field meanwhile).
// Returns the responder: a test that arms it for a dialog that may not
// appear deletes it when done, so it cannot act on a later test's dialog
// (or outlive the test's variables).
template <class T>
QPointer<QTimer> OnModal(std::function<void(T*)> action, int settleMs = 0,
                         int timeoutMs = kModalTimeoutMs) {
    auto* timer = new QTimer;
    // Owned by the connection, so they go with the timer however it ends.
    auto clock = std::make_shared<QElapsedTimer>();
    auto seen = std::make_shared<QElapsedTimer>();
    clock->start();
    modal::Poll(*timer, [=](QWidget* modal) {
        T* target = qobject_cast<T*>(modal);
        if (target && !seen->isValid())
            seen->start();
        if (target && seen->elapsed() >= settleMs) {
            // Stopped first: the action may run the dialog's nested loop.
            timer->stop();
            timer->deleteLater();
            modal::FailIfLeftOpen(target, timeoutMs, "a dialog was left open");
            action(target);
        } else if (!target && clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " appeared";
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
    });
    return timer;
}

// Answers the template dialogs of a flow, by name, while it lives.
class Responder {
  public:
    using Action = std::function<void(TemplateDialog&)>;

    explicit Responder(int timeoutMs = kModalTimeoutMs) : timeoutMs_(timeoutMs) {
        modal::Poll(timer_, [this](QWidget* modal) { look(modal); });
    }

    // Answers, in order, for the dialogs of this template name.
    void on(const std::string& name, Action action) { actions_[name].push_back(std::move(action)); }
    // Names of the dialogs answered, in order.
    std::vector<std::string> seen;

    static void click(TemplateDialog& d, int id) {
        if (auto* b = d.controlAs<QPushButton>(id))
            b->click();
    }
    static Action accept() {
        return [](TemplateDialog& d) { click(d, kIdOk); };
    }
    static Action chooseEnzyme(int typeId) {
        return [typeId](TemplateDialog& d) {
            if (auto* r = d.controlAs<QRadioButton>(typeId))
                r->click();
            click(d, kIdOk);
        };
    }
    // Types the number of aliquots to thaw into NewDay and accepts.
    static Action thaw(int count) {
        return [count](TemplateDialog& d) {
            if (auto* e = d.controlAs<QLineEdit>(ctl::NewDay::kCountField))
                e->setText(QString::number(count));
            click(d, kIdOk);
        };
    }

  private:
    void look(QWidget* modal) {
        auto* d = qobject_cast<TemplateDialog*>(modal);
        if (!d || d == last_ || !d->isVisible())
            return;
        const std::string name = d->dialogTemplate().name;
        auto it = actions_.find(name);
        if (it == actions_.end() || it->second.empty()) {
            // Perhaps another step's to answer; nobody's if it stays up.
            if (d != unanswered_)
                modal::FailIfLeftOpen(d, timeoutMs_, "a dialog nobody answered was left open");
            unanswered_ = d;
            return;
        }
        last_ = d;
        seen.push_back(name);
        Action action = std::move(it->second.front());
        it->second.pop_front();
        modal::FailIfLeftOpen(d, timeoutMs_, "a dialog was left open");
        action(*d);
    }

    int timeoutMs_;
    QTimer timer_;
    std::map<std::string, std::deque<Action>> actions_;
    QPointer<TemplateDialog> last_;
    QPointer<TemplateDialog> unanswered_;
};

} // namespace vornak::test
