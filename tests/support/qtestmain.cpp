// The main of GoogleTest programs that drive Qt widgets: an application on
// the offscreen platform and no message box left for a user to answer.
#include "platform/ui/messagebox.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Listing the tests at build time needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    platform::ui::ScopedMessageBoxHook unexpected([](platform::ui::MessageKind, const QString& text, platform::ui::ButtonSet) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return static_cast<int>(platform::ui::mrCancel);
    });
    return RUN_ALL_TESTS();
}
