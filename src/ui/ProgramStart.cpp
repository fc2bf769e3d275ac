#include "ProgramStart.h"

#include "InstanceGuard.h"
#include "MainForm.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <unistd.h>

int RunProgram(const std::function<void(MainForm &)> &beforeShow)
{
    MessageBoxes boxes;
    UserMessages::Install(&boxes);

    // The toolkit's own texts (context menus of the edits and the like) in Turkish when the
    // translation is installed.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkitTexts);

    InstanceGuard guard;
    // Our copy is identified in the record by its process; the window is reached through the
    // guard's socket.
    const bool mustEnd = guard.CheckSingleInstance(quint32(::getpid()), 1);
    if (const auto &failure = guard.failure()) {
        UserMessages::Current().Error(MessageCaptions::Error, *failure);
        UserMessages::Install(nullptr);
        return 1;
    }
    if (mustEnd) {
        guard.RequestActivation();
        UserMessages::Install(nullptr);
        return 0;
    }
    guard.ListenForActivation();

    int code;
    {
        MainForm window;
        QObject::connect(&guard, &InstanceGuard::activationRequested, &window,
                         &MainForm::BringForward);
        if (beforeShow)
            beforeShow(window);
        window.show();
        code = QApplication::exec();
    }
    guard.ExitStep();
    UserMessages::Install(nullptr);
    return code;
}
