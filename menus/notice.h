#pragma once

#include <QString>

class Form;

// The notice that an item is not on the demo disc: the item's text, then the publisher's
// web address, shown with the window's busy pointer.
void showNotice(Form &window, const QString &notice);
