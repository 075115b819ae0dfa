// Answers the modal dialogs of a flow as they appear: polls the active
// modal widget and, for a template dialog it has an answer for, runs it.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dialogbuilder.h"
#include "resources/controlids.h"

namespace vornak::test {

class Responder {
  public:
    using Action = std::function<void(TemplateDialog&)>;

    Responder() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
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
        return [](TemplateDialog& d) { click(d, 1); };
    }
    static Action chooseEnzyme(int typeId) {
        return [typeId](TemplateDialog& d) {
            if (auto* r = d.controlAs<QRadioButton>(typeId))
                r->click();
            click(d, 1);
        };
    }
    static Action thaw(int count) {
        return [count](TemplateDialog& d) {
            if (auto* e = d.controlAs<QLineEdit>(ctl::NewDay::kCountField))
                e->setText(QString::number(count));
            click(d, 1);
        };
    }

  private:
    void poll() {
        auto* d = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget());
        if (!d || d == last_ || !d->isVisible())
            return;
        const std::string name = d->dialogTemplate().name;
        auto it = actions_.find(name);
        if (it == actions_.end() || it->second.empty())
            return;
        last_ = d;
        seen.push_back(name);
        Action action = std::move(it->second.front());
        it->second.pop_front();
        action(*d);
    }

    QTimer timer_;
    std::map<std::string, std::deque<Action>> actions_;
    QPointer<TemplateDialog> last_;
};

} // namespace vornak::test
