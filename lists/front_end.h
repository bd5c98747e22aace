#pragma once
// Who the lists' messages and help speak to: tolvane-convert's user, who gives the general
// tolerances with options and @ lines, or the browser page's, who types them into its boxes.

namespace tolvane::lists {

enum class FrontEnd { Converter, Page };

}  // namespace tolvane::lists
