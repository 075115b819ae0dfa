// The yardstick for the program's start-up: the smallest Qt Widgets
// program that shows a dialog and ends once it has been painted, the way
// vornak does under VORNAK_EXIT_AFTER_INTRO=1.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class CloseAfterPaint : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            auto* w = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, w, [w] { w->close(); });
        }
        return false;
    }

  private:
    bool done_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Minimal"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Hello"), &dialog));
    dialog.installEventFilter(new CloseAfterPaint(&dialog));
    dialog.exec();
    return 0;
}
