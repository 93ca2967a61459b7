#pragma once

#include "platform/form.h"

// Placeholder window; its own issue builds it.
class frmKVL : public Form {
    Q_OBJECT
public:
    frmKVL();
};
