#include "app/global.h"
#include "app/settings.h"
#include "menus/startform.h"
#include "platform/drives.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[]) {
    // The program takes no arguments, and the toolkit gets none of its options either: only
    // the program's name, so that it still knows its own path.
    int toolkitArgc = argc > 0 ? 1 : 0;
    char *toolkitArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    app.setQuitOnLastWindowClosed(false);
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    msgbox::setDefaultTitle(QString::fromUtf8(settings::ApplicationTitle));

    drives::table() = drives::defaultTable();

    form<Startform>().Show();
    const int status = app.exec();
    forms::unloadAll();
    forms::flushUnloaded();
    return status;
}
