#pragma once

#include "platform/form.h"

// Placeholder window; its own issue builds it.
class Form1 : public Form {
    Q_OBJECT
public:
    Form1();
};
