#pragma once
// One QApplication for a widget test executable, on Qt's offscreen platform unless a
// platform is chosen. It is never destroyed: Qt's own statics go first at exit.
#include <QApplication>
#include <cstdlib>

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "tarnel-test";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
