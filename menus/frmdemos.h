#pragma once

#include "platform/form.h"

// Placeholder window; its own issue builds it.
class frmDemos : public Form {
    Q_OBJECT
public:
    frmDemos();
};
