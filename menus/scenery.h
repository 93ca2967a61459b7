#pragma once

#include "platform/form.h"

// Placeholder window; its own issue builds it.
class Scenery : public Form {
    Q_OBJECT
public:
    Scenery();
};
