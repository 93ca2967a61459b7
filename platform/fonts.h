#pragma once

#include <QFont>

// A font as the windows are designed with it: family, size in points, bold or not.
inline QFont designedFont(const QString &family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
