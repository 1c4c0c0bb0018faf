// tarnel-grab <file.png>: saves what the X screen shows.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    // The application object has to exist before primaryScreen is asked for, since it opens the
    // connection to the display.
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    // Window id 0 grabs the whole screen; a missing screen and a failed save get the same message.
    if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "tarnel-grab: no screen to save\n");
        return 1;
    }
    return 0;
}
