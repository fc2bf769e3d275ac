/*
 * Starts the toolkit, shows the main window and runs the event loop.
 */
#include "MainForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MainForm window;
    window.show();
    return app.exec();
}
