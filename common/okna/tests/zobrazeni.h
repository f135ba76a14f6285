#pragma once
// For window tests: runs an action each time a (modal) window is shown, queued so that the
// window has done its own showing first. The action usually reads the window and closes it.
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace vx::test {

class PriZobrazeni : public QObject {
public:
    PriZobrazeni(QWidget* w, std::function<void()> akce) : w_(w), akce_(std::move(akce)) {
        w->installEventFilter(this);
    }
    int pocet = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w_ && e->type() == QEvent::Show) {
            ++pocet;
            QMetaObject::invokeMethod(
                w_, [this] { akce_(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* w_;
    std::function<void()> akce_;
};

}  // namespace vx::test
