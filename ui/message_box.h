#pragma once
// Shows the catalogue's messages. The windows reach the box through one seam that a test can
// replace, to record what was shown without a modal loop.

#include <QString>
#include <functional>

#include "rules/messages.h"

class QWidget;

namespace tolvane::ui {

// A modal, fixed-size message box with the entry's title, icon and an OK button, each line of the
// text on its own line, modal to the given window. Returns when the user presses OK.
void ShowMessage(MessageId id, QWidget* parent);

// The text as the box shows it: the carriage returns between lines become line breaks.
QString DisplayText(const Message& message);

using MessageHook = std::function<void(MessageId)>;
// Replaces the real box; an empty hook restores it. Gives the previous hook back.
MessageHook SetMessageHook(MessageHook hook);

}  // namespace tolvane::ui
