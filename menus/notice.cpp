/*
 * Joins the notice, a blank line and the address set in by 37 spaces, then restores the pointer
 * once MsgBox returns.
 */
#include "menus/notice.h"

#include "app/global.h"
#include "app/settings.h"
#include "platform/form.h"
#include "platform/msgbox.h"

void showNotice(Form &window, const QString &notice) {
    window.setMousePointer(11);
    GLOBAL.MsgText = notice;
    GLOBAL.MsgText += "\n\n";
    GLOBAL.MsgText += QString(37, ' ') + settings::PublisherWebAddress;
    GLOBAL.MsgAnswer = static_cast<qint16>(MsgBox(GLOBAL.MsgText, 48, "Veltrane CD-ROM"));
    window.setMousePointer(0);
}
