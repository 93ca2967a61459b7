#pragma once

#include "platform/form.h"

// The main menu: one picture with click areas, and the menu bar.
class Startform : public Form {
    Q_OBJECT
public:
    Startform();
    void Form_Load() override;
};
