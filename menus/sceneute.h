#pragma once

#include "platform/form.h"

// Placeholder window; its own issue builds it.
class SceneUte : public Form {
    Q_OBJECT
public:
    SceneUte();
};
