#pragma once
// The help texts are compiled into the shell library; a static library's resources must be
// registered before their first use.

namespace tolvane {

void LoadShellResources();

}  // namespace tolvane
