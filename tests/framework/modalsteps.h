#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace framework_test {

// Plays a user's steps on a modal window once it is on the screen, from
// inside the modal run that shows it, and makes sure the steps closed it: a
// window left open would wait for a user forever. Create it before the call
// that shows the window.
class WhenShown {
public:
    using Find = std::function<QWidget*()>;
    using Steps = std::function<void(QWidget&)>;

    WhenShown(Find find, Steps steps)
        : find_(std::move(find))
        , steps_(std::move(steps))
    {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    WhenShown(QWidget* window, Steps steps)
        : WhenShown([window] { return window; }, std::move(steps))
    {
    }
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

    // Whether the window was shown and the steps ran.
    bool ran() const { return ran_; }

private:
    void tick()
    {
        QWidget* found = find_();
        if (found == nullptr || !found->isVisible()) {
            // Two seconds without the window: whatever modal run there is
            // would never end, so end it.
            if (++waited_ > 1000) {
                timer_.stop();
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            }
            return;
        }
        timer_.stop();
        QPointer<QWidget> window(found);
        QApplication::setActiveWindow(found);
        EXPECT_TRUE(QTest::qWaitForWindowActive(found));
        steps_(*found);
        ran_ = true;
        if (QWidget* left = window.data(); left != nullptr && left->isVisible()) {
            ADD_FAILURE() << "the steps left " << left->objectName().toStdString() << " open";
            left->close();
        }
    }

    Find find_;
    Steps steps_;
    QTimer timer_;
    int waited_ = 0;
    bool ran_ = false;
};

} // namespace framework_test
