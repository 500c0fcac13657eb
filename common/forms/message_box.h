#pragma once

#include "common/platform/settings.h"
#include "common/text/message.h"

class QWidget;

namespace varnel {

/// A box with an OK button. Its text is never taken for markup.
void ShowMessage(QWidget* parent, const Message& message);
/// The usual error box: caption "Error" and the error icon.
void ShowError(QWidget* parent, const std::string& text);

enum class Answer { Yes, No, Cancel };

/// Escape answers No.
bool AskYesNo(QWidget* parent, const Message& question, Answer preset = Answer::Yes);
/// Escape answers Cancel.
Answer AskYesNoCancel(QWidget* parent, const Message& question);
/// True for OK.
bool AskOkCancel(QWidget* parent, const Message& question);

struct MsgChkParams {
    MessageIcon Icon = MessageIcon::Information;
    std::string Caption;
    std::string Line1;
    std::string Line2;
    std::string Button1Text = "OK";
    std::string Button2Text; ///< empty for a message with one button
};

/// Shows a message that the user can switch off for good (FRMMSGCHK), unless `key` says that this was done.
/// True when it was shown and the first button was pressed.
bool ShowOptionalMessage(QWidget* parent, const Settings& settings, const SettingKey& key, const MsgChkParams& params);

} // namespace varnel
