#include "shell/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the registration function; it must be used outside any namespace.
static void RegisterShellResources() {
    Q_INIT_RESOURCE(resources);
}

namespace tolvane {

void LoadShellResources() {
    static const bool registered = [] {
        RegisterShellResources();
        return true;
    }();
    static_cast<void>(registered);
}

}  // namespace tolvane
