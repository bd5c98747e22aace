/*
 * Looks up a message by its id and shows it in a modal box, unless the one process-wide hook is
 * set, which then gets the id instead.
 */
#include "ui/message_box.h"

#include <QMessageBox>

#include "ui/controls.h"
#include "ui/window_design.h"

namespace tolvane::ui {
namespace {

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
MessageHook& Hook() {
    static MessageHook hook;
    return hook;
}

// The size is passed because a string_view need not end in a null.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString DisplayText(const Message& message) {
    return QString::fromStdString(design::DisplayText(message.text));
}

void ShowMessage(MessageId id, QWidget* parent) {
    if (Hook()) {
        Hook()(id);
        return;
    }
    const Message& message = MessageFor(id);
    QMessageBox box(
        message.icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
        ToQString(message.title), DisplayText(message), QMessageBox::Ok, parent,
        DialogFlags(false));
    box.setObjectName(QStringLiteral("MessageBox"));
    // Qt's default format guesses, and could render text that looks like markup as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

MessageHook SetMessageHook(MessageHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

}  // namespace tolvane::ui
