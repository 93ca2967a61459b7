#pragma once

#include "platform/form.h"

// Placeholder window; its own issue builds it.
class NavTools : public Form {
    Q_OBJECT
public:
    NavTools();
};
