#include "platform/forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <map>

namespace forms {
namespace {

// Hides the window and destroys it once the current event is done, since a window often
// unloads itself from one of its own event procedures.
struct DeleteLater {
    void operator()(Form *form) const {
        form->hide();
        form->deleteLater();
    }
};

using Registry = std::map<std::type_index, std::unique_ptr<Form, DeleteLater>>;

Registry &registry() {
    static Registry windows;
    return windows;
}

} // namespace

namespace detail {

Form *find(std::type_index type) {
    const auto it = registry().find(type);
    return it == registry().end() ? nullptr : it->second.get();
}

void add(std::type_index type, Form *form) {
    registry()[type].reset(form);
}

} // namespace detail

void unload(Form *form) {
    auto &windows = registry();
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (it->second.get() == form) {
            auto owned = std::move(it->second);
            windows.erase(it);
            return;
        }
    }
}

bool isLoaded(const Form *form) {
    for (const auto &entry : registry())
        if (entry.second.get() == form)
            return true;
    return false;
}

void unloadAll() {
    Registry windows = std::move(registry());
    registry().clear();
}

void flushUnloaded() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void endProgram() {
    unloadAll();
    // Only a running event loop can be ended; exiting with none running would make every
    // later loop (a modal box's among them) return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

} // namespace forms
