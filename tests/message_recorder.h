#pragma once
// Records every message a window shows while it lives, instead of showing a box, so a test
// sees what was said without a modal loop.

#include <utility>
#include <vector>

#include "ui/message_box.h"

namespace tolvane::ui {

class MessageRecorder {
public:
    MessageRecorder() : m_previous(SetMessageHook([this](MessageId id) { shown.push_back(id); })) {}
    ~MessageRecorder() { SetMessageHook(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<MessageId> shown;

private:
    MessageHook m_previous;
};

}  // namespace tolvane::ui
