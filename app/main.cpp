#include "app/global.h"
#include "menus/startform.h"
#include "platform/drives.h"
#include "platform/forms.h"

#include <QApplication>
#include <QDir>
#include <QFont>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");

    drives::table() = drives::defaultTable(QDir::currentPath());

    form<Startform>().Show();
    const int status = app.exec();
    forms::unloadAll();
    forms::flushUnloaded();
    return status;
}
