#pragma once

#include "platform/form.h"

#include <memory>
#include <typeindex>

// The single-instance rule: one window of each class, created and loaded on first use.
namespace forms {

namespace detail {
Form *find(std::type_index type);
void add(std::type_index type, Form *form);
} // namespace detail

// Unloads the window: it is destroyed (after the current event) and the next use loads it
// anew. No unload procedure runs.
void unload(Form *form);
void unloadAll();
// Destroys the windows that unloaded since the last call (tests and the program's end).
void flushUnloaded();
bool isLoaded(const Form *form);

// Ends the program at once: every window closes, no unload procedure runs.
void endProgram();

template <class F> bool isLoaded() {
    return detail::find(typeid(F)) != nullptr;
}

// Any use by name: loads the window hidden if needed (controls, then Form_Load).
template <class F> F &form() {
    if (auto *existing = detail::find(typeid(F)))
        return static_cast<F &>(*existing);
    auto created = std::make_unique<F>();
    F &instance = *created;
    detail::add(typeid(F), created.release());
    instance.Form_Load();
    return instance;
}

template <class F> void unload() {
    if (auto *existing = detail::find(typeid(F)))
        unload(existing);
}

} // namespace forms

using forms::form;
