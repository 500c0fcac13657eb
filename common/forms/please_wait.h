#pragma once

#include <QPointer>
#include <QWidget>

#include <string_view>

class QLabel;

namespace varnel {

/// Shows a spinner and a text (PLEASEWAITFORM) for its lifetime. The parent keeps taking input.
class PleaseWait {
public:
    PleaseWait(QWidget* parent, std::string_view text, const QString& caption = "Please wait...");
    PleaseWait(const PleaseWait&) = delete;
    PleaseWait& operator=(const PleaseWait&) = delete;
    ~PleaseWait();

    void SetText(std::string_view text);
    /// The window that shows it; null once its parent has gone.
    const QWidget* Window() const { return form_; }

private:
    QPointer<QWidget> form_;
    QLabel* label_;
};

} // namespace varnel
