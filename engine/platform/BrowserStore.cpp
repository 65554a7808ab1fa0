/*
 * Passes store changes and the ownership question to the page's Module object; without Emscripten,
 * changed() does nothing and owned() is true.
 */
#include "engine/platform/BrowserStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::files::browser_store {

#ifdef __EMSCRIPTEN__
void changed() {
    EM_ASM({
        if (Module.glowcraterStoreChanged) Module.glowcraterStoreChanged();
    });
}

bool owned() {
    return EM_ASM_INT({ return Module.glowcraterOwnsStore ? 1 : 0; }) != 0;
}
#else
void changed() {}

bool owned() {
    return true;
}
#endif

}  // namespace engine::files::browser_store
