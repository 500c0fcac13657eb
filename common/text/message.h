#pragma once

#include <string>

namespace varnel {

enum class MessageIcon { None, Information, Question, Warning, Error };

/// Something to tell the user. The core returns these; a program turns them into boxes or log entries.
struct Message {
    MessageIcon Icon = MessageIcon::None;
    std::string Caption;
    std::string Text;
};

} // namespace varnel
